/*
 * Draws a skinned scroll bar on an image and turns presses, drags and timer ticks into a position
 * counted from 1. Steps and set values go through SetPosition, which derives the thumb's pixel
 * from the position; drags go through setCoordinateFromPointer, which derives the position from
 * the pixel. Both have SetThumb patch the image before they change m_thumbAt. repaintSurface only
 * marks the image stale, and drawSurface composes it when next needed. Init works out layout and
 * first position from the pictures and range, so these must be set before it.
 */
#include "controls/scrollbar.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "controls/mousecodes.h"

namespace tamsel {

SkinScrollBar::SkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(99, 31);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SkinScrollBar::repeatTick);
    repaintSurface();
}

int SkinScrollBar::thumbSize() const {
    if (m_thumb.isNull()) return 0;
    return horizontal() ? m_thumb.width() : m_thumb.height();
}

int SkinScrollBar::length() const {
    return horizontal() ? width() : height();
}

// How far the thumb's leading edge can travel: length 200, nb() 16 and a thumb of 20 give 148.
// Negative when the bar is too short for them.
int SkinScrollBar::trackLength() const {
    return int16_t(length() - 2 * nb() - thumbSize());
}

// Counts from 0, so callers add 1. With nb() 16, a track of 148 and 5 positions, each step takes
// 37 pixels: coordinate 96 is 80 along, which gives 2. The track's end gives the last position.
int SkinScrollBar::positionOf(double coordinate) const {
    const int track = trackLength();
    const double d = qBound(0.0, coordinate - nb(), double(qMax(0, track)));
    if (track <= 0 || m_count <= 1) return 0;
    if (d >= track) return m_count - 1;
    return int(std::floor(d / (double(track) / (m_count - 1))));
}

void SkinScrollBar::drawAlong(const QImage& image, double along) {
    if (image.isNull()) return;
    // A stale surface must be composed first; composed later, it would wipe out the picture put
    // here.
    drawSurface();
    putAlong(image, along);
    update();
}

void SkinScrollBar::putAlong(const QImage& image, double along) {
    if (image.isNull()) return;
    QPainter p(&m_surface);
    const int a = int(std::lround(along));
    if (horizontal())
        p.drawImage(a, m_cross, image);
    else
        p.drawImage(0, a, image);
}

void SkinScrollBar::drawTrackStrip(double from, double len) {
    if (m_track.isNull() || len <= 0) return;
    drawSurface();
    QPainter p(&m_surface);
    const int a = int(std::lround(from)), l = int(std::ceil(len));
    const QRect r = horizontal() ? QRect(a, 0, l, m_surface.height()) : QRect(0, a, m_surface.width(), l);
    p.drawImage(r.topLeft(), m_track, r);
    update();
}

void SkinScrollBar::repaintSurface(bool thumbOnly) {
    if ((horizontal() && m_thumbAt >= 0) || (!horizontal() && m_thumbAt > 0))
        if (m_thumbAt < nb()) m_thumbAt = nb();
    m_surfaceStale = true;
    if (!thumbOnly)
        update();
    else if (!m_thumb.isNull())
        update(horizontal() ? QRect(QPoint(m_thumbAt, m_cross), m_thumb.size())
                            : QRect(QPoint(0, m_thumbAt), m_thumb.size()));
    emit Paint();
}

void SkinScrollBar::drawSurface() {
    if (!m_surfaceStale) return;
    m_surfaceStale = false;
    const QColor background = palette().color(QPalette::Window);
    // What the composed picture depends on. cacheKey changes with an image's contents, so a new
    // picture matches no kept look. Pressed button faces are not listed because they are only
    // patched on afterwards.
    const Look look{QSize(qMax(1, width()), qMax(1, height())),
                    m_thumbAt,
                    m_cross,
                    nb(),
                    thumbShown(),
                    background.rgba(),
                    m_track.cacheKey(),
                    m_thumb.cacheKey(),
                    m_prevUp.cacheKey(),
                    m_nextUp.cacheKey()};
    for (const KeptLook& kept : m_kept) {
        if (kept.surface.isNull() || !(kept.look == look)) continue;
        m_surface = kept.surface;  // shared: a later draw on the surface copies it first
        return;
    }
    m_surface = QImage(look.size, QImage::Format_RGB32);
    m_surface.fill(background);
    if (!m_track.isNull()) QPainter(&m_surface).drawImage(0, 0, m_track);
    // No repaint asked for: the surface is drawn whole for a paint under
    // way (asked for in it, another paint would follow it at once) or after
    // repaintSurface, which asked for one.
    if (look.thumbShown) putAlong(m_thumb, m_thumbAt);
    putAlong(m_prevUp, 0);
    putAlong(m_nextUp, length() - nb());
    m_kept[m_nextKept] = {look, m_surface};
    // The two slots are overwritten in turn, so a bar switching between two looks reuses both.
    m_nextKept = 1 - m_nextKept;
}

const QImage& SkinScrollBar::surface() const {
    const_cast<SkinScrollBar*>(this)->drawSurface();
    return m_surface;
}

void SkinScrollBar::Init() {
    if (m_thumbAt == 0) m_thumbAt = nb();
    if (horizontal()) {
        const int trackHeight = m_track.isNull() ? height() : m_track.height();
        m_cross = (trackHeight - m_thumb.height()) / 2;
    }
    repaintSurface();
    // setValue below does nothing when the range has a single value, so the position is set here
    // too.
    m_position = 1;
    m_count = m_max - m_min + 1;
    m_timer.setInterval(kFirstRepeatMs);
    setValue(m_min);
    if (!horizontal()) m_buttonSize = width();
}

double SkinScrollBar::SetPosition(int p) {
    if (m_min == m_max || m_count < 2) return 0;
    p = qBound(1, p, m_count);
    m_grab = 0;
    // Position 3 of 5 on a track of 148 with nb() 16 lies at 16 + floor(2 * 37) = 90; the last
    // position puts the thumb's end at the second button.
    const double coordinate = nb() + std::floor((p - 1) * (double(trackLength()) / (m_count - 1)));
    // m_thumbAt must still be the old place here: a stale surface is composed with the thumb there
    // before SetThumb erases it.
    SetThumb(m_thumbAt, coordinate);
    m_thumbAt = int(std::lround(coordinate));
    m_position = p;
    emit Change();
    return coordinate;
}

// Restores only the track the thumb uncovers, then draws the thumb at the clamped place. With a
// thumb of 20, moving from 90 to 85 restores 5 pixels from 105, moving to 95 restores 5 from 90,
// and a jump of 20 or more restores the whole old place. A hidden thumb is not drawn, but callers
// still record its place.
void SkinScrollBar::SetThumb(double oldAt, double newAt) {
    if (m_thumb.isNull() || !thumbShown()) return;
    if (horizontal() && oldAt < 0) return;
    const int w = thumbSize();
    const double delta = newAt - oldAt;
    const double at = qBound(double(nb()), newAt, double(qMax(nb(), length() - nb() - w)));
    // The surface shows the thumb at m_thumbAt (or is drawn so when next
    // shown): a thumb that stays there is not drawn again (a page change sets
    // both bars back to 0, mostly where they are).
    if (delta == 0 && at == newAt && newAt == m_thumbAt) return;
    if (delta < 0 && -delta < w)
        drawTrackStrip(newAt + w, oldAt - newAt);
    else if (delta > 0 && delta < w)
        drawTrackStrip(oldAt, delta);
    else if (delta != 0)
        drawTrackStrip(oldAt, w);
    drawAlong(m_thumb, at);
}

void SkinScrollBar::setValue(int value) {
    SetPosition(value - m_min + 1);
}

void SkinScrollBar::setMin(int min) {
    m_min = min;
    m_count = m_max - m_min + 1;
}

// Position 10 of 10 becomes 5 when the new maximum leaves 5 positions. A horizontal bar moves its
// thumb at once, a vertical one only at the next SetPosition or drag.
void SkinScrollBar::setMax(int max) {
    m_max = max;
    m_count = m_max - m_min + 1;
    if (m_position > m_count) m_position = qMax(1, m_count);
    if (horizontal()) SetPosition(m_position);
}

// Takes the button length from the picture. A vertical bar also takes its width, and a resize
// event that comes after this sets the button length to the bar's width.
void SkinScrollBar::setPrevUpPic(const QImage& p) {
    m_prevUp = p;
    if (p.isNull()) return;
    if (horizontal()) {
        m_buttonSize = p.width();
    } else {
        resize(p.width(), height());
        m_buttonSize = p.height();
    }
}

void SkinScrollBar::setPicture(const QImage& track) {
    m_track = track;
    if (horizontal() && !track.isNull()) resize(track.size());
    repaintSurface();
}

void SkinScrollBar::releaseSkinPictures() {
    m_timer.stop();
    m_track = m_nextDown = m_nextUp = m_prevDown = m_prevUp = m_thumb = m_thumbTrans = QImage();
    // The kept looks hold composed copies of the pictures, so they go too.
    m_kept[0] = m_kept[1] = {};
}

// --- Events ------------------------------------------------------------------------------

void SkinScrollBar::paintEvent(QPaintEvent*) {
    drawSurface();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void SkinScrollBar::setHideThumbWhenDisabled(bool on) {
    if (m_hideIdleThumb == on) return;
    m_hideIdleThumb = on;
    repaintSurface();
}

void SkinScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && m_hideIdleThumb) {
        // Only the thumb shows or hides: the rest of the bar is painted again
        // only when something else changes it (Qt's own handling of the
        // change would paint the whole bar). A screen reader is told of the
        // change as Qt tells it.
        repaintSurface(true);
#if QT_CONFIG(accessibility)
        QAccessible::State state;
        // The event tells which flags changed, not their new values, so this is set for enabling
        // as well as disabling.
        state.disabled = true;
        QAccessibleStateChangeEvent notice(this, state);
        QAccessible::updateAccessibility(&notice);
#endif
        return;
    }
    QWidget::changeEvent(event);
}

void SkinScrollBar::resizeEvent(QResizeEvent*) {
    if (!horizontal() && !m_prevUp.isNull()) m_buttonSize = width();
    repaintSurface();
}

// The thumb stays on the pointer's pixel instead of the position's own: with the numbers at
// positionOf, coordinate 96 leaves it at 96 with position 3, where SetPosition(3) would put it at
// 90. Change is sent even when the position stays the same.
void SkinScrollBar::setCoordinateFromPointer(double coordinate) {
    SetThumb(m_thumbAt, coordinate);
    const int last = length() - nb() - thumbSize();
    if (coordinate <= nb())
        m_thumbAt = nb();
    else if (coordinate > last)
        m_thumbAt = last;
    else
        m_thumbAt = int(std::lround(coordinate));
    m_position = positionOf(m_thumbAt) + 1;
    emit Change();
}

// The zones have strict bounds: with length 200 and nb() 16, the buttons lie between 0 and 16 and
// between 184 and 200, and a press at exactly 16 or 184 does nothing. The thumb is tested before
// the track it lies on.
void SkinScrollBar::press(double a, int button) {
    m_mouseDown = true;
    if (button != 1) return;
    const int S = length(), b = nb(), w = thumbSize();
    if (a > 0 && a < b) {
        drawAlong(m_prevDown, 0);
        m_state = PointerState::PrevPressed;
        if (m_position >= 2) {
            SetPosition(m_position - step());
            emit Change();
        } else {
            m_position = 1;
        }
        m_timer.start();
        m_pressAt = a;
    } else if (a > S - b && a < S) {
        drawAlong(m_nextDown, S - b);
        m_state = PointerState::NextPressed;
        if (m_position + 1 <= m_count) {
            SetPosition(m_position + step());
            emit Change();
        } else {
            m_position = qMax(1, m_count);
        }
        m_timer.start();
        m_pressAt = a;
    } else if (a > m_thumbAt && a < m_thumbAt + w) {
        m_state = PointerState::ThumbDragged;
        // Keeps the grabbed spot under the pointer: pressed at 100 with the thumb at 90, a move to
        // 105 puts the thumb at 95.
        m_grab = int(std::lround(a - m_thumbAt));
    } else if (a > b && a < S - b) {
        m_state = PointerState::ThumbDragged;
        m_grab = w / 2;
        setCoordinateFromPointer(a - w / 2);
    } else {
        m_state = PointerState::Nothing;
    }
}

void SkinScrollBar::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const double a = horizontal() ? pos.x() : pos.y();
    // Must be worked out before press, which moves the thumb under the pointer.
    const bool onTrack = [&] {
        const int S = length(), b = nb(), w = thumbSize();
        return !(a > 0 && a < b) && !(a > S - b && a < S) && !(a > m_thumbAt && a < m_thumbAt + w) && a > b &&
               a < S - b;
    }();
    press(a, buttonCode(event->button()));
    if (horizontal()) {
        const double x = (onTrack && event->button() == Qt::LeftButton) ? pos.x() - thumbSize() / 2 : pos.x();
        emit MouseDownEvent(buttonCode(event->button()), shiftCode(event->modifiers()), float(x),
                            float(pos.y()));
    }
}

void SkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const double a = (horizontal() ? pos.x() : pos.y()) - m_grab;
    if (m_state == PointerState::ThumbDragged && m_mouseDown) setCoordinateFromPointer(a);
    if (horizontal()) {
        emit MouseMoveEvent(buttonsCode(event->buttons()), shiftCode(event->modifiers()), float(a),
                            float(pos.y()));
    }
}

// m_state is kept, because a double click that follows reads it to know which button was pressed;
// clearing m_mouseDown is what ends a drag.
void SkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    m_mouseDown = false;
    m_timer.stop();
    m_timer.setInterval(kFirstRepeatMs);
    if (m_state == PointerState::PrevPressed) drawAlong(m_prevUp, 0);
    if (m_state == PointerState::NextPressed) drawAlong(m_nextUp, length() - nb());
    if (horizontal()) {
        const QPointF pos = event->position();
        emit MouseUpEvent(buttonCode(event->button()), shiftCode(event->modifiers()), float(pos.x()),
                          float(pos.y()));
    }
}

// Presses a button again at the stored place, which restarts the repeat timer until the next
// release. After a press on the thumb or track nothing is pressed, so the second click starts no
// drag.
void SkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {
    m_mouseDown = false;
    // The second press of a double click comes as the double click itself.
    if (m_state == PointerState::PrevPressed || m_state == PointerState::NextPressed) press(m_pressAt, 1);
}

void SkinScrollBar::repeatTick() {
    // After the first repeat the rest follow as fast as the platform's timers
    // allow; a faster interval would only pile up ticks.
    m_timer.setInterval(kRepeatMs);
    if (m_state == PointerState::PrevPressed) {
        // At the end of the range the timer keeps running without effect until the release.
        if (m_position < 2) {
            m_position = 1;
            return;
        }
        SetPosition(m_position - step());
        emit Change();
    } else if (m_state == PointerState::NextPressed) {
        if (m_position + 1 > m_count) {
            m_position = qMax(1, m_count);
            return;
        }
        SetPosition(m_position + step());
        emit Change();
    }
}

}  // namespace tamsel
