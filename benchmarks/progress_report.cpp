// The progress report window opened on a learner's document of 10,000
// exercise results (4 units, parts L and S, 25 pages of 50 exercises each,
// about 690 KB), from the window's construction until it is painted, against
// the same window on the report fixture's document (the report tests' small
// sample, tools/lib/reporttemplate) and against a bare window of the report's
// size shown until painted. The three alternate in every iteration.
//   big_vs_fixture: the 10,000 results against the fixture's document
//   big_vs_bare, fixture_vs_bare: each against the bare window
// The fixture's window does the same work on a document of 14 results, so
// big_vs_fixture says what the document's size costs; the bare window does
// none of the report's work (upper bound).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "benchmain.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "interleaved.h"
#include "progress/filechooser.h"
#include "progress/formprogresscheck.h"
#include "progress/progressstore.h"
#include "platform/winpath.h"
#include "reporttemplate.h"

using namespace tamsel;

namespace {

constexpr char kRoot[] = "MorrowgateBook1XmlFileVer1.0";

class NoChooser : public FileChooser {
public:
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&) override { return {}; }
};

QByteArray tenThousandResults() {
    QByteArray xml = QByteArray("<") + kRoot + ">\n";
    xml += "\t<Info><UserName>Maryam</UserName><Name>Maryam</Name><Family>Karimi</Family></Info>\n";
    for (int u = 1; u <= 4; ++u) {
        xml += QStringLiteral("\t<Unit%1>\n").arg(u, 2, 10, QLatin1Char('0')).toLatin1();
        for (const char* letter : {"L", "S"})
            for (int p = 1; p <= 25; ++p) {
                const QByteArray page = letter + QByteArray::number(p);
                xml += "\t\t<" + page + "><P>Page " + page + "</P>";
                for (int k = 1; k <= 50; ++k) {
                    const QByteArray n = QByteArray::number(k);
                    xml += "<Exercise" + n + ">" + QByteArray::number(k % 6) + ",1,6</Exercise" + n +
                           "><ExerciseTotal" + n + ">6</ExerciseTotal" + n + ">";
                }
                xml += "</" + page + ">\n";
            }
        xml += QStringLiteral("\t</Unit%1>\n").arg(u, 2, 10, QLatin1Char('0')).toLatin1();
    }
    return xml + "</" + kRoot + ">\n";
}

class BareWindow : public QWidget {};

// Shows a window and runs events until it has been painted; its seconds.
template <typename Make>
double untilPainted(Make make) {
    bench::PaintCounter painted;
    const auto t0 = bench::Clock::now();
    std::unique_ptr<QWidget> window = make(painted);
    window->show();
    const bool ok = bench::waitForPaint(window.get(), painted);
    const double seconds = bench::secondsSince(t0);
    return ok ? seconds : -1;
}

void BM_ProgressReportOpen(benchmark::State& state) {
    QTemporaryDir dir;
    applyEditionConstants(10, 7);
    edition().gProgramFolder = toWindowsPath(dir.path()) + "\\";
    startup().gUserName = "default";
    CourseState& c = course();
    c.gFirstUnit = "01";
    c.gUnitCount = 4;
    c.gLessonParts = {{"Listening", "L", "Listening", 0, 0}, {"Speaking", "S", "Speaking", 0, 0}};
    QDir().mkpath(dir.path() + "/Res/default");
    const QString file = winpath::toNative(ProgressFilePath(edition().gProgressFile));
    const QByteArray big = tenThousandResults(), fixture = sample::reportTemplate(kRoot);
    state.counters["document_KB"] = double(big.size()) / 1024;
    auto write = [&](const QByteArray& bytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    NoChooser chooser;
    QSize reportSize;
    auto report = [&](const QByteArray& document) {
        if (!write(document)) return -1.0;  // outside the timing: the file is in the page cache
        return untilPainted([&](bench::PaintCounter& painted) {
            auto form = std::make_unique<FormProgressCheck>(FormProgressCheck::Variant::Pack, chooser, QString(),
                                                            QStringLiteral("U01"));
            form->installEventFilter(&painted);
            form->load();
            reportSize = form->size();
            return form;
        });
    };
    auto bare = [&] {
        return untilPainted([&](bench::PaintCounter& painted) {
            auto w = std::make_unique<BareWindow>();
            w->resize(reportSize);
            w->installEventFilter(&painted);
            return w;
        });
    };
    // Once each, untimed: fonts and styles are the first window's alone.
    report(fixture);
    bare();
    bench::Interleaved bigVsFixture, bigVsBare, fixtureVsBare;
    for (auto _ : state) {
        const double bigSeconds = report(big);
        const double bareSeconds = bare();
        const double fixtureSeconds = report(fixture);
        if (bigSeconds < 0 || bareSeconds < 0 || fixtureSeconds < 0) {
            state.SkipWithError("a window was not painted");
            break;
        }
        bigVsFixture.program += bigSeconds;
        bigVsFixture.floor += fixtureSeconds;
        bigVsBare.program += bigSeconds;
        bigVsBare.floor += bareSeconds;
        fixtureVsBare.program += fixtureSeconds;
        fixtureVsBare.floor += bareSeconds;
        state.SetIterationTime(bigSeconds);
    }
    bigVsFixture.report(state, "big_vs_fixture", "fixture_ms");
    bigVsBare.report(state, "big_vs_bare", "bare_ms");
    fixtureVsBare.report(state, "fixture_vs_bare", "bare_ms_");
    bench::floorVerdict(state,
                        "the fixture's report: honest for the document's cost; the bare window: upper bound");
}
BENCHMARK(BM_ProgressReportOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runWindowBenchmarks(argc, argv);
}
