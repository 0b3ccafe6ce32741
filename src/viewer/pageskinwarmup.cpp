#include "viewer/pageskinwarmup.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>

#include "core/globals.h"
#include "core/skin.h"
#include "platform/pagememory.h"
#include "platform/picturelibrary.h"
#include "platform/rasterpicture.h"
#include "viewer/pageskin.h"

namespace tamsel {
namespace {

// The edition library's pictures the page window's skin loads (the help
// library's and the program's own bitmaps are left out): the background
// first, the largest, which the window asks for once its controls are made,
// then the controls' in the order the window's build asks for them. The
// decode ahead's two threads take them in turn: one starts on the
// background while the other goes ahead of the window's build.
QStringList skinPictureNames() {
    const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    QStringList names{skin.background};
    for (const PageSkinElement& e : skin.elements) {
        if (e.fromHelpLibrary) continue;
        for (const QString* name : {&e.up, &e.down, &e.move, &e.disable, &e.prevUp, &e.prevDown, &e.nextUp,
                                    &e.nextDown, &e.thumb, &e.track})
            if (!name->isEmpty()) names << *name;
    }
    names.removeDuplicates();
    return names;
}

// The program's own bitmaps the skin's buttons take (the seek buttons' faces
// stand in for missing library pictures). Decoded once for the process (the
// first decode also lists the image reader's plugins), on a worker.
QList<int> programBitmapIds() {
    QList<int> ids{101, 102, 103, 104};
    const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    for (const PageSkinElement& e : skin.elements)
        for (int id : {e.programBitmapUp, e.programBitmapDown})
            if (id && !ids.contains(id)) ids << id;
    return ids;
}

// The fonts the page window draws with, in the order a window built at the
// click first asks for them: the window's own (which its labels and the
// tabs' captions take; the audio bar's label asks first), the title's, the
// captions' Arial bold and the application's (its text boxes and the page
// browser, made later).
QList<QFont> pageFonts() {
    QFont captions(QStringLiteral("Arial"));
    captions.setBold(true);
    QFont windowFont = captions;
    windowFont.setPointSizeF(8.25);
    QFont titleFont = captions;
    titleFont.setPixelSize(13);
    return {windowFont, titleFont, captions, QApplication::font()};
}

const QString kSample = QStringLiteral("Unit 0123456789");
// Set on the window's thread by pageWindowOpening, read by the fonts' worker.
std::atomic<bool> g_windowOpening{false};

// The part of the font set-up every thread shares (each family's faces
// listed, the fonts matched and their fallbacks sorted by the font
// configuration), on a worker: a picture drawn with each font. It stops
// once a page window is being opened: the window then makes its own, and
// each font matched here holds the font database's lock, which the window's
// thread waits for (and for this worker to get a processor back).
void matchPageFonts() {
    QImage scratch(160, 24, QImage::Format_RGB32);
    QPainter p(&scratch);
    for (const QFont& font : pageFonts()) {
        if (g_windowOpening) return;
        p.setFont(font);
        p.drawText(scratch.rect(), Qt::AlignCenter, kSample);
    }
}

// The part each thread has of its own (the font engines and their glyphs),
// for the window's thread: each font drawn through the style as the
// window's labels draw their captions.
void warmPageFonts() {
    QImage scratch(160, 24, QImage::Format_RGB32);
    QPainter p(&scratch);
    for (const QFont& font : pageFonts()) {
        QFontMetrics(font).horizontalAdvance(kSample);
        p.setFont(font);
        QApplication::style()->drawItemText(&p, scratch.rect(), Qt::AlignCenter, QApplication::palette(),
                                            true, kSample, QPalette::WindowText);
    }
}

// A page twice the height of the wide page view: most pages fit it.
constexpr QSize kWarmPage(908, 2 * 562);
// The window's thread's share of a first open: the page view's viewport
// (920 x 580), the skin's background (1024 x 768) in the window and in its
// pixmap, the page's composed picture and the buttons' faces, in 32 bits.
constexpr std::size_t kWarmHeapBytes = 24u << 20;
bool g_started = false;
bool g_done = false;
quint64 g_picturesBegunFor = 0;  // the library whose pictures decodePageSkinPicturesNow began

// The painter splits a large fill through a clip of many rectangles (the
// page window's backdrop around its controls) among the application pool's
// threads, one for each processor, and waits for them all. Into a fresh
// backing store their page faults barely overlap on a virtual machine, and
// every thread woken costs the window's thread: half of them paint it
// sooner. A store made ready ahead (a window built while the launcher
// waited) paints sooner with all of them.
class FirstPaintNarrowing : public QObject {
public:
    explicit FirstPaintNarrowing(QWidget* window) : QObject(window) {
        QThreadPool* pool = QThreadPool::globalInstance();
        QWindow* handle = window->windowHandle();
        if (!pool || !handle || s_active) return;
        s_active = true;
        m_full = pool->maxThreadCount();
        pool->setMaxThreadCount(std::min(m_full, std::max(2, m_full / 2)));  // never more than it had
        // The window's expose paints it before the event loop turns again.
        handle->installEventFilter(this);
    }
    ~FirstPaintNarrowing() override {
        if (m_full <= 0) return;
        if (QThreadPool* pool = QThreadPool::globalInstance()) pool->setMaxThreadCount(m_full);
        s_active = false;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_ending) {
            m_ending = true;
            QTimer::singleShot(0, this, [this] { deleteLater(); });
        }
        return false;
    }

private:
    static inline bool s_active = false;
    int m_full = 0;
    bool m_ending = false;
};

// The heap's touching, the decode worker's, fonts' and program bitmaps'
// warm-ups and the window thread's fonts after delayMs: once for the process.
void startWarmUps(int delayMs) {
    touchHeapAhead(kWarmHeapBytes, [ids = programBitmapIds()] {
        warmPictureDecode(kWarmPage);
        QThreadPool* pool = QThreadPool::globalInstance();
        if (!pool) return;  // the program is ending
        pool->start(matchPageFonts);
        pool->start([ids] {
            for (int id : ids) LoadProgramBitmap(id);
        });
    });
    // The fonts are set up for the window's thread, which the launcher's
    // paint has first.
    QTimer::singleShot(delayMs, [] {
        if (!g_windowOpening) warmPageFonts();
        g_done = true;
    });
}

}  // namespace

void narrowFirstPaint(QWidget* window) {
    if (window && window->isVisible()) new FirstPaintNarrowing(window);
}

bool pageSkinPicturesWarming() {
    return g_started && !g_done;
}

void pageWindowOpening() {
    g_windowOpening = true;
    // The memory warm-ups stop touching fresh pages: an open that comes
    // before they are done (a click the instant the launcher paints) would
    // wait for their faults beside its own, and the worker is wanted for the
    // page's picture.
    stopTouchingHeap();
    stopWarmingPictureDecode();
}

void warmPageSkinPictures(int delayMs) {
    // At once, beside the launcher: the skin's pictures on the library's own
    // thread (at every call: the library may be another one now), the
    // decoder's library and memory on the decode worker, the fonts' matching
    // on a worker. A click that comes sooner finds them begun; the window's
    // build takes each picture decoded or decodes it itself beside the thread.
    allowHugePictures();
    if (!g_started) {
        g_started = true;
        // The window's first viewport, skin and buffers come from memory
        // already there. The heap grows before the library's threads start
        // (its growth would wait for their faults). The heap's touching thread
        // first starts the other warm-ups (the decode worker, two of the
        // pool's threads): each thread started costs the launcher's thread a
        // millisecond or more on a loaded machine, and a click at the
        // launcher's paint waits for it.
        startWarmUps(delayMs);
    }
    PictureLibrary* library = ResourceLibrary();
    if (library && std::exchange(g_picturesBegunFor, 0) != library->serial())
        library->decodeAhead(skinPictureNames());
}

void decodePageSkinPicturesNow() {
    allowHugePictures();
    if (PictureLibrary* library = ResourceLibrary()) {
        g_picturesBegunFor = library->serial();
        library->decodeAhead(skinPictureNames());
    }
}

}  // namespace tamsel
