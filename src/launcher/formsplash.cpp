/*
 * Runs the splash window from load to close. load picks the logo or the plain form from the
 * edition's traits and starts the close timer and the fade timer together; the constructor starts
 * neither. The close timer, Esc and clicks all end in unload, where m_closing lets only the first
 * of them take effect. closeAndShowLauncher goes through unload as well and then calls the
 * launcher callback.
 */
#include "launcher/formsplash.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/regions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {
constexpr int kLogoCloseMs = 8000;
constexpr int kPlainCloseMs = 4000;
constexpr int kFadeStepMs = 10;
constexpr int kFadeStep = 10;
}  // namespace

FormSplash::FormSplash(std::function<void()> showLauncher, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), m_showLauncher(std::move(showLauncher)) {
    setObjectName("FormSplash");
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(697, 545);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kPlainCloseMs);
    m_fadeTimer.setInterval(kFadeStepMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &FormSplash::closeAndShowLauncher);
    connect(&m_fadeTimer, &QTimer::timeout, this, &FormSplash::fadeTick);
}

void FormSplash::load() {
    m_logo = editionTraits().splashLogo;
    if (m_logo) {
        m_picture = LoadResourcePicture("RavelinLogo");
        m_closeTimer.setInterval(kLogoCloseMs);
        if (!m_picture.isNull()) {
            resize(m_picture.size());
            setMask(RegionFromPicture(m_picture));
        }
        // Starts invisible and fades in.
        setWindowOpacity(0.0);
    } else {
        m_picture = LoadResourcePicture("Persian");
    }
    FitFormToPicture(this, m_picture);
    m_closeTimer.start();
    m_fadeTimer.start();
}

// The level turns one tick after it reaches an end: after 240 and 250, 260 is cut back to 250 and
// m_falling is set, so the next tick gives 240. The bottom works the same way, with -10 cut back
// to 0.
void FormSplash::fadeTick() {
    m_fadeLevel += m_falling ? -kFadeStep : kFadeStep;
    if (m_fadeLevel > kFadeMaximum) {
        m_fadeLevel = kFadeMaximum;
        m_falling = true;
    } else if (m_fadeLevel < 0) {
        m_fadeLevel = 0;
        m_falling = false;
    }
    setWindowOpacity(m_fadeLevel / 255.0);
}

void FormSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_picture.isNull()) p.drawImage(0, 0, m_picture);
}

void FormSplash::unload() {
    if (m_closing) return;
    m_closing = true;
    m_closeTimer.stop();
    m_fadeTimer.stop();
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

// The callback member can still be read after unload, because WA_DeleteOnClose has Qt delete the
// window later from the event loop, not inside close().
void FormSplash::closeAndShowLauncher() {
    if (m_closing) return;
    unload();
    if (m_showLauncher && !editionTraits().packSeries) m_showLauncher();
}

// In the logo form the logo covers the whole window: a click only closes.
void FormSplash::mousePressEvent(QMouseEvent*) {
    if (m_logo)
        unload();
    else
        closeAndShowLauncher();
}

void FormSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        closeAndShowLauncher();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace tamsel
