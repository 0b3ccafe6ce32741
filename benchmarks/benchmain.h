#pragma once
// The main of a benchmark that opens windows: an application (offscreen
// unless a platform is chosen, or, with useDisplay, a display is there),
// then Google Benchmark's run; beforeExit runs before the application goes.
// The load average before the run is printed in the run's context, the one
// after it on the last line: the ratios are only read beside the load they
// met.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <functional>
#include <string>

namespace tamsel::bench {

// The load average over 1, 5 and 15 minutes ("?" when it cannot be read).
inline std::string loadAverageText() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() < 3 ? std::string("?") : (parts[0] + ' ' + parts[1] + ' ' + parts[2]).toStdString();
}

inline int runWindowBenchmarks(int argc, char** argv, bool useDisplay = false,
                               const std::function<void()>& beforeExit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !(useDisplay && !qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("load_average_before", loadAverageText());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load average after: %s\n", loadAverageText().c_str());
    benchmark::Shutdown();
    if (beforeExit) beforeExit();
    return 0;
}

}  // namespace tamsel::bench
