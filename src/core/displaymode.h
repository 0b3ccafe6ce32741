#pragma once
// The screen as start-up sees it. The program turns off high-DPI scaling, so
// one logical pixel is one screen pixel and the skins stay pixel-exact; the
// display is "normal size" when it has 96 dots per inch, that is 15 twips per
// pixel. The display mode is never changed, so there is nothing to restore.
#include <cstdint>

namespace tamsel {

// gScreenWidth and gScreenHeight = the primary screen's size in pixels (0 without a screen).
void StoreScreenSize();
// Twips per pixel as the platform reports them: 1440 / dots per inch (15 at 96 DPI).
int TwipsPerPixelX();
int TwipsPerPixelY();
bool IsDisplayAt96Dpi();
// Nothing saved, nothing to put back: leaves the display as it is.
void RestoreDisplayMode();

}  // namespace tamsel
