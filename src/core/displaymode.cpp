#include "core/displaymode.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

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

bool fitsAt(QSize available, QSize largest, double factor) {
    return available.width() >= largest.width() * factor - 1e-9 &&
           available.height() >= largest.height() * factor - 1e-9;
}

// The factor as the environment variable holds it: a few decimals, so the
// platform reads back the same number.
QByteArray factorText(double factor) {
    return QByteArray::number(factor, 'f', 4);
}

}  // namespace

double FittingScaleFactor(QSize available, double wanted, QSize largest) {
    if (!(wanted > 0) || available.isEmpty() || largest.isEmpty()) return wanted > 0 ? wanted : 1.0;
    if (fitsAt(available, largest, wanted)) return wanted;
    for (double step = std::floor(wanted * 4) / 4; step >= 1.0; step -= 0.25)
        if (step < wanted && fitsAt(available, largest, step)) return step;
    // Smaller than the skins even at one pixel per pixel: drawn smaller, in
    // 64ths, so the skin's size in screen pixels never rounds past the area.
    const double exact =
        std::min(double(available.width()) / largest.width(), double(available.height()) / largest.height());
    return std::max(1.0 / 64, std::floor(exact * 64) / 64);
}

std::unique_ptr<QApplication> MakeFittedApplication(int& argc, char** argv, QString* note) {
    // Skins are pixel-exact: one window pixel is one screen pixel unless a
    // factor is asked for.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt takes its own switches out of argv: the second application gets them too.
    const std::vector<char*> given(argv, argv + argc + 1);
    const int givenCount = argc;
    auto app = std::make_unique<QApplication>(argc, argv);
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return app;
    const double wanted = s->devicePixelRatio();
    const QRect area = s->availableGeometry();
    const QSize pixels(int(std::lround(area.width() * wanted)), int(std::lround(area.height() * wanted)));
    const double fitting = FittingScaleFactor(pixels, wanted);
    if (std::abs(fitting - wanted) < 1e-3) return app;
    // The factor asked for of the platform (QT_SCALE_FACTOR) is scaled so the
    // windows come out at the fitting one, whatever else the platform adds.
    bool set = false;
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    const double global = (set && asked > 0 ? asked : 1.0) * fitting / wanted;
    app.reset();
    const bool wasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", factorText(global));
    std::copy(given.begin(), given.end(), argv);
    argc = givenCount;
    app = std::make_unique<QApplication>(argc, argv);
    // The platform read the factor as the application was made; the
    // processes this one starts get the environment it was given.
    if (wasSet)
        qputenv("QT_SCALE_FACTOR", before);
    else
        qunsetenv("QT_SCALE_FACTOR");
    if (note)
        *note = QStringLiteral(
                    "the screen's available area is %1x%2 pixels: windows are drawn at scale %3, "
                    "not %4, so the %5x%6 skins fit")
                    .arg(pixels.width())
                    .arg(pixels.height())
                    .arg(fitting)
                    .arg(wanted)
                    .arg(kLargestSkin.width())
                    .arg(kLargestSkin.height());
    return app;
}

void StoreScreenSize() {
    QScreen* s = screen();
    const QSize size = s ? s->size() : QSize();
    startup().gScreenWidth = static_cast<int16_t>(size.width());
    startup().gScreenHeight = static_cast<int16_t>(size.height());
}

int TwipsPerPixelX() {
    QScreen* s = screen();
    return s ? twipsPerPixel(s->logicalDotsPerInchX() * s->devicePixelRatio()) : 15;
}

int TwipsPerPixelY() {
    QScreen* s = screen();
    return s ? twipsPerPixel(s->logicalDotsPerInchY() * s->devicePixelRatio()) : 15;
}

bool IsDisplayAt96Dpi() {
    return TwipsPerPixelX() == 15 && TwipsPerPixelY() == 15;
}

void RestoreDisplayMode() {}

}  // namespace tamsel
