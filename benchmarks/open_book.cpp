// Opening a book: from book J5's launcher action (the common book steps the
// button's click runs) to the page window shown and painted on its first
// page, against a page change without transition in the same window, measured
// right after (pages 2 and 1 of unit 01's part L in turn, after two changes
// that warm up). The figure of interest is
// open_vs_page_change. See samplecourse.h for the course.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>

#include "core/appcontext.h"
#include "samplecourse.h"
#include "viewer/formmain.h"

using namespace tamsel;

namespace {

// Counts the paint events a window gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs events until the window has been painted once (at most 5 s).
bool waitForPaint(QWidget* window, PaintCounter& counter) {
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == 0 && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return counter.paints > 0 && window->isVisible();
}

void closeWindow(FormMain* form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_OpenBook(benchmark::State& state) {
    static const bool ready = bench::prepareSampleEdition();
    if (!ready) {
        state.SkipWithError("the sample course could not be prepared");
        return;
    }
    double openSeconds = 0, changeSeconds = 0;
    int changes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!bench::openSampleBookJ5()) {
            state.SkipWithError("book J5 did not open");
            break;
        }
        FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
        PaintCounter counter;
        form->installEventFilter(&counter);
        const bool painted = waitForPaint(form, counter);
        const auto t1 = std::chrono::steady_clock::now();
        form->removeEventFilter(&counter);
        form->SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);  // part L has two pages
        if (!painted || form->pageButtons().size() < 2) {
            state.SkipWithError("the page window was not painted");
            closeWindow(form);
            break;
        }
        openSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // The first changes after opening warm up; the next four are measured.
        int change = 0;
        for (const int page : {1, 0, 1, 0, 1, 0}) {
            const auto c0 = std::chrono::steady_clock::now();
            form->CmdPageNumber_Click(page);
            benchmark::DoNotOptimize(form->canvas().buffer().constBits());
            if (++change <= 2) continue;
            changeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
            ++changes;
        }
        closeWindow(form);
    }
    const double change = changes ? changeSeconds / changes : 0;
    state.counters["page_change_ms"] = change * 1000;
    state.counters["open_vs_page_change"] =
        change > 0 ? openSeconds / double(state.iterations()) / change : 0;
}
BENCHMARK(BM_OpenBook)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
