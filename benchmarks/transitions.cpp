// Page transitions at the page window's viewport size (920 x 580), with no
// pause between steps: the whole effect, from the first step to the picture
// fully shown, against the floor of one whole-picture copy into the viewport
// (the same result without the effect), measured in turn in every iteration.
// The figure is effect_vs_copy; steps says how often an effect shows the
// viewport. The dissolve (26) is the effect with the most cells per step;
// every effect is measured as well.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstring>

#include "controls/transitions.h"
#include "interleaved.h"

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

void BM_Transition(benchmark::State& state) {
    const int effect = int(state.range(0));
    const QImage page = pattern(3);
    const QImage before = pattern(99);
    QImage viewport = before;
    viewport.detach();
    QImage copyTarget = before;
    copyTarget.detach();
    bench::Interleaved time;
    int64_t steps = 0;
    for (auto _ : state) {
        std::memcpy(viewport.bits(), before.constBits(), size_t(before.sizeInBytes()));
        int shown = 0;
        const auto t0 = bench::Clock::now();
        BitBltWithEffect(viewport, 0, 0, kWidth, kHeight, page, 0, 0, effect, 0, [&] { ++shown; });
        const double effectSeconds = bench::secondsSince(t0);
        std::memcpy(copyTarget.bits(), before.constBits(), size_t(before.sizeInBytes()));
        const auto t1 = bench::Clock::now();
        std::memcpy(copyTarget.bits(), page.constBits(), size_t(page.sizeInBytes()));
        benchmark::DoNotOptimize(copyTarget.constBits());
        benchmark::ClobberMemory();
        time.floor += bench::secondsSince(t1);
        time.program += effectSeconds;
        steps += shown;
        state.SetIterationTime(effectSeconds);
    }
    if (viewport != page) state.SkipWithError("the effect did not end on the page");
    state.counters["steps"] = double(steps) / double(state.iterations());
    time.report(state, "effect_vs_copy", "copy_ms");
}
BENCHMARK(BM_Transition)
    ->Arg(26)
    ->Name("BM_Dissolve")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);
BENCHMARK(BM_Transition)
    ->DenseRange(1, 28)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
