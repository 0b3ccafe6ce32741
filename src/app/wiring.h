#pragma once
// Builds the program's window directory and fills the application context
// with the presenters and start-up steps of the subsystems (core never
// includes a window of a higher layer). Called once by main() before start-up.
#include <functional>
#include <memory>

#include "viewer/pageaudiodevices.h"

namespace tamsel {
class AppContext;
class LauncherWindows;
class RecognizerSource;

// Stand-ins for what reaches the machine, for tests of the program's own
// wiring: the page window's hidden players and the listening windows'
// recognizers. Empty: the real ones.
struct WiringDoubles {
    std::function<PageAudioDevices()> audioDevices;
    RecognizerSource* recognizers = nullptr;
};

void wireWindows(AppContext& context, WiringDoubles doubles = {});

// What the start needs before any window of the program exists: the skinned
// message box and the edition's start procedure and media check (the part of
// wireWindows the executable runs before the rest of the program is loaded).
void wireStart(AppContext& context);

// The program's window directory for a start whose launcher came first (the
// executable's DeferredWindows): it takes over the launcher of launcherOwner
// and starts what the directory starts when it shows the launcher.
std::unique_ptr<LauncherWindows> makeWindowsAfterLauncher(AppContext& context,
                                                          LauncherWindows& launcherOwner);
}  // namespace tamsel
