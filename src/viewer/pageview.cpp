#include "viewer/pageview.h"

#include <QPainter>
#include <QWheelEvent>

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
    const int dy = event->angleDelta().y();
    if (dy != 0) emit WheelScroll(dy > 0 ? 1 : 2);
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent*) {
    emit MouseMove();
}

}  // namespace tamsel
