#pragma once
// The main of a benchmark without windows: a core application, then Google
// Benchmark's run. The load average before the run is printed in the run's
// context, the one after it on the last line: the ratios are only read
// beside the load they met.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <string>

namespace tamsel::bench {

// The load average over 1, 5 and 15 minutes ("?" when it cannot be read).
inline std::string loadAverageText() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() < 3 ? std::string("?") : (parts[0] + ' ' + parts[1] + ' ' + parts[2]).toStdString();
}

// Google Benchmark's run between the two load averages.
inline void runBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    benchmark::AddCustomContext("load_average_before", loadAverageText());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load average after: %s\n", loadAverageText().c_str());
    benchmark::Shutdown();
}

inline int runPlainBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    runBenchmarks(&argc, argv);
    return 0;
}

}  // namespace tamsel::bench
