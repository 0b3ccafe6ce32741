// Opening the movie player on book J8's unit movie (the sample course's
// J8U01.wmv with its cues), from the Movie object's click (the window's modal
// opening: the window shown with its video area black, the movie opened once
// it is painted) until the window is painted, against the floor of a bare
// window showing the same pixels (a top-level label holding the player's
// first picture, from its creation until painted), measured in turn in every
// iteration: player_vs_bare. The same click until the movie's first frame is
// painted in the video window, against the same floor: first_frame_vs_bare.
// "Painted" is the end of the window's first expose or update that painted
// it: the paint and the backing store's flush to the X server, the same for
// the player, its video window and the floor.
//
// The first open of the process is reported apart (first_open_ms,
// first_open_frame_ms). Each iteration then closes the player with its Exit
// button once the movie plays (close_ms, until the window is deleted), and
// opens it once more to close it with F4 as soon as it is painted, while the
// movie still opens (close_opening_ms).
// MOVIE_BENCH_SHOT=FILE saves the pixels of the player's first paint.
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "benchmain.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "movie/formplaymoviewmp.h"
#include "moviebench.h"
#include "scriptedservices.h"

using namespace tamsel;

namespace {

using bench::click;
using bench::openBookJ8;
using bench::PaintedClock;
using bench::runUntil;
using bench::videoWindowOf;

// The player opened as a Movie object's click opens it: until painted, and
// until its first movie frame is painted, in seconds (negative when it did
// not open); the pixels of its first paint. A close time given: the Exit
// button pressed once the movie plays, until the window is deleted; without
// one, F4 at once.
struct PlayerTimes {
    double painted = -1;
    double firstFrame = -1;
    double close = -1;
};

PlayerTimes openPlayerOnce(QImage* shown, bool untilFrame) {
    PlayerTimes times;
    QPointer<FormPlayMovieWMP> window;
    std::unique_ptr<PaintedClock> clock;
    scripted::modality().runner = [&](QWidget* w) {
        window = qobject_cast<FormPlayMovieWMP*>(w);
        if (window) clock = std::make_unique<PaintedClock>(window->windowHandle(), window.data());
    };
    const auto t0 = bench::Clock::now();
    FormPlayMovieWMP::showModal(
        MovieRequestForObject(QStringLiteral("J8U01.wmv"), QStringLiteral("J8U01.tit")));
    scripted::modality().runner = nullptr;
    if (!window || !clock) return times;
    if (!runUntil([&] { return clock->done(); })) return times;
    times.painted = std::chrono::duration<double>(clock->at() - t0).count();
    clock.reset();
    if (shown) {
        *shown = window->grab().toImage();
        // MOVIE_BENCH_SHOT=FILE keeps the first paint's pixels for a look.
        static const QString shot = qEnvironmentVariable("MOVIE_BENCH_SHOT");
        if (!shot.isEmpty()) shown->save(shot);
    }
    const auto closeStart = [&] { return bench::Clock::now(); };
    if (untilFrame) {
        // The video window comes with the movie's open, after the first paint.
        QVideoWidget* video = nullptr;
        runUntil([&] { return !window || (video = window->findChild<QVideoWidget*>()); });
        QWindow* videoWindow = video ? videoWindowOf(window) : nullptr;
        if (videoWindow) {
            PaintedClock frame(videoWindow, videoWindow);
            frame.ready = [video] { return video->videoSink()->videoFrame().isValid(); };
            if (runUntil([&] { return frame.done(); }))
                times.firstFrame = std::chrono::duration<double>(frame.at() - t0).count();
        }
        const auto c0 = closeStart();
        if (window && window->windowButton(3)) click(window->windowButton(3));
        runUntil([&] { return window.isNull(); });
        if (!window) times.close = bench::secondsSince(c0);
    } else {
        const auto c0 = closeStart();
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(window, &f4);
        runUntil([&] { return window.isNull(); });
        if (!window) times.close = bench::secondsSince(c0);
    }
    if (window) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return times;
}

double bareWindowOnce(const QImage& pixels) {
    const auto t0 = bench::Clock::now();
    auto window = std::make_unique<QLabel>();
    window->setPixmap(QPixmap::fromImage(pixels));
    window->show();
    PaintedClock clock(window->windowHandle(), window.get());
    const bool painted = runUntil([&] { return clock.done(); });
    const double seconds = std::chrono::duration<double>(clock.at() - t0).count();
    window->close();
    window.reset();
    QCoreApplication::processEvents();
    return painted ? seconds : -1;
}

void settle() {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BM_MoviePlayerFirstPaint(benchmark::State& state) {
    if (!openBookJ8()) {
        state.SkipWithError("no sample course");
        return;
    }
    static PlayerTimes firstOpen;
    static bool firstDone = false;
    QImage shown;
    if (!firstDone) {
        firstOpen = openPlayerOnce(&shown, true);
        firstDone = true;
        settle();
    }
    bench::Interleaved time;
    double frames = 0, closes = 0, closesOpening = 0, closeMax = 0;
    for (auto _ : state) {
        const PlayerTimes program = openPlayerOnce(&shown, true);
        if (program.painted < 0 || program.firstFrame < 0 || program.close < 0) {
            state.SkipWithError("the movie player did not open, play or close");
            return;
        }
        settle();
        const double floor = bareWindowOnce(shown);
        settle();
        const PlayerTimes opening = openPlayerOnce(nullptr, false);
        if (opening.close < 0) {
            state.SkipWithError("the movie player did not close while opening");
            return;
        }
        settle();
        time.program += program.painted;
        time.floor += floor;
        frames += program.firstFrame;
        closes += program.close;
        closesOpening += opening.close;
        closeMax = std::max({closeMax, program.close, opening.close});
        state.SetIterationTime(program.painted);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_open_ms"] = firstOpen.painted * 1000;
    state.counters["first_open_frame_ms"] = firstOpen.firstFrame * 1000;
    state.counters["player_ms"] = time.program * 1000 / n;
    state.counters["first_frame_ms"] = frames * 1000 / n;
    state.counters["first_frame_vs_bare"] = time.floor > 0 ? frames / time.floor : 0;
    state.counters["close_ms"] = closes * 1000 / n;
    state.counters["close_opening_ms"] = closesOpening * 1000 / n;
    state.counters["close_max_ms"] = closeMax * 1000;
    time.report(state, "player_vs_bare", "bare_ms");
    bench::floorVerdict(
        state,
        "honest for the first paint; upper bound for the first frame (the bare window decodes no video)");
}
BENCHMARK(BM_MoviePlayerFirstPaint)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    return tamsel::bench::runWindowBenchmarks(argc, argv, true);
}
