#pragma once
// Builds the program's window directory and fills the application context
// with the presenters and start-up steps of the subsystems (core never
// includes a window of a higher layer). Called once by main() before start-up.
#include <functional>

#include "viewer/pageaudiodevices.h"

namespace tamsel {
class AppContext;
class RecognizerSource;

// Stand-ins for what reaches the machine, for tests of the program's own
// wiring: the page window's hidden players and the listening windows'
// recognizers. Empty: the real ones.
struct WiringDoubles {
    std::function<PageAudioDevices()> audioDevices;
    RecognizerSource* recognizers = nullptr;
};

void wireWindows(AppContext& context, WiringDoubles doubles = {});
}  // namespace tamsel
