// What a learner's save pays for being durable: the program's save (a
// temporary file written and flushed, renamed over the old one, then the
// folder flushed so the rename survives a power cut) against the same save
// without the folder's flush, one after the other in every iteration. The
// ratio is the flush's share; the floor does the same work less that flush
// (honest for what the flush costs). Files of a page's usual notes (6
// records, 7.5 KB) and of a heavy page (2,000 records, 2.5 MB), in a folder
// on the disk that holds the temporary folder (ext4 here) and in /dev/shm
// (tmpfs, whose flushes cost nothing); TAMSEL_BENCH_SAVE_DIR names another.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "interleaved.h"
#include "platform/atomicsave.h"
#include "plainmain.h"

using namespace tamsel;

namespace {

constexpr int kRecordSize = 1244;

void BM_SaveWithFolderFlush(benchmark::State& state) {
    const bool onTmpfs = state.range(0) == 1;
    const int records = int(state.range(1));
    const QString base = qEnvironmentVariable("TAMSEL_BENCH_SAVE_DIR",
                                              onTmpfs ? QStringLiteral("/dev/shm") : QDir::tempPath());
    QTemporaryDir dir(base + QStringLiteral("/tamsel-bench-XXXXXX"));
    if (!dir.isValid()) {
        state.SkipWithError("no folder to save in");
        return;
    }
    const QByteArray notes(qsizetype(records) * kRecordSize, 'n');
    const QString program = dir.filePath(QStringLiteral("J5U01L02.var"));
    const QString floor = dir.filePath(QStringLiteral("J5U01L03.var"));
    saveFileAtomically(program, notes);
    saveFileAtomically(floor, notes);
    bench::Interleaved time;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        const bool saved = saveFileAtomically(program, notes);
        const double programSeconds = bench::secondsSince(t0);
        const auto t1 = bench::Clock::now();
        const bool floorSaved = saveFileAtomically(floor, notes, nullptr, FolderFlush::No);
        time.floor += bench::secondsSince(t1);
        time.program += programSeconds;
        if (!saved || !floorSaved) {
            state.SkipWithError("a save failed");
            break;
        }
        state.SetIterationTime(programSeconds);
    }
    state.counters["save_KB"] = double(notes.size()) / 1024;
    time.report(state, "ratio_vs_no_folder_flush", "no_folder_flush_ms");
    bench::floorVerdict(state, bench::kHonest);
}
BENCHMARK(BM_SaveWithFolderFlush)
    ->ArgNames({"disk0_tmpfs1", "records"})
    ->Args({0, 6})
    ->Args({0, 2000})
    ->Args({1, 6})
    ->Args({1, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runPlainBenchmarks(argc, argv);
}
