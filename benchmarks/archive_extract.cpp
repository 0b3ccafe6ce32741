// Extracts every member of a joined archive, one extraction after another as
// the page window does, and compares the time with the floor, measured in
// turn in every iteration: the data file opened once for the whole pass, then
// for each member the output removed and created again and the member's byte
// range read through one reused buffer and written out, the two stored pieces
// read straight into their places and, in an inverted archive, every byte
// complemented in the buffer (the program's own loop): the least work that
// writes the member as it was packed (checked once before the timing). The
// floor skips what is the archive's own work: finding the member and checking
// the index and data files. The figure is ratio_vs_floor.
// The archive is the largest of a sample course when TAMSEL_SAMPLE_DIR names
// one (tamsel-sample OUTDIR), else a generated one of about 6 MB (60 members
// of 4 to 200 KB), plain and inverted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/uio.h>
#include <unistd.h>

#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "interleaved.h"
#include "plainmain.h"

using namespace tamsel;

namespace {

struct BenchArchive {
    QString index, data;
    bool inverted = false;
    QStringList names;
    QList<JoinedMemberInfo> members;  // where each member lies and where it is cut
    qint64 bytes = 0;
};

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

BenchArchive sampleArchive() {
    BenchArchive a;
    const QString sample = qEnvironmentVariable("TAMSEL_SAMPLE_DIR");
    if (sample.isEmpty()) return a;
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
    return a;
}

BenchArchive generatedArchive(bool inverted) {
    BenchArchive a;
    JoinedWriterOptions options;
    options.inverted = inverted;
    options.seed = 42;
    JoinedArchiveWriter writer(options);
    QRandomGenerator g(42);
    for (int i = 0; i < 60; ++i) {
        QByteArray bytes(4096 + int(g.bounded(200 * 1024)), '\0');
        for (char& c : bytes) c = char(g.bounded(256));
        writer.addMember(QStringLiteral("J5U%1L01").arg(i, 2, 10, QLatin1Char('0')), bytes);
    }
    const QString tag = inverted ? "inv" : "plain";
    a.index = workDir().filePath(tag + "Index.idx");
    a.data = workDir().filePath(tag + "joined.dlx");
    a.inverted = inverted;
    writer.write(a.index, a.data);
    a.bytes = QFileInfo(a.data).size();
    return a;
}

BenchArchive withMembers(BenchArchive a) {
    const JoinedArchive archive(a.index, a.data);
    for (const JoinedIndexEntry& e : archive.entries()) {
        JoinedMemberInfo info;
        if (archive.find(e.Name, &info) < 0) continue;  // a shadowed duplicate
        a.names << e.Name;
        a.members.append(info);
    }
    return a;
}

// Reads length bytes at position from into bytes, complemented in an
// inverted archive, and writes them to out: one read and one write.
bool floorChunk(int data, qint64 from, qint64 length, int out, char* buffer, bool inverted) {
    if (::pread(data, buffer, size_t(length), from) != length) return false;
    if (inverted) InvertJoinedBytes(buffer, size_t(length));
    return ::write(out, buffer, size_t(length)) == length;
}

// The floor for one member: a new output file filled from the open data file
// through one buffer of the extractor's chunk size. A member that fits is
// read with one call, its stored pieces (the last Cut bytes, then the first
// Length - Cut) each into its place, and written with one; a longer one goes
// through the buffer a chunk at a time, its first bytes first.
void floorCopy(int data, const JoinedMemberInfo& m, bool inverted, const QByteArray& out, char* buffer) {
    constexpr qint64 kChunk = 1 << 20;
    ::unlink(out.constData());
    const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const qint64 start = qint64(m.Offset) - 1, head = m.Length - m.Cut;
    if (m.Length <= kChunk) {
        iovec pieces[2] = {{buffer + head, size_t(m.Cut)}, {buffer, size_t(head)}};
        if (::preadv(data, pieces, 2, start) == m.Length) {
            if (inverted) InvertJoinedBytes(buffer, size_t(m.Length));
            (void)!::write(fd, buffer, size_t(m.Length));
        }
    } else {
        for (const auto& [from, length] :
             {std::pair<qint64, qint64>{start + m.Cut, head}, std::pair<qint64, qint64>{start, m.Cut}})
            for (qint64 done = 0; done < length; done += kChunk)
                if (!floorChunk(data, from + done, std::min(kChunk, length - done), fd, buffer, inverted))
                    break;
    }
    ::close(fd);
}

// The floor's output of every member against the program's, once.
bool sameResult(const BenchArchive& archive, const JoinedArchive& joined, const QString& out,
                const QByteArray& floorOut, char* buffer) {
    const int data = ::open(QFile::encodeName(archive.data).constData(), O_RDONLY | O_CLOEXEC);
    bool same = data >= 0;
    for (qsizetype i = 0; same && i < archive.names.size(); ++i) {
        floorCopy(data, archive.members[i], archive.inverted, floorOut, buffer);
        QFile a(out), b(QFile::decodeName(floorOut));
        same = joined.extract(archive.names[i], out) == out && a.open(QIODevice::ReadOnly) &&
               b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    }
    if (data >= 0) ::close(data);
    return same;
}

void runExtractEveryMember(benchmark::State& state, const BenchArchive& archive) {
    if (archive.names.isEmpty()) {
        state.SkipWithError("no archive");
        return;
    }
    const QString out = workDir().filePath("Temp134~2.tmp");
    const QByteArray floorOut = QFile::encodeName(workDir().filePath("floor.tmp"));
    const QByteArray dataPath = QFile::encodeName(archive.data);
    const auto buffer = std::make_unique<char[]>(1 << 20);
    const JoinedArchive joined(archive.index, archive.data, JoinedRecordForm::Short, true, archive.inverted);
    if (!sameResult(archive, joined, out, floorOut, buffer.get())) {
        state.SkipWithError("the floor's output differs from the program's");
        return;
    }
    bench::Interleaved time;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        for (const QString& name : archive.names) benchmark::DoNotOptimize(joined.extract(name, out));
        const double extractSeconds = bench::secondsSince(t0);
        const auto t1 = bench::Clock::now();
        const int data = ::open(dataPath.constData(), O_RDONLY | O_CLOEXEC);
        if (data < 0) {
            state.SkipWithError("the data file could not be opened");
            break;
        }
        for (const JoinedMemberInfo& member : archive.members)
            floorCopy(data, member, archive.inverted, floorOut, buffer.get());
        ::close(data);
        time.program += extractSeconds;
        time.floor += bench::secondsSince(t1);
        state.SetIterationTime(extractSeconds);
    }
    state.SetBytesProcessed(state.iterations() * archive.bytes);
    state.counters["members"] = archive.names.size();
    state.counters["archive_MB"] = double(archive.bytes) / (1024 * 1024);
    time.report(state, "ratio_vs_floor", "floor_ms");
    bench::floorVerdict(state, bench::kHonest);
}

void BM_ExtractEveryMember(benchmark::State& state) {
    static const BenchArchive sample = withMembers(sampleArchive());
    static const BenchArchive plain = withMembers(generatedArchive(false));
    static const BenchArchive inverted = withMembers(generatedArchive(true));
    const BenchArchive* archives[] = {&plain, &inverted, &sample};
    runExtractEveryMember(state, *archives[state.range(0)]);
}
BENCHMARK(BM_ExtractEveryMember)
    ->ArgName("generated_plain0_inverted1_sample2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runPlainBenchmarks(argc, argv);
}
