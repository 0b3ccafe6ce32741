#include "core/skin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QMap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <mutex>
#include <thread>

#include "core/appcontext.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/skinnedform.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "platform/winpath.h"

// Resources of a static library must be registered by hand.
static void initProgramBitmaps() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(programbitmaps);
        done = true;
    }
}

namespace tamsel {

namespace {

QScreen* screenOf(const QWidget* form) {
    return form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
}

QRect screenRect(const QWidget* form) {
    QScreen* screen = screenOf(form);
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The screen less its panels and docks: where a window is placed.
QRect availableRect(const QWidget* form) {
    QScreen* screen = screenOf(form);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The extent of a window's controls from its top-left corner: the size a
// window without a picture would grow to when shown. Controls hidden on
// purpose and the missing-picture note do not count.
QSize controlsExtent(const QWidget* form) {
    QRect extent;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
            continue;
        if (w->objectName() == QLatin1String("MissingPictureNote")) continue;
        extent |= w->geometry();
    }
    return extent.isValid() ? QSize(extent.right() + 1, extent.bottom() + 1) : QSize();
}

// Watches a fitted window until it is first shown: a window that grew or
// moved past the screen since it was fitted is centred again at its final
// size then, before it appears.
class PlacementGuard : public QObject {
public:
    PlacementGuard(QWidget* form, QSize fitted) : QObject(form), m_form(form), m_fitted(fitted) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Show) {
            const QRect area = availableRect(m_form);
            if (m_form->size() != m_fitted || !area.contains(m_form->frameGeometry())) CenterForm(m_form);
            m_form->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_form;
    QSize m_fitted;
};

}  // namespace

// --- Picture libraries -----------------------------------------------------------

PictureLibrary* ResourceLibrary() {
    return appContext().pictureLibrary();
}

std::unique_ptr<PictureLibrary> OpenPictureLibrary(const QString& path) {
    auto lib = PictureLibrary::open(winpath::toNative(path));
    if (lib && !lib->isValid()) logWarning(QStringLiteral("Not a picture library: %1").arg(path));
    return lib;
}

bool LoadPictureLibrary(const QString& path) {
    FreePictureLibrary();
    auto lib = OpenPictureLibrary(path);
    if (!lib) return false;
    appContext().setPictureLibrary(std::move(lib));
    return true;
}

void FreePictureLibrary() {
    appContext().setPictureLibrary(nullptr);
}

QImage LoadResourcePicture(const QString& name) {
    return LoadResourcePicture(ResourceLibrary(), name);
}

QImage LoadResourcePicture(const PictureLibrary* library, const QString& name) {
    if (!library) return {};
    return library->picture(name);
}

QImage LoadProgramBitmap(int id) {
    // Decoded once: every page window shows the same faces (a few small
    // pictures, kept for the process).
    static std::mutex lock;
    static QHash<int, QImage> decoded;
    {
        const std::lock_guard<std::mutex> held(lock);
        const auto found = decoded.constFind(id);
        if (found != decoded.constEnd()) return *found;
        initProgramBitmaps();
    }
    // BMP files of the depths the skins' pictures have: decoded as the skins'
    // are, past their file header. Qt's reader would first list and load its
    // image plugins (under a lock of its own), on the learner's first book
    // open; it reads what the skins' decoder does not.
    QImage image;
    QFile file(QStringLiteral(":/program/%1.bmp").arg(id));
    constexpr int kFileHeader = 14;
    const QByteArray bmp = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bmp.size() > kFileHeader && bmp.startsWith("BM"))
        image = PictureLibrary::decodeDib(bmp.mid(kFileHeader));
    if (image.isNull() && !bmp.isEmpty()) {
        QImageReader reader(QStringLiteral(":/program/%1.bmp").arg(id), "bmp");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
        if (!image.isNull()) image = image.convertToFormat(QImage::Format_RGB32);
    }
    const std::lock_guard<std::mutex> held(lock);
    decoded.insert(id, image);
    return image;
}

// --- Window layout -------------------------------------------------------------------

// Centred in the screen's available area. A window larger than the area
// keeps its top-left corner in it, so its title, close button and first
// controls stay reachable (the start picks a scale factor at which the
// skins fit, so only a window of no skin can be larger).
void CenterForm(QWidget* form) {
    if (!form) return;
    const QRect area = availableRect(form);
    const QSize frame = form->frameGeometry().size().expandedTo(form->size());
    const int left = area.x() + (area.width() - frame.width()) / 2;
    const int top = area.y() + (area.height() - frame.height()) / 2;
    form->move(std::max(area.x(), left), std::max(area.y(), top));
}

void FitFormToPicture(QWidget* form, const QImage& picture) {
    if (!form) return;
    QSize size = picture.size();
    if (picture.isNull()) {
        // No picture: the window's design size, or the size its controls
        // give it, rather than the small default it would grow from when
        // shown (off the centre, past the screen).
        const auto* skinned = qobject_cast<const SkinnedForm*>(form);
        size = skinned && skinned->designSize().isValid() ? skinned->designSize() : QSize();
        // (A window with a layout takes its size from it when shown, and
        // the guard below centres it then.)
        if (!size.isValid() && skinned && !form->testAttribute(Qt::WA_Resized) && !form->layout())
            size = controlsExtent(form);
    }
    if (size.isValid()) {
        if (picture.isNull()) size = size.boundedTo(availableRect(form).size());
        form->resize(size);
    }
    CenterForm(form);
    if (form->isWindow() && !form->isVisible()) new PlacementGuard(form, form->size());
}

void FitFormToPicture(QWidget* form) {
    auto* skinned = qobject_cast<SkinnedForm*>(form);
    FitFormToPicture(form, skinned ? skinned->picture() : QImage());
}

void CenterSkinOnScreen(QWidget* form, QWidget* pictureBackground, const QImage& background) {
    if (!form) return;
    QSize skin = background.size();
    if (pictureBackground && !background.isNull()) pictureBackground->resize(skin);
    if (background.isNull() && pictureBackground) skin = pictureBackground->size();
    const QRect screen = screenRect(form);
    form->setGeometry(screen);
    const int dx = (screen.width() - skin.width()) / 2;
    const int dy = (screen.height() - skin.height()) / 2;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        w->move(w->x() + dx, w->y() + dy);
    }
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    if (pictureBackground)
        pictureBackground->move((form->width() - skin.width()) / 2, (form->height() - skin.height()) / 2);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, Qt::black);
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}

void ReleaseFormPictures(QWidget* form) {
    if (!form) return;
    form->hide();
    if (auto* holder = dynamic_cast<SkinPictureHolder*>(form)) holder->releaseSkinPictures();
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (auto* holder = dynamic_cast<SkinPictureHolder*>(w)) {
            w->hide();
            holder->releaseSkinPictures();
            if (holder->isRuntimeCopy()) w->deleteLater();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->pixmap().isNull()) {
                label->hide();
                label->setPixmap(QPixmap());
            }
        }
    }
}

// --- Trace ---------------------------------------------------------------------------

void DebugTrace(const QString& text) {
    if (!edition().gDebugMode || !edition().gTraceMode) return;
    logInfo(QStringLiteral("trace: %1").arg(text));
    ShowPlainMessage(text);
}

// --- Volume -----------------------------------------------------------------------------

uint32_t WaveVolumeDeviceValue() {
    return appContext().waveDeviceValue;
}

double WaveVolumeFactor() {
    return double(appContext().waveDeviceValue >> 16) / 65535.0;
}

int GetWaveVolume() {
    const int64_t v = int32_t(appContext().waveDeviceValue);
    if (v < 0) {
        const int64_t n = v + (int64_t(1) << 32) - 131072;
        return int(n >= 0 ? n / 131070 : -((-n + 131069) / 131070));
    }
    return int((v + 65537) / 131074);  // rounded to the nearest
}

void SetWaveVolume(int level) {
    level = qBound(0, level, 32767);
    if (level == 32767) {
        // Full volume on both channels (the level's own formula stops one short).
        appContext().waveDeviceValue = 0xFFFFFFFFu;
    } else if (level < 16384) {
        appContext().waveDeviceValue = uint32_t(2 * level) * 65537u;
    } else {
        const uint32_t b = uint32_t(65535 - 2 * level);
        appContext().waveDeviceValue = uint32_t(0) - b * 65537u;
    }
}

// --- Time ----------------------------------------------------------------------------------

QString FormatMilliseconds(int32_t m) {
    const int64_t ms = m;
    const int64_t hours = ms / 3600000;
    const int64_t s = (ms / 1000) % 3600;
    auto two = [](int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(hours) + ":" + two(s / 60) + ":" + two(s % 60) + ":" + two((ms % 1000) / 10);
}

void WaitSeconds(float seconds) {
    if (!(seconds > 0)) return;
    QElapsedTimer timer;
    timer.start();
    const qint64 total = qint64(double(seconds) * 1e9);
    for (;;) {
        const qint64 left = total - timer.nsecsElapsed();
        if (left <= 0) return;
        // Sleep most of what is left, then spin the last fraction for accuracy.
        if (left > 2000000) std::this_thread::sleep_for(std::chrono::nanoseconds(left - 1000000));
    }
}

}  // namespace tamsel
