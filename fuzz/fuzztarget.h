#pragma once
// One fuzz target per file format the program reads. A target takes the
// bytes of one file, puts them where the program looks for that file (in the
// worker's scratch folder) and runs the program's own readers over them, as
// the windows would. Seeds are the sample course's files of that format
// (tools/sample builds them), plus any the target makes itself.
//
// The driver (fuzzdriver.cpp) mutates the seeds, runs each input in a worker
// process and counts crashes, sanitizer reports and hangs.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamsel::fuzz {

struct FuzzTarget {
    const char* name;          // "archive-index"
    const char* format;        // what the bytes are, for the table
    QStringList seedPatterns;  // paths under the sample course, "*" within one name
    // Once per worker, after the application object exists: globals and folders.
    void (*setUp)(const QString& scratch) = nullptr;
    // One input; anything the program would report is logged, never thrown.
    void (*run)(const QByteArray& input, const QString& scratch) = nullptr;
    // Seeds of the target's own making (may be empty).
    QList<QByteArray> (*extraSeeds)() = nullptr;
    // Seed files are cut to this many bytes (0: whole), so that an input's
    // work is its format's, not a long recording's.
    qsizetype maxSeedBytes = 0;
};

QList<FuzzTarget>& fuzzTargets();

struct RegisterFuzzTarget {
    explicit RegisterFuzzTarget(const FuzzTarget& target) { fuzzTargets().append(target); }
};

// Shared by the targets: writes bytes to a file (creating its folder) and
// points the program's globals at the scratch folder as an edition-21
// installation: <scratch>/program/Res/..., content in <scratch>/cd1/.
bool writeFile(const QString& nativePath, const QByteArray& bytes);
void useScratchInstallation(const QString& scratch);

}  // namespace tamsel::fuzz
