#pragma once
// The main of a benchmark that opens windows: an application (offscreen
// unless a platform is chosen, or, with useDisplay, a display is there),
// then Google Benchmark's run; beforeExit runs before the application goes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

namespace tamsel::bench {

inline int runWindowBenchmarks(int argc, char** argv, bool useDisplay = false,
                               const std::function<void()>& beforeExit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !(useDisplay && !qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit) beforeExit();
    return 0;
}

}  // namespace tamsel::bench
