// `tamsel-dev objects dump` of a file of 10,000 page object records (12.4 MB),
// written to /dev/null as the tool writes its table, against the floor of
// reading the same file (open and read it whole, warm in the page cache). The
// figure of interest is dump_vs_read.
//
// The records are what the sample course and the editors write: short texts,
// Persian and Latin, blank-padded; icon names; some fresh records whose texts
// are all NULs (the slowest to print: two characters a byte).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "interleaved.h"
#include "viewer/pageobject.h"
#include "viewer/pageobjecttable.h"
#include "plainmain.h"

using namespace tamsel;

namespace {

QString recordsFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("bench.Con");
        QVector<PageObject> list;
        for (int i = 0; i < 10000; ++i) {
            PageObject o;
            if (i % 5 != 4) {
                o.Type = uint8_t(i % 22);
                o.Left = i % 900;
                o.Top = i % 1300;
                o.Right = o.Left + 120;
                o.bottom = o.Top + 24;
                o.Text = i % 2 ? QString::fromUtf8("سلام دوست من//hello my friend")
                               : QStringLiteral("J5U01L01 line %1").arg(i);
                o.PicID = QStringLiteral("Sound%1.wav").arg(i);
                o.PicMove = QStringLiteral("2500");
                o.PicDown = QStringLiteral("1200");
                o.Picmask = QString();
                o.Font.FontName = QStringLiteral("Arial");
                o.Font.FontSize = 12;
                o.Color = 0x112233;
                o.BackColor = -1;
            }
            list.append(o);
        }
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(serializePageObjects(list));
        return p;
    }();
    return path;
}

void BM_ObjectsDump(benchmark::State& state) {
    const QString path = recordsFile();
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!sink || QFileInfo(path).size() != 10000LL * PageObject::kRecordSize) {
        state.SkipWithError("no records file or no /dev/null");
        return;
    }
    bench::Interleaved time;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        qint64 trailing = 0;
        dumpPageObjectFile(path, sink, &trailing);  // what the tool does
        std::fflush(sink);
        const double dumpSeconds = bench::secondsSince(t0);
        const auto t1 = bench::Clock::now();
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray data = f.readAll();
            benchmark::DoNotOptimize(data.constData());
        }
        time.program += dumpSeconds;
        time.floor += bench::secondsSince(t1);
        state.SetIterationTime(dumpSeconds);
    }
    std::fclose(sink);
    time.report(state, "dump_vs_read", "read_ms");
    bench::floorVerdict(state, "upper bound (reads the file only: no parsing or formatting)");
}
BENCHMARK(BM_ObjectsDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runPlainBenchmarks(argc, argv);
}
