#pragma once
// A button of the movie player's row under the subtitle strip ("Hide
// Subtitle", the language switch, "Minimize"): dark, a thin light border,
// small bold white text; lighter under the mouse, darker pressed; it takes
// no focus. Painted here rather than by a style sheet, which costs the
// player's first paint.
#include <QPushButton>

namespace tamsel {

class RowButton : public QPushButton {
public:
    RowButton(const QString& caption, QRect geometry, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamsel
