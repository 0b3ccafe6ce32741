#pragma once
// The screen as start-up sees it. The skins are pixel-exact: the program
// turns off the platform's high-DPI scaling, so one window pixel is one
// screen pixel, unless a scale factor is asked for (QT_SCALE_FACTOR) or the
// screen is smaller than the skins; then the windows are drawn at the largest
// factor up to the asked one at which the largest skin still fits the
// screen's available area. The display is "normal size" when it has 96
// dots per inch at one screen pixel per window pixel, that is 15 twips per
// pixel. The display mode is never changed, so there is nothing to restore.
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QApplication;

namespace tamsel {

// The largest window a course shows: the wide skins' page window.
inline constexpr QSize kLargestSkin{1024, 768};

// The factor windows are drawn at on a screen whose available area is
// `available` screen pixels, when `wanted` is asked for: `wanted` when the
// largest skin fits at it; else the largest quarter step between 1 and
// `wanted` at which it fits (whole and quarter factors keep the skins'
// edges where they were drawn); else the factor at which it just fits
// (below 1 on a screen smaller than the skins).
double FittingScaleFactor(QSize available, double wanted, QSize largest = kLargestSkin);

// The application, made with the platform's high-DPI scaling off and the
// scale factor the primary screen fits the skins at: when the factor asked
// for does not fit, the application is made again with the fitting one.
// `note` (when given) receives a line for the log when the factor changed.
std::unique_ptr<QApplication> MakeFittedApplication(int& argc, char** argv, QString* note = nullptr);

// gScreenWidth and gScreenHeight = the primary screen's size in pixels (0 without a screen).
void StoreScreenSize();
// Twips per pixel of the screen: 1440 / dots per inch, where the dots per
// inch are the platform's logical ones (Xft.dpi, QT_FONT_DPI) times the scale
// factor windows are drawn at (15 at 96 DPI and factor 1).
int TwipsPerPixelX();
int TwipsPerPixelY();
bool IsDisplayAt96Dpi();
// Nothing saved, nothing to put back: leaves the display as it is.
void RestoreDisplayMode();

}  // namespace tamsel
