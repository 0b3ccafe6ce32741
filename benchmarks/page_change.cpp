// A page change in the page window without a transition, from the page
// button's click to the composed page buffer and the refreshed canvas, on
// book J5 of the sample course: unit 01, part L, alternating between its
// first two pages (908 x 1300 and 1400 x 562 JPEG pictures). The figure of
// interest is time_vs_decode: the change's time divided by the time to decode
// the same page's picture alone from memory into a long-lived image of its
// own (so the floor pays neither the file nor a fresh allocation's page
// faults); it shows what the window adds (media check, extraction, object
// files, buffer, scroll bars, canvas). See samplecourse.h for the course.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <utility>

#include "core/appcontext.h"
#include "samplecourse.h"
#include "viewer/formmain.h"

using namespace tamsel;

namespace {

FormMain* openSampleBook() {
    if (!bench::prepareSampleEdition() || !bench::openSampleBookJ5()) return nullptr;
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    form->SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    return form;
}

void BM_PageChangeWithoutTransition(benchmark::State& state) {
    static FormMain* form = openSampleBook();
    if (!form || form->pageButtons().size() < 2) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const QString names[2] = {"J5U01L01", "J5U01L02"};
    QByteArray pictures[2] = {bench::pictureBytes(names[0]), bench::pictureBytes(names[1])};
    QImage decoded[2];  // long-lived, as a window would keep them
    for (int i = 0; i < 2; ++i) bench::decodeInto(pictures[i], &decoded[i]);
    double changeSeconds = 0, decodeSeconds = 0;
    int next = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        form->CmdPageNumber_Click(next);
        benchmark::DoNotOptimize(std::as_const(form->canvas()).buffer().constBits());
        const auto changed = std::chrono::steady_clock::now();
        // The bare copy of the page picture decodes on the worker after the
        // change; the floor is measured once it is done.
        benchmark::DoNotOptimize(std::as_const(form->canvas()).pagePicture().constBits());
        const auto t1 = std::chrono::steady_clock::now();
        bench::decodeInto(pictures[next], &decoded[next]);
        benchmark::DoNotOptimize(decoded[next].constBits());
        const auto t2 = std::chrono::steady_clock::now();
        changeSeconds += std::chrono::duration<double>(changed - t0).count();
        decodeSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(changed - t0).count());
        if (form->currentPageName() != names[next] || form->canvas().buffer().isNull()) {
            state.SkipWithError("the page did not open");
            break;
        }
        next = 1 - next;
    }
    state.counters["decode_ms"] =
        benchmark::Counter(decodeSeconds * 1000 / double(state.iterations()), benchmark::Counter::kDefaults);
    state.counters["time_vs_decode"] = decodeSeconds > 0 ? changeSeconds / decodeSeconds : 0;
}
BENCHMARK(BM_PageChangeWithoutTransition)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
