// Page transitions at the page window's viewport size (920 x 580), with no
// pause between steps: the whole effect, from the first step to the picture
// fully shown, against the floor of one whole-picture copy into the viewport
// (the same result without the effect), measured in turn in every iteration.
// The figure is effect_vs_copy; steps says how often an effect shows the
// viewport. effect_vs_frame_copies sets it against one whole-picture copy for
// every frame that changes the viewport (changed_frames). The dissolve (26) is the effect with the most cells per step;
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

// The frames of an effect that change the viewport (the frames it shows, and
// the last state when it differs from the last frame shown), and whether every
// one of them changes every pixel.
struct ChangedFrames {
    int count = 0;
    bool everyPixel = true;
};

ChangedFrames changedFrames(int effect, const QImage& before, const QImage& page) {
    QImage viewport = before.copy();
    QImage last = before.copy();
    ChangedFrames frames;
    auto look = [&] {
        if (viewport == last) return;
        ++frames.count;
        for (int y = 0; y < kHeight && frames.everyPixel; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(viewport.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(last.constScanLine(y));
            for (int x = 0; x < kWidth; ++x)
                if (a[x] == b[x]) {
                    frames.everyPixel = false;
                    break;
                }
        }
        last = viewport.copy();
    };
    BitBltWithEffect(viewport, 0, 0, kWidth, kHeight, page, 0, 0, effect, 0, look);
    look();
    return frames;
}

void BM_Transition(benchmark::State& state) {
    const int effect = int(state.range(0));
    const QImage page = pattern(3);
    const QImage before = pattern(99);
    QImage viewport = before;
    viewport.detach();
    QImage copyTarget = before;
    copyTarget.detach();
    // The second floor: one whole-picture copy for every frame that changes
    // the viewport (honest where every such frame changes every pixel).
    const ChangedFrames frames = changedFrames(effect, before, page);
    bench::Interleaved time, perFrame;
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
        const auto t2 = bench::Clock::now();
        for (int f = 0; f < frames.count; ++f) {
            const QImage& source = f % 2 ? before : page;
            std::memcpy(copyTarget.bits(), source.constBits(), size_t(source.sizeInBytes()));
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(copyTarget.constBits());
        perFrame.floor += bench::secondsSince(t2);
        perFrame.program += effectSeconds;
        steps += shown;
        state.SetIterationTime(effectSeconds);
    }
    if (viewport != page) state.SkipWithError("the effect did not end on the page");
    state.counters["steps"] = double(steps) / double(state.iterations());
    time.report(state, "effect_vs_copy", "copy_ms");
    perFrame.report(state, "effect_vs_frame_copies", "frame_copies_ms");
    state.counters["changed_frames"] = frames.count;
    bench::floorVerdict(state, frames.everyPixel
                                   ? "per frame: honest (every changed frame changes every pixel)"
                                   : "per frame: lower bound (frames change part of the picture, the floor copies it "
                                     "whole); one copy: upper bound");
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
