// A small mutation fuzzer for the program's file formats, built with the
// sanitizer flags of the project's sanitizer build (scripts/fuzz.sh).
//
//   tamsel-fuzz --list
//   tamsel-fuzz --target NAME --seeds SAMPLE_FOLDER --out FOLDER
//               [--inputs 3000] [--seed 1] [--timeout-ms 5000] [--max-seconds 60]
//   tamsel-fuzz --target NAME --input FILE     one saved input, in this process
//   --seeds-only                               the seeds alone (the coverage base line)
//   --blind                                    byte-level mutations only (for comparison)
//   --list prints each target's name, format and the sources it reads through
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
#include <QApplication>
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
#include "mutator.h"

namespace tamsel::fuzz {

QList<FuzzTarget>& fuzzTargets() {
    static QList<FuzzTarget> targets;
    return targets;
}

namespace {

constexpr int32_t kDone = -1;

struct Options {
    QString target;
    QString seeds;
    QString out;
    int inputs = 3000;
    quint64 seed = 1;
    int timeoutMs = 5000;
    int maxSeconds = 60;
    QString input;     // replay one file
    bool seedsOnly = false;  // the seeds alone, unmutated (the coverage table's base line)
    bool blind = false;      // byte-level mutations only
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

// --- Worker -------------------------------------------------------------------------------------

#ifdef TAMSEL_FUZZ_COVERAGE
extern "C" void __gcov_dump();
// The counts of a worker that ends with _exit are written by hand.
void flushCoverage() {
    __gcov_dump();
}
#else
void flushCoverage() {}
#endif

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
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QDir().mkpath(scratch);
    if (t.setUp) t.setUp(scratch);
    for (int i = from; i < o.inputs && std::chrono::steady_clock::now() < deadline; ++i) {
        if (!writeIndex(progressFd, i)) ::_exit(3);
        t.run(mutator.input(i), scratch);
    }
    writeIndex(progressFd, kDone);
    flushCoverage();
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

int superviseInputs(const FuzzTarget& t, const Options& o, const QList<QByteArray>& seeds);

int supervise(const FuzzTarget& t, const Options& o) {
    const QList<QByteArray> seeds = loadSeeds(t, o.seeds);
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "%s: no seed files under %s\n", t.name, qPrintable(o.seeds));
        return 2;
    }
    Options run = o;
    if (o.seedsOnly) run.inputs = std::min<int>(o.inputs, int(seeds.size()));
    return superviseInputs(t, run, seeds);
}

int superviseInputs(const FuzzTarget& t, const Options& o, const QList<QByteArray>& seeds) {
    Mutator mutator(t, seeds, o.seed, o.blind);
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
    QApplication app(argc, argv);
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
        else if (a == "--seeds-only")
            o.seedsOnly = true;
        else if (a == "--blind")
            o.blind = true;
        else
            return usage();
    }
    if (list) {
        for (const FuzzTarget& t : fuzzTargets())
            std::printf("%s\t%s\t%s\n", t.name, t.format, qPrintable(t.sources.join(QLatin1Char(' '))));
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
