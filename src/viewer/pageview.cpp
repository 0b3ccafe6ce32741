#include "viewer/pageview.h"

#include <QPainter>
#include <QWheelEvent>

#include "controls/wheelnotifier.h"

namespace tamsel {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PageView::resizeViewport(const QSize& size) {
    resize(size);
    m_viewport = QImage(size, QImage::Format_RGB32);
    m_viewport.fill(Qt::white);
}

void PageView::showNow() {
    repaint();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_viewport);
}

void PageView::wheelEvent(QWheelEvent* event) {
    // whole notches, as the wheel notifier counts them: +240 is two, +60 none
    const int notches = WheelNotifier::notches(event->angleDelta().y());
    for (int i = 0; i < std::abs(notches); ++i) emit WheelScroll(notches > 0 ? 1 : 2);
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent*) {
    emit MouseMove();
}

}  // namespace tamsel
