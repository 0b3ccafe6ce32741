// Packing the sample course: every archive of the sample packed again from its
// source files (OUT/sources/, as the sample builder lays them out) by the
// packing library, against the floor of copying the same files into one
// folder each, every copy a new file (as the packer's archives are new
// files), measured in turn in every round. The sample is TAMSEL_SAMPLE_DIR,
// else a quick one built beside the benchmark. The figure is pack_vs_copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "interleaved.h"
#include "packing/packer.h"
#include "samplecourse.h"
#include "plainmain.h"

namespace {

namespace bench = tamsel::bench;

struct SourceFolder {
    QString path;
    bool objects = false;
    QStringList files;
    qint64 bytes = 0;
};

QList<SourceFolder> sourceFolders() {
    QList<SourceFolder> folders;
    const QString sample = tamsel::bench::sampleFolder();
    if (sample.isEmpty()) return folders;
    QDirIterator it(sample + "/sources", QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        SourceFolder f;
        f.path = it.next();
        for (const QFileInfo& info : QDir(f.path).entryInfoList(QDir::Files)) {
            f.files << info.fileName();
            f.bytes += info.size();
            if (info.suffix().compare("con", Qt::CaseInsensitive) == 0) f.objects = true;
        }
        if (!f.files.isEmpty()) folders << f;
    }
    return folders;
}

void BM_PackSample(benchmark::State& state) {
    const QList<SourceFolder> folders = sourceFolders();
    if (folders.isEmpty()) {
        state.SkipWithError("no sample course sources");
        return;
    }
    QTemporaryDir out;
    bench::Interleaved time;
    qint64 bytes = 0;
    int round = 0;
    for (auto _ : state) {
        // Every round writes into folders of its own: the packer's archives
        // and the floor's copies are new files, never written over old ones.
        const QString packs = out.filePath(QString("pack%1").arg(round));
        const QString copies = out.filePath(QString("copy%1").arg(round));
        for (int i = 0; i < folders.size(); ++i) {
            QDir().mkpath(packs + QString("/%1").arg(i));
            QDir().mkpath(copies + QString("/%1").arg(i));
        }
        const auto t0 = bench::Clock::now();
        for (int i = 0; i < folders.size(); ++i) {
            tamsel::PackRequest r;
            r.kind = folders[i].objects ? tamsel::JoinKind::ObjectFiles : tamsel::JoinKind::Media;
            r.folder = folders[i].path;
            r.outputFolder = packs + QString("/%1").arg(i);
            r.seed = 7;
            if (!tamsel::Packer::run(r).ok) state.SkipWithError("a join failed");
        }
        const double packSeconds = bench::secondsSince(t0);
        const auto t1 = bench::Clock::now();
        for (int i = 0; i < folders.size(); ++i) {
            // The floor: each file read whole and written as a new file.
            const QString target = copies + QString("/%1").arg(i);
            for (const QString& f : folders[i].files) {
                QFile in(folders[i].path + "/" + f), copy(target + "/" + f);
                if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::NewOnly)) {
                    state.SkipWithError("a copy could not be written");
                    continue;
                }
                copy.write(in.readAll());
            }
        }
        time.program += packSeconds;
        time.floor += bench::secondsSince(t1);
        state.SetIterationTime(packSeconds);
        // What this round wrote goes before the next one starts.
        QDir(packs).removeRecursively();
        QDir(copies).removeRecursively();
        ++round;
    }
    for (const auto& f : folders) bytes += f.bytes;
    state.counters["archives"] = double(folders.size());
    state.counters["MB"] = double(bytes) / 1e6;
    time.report(state, "pack_vs_copy", "copy_ms");
    bench::floorVerdict(state, bench::kHonest);
}
BENCHMARK(BM_PackSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runPlainBenchmarks(argc, argv);
}
