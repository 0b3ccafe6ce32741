#pragma once
// The main of a benchmark that opens windows: an application (offscreen
// unless a platform is chosen, or, with useDisplay, a display is there),
// then Google Benchmark's run; beforeExit runs before the application goes.
// The load average before the run is printed in the run's context, the one
// after it on the last line: the ratios are only read beside the load they
// met.
#include <QApplication>

#include <functional>

#include "plainmain.h"

namespace tamsel::bench {

inline int runWindowBenchmarks(int argc, char** argv, bool useDisplay = false,
                               const std::function<void()>& beforeExit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !(useDisplay && !qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    runBenchmarks(&argc, argv);
    if (beforeExit) beforeExit();
    return 0;
}

}  // namespace tamsel::bench
