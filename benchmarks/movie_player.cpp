// Opening the movie player on book J8's unit movie (the sample course's
// J8U01.wmv with its cues), from the Movie object's click (the window's
// modal opening, the movie opened before the window shows) until the window
// is painted, against the floor of a bare window showing the same pixels (a
// top-level label holding the player's picture, from its creation until
// painted), measured in turn in every iteration: player_vs_bare. The first
// open of the process is reported apart (first_open_ms). The close runs
// after each measurement and is not part of it.
// See samplecourse.h for the course and interleaved.h for the runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <memory>

#include "core/appcontext.h"
#include "core/globals.h"
#include "interleaved.h"
#include "launcher/bookactions.h"
#include "movie/formplaymoviewmp.h"
#include "samplecourse.h"

using namespace tamsel;

using bench::PaintCounter;
using bench::waitForPaint;

namespace {


// Book J8, unit 01, as its launcher button leaves the course state.
bool openBookJ8() {
    static bool done = false;
    if (done) return true;
    if (!bench::prepareSampleEdition()) return false;
    const BookTable& table = bookTableFenwhistle();
    for (const BookEntry& b : table.books)
        if (QString::fromLatin1(b.code) == QLatin1String("J8")) {
            BookServices services;
            services.locateMedia = [](int) { return 0; };
            services.showUsers = [] {};
            openBook(table, b, services);
        }
    course().gUnitCode = QStringLiteral("U01");
    done = true;
    return true;
}

// The player opened as a Movie object's click opens it, until painted, in
// seconds (negative when it did not open); the pixels it showed.
double openPlayerOnce(QImage* shown) {
    QPointer<QWidget> window;
    appContext().seams.modalRunner = [&](QWidget* w) { window = w; };
    const auto t0 = bench::Clock::now();
    FormPlayMovieWMP::showModal(
        MovieRequestForObject(QStringLiteral("J8U01.wmv"), QStringLiteral("J8U01.tit")));
    if (!window) return -1;
    PaintCounter counter;
    window->installEventFilter(&counter);
    const bool painted = waitForPaint(window, counter);
    const double seconds = bench::secondsSince(t0);
    window->removeEventFilter(&counter);
    if (painted) *shown = window->grab().toImage();
    window->close();  // deletes itself; the player winds down on its own thread
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    appContext().seams.modalRunner = nullptr;
    return painted ? seconds : -1;
}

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
    static double firstOpen = -2;
    QImage shown;
    if (firstOpen == -2) {
        firstOpen = openPlayerOnce(&shown) * 1000;
        settle();
    }
    bench::Interleaved time;
    for (auto _ : state) {
        const double program = openPlayerOnce(&shown);
        if (program < 0) {
            state.SkipWithError("the movie player did not open");
            return;
        }
        settle();
        const double floor = bareWindowOnce(shown);
        settle();
        time.program += program;
        time.floor += floor;
        state.SetIterationTime(program);
    }
    state.counters["first_open_ms"] = firstOpen;
    state.counters["player_ms"] = time.program * 1000 / double(state.iterations());
    time.report(state, "player_vs_bare", "bare_ms");
}
BENCHMARK(BM_MoviePlayerFirstPaint)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
