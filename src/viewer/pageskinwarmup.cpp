#include "viewer/pageskinwarmup.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "core/globals.h"
#include "core/skin.h"
#include "platform/rasterpicture.h"
#include "viewer/pageskin.h"

namespace tamsel {
namespace {

// The edition library's pictures the page window's skin loads, as the skin
// procedure will ask for them (the help library's and the program's own
// bitmaps are left out).
QStringList skinPictureNames() {
    const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    QStringList names{skin.background};
    for (const PageSkinElement& e : skin.elements) {
        if (e.fromHelpLibrary) continue;
        for (const QString* name : {&e.up, &e.down, &e.move, &e.disable, &e.track, &e.thumb, &e.prevUp,
                                    &e.prevDown, &e.nextUp, &e.nextDown})
            if (!name->isEmpty()) names << *name;
    }
    names.removeDuplicates();
    return names;
}

// The font set-up a process does once (the font configuration read, the font
// list built) and the page window's family matched and opened, after the
// pictures: else the first book open waits for them.
// Each font is drawn too, through the style as the window's labels draw their
// captions, so its engine and the glyphs of the captions are ready.
void warmPageFonts() {
    QFont captions(QStringLiteral("Arial"));
    captions.setBold(true);
    QFont windowFont = captions;  // the page window's own, which its labels take
    windowFont.setPointSizeF(8.25);
    QFont titleFont = captions;
    titleFont.setPixelSize(13);
    const QString sample = QStringLiteral("Unit 0123456789");
    QImage scratch(160, 24, QImage::Format_RGB32);
    QPainter p(&scratch);
    for (const QFont& font : {QApplication::font(), captions, windowFont, titleFont}) {
        QFontMetrics(font).horizontalAdvance(sample);
        p.setFont(font);
        QApplication::style()->drawItemText(&p, scratch.rect(), Qt::AlignCenter, QApplication::palette(), true,
                                            sample, QPalette::WindowText);
    }
}

// A page twice the height of the wide page view: most pages fit it.
constexpr QSize kWarmPage(908, 2 * 562);
bool g_started = false;
bool g_done = false;

}  // namespace

bool pageSkinPicturesWarming() {
    return g_started && !g_done;
}

void warmPageSkinPictures(int delayMs) {
    if (g_started) return;
    g_started = true;
    QTimer::singleShot(delayMs, [] {
        auto names = std::make_shared<QStringList>(skinPictureNames());
        auto* timer = new QTimer;
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, names, next = qsizetype(0)]() mutable {
            if (next >= names->size()) {
                timer->stop();
                timer->deleteLater();
                warmPageFonts();
                warmPictureDecode(kWarmPage);
                g_done = true;
                return;
            }
            LoadResourcePicture(names->at(next++));
        });
        timer->start();
    });
}

}  // namespace tamsel
