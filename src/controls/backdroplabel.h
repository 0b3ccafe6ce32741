#pragma once
// A label that shows one picture at its own size, as a window's backdrop
// behind its controls. It draws what QLabel draws, a rectangle of the region
// to paint at a time (core/picturepaint.h: the backdrop's region is the
// window less its opaque controls). Anything else (no picture, a frame,
// scaled contents, a picture of another size, a disabled label) is drawn by
// QLabel itself.
#include <QLabel>

namespace tamsel {

class BackdropLabel : public QLabel {
public:
    explicit BackdropLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamsel
