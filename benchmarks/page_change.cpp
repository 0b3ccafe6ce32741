// A page change in the page window without a transition, from the page
// button's click until the page view has been painted, on book J5 of the
// sample course: unit 01, part L, alternating between its first two pages
// (908 x 1300 and 1400 x 562 JPEG pictures).
//
// The floor is the program's own decoder (libjpeg-turbo straight into the
// 32-bit page layout) decoding the same page's picture from memory into a
// buffer reused from one change to the next, so the floor pays neither the
// file nor a fresh allocation. Change and floor alternate in every iteration.
//   time_vs_decode: the change until painted against the floor's time
//   cpu_vs_decode:  the CPU the change costs on every thread (the worker's
//                   share included, waited for) against the floor's CPU
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <utility>

#include "core/appcontext.h"
#include "interleaved.h"
#include "platform/jpegdecoder.h"
#include "samplecourse.h"
#include "viewer/formmain.h"
#include "viewer/pageview.h"

using namespace tamsel;

using bench::PaintCounter;

namespace {

FormMain* openSampleBook() {
    if (!bench::prepareSampleEdition() || !bench::openSampleBookJ5()) return nullptr;
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    form->SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    QCoreApplication::processEvents();
    return form;
}

void BM_PageChangeWithoutTransition(benchmark::State& state) {
    static FormMain* form = openSampleBook();
    if (!form || form->pageButtons().size() < 2) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const QString names[2] = {"J5U01L01", "J5U01L02"};
    const QByteArray pictures[2] = {bench::pictureBytes(names[0]), bench::pictureBytes(names[1])};
    QImage decoded[2];  // reused from one change to the next
    for (int i = 0; i < 2; ++i)
        if (!decodeJpegRgb32(pictures[i], &decoded[i])) {
            state.SkipWithError("the page pictures are not JPEG pictures the program decodes");
            return;
        }
    PaintCounter painted;
    form->pictureMain()->installEventFilter(&painted);
    bench::Interleaved time, cpu;
    int next = 1, unpainted = 0;
    for (auto _ : state) {
        painted.paints = 0;
        const double c0 = bench::processCpuSeconds();
        const auto t0 = bench::Clock::now();
        form->CmdPageNumber_Click(next);
        for (int i = 0; painted.paints == 0 && i < 200; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double changeSeconds = bench::secondsSince(t0);
        // Whatever the change left running for the page is its CPU too (it
        // leaves nothing: the page's bare picture for later compositions is
        // made by the first of them, an edit, not by the change).
        benchmark::DoNotOptimize(std::as_const(form->canvas()).buffer().constBits());
        const double changeCpu = bench::processCpuSeconds() - c0;
        if (painted.paints == 0) ++unpainted;

        const double c1 = bench::processCpuSeconds();
        const auto t1 = bench::Clock::now();
        decodeJpegRgb32(pictures[next], &decoded[next]);
        benchmark::DoNotOptimize(decoded[next].constBits());
        const double decodeSeconds = bench::secondsSince(t1);
        const double decodeCpu = bench::processCpuSeconds() - c1;

        time.program += changeSeconds;
        time.floor += decodeSeconds;
        cpu.program += changeCpu;
        cpu.floor += decodeCpu;
        state.SetIterationTime(changeSeconds);
        if (form->currentPageName() != names[next] || form->canvas().buffer().isNull()) {
            state.SkipWithError("the page did not open");
            break;
        }
        next = 1 - next;
    }
    form->pictureMain()->removeEventFilter(&painted);
    if (unpainted) state.SkipWithError("a page change was not painted");
    time.report(state, "time_vs_decode", "decode_ms");
    cpu.report(state, "cpu_vs_decode", "decode_cpu_ms");
}
BENCHMARK(BM_PageChangeWithoutTransition)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
