// The rest of the program as a module the executable loads once the launcher
// is painted: every window beyond the launcher (the web, the charts,
// printing and the media and speech engines are modules of their own,
// loaded on first use). Its two entries are looked up by name.
#include <QWidget>

#include "app/wiring.h"
#include "launcher/launcherwindow.h"
#include "packing/formselectprogram.h"

extern "C" {

// The program's window directory, taking over the launcher owner has on screen.
__attribute__((visibility("default"))) tamsel::LauncherWindows* tamselWindowsAfterLauncher(
    tamsel::AppContext* context, tamsel::LauncherWindows* owner) {
    return tamsel::makeWindowsAfterLauncher(*context, *owner).release();
}

// The developer program selector on the whole program (wired first); with an
// edition, its button is pressed at once. The caller owns the window.
__attribute__((visibility("default"))) QWidget* tamselProgramSelector(tamsel::AppContext* context,
                                                                      int start) {
    tamsel::wireWindows(*context);
    auto* selector = new tamsel::FormSelectProgram(context->registry());
    selector->show();
    if (start > 0) tamsel::startFromSelector(context->registry(), int16_t(start));
    return selector;
}
}
