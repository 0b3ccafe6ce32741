// A page picture far larger than the page view: book J5's wall chart
// (J5U01S01, a 5640 x 3172 JPEG the sample builder draws), opened from the
// unit's first page in the page window (transitions on, as the learner's
// options have them unless turned off) until painted, then scrolled to its
// far corner (bottom right) until painted, as the learner looks at it; then
// composed once more, as a note added or an answer shown composes it.
//
// The floor, in turn with the program in every iteration: the same JPEG's
// bytes read from a file, decoded by the program's own decoder into a fresh
// picture and shown by a bare window of the page view's size (painted from
// the picture as the page view paints), then repainted at the far corner.
//   open_vs_floor: the open until the far corner is painted against read +
//                  decode + bare window painted + repainted at the corner
//   first_paint_vs_floor: the open until first painted against the floor's
//                  first paint (the floor has decoded the whole picture by
//                  then, the program only the rows the view shows)
//   peak_vs_decoded: the process's peak resident memory during the open, the
//                  scroll and the composition after them, above what it held
//                  before the click, against the decoded picture's own bytes
//                  (width x height x 4)
//   floor_peak_vs_decoded: the same for the floor
// Peaks are measured with the kernel's high-water mark of the resident set,
// reset before each (/proc/self/clear_refs); both leave the window on a small
// page (or the floor's picture freed) before the next, so each starts from
// the same memory.
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <utility>

#include "benchmain.h"
#include "core/appcontext.h"
#include "interleaved.h"
#include "platform/jpegdecoder.h"
#include "samplecourse.h"
#include "viewer/formmainprobe.h"
#include "viewer/pagecanvas.h"
#include "viewer/pageview.h"
#include "controls/scrollbar.h"

using namespace tamsel;

using bench::PaintCounter;

namespace {

const QString kBigPage = QStringLiteral("J5U01S01");

// kB of the process's resident set: now (VmRSS) or its high-water mark (VmHWM).
long residentKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The high-water mark set back to the resident set of now.
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The floor's window: paints the decoded picture at (h, v) as the page view does.
class BareView : public QWidget {
public:
    BareView() { setAttribute(Qt::WA_OpaquePaintEvent); }
    QImage shown;
    QPoint at;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintPageAt(p, shown, size(), at.x(), at.y());
    }
};

void BM_BigPicturePage(benchmark::State& state) {
    static FormMain* form = bench::openSampleBookJ5Window();
    // Transitions on, as the learner's options have them unless turned off.
    appContext().options().setTransitions(true);
    if (!form) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const FormMainProbe probe = probeOf(form);
    const QByteArray picture = bench::pictureBytes(kBigPage);
    QImage reference;
    if (!decodeJpegRgb32(picture, &reference) || reference.size() != QSize(5640, 3172)) {
        state.SkipWithError("the sample course has no 5640 x 3172 wall chart (J5U01S01)");
        return;
    }
    const double decodedKb = double(reference.sizeInBytes()) / 1024;
    reference = QImage();
    const QString floorFile = bench::workDir().filePath(QStringLiteral("chart.jpg"));
    {
        QFile out(floorFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(picture) != picture.size()) {
            state.SkipWithError("cannot write the floor's file");
            return;
        }
    }
    PaintCounter painted;
    probe.pictureMain()->installEventFilter(&painted);
    auto backToSmallPage = [&] {
        probe.SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
        bench::settleEvents();
    };
    // The open until painted, then the scroll to the far corner until painted.
    auto openProgram = [&](double* openSeconds, double* wholeSeconds) {
        painted.paints = 0;
        const auto t0 = bench::Clock::now();
        probe.SetCurrentUnitLessonPartAndPage("J5U01S1", 0, 0, true);
        if (!bench::paintedWithin(painted)) return false;
        *openSeconds = bench::secondsSince(t0);
        painted.paints = 0;
        probe.hScroll()->setValue(probe.hScroll()->Max());
        probe.vScroll()->setValue(probe.vScroll()->Max());
        if (!bench::paintedWithin(painted)) return false;
        *wholeSeconds = bench::secondsSince(t0);
        // A later composition (a note added, an answer shown) makes the bare
        // picture again: its memory counts in the peak, not in the time.
        probe.document().replaceObjects(QVector<PageObject>(probe.document().objects()));
        bench::settleEvents();
        return probe.currentPageName() == kBigPage;
    };
    BareView bare;
    bare.resize(probe.pictureMain()->size());
    PaintCounter barePainted;
    bare.installEventFilter(&barePainted);
    auto openFloor = [&](double* openSeconds, double* wholeSeconds) {
        const auto t0 = bench::Clock::now();
        QFile in(floorFile);
        if (!in.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = in.readAll();
        in.close();
        QImage decoded;
        if (!decodeJpegRgb32(bytes, &decoded)) return false;
        bare.shown = std::move(decoded);
        bare.at = {};
        barePainted.paints = 0;
        bare.show();
        bare.update();
        if (!bench::paintedWithin(barePainted)) return false;
        *openSeconds = bench::secondsSince(t0);
        barePainted.paints = 0;
        bare.at = {bare.shown.width() - bare.width(), bare.shown.height() - bare.height()};
        bare.update();
        if (!bench::paintedWithin(barePainted)) return false;
        *wholeSeconds = bench::secondsSince(t0);
        return true;
    };
    // Once each, untimed: the first showing of a part's tab and the floor's window.
    double unused = 0, unusedToo = 0;
    const bool warmed =
        openProgram(&unused, &unusedToo) && (backToSmallPage(), openFloor(&unused, &unusedToo));
    bare.shown = QImage();
    bare.hide();
    if (!warmed) {
        state.SkipWithError("the wall chart did not open");
        return;
    }
    backToSmallPage();
    bench::Interleaved open, whole, peak, floorPeak;
    for (auto _ : state) {
        double programSeconds = 0, floorSeconds = 0, programWhole = 0, floorWhole = 0;
        backToSmallPage();
        const long before = residentKb("VmRSS:");
        resetPeak();
        if (!openProgram(&programSeconds, &programWhole)) {
            state.SkipWithError("the wall chart did not open or scroll");
            break;
        }
        const long programPeak = residentKb("VmHWM:") - before;
        backToSmallPage();
        const long floorBefore = residentKb("VmRSS:");
        resetPeak();
        if (!openFloor(&floorSeconds, &floorWhole)) {
            state.SkipWithError("the floor did not show the chart");
            break;
        }
        const long floorPeakKb = residentKb("VmHWM:") - floorBefore;
        bare.shown = QImage();
        bare.hide();
        bench::settleEvents();
        open.program += programSeconds;
        open.floor += floorSeconds;
        whole.program += programWhole;
        whole.floor += floorWhole;
        peak.program += double(programPeak) / 1024;
        peak.floor += decodedKb / 1024;
        floorPeak.program += double(floorPeakKb) / 1024;
        floorPeak.floor += decodedKb / 1024;
        state.SetIterationTime(programWhole);
    }
    probe.pictureMain()->removeEventFilter(&painted);
    backToSmallPage();
    open.report(state, "first_paint_vs_floor", "floor_first_paint_ms");
    whole.report(state, "open_vs_floor", "floor_ms");
    peak.report(state, "peak_vs_decoded", "decoded_MB_x1000");
    floorPeak.report(state, "floor_peak_vs_decoded", "decoded_MB_x1000_");
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["peak_MB"] = peak.program / n;
    state.counters["floor_peak_MB"] = floorPeak.program / n;
    bench::floorVerdict(state, bench::kHonest);
}
BENCHMARK(BM_BigPicturePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runWindowBenchmarks(argc, argv);
}
