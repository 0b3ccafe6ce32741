#pragma once
// One fuzz target per file format the program reads. A target takes the
// bytes of one file, puts them where the program looks for that file (in the
// worker's scratch folder) and runs the program's own readers over them, as
// the windows would. Seeds are the sample course's files of that format
// (tools/sample builds them), plus any the target makes itself.
//
// A target also names its format's structure, so that mutations hit what the
// readers decide on: the integer fields of one input (counts, lengths,
// offsets, plain values, each with its place and width) and its records
// (whole spans that may be repeated, dropped, swapped or taken from another
// seed); text formats name their own words (tags, keys, signs) instead.
//
// The driver (fuzzdriver.cpp) mutates the seeds, runs each input in a worker
// process and counts crashes, sanitizer reports and hangs.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamsel::fuzz {

enum class FieldRole : uint8_t { Count, Length, Offset, Value };

struct LayoutField {
    qsizetype at;
    int width;  // 1, 2 or 4 bytes, little-endian
    FieldRole role;
};

struct LayoutRecord {
    qsizetype at;
    qsizetype size;
};

struct InputLayout {
    QList<LayoutField> fields;
    QList<LayoutRecord> records;
};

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
    // The fields and records of one input as the format lays them out
    // (null: none named; text formats use tokens).
    InputLayout (*layout)(const QByteArray& input) = nullptr;
    // Words of a text format, inserted and swapped whole.
    QList<QByteArray> tokens = {};
    // The program's sources the target reads through (paths under src/), for
    // the coverage table.
    QStringList sources = {};
    // A rewrite that follows the format whole: the input read into the
    // format's own parts, one thing its reader decides on changed (a name it
    // looks up, an order, an edge of an offset, a length or a count), and the
    // rest written back consistently, so the change reaches the reader's
    // later checks instead of failing the first one (null: none).
    QByteArray (*rewrite)(const QByteArray& input, quint64 choice) = nullptr;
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

// Layout helpers: a little-endian integer of the input (0 past its end), and
// a table of fixed records from `start` to the end of the input, each with
// the fields at the given offsets inside it.
quint32 readLe(const QByteArray& d, qsizetype at, int width);
void addFixedRecords(InputLayout& layout, const QByteArray& d, qsizetype start, qsizetype recordSize,
                     const QList<LayoutField>& fieldsInRecord, int maxRecords = 4096);
// Lines (ended by LF) as records, for text formats.
void addLines(InputLayout& layout, const QByteArray& d, int maxLines = 4096);

}  // namespace tamsel::fuzz
