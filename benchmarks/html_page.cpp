// A long HTML page in the page window: book Z1 of edition 24 (whose Grammar
// part is HTML), its Grammar page (the 51 KB grammar reference the sample
// builder writes: headings, paragraphs, verb tables, lists), opened from the
// unit's first picture page until the HTML view has been painted; then back.
//
// The floor, in turn with the program in every iteration: a bare
// QTextBrowser of the HTML view's size and font given the same HTML the view
// shows (the page as the program rewrote it, the part's background picture
// named in it) and shown until painted; hidden again before the next, its
// page let go as the view lets its own go when hidden. (The view draws in the page window's
// font, bold Arial 8.25; a bare browser in the desktop's default font would
// lay out other lines.)
//   open_vs_floor: the page change until the HTML view is painted against the
//                  bare browser's setHtml until painted
//   first_open_ms, first_floor_ms: the process's first of each (the view's
//                  first page, the bare browser's first), once per process
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTextBrowser>

#include "benchmain.h"
#include "core/appcontext.h"
#include "core/startup.h"
#include "interleaved.h"
#include "launcher/bookactions.h"
#include "platform/browserview.h"
#include "platform/winpath.h"
#include "samplecourse.h"
#include "viewer/formmainprobe.h"

using namespace tamsel;

using bench::PaintCounter;

namespace {

// Book Z1 of edition 24, opened by its launcher button's steps, its page
// window on the unit's first page.
FormMain* openGrammarBook() {
    if (!bench::prepareSampleEdition(24, 0)) return nullptr;
    const BookTable* table = bookTableFor(edition(), 24);
    const BookEntry* book = table ? bookByCode(*table, u"Z1") : nullptr;
    if (!book) return nullptr;
    BookServices services;
    services.locateMedia = [](int) { return 0; };
    services.showUsers = [] {};
    if (openBook(*table, *book, services) != BookOutcome::OpenPageWindow) return nullptr;
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    probeOf(form).SetCurrentUnitLessonPartAndPage(edition().gEditionCode + course().gStartUnit + "L1", 0, 0,
                                                  true);
    QCoreApplication::processEvents();
    return form;
}

void BM_HtmlGrammarPage(benchmark::State& state) {
    static FormMain* form = openGrammarBook();
    if (!form) {
        state.SkipWithError("the sample course's book Z1 (edition 24) could not be opened");
        return;
    }
    const FormMainProbe probe = probeOf(form);
    const QString unitTag = edition().gEditionCode + course().gStartUnit;
    auto toPicturePage = [&] {
        probe.SetCurrentUnitLessonPartAndPage(unitTag + "L1", 0, 0, true);
        bench::settleEvents();
    };
    PaintCounter painted;
    QWidget* browserViewport = nullptr;
    // The change to the Grammar page until the HTML view is painted.
    auto openProgram = [&](double* seconds) {
        painted.paints = 0;
        const auto t0 = bench::Clock::now();
        probe.SetCurrentUnitLessonPartAndPage(unitTag + "G1", 0, 0, true);
        BrowserView* browser = probe.webBrowser();
        if (!browser) return false;
        if (browser->viewport() != browserViewport) {
            browserViewport = browser->viewport();
            browserViewport->installEventFilter(&painted);
        }
        if (!bench::paintedWithin(painted)) return false;
        *seconds = bench::secondsSince(t0);
        return !browser->currentFile().isEmpty();
    };
    // The first of each, untimed in the runs: the view's first page (shown
    // at the view's place for the first time) and the bare browser's.
    static double firstOpen = -1, firstFloor = -1;
    double unused = 0;
    if (!openProgram(&unused)) {
        state.SkipWithError("the Grammar page did not show");
        return;
    }
    if (firstOpen < 0) firstOpen = unused;
    // The HTML the view shows: the page as the program rewrote it.
    QFile shown(probe.webBrowser()->currentFile());
    if (!shown.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the shown page cannot be read");
        return;
    }
    const QString html = BrowserView::decodeHtml(shown.readAll());
    const QSize viewSize = probe.webBrowser()->size();
    shown.close();
    QTextBrowser bare;
    bare.setFont(probe.webBrowser()->font());
    bare.resize(viewSize);
    PaintCounter barePainted;
    bare.viewport()->installEventFilter(&barePainted);
    auto openFloor = [&](double* seconds) {
        barePainted.paints = 0;
        const auto t0 = bench::Clock::now();
        bare.setHtml(html);
        bare.show();
        if (!bench::paintedWithin(barePainted)) return false;
        *seconds = bench::secondsSince(t0);
        return true;
    };
    if (!openFloor(&unused)) {
        state.SkipWithError("the bare browser did not paint");
        return;
    }
    if (firstFloor < 0) firstFloor = unused;
    bare.hide();
    bare.clear();
    bench::Interleaved open;
    for (auto _ : state) {
        double programSeconds = 0, floorSeconds = 0;
        toPicturePage();
        if (!openProgram(&programSeconds)) {
            state.SkipWithError("the Grammar page did not show");
            break;
        }
        toPicturePage();
        // The bare browser starts empty, as the view does (it lets its page
        // go when hidden).
        if (!openFloor(&floorSeconds)) {
            state.SkipWithError("the bare browser did not paint");
            break;
        }
        bare.hide();
        bare.clear();
        bench::settleEvents();
        open.program += programSeconds;
        open.floor += floorSeconds;
        state.SetIterationTime(programSeconds);
    }
    if (browserViewport) browserViewport->removeEventFilter(&painted);
    toPicturePage();
    state.counters["html_kB"] = double(html.toUtf8().size()) / 1024;
    state.counters["first_open_ms"] = firstOpen * 1000;
    state.counters["first_floor_ms"] = firstFloor * 1000;
    open.report(state, "open_vs_floor", "floor_ms");
    bench::floorVerdict(state, bench::kHonest);
}
BENCHMARK(BM_HtmlGrammarPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runWindowBenchmarks(argc, argv);
}
