// Packing the sample course: every archive of the sample packed again from its
// source files (OUT/sources/, as the sample builder lays them out) by the
// packing library, against copying the same files into one folder each. The
// sample is TAMSEL_SAMPLE_DIR, else a quick one built beside the benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include "packing/packer.h"
#include "samplecourse.h"

namespace {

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
    double packSeconds = 0, copySeconds = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < folders.size(); ++i) {
            tamsel::PackRequest r;
            r.kind = folders[i].objects ? tamsel::JoinKind::ObjectFiles : tamsel::JoinKind::Media;
            r.folder = folders[i].path;
            r.outputFolder = out.filePath(QString("pack%1").arg(i));
            QDir().mkpath(r.outputFolder);
            r.seed = 7;
            if (!tamsel::Packer::run(r).ok) state.SkipWithError("a join failed");
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < folders.size(); ++i) {
            // The floor: each file read whole and written over its copy.
            const QString target = out.filePath(QString("copy%1").arg(i));
            QDir().mkpath(target);
            for (const QString& f : folders[i].files) {
                QFile in(folders[i].path + "/" + f), copy(target + "/" + f);
                if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) continue;
                copy.write(in.readAll());
            }
        }
        const auto t2 = std::chrono::steady_clock::now();
        packSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    for (const auto& f : folders) bytes += f.bytes;
    state.counters["archives"] = double(folders.size());
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["copy_ms"] = copySeconds * 1000 / double(state.iterations());
    state.counters["pack_vs_copy"] = copySeconds > 0 ? packSeconds / copySeconds : 0;
}
BENCHMARK(BM_PackSample)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
