// Extracts every member of a joined archive, one extraction after another as
// the page window does, and compares the time with a plain copy of the same
// data file. The archive is the largest of a sample course when
// TAMSEL_SAMPLE_DIR names one (tamsel-sample OUTDIR), else a generated one of
// similar size (60 members of 4 to 200 KB, inverted).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>

#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"

using namespace tamsel;

namespace {

struct BenchArchive {
    QString index, data;
    bool inverted = false;
    QStringList names;
    qint64 bytes = 0;
};

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

BenchArchive findOrMakeArchive() {
    BenchArchive a;
    const QString sample = qEnvironmentVariable("TAMSEL_SAMPLE_DIR");
    if (!sample.isEmpty()) {
        QDirIterator it(sample, {"joined.dlx", "Joined.COD"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (f.size() <= a.bytes) continue;
            const bool objects = f.fileName().endsWith(".COD", Qt::CaseInsensitive);
            a.data = f.filePath();
            a.index = f.path() + (objects ? "/index.COX" : "/Index.idx");
            a.inverted = objects;  // edition 21 inverts its object files only
            a.bytes = f.size();
        }
    }
    if (a.data.isEmpty()) {
        JoinedWriterOptions options;
        options.inverted = true;
        options.seed = 42;
        JoinedArchiveWriter writer(options);
        QRandomGenerator g(42);
        for (int i = 0; i < 60; ++i) {
            QByteArray bytes(4096 + int(g.bounded(200 * 1024)), '\0');
            for (char& c : bytes) c = char(g.bounded(256));
            writer.addMember(QStringLiteral("J5U%1L01").arg(i, 2, 10, QLatin1Char('0')), bytes);
        }
        a.index = workDir().filePath("Index.idx");
        a.data = workDir().filePath("joined.dlx");
        a.inverted = true;
        writer.write(a.index, a.data);
        a.bytes = QFileInfo(a.data).size();
    }
    for (const JoinedIndexEntry& e : ReadJoinedIndex(a.index, JoinedRecordForm::Short)) a.names << e.Name;
    return a;
}

// The same bytes read and written in one piece each, without lookup or restoring.
void plainCopy(const QString& from, const QString& to) {
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    out.write(in.readAll());
}

void BM_ExtractEveryMember(benchmark::State& state) {
    static const BenchArchive archive = findOrMakeArchive();
    const QString out = workDir().filePath("Temp134~2.tmp");
    const QString copy = workDir().filePath("copy.dlx");
    double extractSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString& name : archive.names)
            benchmark::DoNotOptimize(ExtractJoinedMember(name, out, archive.index, archive.data,
                                                         JoinedRecordForm::Short, true, archive.inverted));
        const auto t1 = std::chrono::steady_clock::now();
        plainCopy(archive.data, copy);
        const auto t2 = std::chrono::steady_clock::now();
        extractSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetBytesProcessed(state.iterations() * archive.bytes);
    state.counters["members"] = archive.names.size();
    state.counters["archive_MB"] = double(archive.bytes) / (1024 * 1024);
    state.counters["time_vs_copy"] = copySeconds > 0 ? extractSeconds / copySeconds : 0;
}
BENCHMARK(BM_ExtractEveryMember)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
