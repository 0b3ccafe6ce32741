#pragma once
// The visible page canvas (PictureMain): a fixed viewport that shows the page
// buffer at the scroll offsets. It keeps its own picture (the viewport image),
// so marks drawn on it stay until the next copy from the buffer; the wheel is
// reported as the notifier's Distance (1 up, 2 down), once per whole notch.
#include <QImage>
#include <QWidget>

namespace tamsel {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    QImage& viewport() { return m_viewport; }
    void resizeViewport(const QSize& size);
    // Paints the viewport image now (transitions show their steps this way).
    void showNow();

signals:
    void WheelScroll(int distance);
    void MouseMove();

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QImage m_viewport;
};

}  // namespace tamsel
