// Opening a book: from book J5's launcher action (the common book steps the
// button's click runs) to the page window shown and painted on its first
// page, against the floor of a bare window showing the same pixels (a
// top-level label holding the page window's picture, from its creation until
// painted), measured in turn in every iteration.
//   BM_FirstOpenBook: the first open of the process (one per process: run the
//                     program several times, scripts/bench-open-book.sh does),
//                     after a window has stood for the launcher for a second
//                     (with the page skin's warm-up and the page window's
//                     spare the program's launcher starts); first_open_vs_bare
//   BM_FirstOpenBookEarly: the same with the book chosen the instant the
//                     launcher has painted: the warm-ups the program begins
//                     then are begun, none has finished, no window is built
//                     ahead; early_open_vs_bare
//                     Both first opens also against the page's picture read
//                     from the media archive, decoded and shown in a bare
//                     window of the page window's size in the same process,
//                     after the open (*_vs_read_decode_bare: warmed by the
//                     open, so it flatters); open_faults, open_thread_faults:
//                     the open's page faults, the process's and the window
//                     thread's (getrusage)
//   BM_FirstFloor, BM_FirstFloorEarly: the honest floor of the two first
//                     opens, in a process of its own started the same way (the
//                     same launcher, the same pause, none of the program's
//                     warm-ups): that read, decode and bare window as the
//                     process's first work after the launcher
//                     (first_floor_ms, first_floor_faults); the page and the window's size come
//                     from a first open's "floor_input" line (BENCH_FLOOR_PAGE,
//                     BENCH_FLOOR_SIZE=WxH, BENCH_FLOOR_BOOK: the book's code)
//   BM_OpenBook:      later opens, each followed by its floor, with no launcher
//                     waiting between them (no window built ahead); open_vs_bare
//   BM_OpenBookFromLauncher: later opens, each after a second of the
//                     launcher (10 per run); open_from_launcher_vs_bare
//   BM_OpenCloseTwentyTimes: memory growth over 20 (and 80) opens and closes
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "benchmain.h"
#include "core/courseplace.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "platform/boundedread.h"
#include "interleaved.h"
#include "platform/rasterpicture.h"
#include "samplecourse.h"
#include "viewer/formmainprobe.h"
#include "viewer/pageview.h"
#include "viewer/pageskinwarmup.h"
#include "viewer/pagewindowspare.h"

using namespace tamsel;

using bench::PaintCounter;
using bench::waitForPaint;

namespace {

void closeWindow(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The page window as the program's window directory opens it: the one built
// while the launcher waited, when there is one.
PageWindowSpare& spare() {
    static PageWindowSpare s(appContext(), [] { return PageWindowServices{}; });
    return s;
}

// The monotonic clock's reading, in seconds (perf record -k CLOCK_MONOTONIC
// stamps its samples on the same clock).
double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Page faults so far (minor and major: a fresh page, or a file's page mapped
// in), of the whole process or of the calling thread alone.
long pageFaults(int who) {
    rusage usage{};
    if (getrusage(who, &usage) != 0) return 0;
    return usage.ru_minflt + usage.ru_majflt;
}

// The page faults of the last open (the process's, the window thread's),
// and of the last floor in its process.
long g_openFaults = 0, g_openThreadFaults = 0, g_floorFaults = 0;

// The open until painted, in seconds, and the pixels it showed; a negative
// time when the book did not open. With BENCH_OPEN_MARKS set, the open's
// start and end on the monotonic clock go to standard error with the window
// thread's id, to cut a profile to them ("open_marks TID FROM TO"; the
// read, decode and bare window's floor likewise: "floor_marks").
double openBookOnce(QImage* shown, QString* page = nullptr) {
    const double markFrom = monotonicSeconds();
    const long faults0 = pageFaults(RUSAGE_SELF), threadFaults0 = pageFaults(RUSAGE_THREAD);
    const auto t0 = bench::Clock::now();
    if (!bench::openSampleBookJ5()) return -1;
    FormMain* form = spare().open(0, bookStartPlace());
    // The skin covers the whole window on a screen of its size, so the
    // window's own background gets no paint: the page's paint counts too.
    PaintCounter counter;
    form->installEventFilter(&counter);
    probeOf(form).pictureMain()->installEventFilter(&counter);
    const bool painted = waitForPaint(form, counter);
    const double seconds = bench::secondsSince(t0);
    g_openFaults = pageFaults(RUSAGE_SELF) - faults0;
    g_openThreadFaults = pageFaults(RUSAGE_THREAD) - threadFaults0;
    if (qEnvironmentVariableIsSet("BENCH_OPEN_MARKS"))
        std::fprintf(stderr, "open_marks %d %.6f %.6f\n", int(gettid()), markFrom, monotonicSeconds());
    form->removeEventFilter(&counter);
    probeOf(form).pictureMain()->removeEventFilter(&counter);
    if (painted) *shown = form->grab().toImage();
    if (page) *page = probeOf(form).currentPageName();
    closeWindow(form);
    return painted ? seconds : -1;
}

// Before the floors (untimed): memory for their pictures touched in the
// window thread's heap and given back to it, so that a floor's decode and
// pixmap find their pages there whatever the open before them left (the
// program's heap warm-up, stopped by an early click or not): each floor is
// the least work, the same in every revision.
void readyFloorMemory(const QString& page) {
    constexpr std::size_t kBytes = 16u << 20;
    if (auto* block = static_cast<char*>(std::malloc(kBytes))) {
        for (std::size_t at = 0; at < kBytes; at += 4096) static_cast<volatile char*>(block)[at] = 0;
        std::free(block);
    }
    // The floor's own blocks, of its own sizes, once: the heap hands the
    // same ones back to the timed floor, wherever they lie.
    QByteArray bytes;
    if (JoinedArchive::open(JoinedKind::Clip, startup().gJoinedIndexName, startup().gJoinedDataName)
            .read(page, &bytes, kLargestContentFile)) {
        const QImage picture = decodeRasterPicture(bytes);
        (void)QPixmap::fromImage(picture);
    }
}

// The floor: a bare window showing the pixels, until painted.
double bareWindowOnce(const QImage& pixels) {
    const auto t0 = bench::Clock::now();
    auto window = std::make_unique<QLabel>();
    window->setPixmap(QPixmap::fromImage(pixels));
    PaintCounter counter;
    window->installEventFilter(&counter);
    window->show();
    const bool painted = waitForPaint(window.get(), counter);
    const double seconds = bench::secondsSince(t0);
    window->removeEventFilter(&counter);
    closeWindow(window.get());
    return painted ? seconds : -1;
}

// The honest floor: the page's picture read from the book's media archive and
// decoded by the program's own decoder, then shown in a bare window of the
// page window's size, until painted (what the page window must do at least;
// it also draws its skin, controls and the page's objects).
double readDecodeBareOnce(const QString& page, QSize windowSize) {
    const double markFrom = monotonicSeconds();
    const long faults0 = pageFaults(RUSAGE_SELF);
    const auto t0 = bench::Clock::now();
    QByteArray bytes;
    if (!JoinedArchive::open(JoinedKind::Clip, startup().gJoinedIndexName, startup().gJoinedDataName)
             .read(page, &bytes, kLargestContentFile))
        return -1;
    const QImage picture = decodeRasterPicture(bytes);
    if (picture.isNull()) return -1;
    auto window = std::make_unique<QLabel>();
    window->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window->resize(windowSize);
    window->setPixmap(QPixmap::fromImage(picture));
    PaintCounter counter;
    window->installEventFilter(&counter);
    window->show();
    const bool painted = waitForPaint(window.get(), counter);
    const double seconds = bench::secondsSince(t0);
    g_floorFaults = pageFaults(RUSAGE_SELF) - faults0;
    if (qEnvironmentVariableIsSet("BENCH_OPEN_MARKS"))
        std::fprintf(stderr, "floor_marks %d %.6f %.6f\n", int(gettid()), markFrom, monotonicSeconds());
    window->removeEventFilter(&counter);
    closeWindow(window.get());
    return painted ? seconds : -1;
}

// Beside the floor, not in it: the page's picture decoded once from its
// bytes in memory by the program's own decoder, which the page window must do
// and the bare window is spared (decode_ms).
double decodeOnce(const QString& page) {
    static QHash<QString, QByteArray> bytes;
    if (!bytes.contains(page)) bytes.insert(page, bench::pictureBytes(page));
    const auto t0 = bench::Clock::now();
    const QImage picture = decodeRasterPicture(bytes.value(page));
    return picture.isNull() ? 0 : bench::secondsSince(t0);
}

// How long the last launcher's thread was held by starting the warm-ups (a
// click at the launcher's first paint waits for it; the open's time leaves
// it out).
double g_warmUpSeconds = 0;

// The launcher's place: a window on screen, painted; then the page skin's
// warm-up and the page window's spare started as the program's window
// directory starts them once it is loaded (after the launcher's first paint,
// or at a click that comes sooner), and the window left to itself for
// pauseMs, as a learner looks before choosing a book.
bool launcherAndPause(int pauseMs = 1000, bool warmUps = true) {
    // The program's start reads the font configuration before its launcher paints.
    static const bool fontsRead = [] {
        std::thread fonts([] { QFontDatabase::families(); });
        fonts.join();
        return true;
    }();
    (void)fontsRead;
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QLabel launcher;
    launcher.setPixmap(QPixmap::fromImage(picture));
    PaintCounter counter;
    launcher.installEventFilter(&counter);
    launcher.show();
    const bool painted = waitForPaint(&launcher, counter);
    launcher.removeEventFilter(&counter);
    if (warmUps) {
        const auto warm = bench::Clock::now();
        warmPageSkinPictures(300);
        spare().prepareLater(400);
        g_warmUpSeconds = bench::secondsSince(warm);
    }
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < pauseMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    launcher.hide();
    return painted;
}

// Each iteration opens the book and then shows its pixels in a bare window
// (after the launcher stood, when there is one); the row is the ratio of the
// two sums.
void openAgainstBare(benchmark::State& state, const char* row, bool fromLauncher = false,
                     const char* honestRow = nullptr) {
    bench::Interleaved time, honest;
    double decode = 0;
    for (auto _ : state) {
        if (fromLauncher && !launcherAndPause()) {
            state.SkipWithError("the launcher's window was not painted");
            break;
        }
        QImage shown;
        QString page;
        const double open = openBookOnce(&shown, &page);
        // What the floor's own process shows (scripts/bench-open-book.sh).
        if (honestRow)
            std::fprintf(stderr, "floor_input %s %dx%d %s\n", qPrintable(page), shown.width(), shown.height(),
                         qPrintable(edition().gEditionCode));
        readyFloorMemory(page);
        const double bare = open < 0 ? -1 : bareWindowOnce(shown);
        if (bare < 0) {
            state.SkipWithError("a window was not painted");
            break;
        }
        time.program += open;
        time.floor += bare;
        if (honestRow) {
            const double floor = readDecodeBareOnce(page, shown.size());
            if (floor < 0) {
                state.SkipWithError("the page's picture could not be read and shown");
                break;
            }
            honest.program += open;
            honest.floor += floor;
        }
        decode += decodeOnce(page);
        state.SetIterationTime(open);
    }
    time.report(state, row, "bare_ms");
    if (honestRow) honest.report(state, honestRow, "read_decode_bare_ms");
    bench::floorVerdict(state,
                        "upper bound (a bare window of the page's pixels; no skin, controls or objects)");
    state.counters["decode_ms"] =
        decode * 1000 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (honestRow) {
        state.counters["warm_up_start_ms"] = g_warmUpSeconds * 1000;
        // The first open's page faults (one iteration).
        state.counters["open_faults"] = double(g_openFaults);
        state.counters["open_thread_faults"] = double(g_openThreadFaults);
    }
}

void BM_FirstOpenBook(benchmark::State& state) {
    static bool opened = false;
    if (opened || !bench::prepareSampleEdition()) {
        state.SkipWithError(opened ? "a book was opened before in this process" : "no sample course");
        return;
    }
    opened = true;
    if (!launcherAndPause()) {
        state.SkipWithError("the launcher's window was not painted");
        return;
    }
    openAgainstBare(state, "first_open_vs_bare", false, "first_open_vs_read_decode_bare");
}
BENCHMARK(BM_FirstOpenBook)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The early click: the book chosen the instant the launcher has painted,
// before anything was warmed or built ahead (one per process as well).
void BM_FirstOpenBookEarly(benchmark::State& state) {
    static bool opened = false;
    if (opened || !bench::prepareSampleEdition()) {
        state.SkipWithError(opened ? "a book was opened before in this process" : "no sample course");
        return;
    }
    opened = true;
    if (!launcherAndPause(0)) {
        state.SkipWithError("the launcher's window was not painted");
        return;
    }
    openAgainstBare(state, "early_open_vs_bare", false, "early_open_vs_read_decode_bare");
}
BENCHMARK(BM_FirstOpenBookEarly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first opens' honest floor, in a fresh process: the same start and
// launcher, then the page's picture read, decoded and shown in a bare window
// of the page window's size as the process's first work (the floor of a late
// click after the launcher's second, of an early one at its first paint).
void firstFloor(benchmark::State& state, int pauseMs) {
    const QString page = qEnvironmentVariable("BENCH_FLOOR_PAGE");
    const QStringList size = qEnvironmentVariable("BENCH_FLOOR_SIZE").split('x');
    const QString book = qEnvironmentVariable("BENCH_FLOOR_BOOK");
    if (page.isEmpty() || size.size() != 2 || book.isEmpty()) {
        state.SkipWithError("BENCH_FLOOR_PAGE, BENCH_FLOOR_SIZE=WxH and BENCH_FLOOR_BOOK not given");
        return;
    }
    static bool shown = false;
    if (shown || !bench::prepareSampleEdition()) {
        state.SkipWithError(shown ? "a floor was shown before in this process" : "no sample course");
        return;
    }
    shown = true;
    if (!launcherAndPause(pauseMs, false)) {
        state.SkipWithError("the launcher's window was not painted");
        return;
    }
    edition().gEditionCode = book;  // the book the click chose: its media archive
    double floor = -1;
    for (auto _ : state) {
        floor = readDecodeBareOnce(page, QSize(size[0].toInt(), size[1].toInt()));
        if (floor < 0) {
            state.SkipWithError("the page's picture could not be read and shown");
            break;
        }
        state.SetIterationTime(floor);
    }
    state.counters["first_floor_ms"] = floor * 1000;
    state.counters["first_floor_faults"] = double(g_floorFaults);
    bench::floorVerdict(state, "honest (a fresh process: read, decode and a bare window of the page window's size)");
}

void BM_FirstFloor(benchmark::State& state) { firstFloor(state, 1000); }
BENCHMARK(BM_FirstFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstFloorEarly(benchmark::State& state) { firstFloor(state, 0); }
BENCHMARK(BM_FirstFloorEarly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenBook(benchmark::State& state) {
    static const bool ready = bench::prepareSampleEdition();
    if (!ready) {
        state.SkipWithError("the sample course could not be prepared");
        return;
    }
    openAgainstBare(state, "open_vs_bare");
}
BENCHMARK(BM_OpenBook)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

// Later opens as a learner makes them: back at the launcher, which stands for
// a second before the click (and builds the page window ahead meanwhile).
void BM_OpenBookFromLauncher(benchmark::State& state) {
    static const bool ready = bench::prepareSampleEdition();
    if (!ready) {
        state.SkipWithError("the sample course could not be prepared");
        return;
    }
    openAgainstBare(state, "open_from_launcher_vs_bare", true);
}
BENCHMARK(BM_OpenBookFromLauncher)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

// Memory held after the page window was opened and closed 20 times, against
// what it held after the first five (the caches filled): a leak grows with
// every open. rss_growth_kb_per_open should stay near 0.
long residentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_OpenCloseTwentyTimes(benchmark::State& state) {
    static const bool ready = bench::prepareSampleEdition();
    if (!ready) {
        state.SkipWithError("the sample course could not be prepared");
        return;
    }
    long before = 0, after = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5 + state.range(0); ++i) {
            QImage shown;
            if (openBookOnce(&shown) < 0) {
                state.SkipWithError("the page window was not painted");
                return;
            }
            if (i == 4) before = residentKb();
        }
        after = residentKb();
    }
    state.counters["rss_after_5_opens_mb"] = double(before) / 1024;
    state.counters["rss_growth_kb_per_open"] = double(after - before) / double(state.range(0));
}
BENCHMARK(BM_OpenCloseTwentyTimes)->Arg(20)->Arg(80)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // the spare window goes before the application
    return tamsel::bench::runWindowBenchmarks(argc, argv, false, [] { spare().drop(); });
}
