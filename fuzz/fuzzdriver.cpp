// A small mutation fuzzer for the program's file formats, built with the
// sanitizer flags of the project's sanitizer build (scripts/fuzz.sh).
//
//   tamsel-fuzz --list
//   tamsel-fuzz --target NAME --seeds SAMPLE_FOLDER --out FOLDER
//               [--inputs 3000] [--seed 1] [--timeout-ms 5000] [--max-seconds 60]
//   tamsel-fuzz --target NAME --input FILE     one saved input, in this process
//
// Input i is a pure function of the seed and i (a seed file, or a seed file
// put through 1 to 16 mutations), so any finding can be made again with the
// same arguments. The supervisor runs the inputs in a worker process that
// reports each index before it starts it; a worker that dies names the input
// that killed it (saved with the worker's output under the out folder), a
// worker that goes quiet for longer than the timeout is killed as a hang, and
// a fresh worker goes on with the next input. The last line printed is
//   RESULT <name> <inputs> <crashes> <reports> <hangs> <seconds>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "fuzztarget.h"

namespace tamsel::fuzz {

QList<FuzzTarget>& fuzzTargets() {
    static QList<FuzzTarget> targets;
    return targets;
}

namespace {

constexpr qsizetype kMaxInputBytes = 4 * 1024 * 1024;
constexpr int32_t kDone = -1;

struct Options {
    QString target;
    QString seeds;
    QString out;
    int inputs = 3000;
    quint64 seed = 1;
    int timeoutMs = 5000;
    int maxSeconds = 60;
    QString input;  // replay one file
};

// --- Seeds and mutations ------------------------------------------------------------------------

QList<QByteArray> loadSeeds(const FuzzTarget& t, const QString& folder) {
    QList<QByteArray> seeds;
    QList<QRegularExpression> patterns;
    for (const QString& p : t.seedPatterns)
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    const QDir root(QDir(folder).absolutePath());
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        for (const QRegularExpression& re : patterns)
            if (re.match(relative).hasMatch()) {
                files << path;
                break;
            }
    }
    files.sort();  // the same order on every run
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxInputBytes)
            seeds << (t.maxSeedBytes > 0 ? file.read(t.maxSeedBytes) : file.readAll());
    }
    if (t.extraSeeds) seeds += t.extraSeeds();
    return seeds;
}

class Mutator {
public:
    Mutator(const QList<QByteArray>& seeds, quint64 seed) : m_seeds(seeds), m_seed(seed) {}

    QByteArray input(int index) {
        if (index < m_seeds.size()) return m_seeds[index];
        m_rng.seed(m_seed * 0x9E3779B97F4A7C15ull ^ quint64(index) * 0xD1B54A32D192ED03ull);
        QByteArray data = m_seeds[below(m_seeds.size())];
        const int rounds = below(4) == 0 ? 1 + below(16) : 1 + below(4);
        for (int r = 0; r < rounds; ++r) mutate(data);
        if (data.size() > kMaxInputBytes) data.truncate(kMaxInputBytes);
        return data;
    }

private:
    int below(qsizetype n) { return n <= 0 ? 0 : int(m_rng() % quint64(n)); }

    // Offsets near the start hold the counts and lengths of most formats.
    qsizetype offset(const QByteArray& d, int width) {
        const qsizetype room = d.size() - width + 1;
        if (room <= 0) return -1;
        if (below(2) == 0) return below(std::min<qsizetype>(room, 64));
        const qsizetype at = below(room);
        return below(2) == 0 ? at - at % width : at;
    }

    void put(QByteArray& d, qsizetype at, quint64 v, int width) {
        for (int b = 0; b < width; ++b) d[at + b] = char((v >> (8 * b)) & 0xFF);
    }

    quint64 interesting(const QByteArray& d) {
        static const quint64 values[] = {
            0,        1,       2,          3,          4,          7,          8,          15,        16,
            31,       32,      36,         44,         63,         64,         127,        128,       255,
            256,      511,     1000,       1024,       4096,       32767,      32768,      65535,     65536,
            0x7FFFFF, 1 << 24, 0x3FFFFFFF, 0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        const int pick = below(std::size(values) + 3);
        if (pick == int(std::size(values))) return quint64(d.size());
        if (pick == int(std::size(values)) + 1) return quint64(d.size() + 1);
        if (pick == int(std::size(values)) + 2) return quint64(std::max<qsizetype>(0, d.size() - 1));
        return values[pick];
    }

    void mutate(QByteArray& d) {
        static const char special[] = {'\r',   '\n', '\0', '/', '\\', ':', '.', '\x07', '\x7F', '\xFF',
                                       '\x80', '"',  '<',  '&', ',',  '@', '%', ' ',    '\t',   '='};
        switch (below(13)) {
            case 0: {  // flip a bit
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                d[at] = char(d[at] ^ (1 << below(8)));
                break;
            }
            case 1:  // a random byte
                if (!d.isEmpty()) d[below(d.size())] = char(below(256));
                break;
            case 2:  // a byte of the formats' own signs
                if (!d.isEmpty()) d[below(d.size())] = special[below(sizeof special)];
                break;
            case 3:
            case 4: {  // an interesting 16- or 32-bit value, little-endian
                const int width = below(3) == 0 ? 2 : 4;
                const qsizetype at = offset(d, width);
                if (at >= 0) put(d, at, interesting(d), width);
                break;
            }
            case 5: {  // a count or length nudged
                const qsizetype at = offset(d, 4);
                if (at < 0) break;
                quint32 v = 0;
                for (int b = 0; b < 4; ++b) v |= quint32(uchar(d[at + b])) << (8 * b);
                v += quint32(below(33) - 16);
                put(d, at, v, 4);
                break;
            }
            case 6: {  // a chunk removed
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                d.remove(at, 1 + below(std::min<qsizetype>(d.size() - at, 256)));
                break;
            }
            case 7: {  // random bytes inserted
                QByteArray chunk(1 + below(64), '\0');
                for (char& c : chunk) c = char(below(256));
                d.insert(below(d.size() + 1), chunk);
                break;
            }
            case 8: {  // a chunk repeated
                if (d.isEmpty()) break;
                const qsizetype at = below(d.size());
                const QByteArray chunk = d.mid(at, 1 + below(std::min<qsizetype>(d.size() - at, 512)));
                for (int n = 1 + below(4); n > 0; --n) d.insert(below(d.size() + 1), chunk);
                break;
            }
            case 9:  // cut short
                d.truncate(below(d.size() + 1));
                break;
            case 10: {  // spliced with another seed
                const QByteArray& other = m_seeds[below(m_seeds.size())];
                if (other.isEmpty()) break;
                const qsizetype from = below(other.size());
                const QByteArray part = other.mid(from, 1 + below(other.size() - from));
                const qsizetype at = below(d.size() + 1);
                d = d.left(at) + part + d.mid(at + below(part.size() + 1));
                break;
            }
            case 11: {  // a chunk copied over another place
                if (d.size() < 2) break;
                const qsizetype from = below(d.size()), to = below(d.size());
                const qsizetype n = std::min(d.size() - std::max(from, to), qsizetype(1 + below(64)));
                const QByteArray chunk = d.mid(from, n);
                for (qsizetype k = 0; k < chunk.size(); ++k) d[to + k] = chunk[k];
                break;
            }
            default:  // a sign inserted
                d.insert(below(d.size() + 1), special[below(sizeof special)]);
                break;
        }
    }

    const QList<QByteArray>& m_seeds;
    quint64 m_seed;
    std::mt19937_64 m_rng;
};

// --- Worker -------------------------------------------------------------------------------------

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool writeIndex(int fd, int32_t value) {
    return ::write(fd, &value, sizeof value) == sizeof value;
}

// Runs inputs from `from` on until the last or the deadline, reporting each
// index before it starts; kDone after the last one run.
[[noreturn]] void runWorker(const FuzzTarget& t, Mutator& mutator, const Options& o, int from, int progressFd,
                            const QString& scratch, std::chrono::steady_clock::time_point deadline) {
    int argc = 1;
    char name[] = "tamsel-fuzz";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QDir().mkpath(scratch);
    if (t.setUp) t.setUp(scratch);
    for (int i = from; i < o.inputs && std::chrono::steady_clock::now() < deadline; ++i) {
        if (!writeIndex(progressFd, i)) ::_exit(3);
        t.run(mutator.input(i), scratch);
    }
    writeIndex(progressFd, kDone);
    ::_exit(0);
}

// --- Supervisor ---------------------------------------------------------------------------------

enum class Finding { Crash, Report, Hang };

Finding classify(const QByteArray& log, int status) {
    if (log.contains("AddressSanitizer: SEGV") || log.contains("deadly signal")) return Finding::Crash;
    if (log.contains("runtime error:") || log.contains("ERROR: AddressSanitizer") ||
        log.contains("ERROR: LeakSanitizer"))
        return Finding::Report;
    Q_UNUSED(status);
    return Finding::Crash;
}

const char* findingName(Finding f) {
    return f == Finding::Crash ? "crash" : f == Finding::Report ? "report" : "hang";
}

int supervise(const FuzzTarget& t, const Options& o) {
    const QList<QByteArray> seeds = loadSeeds(t, o.seeds);
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "%s: no seed files under %s\n", t.name, qPrintable(o.seeds));
        return 2;
    }
    Mutator mutator(seeds, o.seed);
    const QString out = o.out + QLatin1Char('/') + QLatin1String(t.name);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QTemporaryDir scratchRoot(QDir::tempPath() + QStringLiteral("/tamsel-fuzz-XXXXXX"));
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    int next = 0, crashes = 0, reports = 0, hangs = 0, workers = 0;
    int ran = 0;
    while (next < o.inputs && elapsed() < o.maxSeconds) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        const QString logPath = out + QStringLiteral("/worker.log");
        const QString scratch = scratchRoot.path() + QStringLiteral("/w%1").arg(++workers);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(pipeFds[0]);
            FILE* log = std::freopen(qPrintable(logPath), "w", stderr);
            if (!log) ::_exit(3);
            runWorker(t, mutator, o, next, pipeFds[1], scratch, started + std::chrono::seconds(o.maxSeconds));
        }
        ::close(pipeFds[1]);
        int current = next - 1;  // the last input the worker started
        bool finished = false, hung = false;
        for (;;) {
            pollfd p{pipeFds[0], POLLIN, 0};
            const int ready = ::poll(&p, 1, o.timeoutMs);
            if (ready == 0 || elapsed() > o.maxSeconds + 30) {
                hung = true;
                ::kill(pid, SIGKILL);
                break;
            }
            int32_t values[256];
            const ssize_t got = ::read(pipeFds[0], values, sizeof values);
            if (got <= 0) break;  // the worker is gone
            for (ssize_t k = 0; k < got / ssize_t(sizeof(int32_t)); ++k) {
                if (values[k] == kDone)
                    finished = true;
                else
                    current = values[k];
            }
            if (finished) break;
        }
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        QDir(scratch).removeRecursively();
        if (finished && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ran = current + 1;
            break;
        }
        if (current < next) current = next;  // it died before it started one
        QFile logFile(logPath);
        const QByteArray log = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
        const Finding f = hung ? Finding::Hang : classify(log, status);
        (f == Finding::Crash ? crashes : f == Finding::Report ? reports : hangs)++;
        const QString base = out + QStringLiteral("/%1-%2").arg(QLatin1String(findingName(f))).arg(current);
        QFile input(base + QStringLiteral(".bin"));
        if (input.open(QIODevice::WriteOnly)) input.write(mutator.input(current));
        QFile::remove(base + QStringLiteral(".log"));
        QFile::rename(logPath, base + QStringLiteral(".log"));
        std::fprintf(stderr, "%s: input %d: %s (%s.log)\n", t.name, current, findingName(f),
                     qPrintable(base));
        next = current + 1;
        ran = next;
    }
    QFile::remove(out + QStringLiteral("/worker.log"));
    std::printf("RESULT %s %d %d %d %d %.1f\n", t.name, ran, crashes, reports, hangs, elapsed());
    return 0;
}

int replay(const FuzzTarget& t, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 2;
    }
    const QByteArray input = file.readAll();
    int argc = 1;
    char name[] = "tamsel-fuzz";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/tamsel-fuzz-XXXXXX"));
    if (t.setUp) t.setUp(scratch.path());
    const auto started = std::chrono::steady_clock::now();
    t.run(input, scratch.path());
    std::printf("%s: %s ran in %.3f s\n", t.name, qPrintable(path),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "tamsel-fuzz --list\n"
                 "tamsel-fuzz --target NAME --seeds SAMPLE_FOLDER --out FOLDER [--inputs N] [--seed S]\n"
                 "            [--timeout-ms MS] [--max-seconds S]\n");
    return 2;
}

}  // namespace
}  // namespace tamsel::fuzz

int main(int argc, char** argv) {
    using namespace tamsel::fuzz;
    Options o;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        const auto value = [&]() -> QString {
            return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString();
        };
        if (a == "--list")
            list = true;
        else if (a == "--target")
            o.target = value();
        else if (a == "--seeds")
            o.seeds = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--inputs")
            o.inputs = value().toInt();
        else if (a == "--seed")
            o.seed = value().toULongLong();
        else if (a == "--timeout-ms")
            o.timeoutMs = value().toInt();
        else if (a == "--max-seconds")
            o.maxSeconds = value().toInt();
        else if (a == "--input")
            o.input = value();
        else
            return usage();
    }
    if (list) {
        for (const FuzzTarget& t : fuzzTargets()) std::printf("%s\t%s\n", t.name, t.format);
        return 0;
    }
    for (const FuzzTarget& t : fuzzTargets()) {
        if (o.target != QLatin1String(t.name)) continue;
        if (!o.input.isEmpty()) return replay(t, o.input);
        if (o.seeds.isEmpty() || o.out.isEmpty() || o.inputs <= 0) return usage();
        return supervise(t, o);
    }
    std::fprintf(stderr, "no target %s (--list)\n", qPrintable(o.target));
    return 2;
}
