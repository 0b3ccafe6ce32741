#include "core/skinnedform.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace tamsel {

SkinnedForm::SkinnedForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    m_dragTimer.setInterval(5);
    connect(&m_dragTimer, &QTimer::timeout, this, &SkinnedForm::dragTick);
}

void SkinnedForm::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void SkinnedForm::releaseSkinPictures() {
    m_picture = QImage();
    update();
}

void SkinnedForm::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void SkinnedForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // A press that a control let through (the page canvas, a label, a
    // disabled scroll bar, a press whose handler ran a modal window) reaches
    // the window too: only the background itself drags.
    if (childAt(at)) return;
    m_grab = at;
    m_dragTimer.start();
}

void SkinnedForm::mouseReleaseEvent(QMouseEvent*) {
    m_grab.setX(0);
    m_dragTimer.stop();
}

void SkinnedForm::dragTick() {
    if (m_grab.x() < 1) return;
    if (!isWindow()) return;
    move(QCursor::pos() - m_grab);
}

}  // namespace tamsel
