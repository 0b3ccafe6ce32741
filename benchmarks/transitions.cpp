// Page transitions at the page window's viewport size (920 x 580), with no
// pause between steps: the time of one step (the whole effect divided by the
// times it shows the picture; the benchmark's own time is the whole effect) against the floor of one
// whole-image copy into a long-lived image of the same size. The figure of interest is step_vs_copy. The
// dissolve is the effect with the most cells per step; every other effect is measured as well.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstring>

#include "controls/transitions.h"

using namespace tamsel;

namespace {

constexpr int kWidth = 920, kHeight = 580;

QImage pattern(int seed) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, (x ^ y) & 255);
    }
    return img;
}

// One whole-image copy, in seconds: the mean of many.
double wholeCopySeconds(const QImage& from, QImage& to) {
    constexpr int kCopies = 20;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kCopies;
}

void BM_TransitionStep(benchmark::State& state) {
    const int effect = int(state.range(0));
    const QImage page = pattern(3);
    QImage viewport = pattern(99);
    QImage copyTarget = pattern(5);
    double stepSeconds = 0, copySeconds = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        int shown = 0;
        const auto t0 = std::chrono::steady_clock::now();
        BitBltWithEffect(viewport, 0, 0, kWidth, kHeight, page, 0, 0, effect, 0, [&] { ++shown; });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        stepSeconds += seconds;
        steps += shown;
        state.PauseTiming();
        copySeconds += wholeCopySeconds(page, copyTarget);
        state.ResumeTiming();
    }
    const double step = stepSeconds / double(steps), copy = copySeconds / double(state.iterations());
    state.counters["steps"] = double(steps) / double(state.iterations());
    state.counters["step_ms"] = step * 1000;
    state.counters["copy_ms"] = copy * 1000;
    state.counters["step_vs_copy"] = step / copy;
}
BENCHMARK(BM_TransitionStep)
    ->Arg(26)
    ->Name("BM_DissolveStep")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionStep)->DenseRange(1, 28)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
