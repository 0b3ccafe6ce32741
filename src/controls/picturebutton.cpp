#include "controls/picturebutton.h"

#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <utility>

#include "controls/buttonface.h"
#include "controls/mousecodes.h"
#include "core/appcontext.h"
#include "core/desktop.h"
#include "core/globals.h"

namespace tamsel {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_animateTimer.setInterval(50);
    m_leaveTimer.setInterval(25);
    connect(&m_animateTimer, &QTimer::timeout, this, &PictureButton::animateTick);
    connect(&m_leaveTimer, &QTimer::timeout, this, &PictureButton::leavePollTick);
    // The surface is made when first drawn on: a skinned button is given its
    // picture (and its size) first, and shows that as it is.
}

void PictureButton::makeSurfaceIfNone() {
    if (!m_surface.isNull()) return;
    m_surface = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    m_surface.fill(palette().color(QPalette::Button));
}

// --- Faces ---------------------------------------------------------------------------

void PictureButton::setPicture(const QImage& picture) {
    m_upLater = {};
    m_picture = picture;
    if (!picture.isNull()) resize(picture.size());
    redrawState();
}

void PictureButton::setPictureDown(const QImage& picture) {
    m_downLater = {};
    m_pictureDown = picture;
    facesChanged();
}

const QImage& PictureButton::pictureDown() const {
    takeLaterFaces();
    return m_pictureDown;
}

const QImage& PictureButton::pictureMove() const {
    takeLaterFaces();
    return m_pictureMove;
}

void PictureButton::setPictureMoveLater(FaceSource source) {
    m_pictureMove = QImage();
    m_moveLater = std::move(source);
}

void PictureButton::setPictureDownLater(FaceSource source) {
    m_pictureDown = QImage();
    m_downLater = std::move(source);
}

const QImage& PictureButton::picture() const {
    takeUpFace();
    return m_picture;
}

void PictureButton::setPictureWhenShown(FaceSource source) {
    m_picture = QImage();
    m_upLater = std::move(source);
}

void PictureButton::takeFace(FaceSource& later, void (PictureButton::*set)(const QImage&)) const {
    if (!later) return;
    const FaceSource source = std::exchange(later, {});
    (const_cast<PictureButton*>(this)->*set)(source());
}

void PictureButton::takeUpFace() const {
    takeFace(m_upLater, &PictureButton::setPicture);
}

void PictureButton::takeLaterFaces() const {
    takeUpFace();
    takeFace(m_moveLater, &PictureButton::setPictureMove);
    takeFace(m_downLater, &PictureButton::setPictureDown);
}

void PictureButton::setPictureMove(const QImage& picture) {
    m_moveLater = {};
    m_pictureMove = picture;
    if (!picture.isNull() && frameCount() > 1) m_moveAnimate = true;
}

void PictureButton::setMaskPicture(const QImage& picture, QRgb maskColor) {
    m_maskPicture = picture;
    if (picture.isNull()) {
        clearMask();
        return;
    }
    // Pixels of the mask colour are transparent (not part of the button).
    setMask(QRegion(QBitmap::fromImage(picture.createMaskFromColor(maskColor, Qt::MaskInColor))));
}

void PictureButton::setCaption(const QString& caption) {
    m_caption = caption;
    redrawState();
}

void PictureButton::setCaptionOffsetY(int offset) {
    m_captionOffsetY = offset;
    redrawState();
}

void PictureButton::setForeColor(const QColor& color) {
    m_foreColor = color;
    facesChanged();
    // a plain face takes its colour from the caption's
    if (m_picture.isNull())
        redrawState();
    else
        PrintCaption();
}

void PictureButton::setValue(int value) {
    // A page change presses its whole row again: the buttons whose face is
    // already the one asked for are left as they are.
    if (value == m_value && m_valueFaceShown) return;
    m_value = value;
    // The face of each state is kept once drawn, while what it is drawn from
    // stays the same: the buttons a page change presses and releases take it.
    // Only a face drawn whole is kept: one drawn lower, or smaller than the
    // button, leaves part of what was shown before.
    const QImage& picture = value != 0 ? pictureDown() : m_picture;
    const bool whole = picture.isNull() ||
                       (m_blitOffsetY == 0 && picture.width() >= width() && picture.height() >= height());
    KeptFace& kept = m_keptFaces[value != 0 ? 1 : 0];
    if (whole && !kept.surface.isNull() && kept.inputs == m_faceInputs) {
        m_surface = kept.surface;  // shared: a later draw on the surface copies it first
        // the flags as MouseDown and MouseUp leave them
        m_pressedShown = value != 0;
        if (value == 0) m_hoverShown = false;
        update();
    } else {
        if (value != 0)
            MouseDown();
        else
            MouseUp();
        kept = whole ? KeptFace{m_surface, m_faceInputs} : KeptFace{};
    }
    m_valueFaceShown = true;
}

void PictureButton::facesChanged() {
    m_valueFaceShown = false;
    ++m_faceInputs;
}

int PictureButton::frameCount() const {
    takeLaterFaces();
    if (m_picture.isNull() || m_picture.height() == 0) return 0;
    return m_pictureMove.height() / m_picture.height();
}

bool PictureButton::coversButton(const QImage& face) const {
    return face.size() == size() && face.format() == QImage::Format_RGB32;
}

void PictureButton::blit(const QImage& face, int sourceTop, int row) {
    if (face.isNull()) return;
    m_valueFaceShown = false;
    // A face the size of the button, unshifted, is the surface as it is: the
    // surface shares its pixels instead of holding a copy of every face shown.
    if (sourceTop == 0 && row == 0 && coversButton(face)) {
        m_surface = face;
        update();
        return;
    }
    makeSurfaceIfNone();
    QPainter p(&m_surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, row), face, QRect(0, sourceTop, width(), height()));
    update();
}

void PictureButton::MouseDown() {
    takeLaterFaces();
    if (m_pictureDown.isNull()) {
        drawPlainFace(PlainState::Pressed);
    } else {
        blit(m_pictureDown, 0, m_blitOffsetY);
        PrintCaption();
    }
    m_pressedShown = true;
}

void PictureButton::MouseUp() {
    if (m_picture.isNull()) {
        drawPlainFace(PlainState::Up);
    } else {
        blit(m_picture, 0, m_blitOffsetY);
        PrintCaption();
    }
    m_pressedShown = false;
    m_hoverShown = false;
}

void PictureButton::MouseDisable() {
    if (m_pictureDisable.isNull() && m_picture.isNull()) {
        drawPlainFace(PlainState::Disabled);
    } else {
        blit(m_pictureDisable, 0, 0);
        PrintCaption();
    }
    m_pressedShown = false;
    m_hoverShown = false;
}

void PictureButton::PrintCaption() {
    printCaptionIn(m_foreColor, 0);
}

void PictureButton::printCaptionIn(const QColor& ink, int shift) {
    if (m_caption.isEmpty()) return;
    m_valueFaceShown = false;
    // The caption's measures are taken once for its text and font: a page
    // change draws the row's captions again.
    if (!m_captionMeasured || m_measuredCaption != m_caption) {
        const QFontMetrics fm(font());
        m_measuredCaption = m_caption;
        m_captionAdvance = fm.horizontalAdvance(m_caption);
        m_captionHeight = fm.height();
        m_captionAscent = fm.ascent();
        m_captionMeasured = true;
    }
    makeSurfaceIfNone();
    QPainter p(&m_surface);
    p.setFont(font());
    p.setPen(ink);
    const int x = (width() - m_captionAdvance) / 2;
    const int y = m_captionOffsetY + (height() - m_captionHeight) / 2;
    p.drawText(x + shift, y + shift + m_captionAscent, m_caption);
    update();
}

void PictureButton::drawPlainFace(PlainState state) {
    // Pressed with an up picture but no pressed one: the up picture sunk.
    const bool overPicture = !m_picture.isNull();
    const QColor up = readableFace(palette().color(QPalette::Button), m_foreColor);
    const QColor face = state == PlainState::Pressed ? pressedFace(up, m_foreColor) : up;
    QImage surface(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    QPainter p(&surface);
    if (overPicture) {
        p.drawImage(0, 0, m_picture);
        p.fillRect(surface.rect(), QColor(0, 0, 0, 70));
    } else {
        surface.fill(face);
    }
    QColor light = face.lighter(150), dark = face.darker(200);
    if (light == face) light = QColor(Qt::gray);
    if (state == PlainState::Pressed) std::swap(light, dark);
    const int r = surface.width() - 1, b = surface.height() - 1;
    p.setPen(light);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(dark);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    p.end();
    m_surface = surface;
    m_valueFaceShown = false;
    const QColor ink = state == PlainState::Disabled
                           ? QColor::fromRgbF((m_foreColor.redF() + face.redF()) / 2,
                                              (m_foreColor.greenF() + face.greenF()) / 2,
                                              (m_foreColor.blueF() + face.blueF()) / 2)
                           : m_foreColor;
    printCaptionIn(ink, state == PlainState::Pressed ? 1 : 0);
}

void PictureButton::redrawState() {
    // The window's repaint: the up picture as background, the caption, then
    // the pressed face of a chosen or toggled-down button, or the disabled face.
    facesChanged();
    if (coversButton(m_picture)) {
        m_surface = m_picture;
        PrintCaption();
    } else if (m_picture.isNull()) {
        drawPlainFace(PlainState::Up);
    } else {
        m_surface = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
        m_surface.fill(palette().color(QPalette::Button));
        QPainter p(&m_surface);
        p.drawImage(0, 0, m_picture);
        p.end();
        PrintCaption();
    }
    if (m_value == 1 || m_isButtonDown) MouseDown();
    if (!isEnabled()) MouseDisable();
    update();
    emit Paint();
}

void PictureButton::releaseSkinPictures() {
    m_animateTimer.stop();
    m_leaveTimer.stop();
    m_upLater = m_moveLater = m_downLater = {};
    m_picture = m_pictureDown = m_pictureMove = m_maskPicture = QImage();
    m_keptFaces[0] = m_keptFaces[1] = {};
    facesChanged();
    clearMask();
}

// --- Events ------------------------------------------------------------------------------

// A face waiting in its source is read before the button is shown (and
// sized by it), so it never stands on screen without it.
void PictureButton::setVisible(bool visible) {
    if (visible) takeUpFace();
    QWidget::setVisible(visible);
}

void PictureButton::showEvent(QShowEvent* event) {
    takeUpFace();
    QWidget::showEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    makeSurfaceIfNone();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    if (m_snapping) return;
    emit Resize();
    if (!m_picture.isNull() && event->size() != m_picture.size()) {
        m_snapping = true;
        resize(m_picture.size());
        m_snapping = false;
    }
    if (m_surface.size() != size()) {
        if (m_picture.isNull()) {
            // a plain face is drawn for the size it has
            redrawState();
            return;
        }
        QImage grown(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
        grown.fill(palette().color(QPalette::Button));
        QPainter(&grown).drawImage(0, 0, m_surface);
        m_surface = grown;
        facesChanged();
    }
}

void PictureButton::changeEvent(QEvent* event) {
    // the font, palette or enabling the face was drawn with
    facesChanged();
    if (event->type() == QEvent::FontChange) m_captionMeasured = false;
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            MouseUp();
        else
            MouseDisable();
    }
    QWidget::changeEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    m_lastButton = buttonCode(event->button());
    if (m_lastButton != 1) {
        m_nonLeftPress = true;
        return;
    }
    if (m_buttonStyle == PushButton) MouseDown();
    if (m_moveAnimate) m_animateTimer.stop();
    if (m_buttonStyle == ToggleButton || m_buttonStyle == OptionButton) {
        if (m_isButtonDown)
            MouseUp();
        else
            MouseDown();
    }
    const QPointF pos = event->position();
    emit MouseMoveOut(0, 0, 0, 0);
    emit MouseDownEvent(m_lastButton, shiftCode(event->modifiers()), float(pos.x()), float(pos.y()));
    m_nonLeftPress = false;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    const QPointF pos = event->position();
    const int x = int(std::lround(pos.x())), y = int(std::lround(pos.y()));
    // a plain face (no picture) is as large as the button
    const QSize faceSize = m_picture.isNull() ? size() : m_picture.size();
    const bool insidePicture = x >= 0 && y >= 0 && x <= faceSize.width() && y <= faceSize.height();
    const bool leftPress = m_lastButton == 1;
    if (leftPress) {
        if (m_buttonStyle == PushButton) {
            MouseUp();
        } else if (!insidePicture) {
            if (m_isButtonDown)
                MouseDown();
            else
                MouseUp();
        }
    }
    emit MouseUpEvent(buttonCode(event->button()), shiftCode(event->modifiers()), float(pos.x()),
                      float(pos.y()));
    // A click is a left press released over the control.
    if (leftPress && event->button() == Qt::LeftButton && rect().contains(pos.toPoint())) handleClick();
}

void PictureButton::handleClick() {
    if (!isEnabled()) return;
    if (m_lastButton == 1 && !m_nonLeftPress) {
        if (m_buttonStyle == ToggleButton) setIsButtonDown(!m_isButtonDown);
        if (m_value == 0 && m_buttonStyle == OptionButton) setValue(1);
        m_lastButton = -1;
        emit Click();
        return;
    }
    m_lastButton = -1;
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent*) {
    if (!isEnabled()) return;
    emit DblClick();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    takeLaterFaces();
    m_leaveTimer.start();
    const QPointF pos = event->position();
    if (!m_pictureMove.isNull()) {
        const bool due = m_value != 1 && !m_hoverShown;
        if (due) {
            if (!m_moveAnimate) {
                blit(m_pictureMove, 0, m_blitOffsetY);
                PrintCaption();
                m_hoverShown = true;
                m_leaveTimer.start();
            } else if (!m_animateTimer.isActive()) {
                m_animateTimer.start();
            }
        }
        if (m_moveAnimate && m_hoverShown) {
            const int w = width() / 2, h = height() / 2;
            if (w != 0 || h != 0) {
                const double dx = std::nearbyint(w - pos.x()), dy = std::nearbyint(h - pos.y());
                const double r = std::nearbyint(std::sqrt(double(w) * w + double(h) * h));
                const double d = std::nearbyint(std::sqrt(dx * dx + dy * dy));
                if (r > 0) {
                    const int interval = int(std::floor(d / r * 100.0 * 2.0));
                    m_animateTimer.setInterval(interval);
                    // An interval of 0 gives no ticks until a later move sets another.
                    if (interval == 0)
                        m_animateTimer.stop();
                    else if (!m_animateTimer.isActive())
                        m_animateTimer.start();
                }
            }
        }
    }
    emit MouseMoveEvent(buttonsCode(event->buttons()), shiftCode(event->modifiers()), float(pos.x()),
                        float(pos.y()));
}

void PictureButton::animateTick() {
    const int frames = frameCount();
    if (frames <= 0) return;
    if (m_frame >= frames) m_frame = 0;
    blit(m_pictureMove, height() * m_frame, m_blitOffsetY);
    if (!m_loopAnimate) {
        m_frame = (m_frame + 1) % frames;
    } else if (frames > 1) {
        if (!m_backwards) {
            if (m_frame + 1 >= frames) {
                m_backwards = true;
                --m_frame;
            } else {
                ++m_frame;
            }
        } else {
            if (m_frame - 1 < 0) {
                m_backwards = false;
                ++m_frame;
            } else {
                --m_frame;
            }
        }
    }
    PrintCaption();
    m_hoverShown = true;
}

void PictureButton::leavePollTick() {
    if (!isEnabled()) return;
    const QPoint cursor = appContext().desktop().pointerPosition();
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    const bool inside = cursor.x() >= r.left() && cursor.x() <= r.left() + r.width() &&
                        cursor.y() >= r.top() && cursor.y() <= r.top() + r.height();
    if (inside) return;
    m_animateTimer.stop();
    m_leaveTimer.stop();
    if (!m_pressedShown) {
        m_hoverShown = false;
        blit(m_picture, 0, m_blitOffsetY);
        PrintCaption();
    }
    emit MouseMoveOut(0, 0, 0, 0);
}

}  // namespace tamsel
