#pragma once
// Program and floor measured side by side: every iteration times the program's
// work and then the floor's, so both meet the same load on the machine. Each
// run's ratio is the ratio of its sums; a benchmark repeats its run (five
// times, BENCH_RUNS to change it) and prints the ratio's min, median and max
// over the runs (the rows ending in _min, _median and _max), labelled with the
// floor's verdict (floorVerdict).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace tamsel::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The CPU time of every thread of the process, in seconds (a worker's share
// of a page change included).
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The sums of one run.
struct Interleaved {
    double program = 0;
    double floor = 0;
    int iterations = 0;  // when it holds some of the run's iterations only

    // ratioName: the program against the floor; floorName (ms per iteration)
    // shows the floor's own figure beside it.
    void report(benchmark::State& state, const std::string& ratioName, const std::string& floorName) const {
        const double n =
            double(std::max<benchmark::IterationCount>(iterations ? iterations : state.iterations(), 1));
        state.counters[floorName] = floor * 1000 / n;
        state.counters[ratioName] = floor > 0 ? program / floor : 0;
    }
};

// The floor's verdict, printed as the row's label: "honest" when the floor
// does the same work as the program, else "upper bound" and what the floor
// leaves out (the ratio then overstates the program's own cost).
inline void floorVerdict(benchmark::State& state, const std::string& verdict) {
    state.SetLabel("floor " + verdict);
}
inline const char* const kHonest = "honest";

inline int runs() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 5;
}

// Apply(spread): several runs, reported as their mean, median, spread, min and max.
inline void spread(benchmark::internal::Benchmark* b) {
    b->Repetitions(runs())
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// Counts the paint events a window gets (installed as its event filter).
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The end of a window's update: when the first event after the watched
// widget's paint is delivered, the update's other widgets are painted and the
// window is flushed. A marker posted behind the update (low priority, as the
// update request itself is posted) makes sure such an event comes; work the
// program posted behind its paint comes before the marker and ends the update
// as well, so it is not counted in it. Without a paint before the marker the
// end is not known (ended stays false): the caller's own end holds.
class PaintEnd : public QObject {
public:
    explicit PaintEnd(QWidget* watched) : m_watched(watched) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintEnd() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Right after the update is asked for.
    void arm() {
        m_painted = false;
        ended = false;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    bool ended = false;
    Clock::time_point end;
    // The seconds from t0 to the update's end, or to now when it is not known.
    double secondsFrom(Clock::time_point t0) const {
        return ended ? std::chrono::duration<double>(end - t0).count() : secondsSince(t0);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (ended) return false;
        if (event->type() == QEvent::Paint) {
            if (object == m_watched) m_painted = true;
        } else if (m_painted) {
            end = Clock::now();
            ended = true;
        }
        return false;
    }

private:
    QWidget* m_watched;
    bool m_painted = false;
};

// Runs events until the window has been painted once (at most 5 s).
inline bool waitForPaint(QWidget* window, PaintCounter& counter) {
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == 0 && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return counter.paints > 0 && window->isVisible();
}

// Runs events until counter has seen a paint (at most boundMs); false when none came.
inline bool paintedWithin(PaintCounter& counter, int boundMs = 20000) {
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == 0 && limit.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return counter.paints > 0;
}

// A few turns of the event loop: what the last step posted, and what that posted.
inline void settleEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace tamsel::bench
