/*
 * Reports what happens to the surrounding window by filtering its events, and tracks the mouse
 * over the control itself. watch keeps the filter on the parent's window. Moves and resizes emit a
 * status at once and restart a single-shot timer, whose timeout calls finished for the closing
 * status.
 */
#include "controls/wheelnotifier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tamsel {

WheelNotifier::WheelNotifier(QWidget* parent) : QWidget(parent) {
    setFixedSize(32, 32);
    setMouseTracking(true);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &WheelNotifier::finished);
    watch();
}

WheelNotifier::~WheelNotifier() {
    if (m_watched) m_watched->removeEventFilter(this);
}

// The delta is first held to 16 bits, then divided toward zero: 120 gives 1, -240 gives -2, 119
// gives 0, and 40000 is cut to 32767 and gives 273.
int16_t WheelNotifier::notches(int delta) {
    const int16_t d = int16_t(qBound(-32768, delta, 32767));
    return int16_t(d / 120);
}

void WheelNotifier::watch() {
    // The search starts at the parent, because a control without one would find itself as its
    // window.
    QWidget* target = parentWidget() ? parentWidget()->window() : nullptr;
    if (target == m_watched) return;
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = target;
    if (m_watched) m_watched->installEventFilter(this);
}

bool WheelNotifier::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) watch();
    return QWidget::event(event);
}

bool WheelNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched) {
        switch (event->type()) {
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                emit WheelScroll(notches(wheel->angleDelta().y()));
                break;
            }
            case QEvent::Move:
                // Moves and resizes made before the window is shown are not reported.
                if (m_watched->isVisible()) {
                    m_lastWasMove = true;
                    m_moveSizeSeen = true;
                    emit Status(QStringLiteral("Form is moving..."));
                    // Each event restarts the 250 ms, so the timer runs out only after the last
                    // one.
                    m_settle.start();
                }
                break;
            case QEvent::Resize:
                if (m_watched->isVisible()) {
                    m_lastWasMove = false;
                    m_moveSizeSeen = true;
                    emit Status(QStringLiteral("Form is sizing..."));
                    m_settle.start();
                }
                break;
            default:
                break;
        }
    }
    return false;  // the window handles every event as before
}

void WheelNotifier::finished() {
    // The latest event picks the text: a resize followed by a move ends as "Finished moving."
    if (!m_moveSizeSeen) return;
    m_moveSizeSeen = false;
    emit Status(QStringLiteral("Finished ") +
                (m_lastWasMove ? QStringLiteral("moving.") : QStringLiteral("sizing.")));
}

void WheelNotifier::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking delivers moves without a pressed button; the flag lets only the first one
    // after entry emit the signal.
    if (!m_mouseInside) {
        m_mouseInside = true;
        emit MouseEnter();
    }
    QWidget::mouseMoveEvent(event);
}

void WheelNotifier::leaveEvent(QEvent* event) {
    if (m_mouseInside) {
        m_mouseInside = false;
        emit MouseLeave();
    }
    QWidget::leaveEvent(event);
}

void WheelNotifier::resizeEvent(QResizeEvent* event) {
    // The nested resize raises this event again, and the size check ends the recursion.
    if (size() != QSize(32, 32)) resize(32, 32);
    QWidget::resizeEvent(event);
}

}  // namespace tamsel
