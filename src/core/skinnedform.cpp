#include "core/skinnedform.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/picturepaint.h"
#include "platform/logger.h"

namespace tamsel {

SkinnedForm::SkinnedForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    m_dragTimer.setInterval(5);
    connect(&m_dragTimer, &QTimer::timeout, this, &SkinnedForm::dragTick);
}

void SkinnedForm::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QImage SkinnedForm::loadPicture(const QString& name) {
    const QImage picture = LoadResourcePicture(name);
    if (picture.isNull()) noteMissingPicture(name);
    setPicture(picture);
    return picture;
}

void SkinnedForm::noteMissingPicture(const QString& name) {
    if (name.isEmpty() || m_missing.contains(name)) return;
    m_missing << name;
    const QString window = objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
    logWarning(QStringLiteral("%1: picture \"%2\" is missing from the picture library").arg(window, name));
    if (!m_missingNote) {
        m_missingNote = new QLabel(this);
        m_missingNote->setObjectName(QStringLiteral("MissingPictureNote"));
        m_missingNote->setWordWrap(true);
        m_missingNote->setMargin(2);
        // Its first line stays readable above the controls that lie over the rest.
        m_missingNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Dark on light whatever the skin around it.
        m_missingNote->setStyleSheet(
            QStringLiteral("QLabel { color: #000000; background: #fff4c0; border: 1px solid #806000; }"));
        m_missingNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_missingNote->setText((m_missing.size() == 1 ? QStringLiteral("Missing picture: \"%1\"")
                                                  : QStringLiteral("Missing pictures: \"%1\""))
                               .arg(m_missing.join(QStringLiteral("\", \""))));
    placeMissingNote();
    // Under the window's controls: it never hides a button (the exit button
    // of a window without its skin above all).
    m_missingNote->lower();
    m_missingNote->show();
}

void SkinnedForm::placeMissingNote() {
    if (!m_missingNote) return;
    const int w = std::max(60, width() - 16);
    m_missingNote->setFixedWidth(w);
    m_missingNote->setFixedHeight(m_missingNote->heightForWidth(w));
    m_missingNote->move(8, 4);
}

void SkinnedForm::resizeEvent(QResizeEvent* event) {
    placeMissingNote();
    QWidget::resizeEvent(event);
}

void SkinnedForm::releaseSkinPictures() {
    m_picture = QImage();
    update();
}

void SkinnedForm::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!m_picture.isNull()) {
        drawPictureRectByRect(p, event->region(), QPoint(), m_picture);
        return;
    }
    // No skin: a plain frame keeps the window's edge visible on any desktop.
    if (m_missing.isEmpty()) return;
    p.setPen(QColor(96, 96, 96));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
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
