#pragma once
// The visible page canvas (PictureMain): a fixed viewport that shows the page
// buffer at the scroll offsets. It keeps its own picture (the viewport image),
// so marks drawn on it stay until the next copy from the buffer; the wheel is
// reported as the notifier's Distance (1 up, 2 down), once per whole notch.
//
// A copy from the buffer is not made at once: the view paints straight from
// the page (the part the system asks to have painted) until something asks
// for the viewport image to draw on, which then gets the copy first. The page
// is held as it was shown (a shared picture), so a buffer changed afterwards
// shows only at the next copy, as with a copy made at once. The viewport
// image itself is made (white) when first asked for: the first page of a
// window is painted from the page without it.
#include <QImage>
#include <QWidget>

namespace tamsel {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    // The viewport image, with the last page shown copied into it.
    QImage& viewport();
    QSize viewportSize() const { return m_size; }
    void resizeViewport(const QSize& size);
    // The page at (h, v) fills the viewport from now on (see paintPageAt),
    // as if copied into it.
    void showPage(const QImage& page, int h, int v);
    // Paints the viewport image now (transitions show their steps this way).
    void showNow();

signals:
    void WheelScroll(int distance);
    void MouseMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QImage m_viewport;  // null until first asked for
    QSize m_size;
    // The page shown and not yet copied into m_viewport, at its offsets.
    QImage m_page;
    QPoint m_offset;
    bool m_pagePending = false;
};

}  // namespace tamsel
