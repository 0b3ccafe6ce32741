/*
 * Shows a page at its scroll offsets and puts off copying it. showPage only records the page,
 * paintEvent draws from that record, and viewport() makes the copy before handing out the image to
 * draw on. Wheel and mouse movement go out as signals.
 */
#include "viewer/pageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controls/wheelnotifier.h"
#include "viewer/pagecanvas.h"

namespace tamsel {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    // Qt no longer erases the area before a paint, so paintEvent has to cover all of it, with
    // white if there is no image yet.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QImage& PageView::viewport() {
    if (m_viewport.isNull() && !m_size.isEmpty()) {
        m_viewport = QImage(m_size, QImage::Format_RGB32);
        m_viewport.fill(Qt::white);
    }
    if (m_pagePending) {
        m_pagePending = false;
        // The image exists here: showPage ignores an empty size, and resizeViewport drops a
        // pending page.
        QPainter p(&m_viewport);
        paintPageAt(p, m_page, m_viewport.size(), m_offset.x(), m_offset.y());
        m_page = QImage();  // the buffer is the canvas's alone again
    }
    return m_viewport;
}

void PageView::resizeViewport(const QSize& size) {
    resize(size);
    m_size = size;
    m_pagePending = false;
    m_page = QImage();
    m_viewport = QImage();
}

void PageView::showPage(const QImage& page, int h, int v) {
    if (m_size.isEmpty()) return;
    m_page = page;
    m_offset = QPoint(h, v);
    m_pagePending = true;
}

void PageView::showNow() {
    // repaint, not update: updates are merged in the event loop, and steps between would be lost.
    repaint();
}

void PageView::paintEvent(QPaintEvent* event) {
    // (The painter draws inside the event's region only: no clip of our own.)
    QPainter p(this);
    if (m_pagePending) {
        paintPageAt(p, m_page, m_size, m_offset.x(), m_offset.y());
        return;
    }
    const QRect exposed = event->rect();
    if (m_viewport.isNull())
        p.fillRect(exposed, Qt::white);
    else
        p.drawImage(exposed.topLeft(), m_viewport, exposed);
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
