// Closing the movie player on book J8's unit movie (the sample course's
// J8U01.wmv), 200 times, as the learner closes it: in turn with the Exit
// button once the movie plays (its first frame painted and a moment of play
// after it), and with F4 as soon as the window is painted, while the movie
// still opens. Each close is timed from the click or key until the window is
// deleted (close_*_ms: min, median and max over the 200; the largest is also
// written to stderr with its kind and number). The media back-end winds
// down after the window has gone: the longest the user-interface thread was
// kept from its events in the half second after each close is after_max_ms
// (a timer ticks every 2 ms; a tick later than that is time the thread was
// busy, blocked or waiting for a processor). On a loaded machine the kernel
// can keep a thread that only waits for its next event off every processor
// for hundreds of milliseconds: close_own_max_ms and after_own_*_ms leave
// out the time the thread spent runnable but waiting for a processor (its
// run-queue delay in /proc/thread-self/schedstat), which is what the
// program's own work and waits cost. Floor: a bare top-level window of the player's size closed
// and deleted (floor_*_ms), measured in turn with the player; and the same
// window shown application-modal, as the player is (floor_modal_*_ms: the
// windowing system's hide of a modal window asks the display where the
// pointer is, so that the window below can be told it was entered).
// See samplecourse.h for the course.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "benchmain.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "movie/formplaymoviewmp.h"
#include "moviebench.h"
#include "scriptedservices.h"

using namespace tamsel;
using namespace tamsel::bench;

namespace {

constexpr int kCloses = 200;

// The longest gap between the ticks of a 2 ms timer while it runs, less the
// 2 ms; and the longest gap less the time the thread spent waiting for a
// processor in it (the kernel's run-queue delay of this thread), which is
// the stall the program made itself: on a loaded machine a thread that only
// waits for its next event can be kept off every processor for hundreds of
// milliseconds.
// The second field of the calling thread's schedstat: seconds spent runnable
// but waiting for a processor (0 where the kernel does not say).
double runQueueSeconds() {
    char text[96] = {};
    const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    unsigned long long running = 0, waiting = 0;
    if (n <= 0 || std::sscanf(text, "%llu %llu", &running, &waiting) != 2) return 0;
    return double(waiting) * 1e-9;
}

class StallMeter {
public:
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            const double queued = runQueueSeconds();
            const double gap = std::chrono::duration<double>(now - m_last).count() - 0.002;
            m_longest = std::max(m_longest, gap);
            m_longestOwn = std::max(m_longestOwn, gap - (queued - m_lastQueued));
            m_last = now;
            m_lastQueued = queued;
        });
    }
    void start() {
        m_longest = m_longestOwn = 0;
        m_last = Clock::now();
        m_lastQueued = runQueueSeconds();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longest() const { return std::max(0.0, m_longest); }
    double longestOwn() const { return std::max(0.0, m_longestOwn); }

private:
    QTimer m_timer;
    Clock::time_point m_last;
    double m_lastQueued = 0;
    double m_longest = 0;
    double m_longestOwn = 0;
};

void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void pressF4(QWidget* w) {
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(w, &f4);
}

struct Close {
    double close = -1;     // the click or key until the window is deleted
    double closeOwn = -1;  // ... less the time the thread waited for a processor
    double after = -1;     // the longest stall in the half second after
    double afterOwn = -1;  // ... less the time the thread waited for a processor
    QSize size;
};

// One open and close; playing: the Exit button once the movie plays, else F4 at once.
Close openAndClose(bool playing) {
    Close result;
    QPointer<FormPlayMovieWMP> window;
    std::unique_ptr<PaintedClock> painted;
    scripted::modality().runner = [&](QWidget* w) {
        window = qobject_cast<FormPlayMovieWMP*>(w);
        if (window) painted = std::make_unique<PaintedClock>(window->windowHandle(), window.data());
    };
    FormPlayMovieWMP::showModal(
        MovieRequestForObject(QStringLiteral("J8U01.wmv"), QStringLiteral("J8U01.tit")));
    scripted::modality().runner = nullptr;
    if (!window || !painted || !runUntil([&] { return painted->done(); })) return result;
    painted.reset();
    result.size = window->size();
    if (playing) {
        QVideoWidget* video = nullptr;
        runUntil([&] { return !window || (video = window->findChild<QVideoWidget*>()); });
        if (!video || !runUntil([&] { return video->videoSink()->videoFrame().isValid(); })) return result;
        runFor(150);  // frames keep coming while the learner reaches for the button
    }
    const auto t0 = Clock::now();
    const double queued0 = runQueueSeconds();
    if (playing)
        click(window->windowButton(3));
    else
        pressF4(window);
    if (!runUntil([&] { return window.isNull(); })) return result;
    result.close = secondsSince(t0);
    result.closeOwn = std::max(0.0, result.close - (runQueueSeconds() - queued0));
    StallMeter stalls;
    stalls.start();
    runFor(500);
    stalls.stop();
    result.after = stalls.longest();
    result.afterOwn = stalls.longestOwn();
    return result;
}

double bareWindowClose(QSize size, bool modal) {
    auto* window = new QLabel;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) window->setWindowModality(Qt::ApplicationModal);
    window->resize(size);
    window->show();
    PaintedClock painted(window->windowHandle(), window);
    if (!runUntil([&] { return painted.done(); })) return -1;
    QPointer<QLabel> alive(window);
    const auto t0 = Clock::now();
    window->close();
    if (!runUntil([&] { return alive.isNull(); })) return -1;
    const double seconds = secondsSince(t0);
    runFor(100);
    return seconds;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_MoviePlayerClose(benchmark::State& state) {
    if (!openBookJ8()) {
        state.SkipWithError("no sample course");
        return;
    }
    openAndClose(true);  // the process's first open is not a close the learner repeats
    std::vector<double> closes, closeOwns, playingCloses, openingCloses, afters, afterOwns, floors,
        modalFloors;
    int largestAt = -1;
    for (auto _ : state) {
        for (int i = 0; i < kCloses; ++i) {
            const bool playing = i % 2 == 0;
            const Close c = openAndClose(playing);
            if (c.close < 0 || c.after < 0) {
                state.SkipWithError("the movie player did not open, play or close");
                return;
            }
            if (largestAt < 0 || c.close > closes[size_t(largestAt)]) largestAt = i;
            closes.push_back(c.close);
            closeOwns.push_back(c.closeOwn);
            (playing ? playingCloses : openingCloses).push_back(c.close);
            afters.push_back(c.after);
            afterOwns.push_back(c.afterOwn);
            floors.push_back(bareWindowClose(c.size, false));
            modalFloors.push_back(bareWindowClose(c.size, true));
        }
        state.SetIterationTime(percentile(closes, 0.5));
    }
    auto ms = [](double s) { return s * 1000; };
    state.counters["closes"] = double(closes.size());
    state.counters["close_min_ms"] = ms(percentile(closes, 0));
    state.counters["close_median_ms"] = ms(percentile(closes, 0.5));
    state.counters["close_max_ms"] = ms(percentile(closes, 1));
    state.counters["close_own_max_ms"] = ms(percentile(closeOwns, 1));
    state.counters["playing_max_ms"] = ms(percentile(playingCloses, 1));
    state.counters["opening_max_ms"] = ms(percentile(openingCloses, 1));
    state.counters["after_median_ms"] = ms(percentile(afters, 0.5));
    state.counters["after_max_ms"] = ms(percentile(afters, 1));
    state.counters["after_own_median_ms"] = ms(percentile(afterOwns, 0.5));
    state.counters["after_own_max_ms"] = ms(percentile(afterOwns, 1));
    state.counters["floor_median_ms"] = ms(percentile(floors, 0.5));
    state.counters["floor_max_ms"] = ms(percentile(floors, 1));
    state.counters["floor_modal_median_ms"] = ms(percentile(modalFloors, 0.5));
    state.counters["floor_modal_max_ms"] = ms(percentile(modalFloors, 1));
    std::fprintf(stderr,
                 "largest close: %.1f ms (%.1f ms less its wait for a processor), close %d of %d (%s)\n",
                 ms(closes[size_t(largestAt)]), ms(closeOwns[size_t(largestAt)]), largestAt + 1, kCloses,
                 largestAt % 2 == 0 ? "Exit while playing" : "F4 while opening");
}
BENCHMARK(BM_MoviePlayerClose)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    return tamsel::bench::runWindowBenchmarks(argc, argv, true);
}
