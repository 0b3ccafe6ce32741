// A page change in the page window without a transition, from the page
// button's click until the page view has been painted, on book J5 of the
// sample course: unit 01, part L, alternating between its first two pages
// (908 x 1300 and 1400 x 562 JPEG pictures).
//
// The floor is the program's own decoder (libjpeg-turbo straight into the
// 32-bit page layout) decoding the same page's picture from memory into a
// buffer reused from one change to the next, so the floor pays neither the
// file nor a fresh allocation (its memory made by the decoder as the change's
// is, so that neither side's rows fall, by where the heap put them, on the
// boundaries where libjpeg-turbo writes past the caches: a tenth of the
// decode either way); the second floor then shows it, a bare window
// of the page view's size repainted from the decoded picture until painted.
// Change and floors alternate in every iteration, the change first in one
// iteration and the floors first in the next. Each ends where its window's
// update ends (painted and flushed; see PaintEnd in interleaved.h): what the
// change posted for after its paint runs outside both timings
// (paint_ends_unknown counts the updates timed to the event loop's return
// instead, should one end unseen).
//   time_vs_decode: the change until painted against the decode's time
//   cpu_vs_decode:  the CPU the change costs on every thread (the worker's
//                   share included, waited for) against the decode's CPU
//   time_vs_decode_repaint, cpu_vs_decode_repaint: the same against decode
//                   and repaint (the bare window painted as the page view
//                   paints: opaque, through the same paintPageAt)
//   time_vs_top_rows_repaint: the change until painted against decoding only
//                   the rows the view shows, then the repaint: the change
//                   paints once those rows are decoded and decodes the others
//                   when they are first wanted (its CPU above counts them: the
//                   buffer is asked for whole after the paint)
// Run it under a 1024 x 768 display (xvfb-run -s "-screen 0 1024x768x24"):
// the page window then stands whole on the screen, as a learner's does.
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

#include <QFile>

#include "benchmain.h"
#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "platform/atomicsave.h"
#include "platform/winpath.h"
#include "interleaved.h"
#include "platform/jpegdecoder.h"
#include "samplecourse.h"
#include "viewer/formmainprobe.h"
#include "viewer/pagecanvas.h"
#include "viewer/pageview.h"

using namespace tamsel;

using bench::PaintCounter;

namespace {

// The second floor's view: a bare window of the page view's size painting the
// decoded picture straight onto itself as the page view does (opaque, so
// nothing fills its background first; white beyond the picture's edge).
class BareView : public QWidget {
public:
    BareView() { setAttribute(Qt::WA_OpaquePaintEvent); }
    QImage shown;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintPageAt(p, shown, size(), 0, 0);
    }
};

FormMain* sampleBook() {
    static FormMain* form = bench::openSampleBookJ5Window();
    return form;
}

void BM_PageChangeWithoutTransition(benchmark::State& state) {
    FormMain* form = sampleBook();
    if (!form || probeOf(form).pageButtons().size() < 2) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const QString names[2] = {"J5U01L01", "J5U01L02"};
    const QByteArray pictures[2] = {bench::pictureBytes(names[0]), bench::pictureBytes(names[1])};
    QImage decoded[2];  // reused from one change to the next
    QImage topRows[2];
    for (int i = 0; i < 2; ++i)
        if (!decodeJpegRgb32(pictures[i], &decoded[i])) {
            state.SkipWithError("the page pictures are not JPEG pictures the program decodes");
            return;
        }
    PaintCounter painted;
    probeOf(form).pictureMain()->installEventFilter(&painted);
    BareView bare;
    bare.resize(probeOf(form).pictureMain()->size());
    PaintCounter barePainted;
    bare.installEventFilter(&barePainted);
    // The bare view repainted from a picture, until painted.
    // Both timings end where the window's update ends (bench::PaintEnd), so
    // that what the change posted for after its paint is timed in neither.
    bench::PaintEnd bareEnd(&bare), changeEnd(probeOf(form).pictureMain());
    int endsUnknown = 0;  // updates whose end was not seen: timed to the loop's return
    auto showBare = [&](const QImage& picture, bench::Clock::time_point t0) {
        bare.shown = picture;
        barePainted.paints = 0;
        bare.update();
        bareEnd.arm();
        for (int i = 0; barePainted.paints == 0 && i < 200; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!bareEnd.ended) ++endsUnknown;
        return bareEnd.secondsFrom(t0);
    };
    bare.show();
    QCoreApplication::processEvents();
    const int viewRows = probeOf(form).pictureMain()->height();
    bench::Interleaved time, cpu, timeShown, cpuShown, timeTop, topChangeFirst, topFloorsFirst;
    int next = 1, unpainted = 0, iteration = 0;
    for (auto _ : state) {
        // The change ran first, the floors right after it decoded the same
        // picture, would find its bytes and libjpeg's tables in the caches
        // the change had to fill; every other pair of iterations (one change
        // to each page) the floors run first instead, so each side comes
        // second as often on each page.
        const bool floorsFirst = (iteration++ / 2) % 2 == 1;
        double changeSeconds = 0, changeCpu = 0;
        auto change = [&] {
            painted.paints = 0;
            const double c0 = bench::processCpuSeconds();
            const auto t0 = bench::Clock::now();
            probeOf(form).CmdPageNumber_Click(next);
            changeEnd.arm();
            for (int i = 0; painted.paints == 0 && i < 200; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            changeSeconds = changeEnd.secondsFrom(t0);
            if (!changeEnd.ended) ++endsUnknown;
            // What the change left for later is its CPU too: the buffer asked
            // for whole decodes the picture's rows below the view and draws
            // the rest of the page. (The page's bare picture for later
            // compositions is made by the first of them, an edit, not by the
            // change.)
            benchmark::DoNotOptimize(std::as_const(probeOf(form).canvas()).buffer().constBits());
            changeCpu = bench::processCpuSeconds() - c0;
            if (painted.paints == 0) ++unpainted;
            // What the change posted for after its paint is run before the
            // floors are timed, so that they do not pay for it.
            bench::settleEvents();
        };
        double topSeconds = 0, decodeSeconds = 0, decodeCpu = 0, shownSeconds = 0, shownCpu = 0;
        auto floors = [&] {
            // The least the change's paint waits for: only the rows the view
            // shows decoded (the rest left undecoded), then shown.
            const auto t2 = bench::Clock::now();
            {
                JpegRowDecode top;
                top.start(pictures[next], &topRows[next], viewRows);
            }
            topSeconds = showBare(topRows[next], t2);
            // The whole picture decoded ...
            const double c1 = bench::processCpuSeconds();
            const auto t1 = bench::Clock::now();
            decodeJpegRgb32(pictures[next], &decoded[next]);
            benchmark::DoNotOptimize(decoded[next].constBits());
            decodeSeconds = bench::secondsSince(t1);
            decodeCpu = bench::processCpuSeconds() - c1;
            // ... and shown: the bare view repainted from the decoded picture.
            shownSeconds = showBare(decoded[next], t1);
            shownCpu = bench::processCpuSeconds() - c1;
        };
        if (floorsFirst) {
            floors();
            change();
        } else {
            change();
            floors();
        }

        time.program += changeSeconds;
        time.floor += decodeSeconds;
        cpu.program += changeCpu;
        cpu.floor += decodeCpu;
        timeShown.program += changeSeconds;
        timeShown.floor += shownSeconds;
        cpuShown.program += changeCpu;
        cpuShown.floor += shownCpu;
        timeTop.program += changeSeconds;
        timeTop.floor += topSeconds;
        bench::Interleaved& order = floorsFirst ? topFloorsFirst : topChangeFirst;
        order.program += changeSeconds;
        order.floor += topSeconds;
        ++order.iterations;
        state.SetIterationTime(changeSeconds);
        if (probeOf(form).currentPageName() != names[next] || probeOf(form).canvas().buffer().isNull()) {
            state.SkipWithError("the page did not open");
            break;
        }
        next = 1 - next;
    }
    probeOf(form).pictureMain()->removeEventFilter(&painted);
    if (unpainted) state.SkipWithError("a page change was not painted");
    if (barePainted.paints == 0) state.SkipWithError("the bare view was not painted");
    state.counters["paint_ends_unknown"] = endsUnknown;
    time.report(state, "time_vs_decode", "decode_ms");
    cpu.report(state, "cpu_vs_decode", "decode_cpu_ms");
    timeShown.report(state, "time_vs_decode_repaint", "decode_repaint_ms");
    cpuShown.report(state, "cpu_vs_decode_repaint", "decode_repaint_cpu_ms");
    timeTop.report(state, "time_vs_top_rows_repaint", "top_rows_repaint_ms");
    // The same over the iterations of each order, to show what the order is worth.
    topChangeFirst.report(state, "top_rows_change_first", "top_rows_change_first_ms");
    topFloorsFirst.report(state, "top_rows_floors_first", "top_rows_floors_first_ms");
    bench::floorVerdict(
        state,
        "upper bound (decode, and decode and repaint: no page objects loaded or drawn); the "
        "change paints once the rows its view shows are decoded, so its time against the whole "
        "decode is a lower bound: top_rows is that least decode, then the repaint");
}
BENCHMARK(BM_PageChangeWithoutTransition)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

// The learner's notes on a page as the page window's tools leave them: text
// notes (every fifth record, each its own text), check marks, yellow
// highlighter shapes, boxes and lines, spread over the page's width x height.
QByteArray learnerNotes(int count, QSize page) {
    QVector<PageObject> notes;
    for (int i = 0; i < count; ++i) {
        PageObject o;
        o.FileType = PFVar;
        o.Left = 10 + (i * 37) % std::max(1, page.width() - 140);
        o.Top = 10 + (i * 53) % std::max(1, page.height() - 40);
        o.Right = o.Left + 120;
        o.bottom = o.Top + 18;
        switch (i % 5) {
            case 0:
                o.Type = OTText;
                o.Text = QStringLiteral("Note %1").arg(i / 5 + 1);
                o.Font.FontName = QStringLiteral("Arial");
                o.Font.FontSize = 10;
                o.BackColor = 0xFFFFFF;
                break;
            case 1:
                o.Type = OTCheckMark;
                o.Text = QString(QChar(0xFC));
                o.Font.FontName = QStringLiteral("WingDings");
                o.Font.FontSize = 18;
                o.BackColor = 0xFFFFFF;
                break;
            case 2:
                o.Type = otshape;
                o.Font.FontSize = 8;
                o.BackColor = 0xFFFF;
                break;
            case 3:
                o.Type = OTBox;
                o.Font.FontSize = 8;
                o.Color = 0xFF;
                break;
            default:
                o.Type = otline;
                o.Font.FontSize = 8;
                o.Color = 0xFF0000;
                o.bottom = o.Top + 30;
                break;
        }
        notes.append(o);
    }
    return serializePageObjects(notes);
}

// The page change to a page holding 2,000 of the learner's notes, against the
// same change to the same page holding six of them (the notes file rewritten
// before each change, outside the timing; the change starts from the unit's
// first page every time). Both changes alternate in every iteration.
//   heavy_vs_six: the change until painted with 2,000 notes against with 6
//   heavy_vs_decode: the same against the page picture's decode alone
// With `revisit`, the page is shown once with the notes just written and left
// before the timed change comes back to it (the notes unchanged since the
// page was last shown, as when the learner goes back to a page).
void heavyPageChange(benchmark::State& state, bool revisit) {
    FormMain* form = sampleBook();
    if (!form || probeOf(form).pageButtons().size() < 2) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const QString page = QStringLiteral("J5U01L02");
    const QString notesPath = winpath::toNative(ResolveFilePath(page + QStringLiteral(".var"), false));
    if (notesPath.isEmpty()) {
        state.SkipWithError("no place for the learner's notes");
        return;
    }
    QByteArray kept;
    QFile existing(notesPath);
    const bool hadNotes = existing.open(QIODevice::ReadOnly);
    if (hadNotes) kept = existing.readAll();
    existing.close();
    const QByteArray picture = bench::pictureBytes(page);
    QImage decoded;
    if (!decodeJpegRgb32(picture, &decoded)) {
        state.SkipWithError("the page picture is not a JPEG picture the program decodes");
        return;
    }
    const QByteArray heavy = learnerNotes(2000, decoded.size());
    const QByteArray six = learnerNotes(6, decoded.size());
    PaintCounter painted;
    probeOf(form).pictureMain()->installEventFilter(&painted);
    auto changeTo = [&](const QByteArray& notes) {
        probeOf(form).CmdPageNumber_Click(0);
        QCoreApplication::processEvents();
        saveFileAtomically(notesPath, notes);
        if (revisit) {
            // Each shown until painted, so that nothing of them is left for the timed change.
            for (const int page : {1, 0}) {
                painted.paints = 0;
                probeOf(form).CmdPageNumber_Click(page);
                for (int i = 0; painted.paints == 0 && i < 400; ++i)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QCoreApplication::processEvents();
            }
        }
        painted.paints = 0;
        const auto t0 = bench::Clock::now();
        probeOf(form).CmdPageNumber_Click(1);
        for (int i = 0; painted.paints == 0 && i < 400; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return painted.paints ? bench::secondsSince(t0) : -1.0;
    };
    // Once each, untimed: the first showing of the notes draws their texts.
    static const bool warmed = changeTo(heavy) >= 0 && changeTo(six) >= 0;
    (void)warmed;
    bench::Interleaved vsSix, vsDecode;
    for (auto _ : state) {
        const double heavySeconds = changeTo(heavy);
        const double sixSeconds = changeTo(six);
        const auto t1 = bench::Clock::now();
        decodeJpegRgb32(picture, &decoded);
        benchmark::DoNotOptimize(decoded.constBits());
        const double decodeSeconds = bench::secondsSince(t1);
        if (heavySeconds < 0 || sixSeconds < 0 || probeOf(form).currentPageName() != page) {
            state.SkipWithError("a page change was not painted");
            break;
        }
        vsSix.program += heavySeconds;
        vsSix.floor += sixSeconds;
        vsDecode.program += heavySeconds;
        vsDecode.floor += decodeSeconds;
        state.SetIterationTime(heavySeconds);
    }
    probeOf(form).pictureMain()->removeEventFilter(&painted);
    probeOf(form).CmdPageNumber_Click(0);
    QCoreApplication::processEvents();
    if (hadNotes)
        saveFileAtomically(notesPath, kept);
    else
        QFile::remove(notesPath);
    vsSix.report(state, "heavy_vs_six", "six_ms");
    vsDecode.report(state, "heavy_vs_decode", "decode_ms");
    bench::floorVerdict(state, "upper bound (the same change with 6 notes, and the decode alone)");
}
void BM_HeavyPageChange(benchmark::State& state) {
    heavyPageChange(state, false);
}
BENCHMARK(BM_HeavyPageChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

void BM_HeavyPageRevisit(benchmark::State& state) {
    heavyPageChange(state, true);
}
BENCHMARK(BM_HeavyPageRevisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    // On the display when there is one: the offscreen platform's 800 x 800
    // screen leaves the vertical bar and the page buttons outside the
    // window, where the change never paints them.
    return tamsel::bench::runWindowBenchmarks(argc, argv, true);
}
