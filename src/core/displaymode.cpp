#include "core/displaymode.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "core/globals.h"

namespace tamsel {
namespace {

QScreen* screen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

int twipsPerPixel(double dpi) {
    const int dots = static_cast<int>(std::lround(dpi));
    return dots > 0 ? 1440 / dots : 15;
}

}  // namespace

void StoreScreenSize() {
    QScreen* s = screen();
    const QSize size = s ? s->size() : QSize();
    startup().gScreenWidth = static_cast<int16_t>(size.width());
    startup().gScreenHeight = static_cast<int16_t>(size.height());
}

int TwipsPerPixelX() {
    QScreen* s = screen();
    return s ? twipsPerPixel(s->logicalDotsPerInchX()) : 15;
}

int TwipsPerPixelY() {
    QScreen* s = screen();
    return s ? twipsPerPixel(s->logicalDotsPerInchY()) : 15;
}

bool IsDisplayAt96Dpi() {
    return TwipsPerPixelX() == 15 && TwipsPerPixelY() == 15;
}

void RestoreDisplayMode() {}

}  // namespace tamsel
