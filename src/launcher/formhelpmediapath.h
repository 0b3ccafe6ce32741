#pragma once
// The media path dialog's help: one picture (534 x 438) explaining how to
// point the program at a hard-disk copy of the course CDs. The picture is
// drawn here, as it is part of the window's own design. A click anywhere or
// Esc closes it.
#include <QWidget>

namespace tamsel {

class FormHelpMediaPath : public QWidget {
    Q_OBJECT
public:
    explicit FormHelpMediaPath(QWidget* parent = nullptr);
    void load();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tamsel
