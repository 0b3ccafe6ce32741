#include "rewrites.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <random>

#include "core/joinedformat.h"
#include "fuzztarget.h"

namespace tamsel::fuzz {
namespace {

class Choice {
public:
    explicit Choice(quint64 seed) : m_rng(seed) {}
    int below(qsizetype n) { return n <= 0 ? 0 : int(m_rng() % quint64(n)); }
    template <typename T, size_t N>
    const T& pick(const T (&values)[N]) {
        return values[below(N)];
    }

private:
    std::mt19937_64 m_rng;
};

void appendLe(QByteArray& b, qint64 v, int width = 4) {
    for (int i = 0; i < width; ++i) b.append(char((quint64(v) >> (8 * i)) & 0xFF));
}

qint32 le32(const QByteArray& d, qsizetype at) {
    return qint32(readLe(d, at, 4));
}

// --- Joined archive index -------------------------------------------------------------------------

struct IndexRecord {
    QByteArray name;
    qint32 offset;
    qint32 split;
};

qint32 splitFor(qint64 cut) {
    return qint32(cut * joined::kSplitFactor - joined::kSplitBias);
}

QByteArray writeIndex(const QList<IndexRecord>& records, bool isLong) {
    const int nameSize = isLong ? joined::kLongNameSize : joined::kNameSize;
    QByteArray out;
    for (const IndexRecord& r : records) {
        out += r.name.left(nameSize).leftJustified(nameSize, ' ');
        appendLe(out, r.offset);
        appendLe(out, r.split);
    }
    return out;
}

// Members of consistent bounds one after another through the data file,
// each with a cut its readers accept (or, now and then, one at an edge).
void layOutMembers(QList<IndexRecord>& records, Choice& c) {
    qint64 at = 1;
    for (IndexRecord& r : records) {
        const qint64 left = std::max<qint64>(0, kArchiveDataBytes + 1 - at);
        const qint64 lengths[] = {0, 1, 2, 17, qint64(c.below(4096)), left / 2, left};
        const qint64 length = std::min(left, c.pick(lengths));
        r.offset = qint32(at);
        const qint64 cuts[] = {0, length, length / 2, qint64(c.below(length + 1)), length + 1};
        r.split = splitFor(c.pick(cuts));
        at += length;
    }
}

}  // namespace

QByteArray rewriteJoinedIndex(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    const bool wasLong = d.size() % joined::kRecordSize != 0 && d.size() % joined::kLongRecordSize == 0;
    const int recordSize = wasLong ? joined::kLongRecordSize : joined::kRecordSize;
    const int nameSize = wasLong ? joined::kLongNameSize : joined::kNameSize;
    QList<IndexRecord> records;
    for (qsizetype at = 0; at + recordSize <= d.size() && records.size() < 4096; at += recordSize)
        records.append({d.mid(at, nameSize), le32(d, at + nameSize), le32(d, at + nameSize + 4)});
    if (records.isEmpty()) records.append({"J5U01L01", 1, splitFor(0)});
    bool isLong = wasLong;
    auto byKey = [](const IndexRecord& a, const IndexRecord& b) {
        return a.name.trimmed().toUpper() < b.name.trimmed().toUpper();
    };
    IndexRecord& one = records[c.below(records.size())];
    switch (c.below(8)) {
        case 0: {  // a name the program looks up (as it asks or as a writer may store it)
            static const char* const names[] = {"J5U01L01",     "j5u01l01",        "  J5U01L01  ", "J5U01A01.wav",
                                                "J5U01A01.WAV", "J5U01A01.wave1", "zzzz",         "ZZZZ",
                                                "",             "\xC7\xE1",        "J5U01L01\t",   "J5U01L0"};
            one.name = c.pick(names);
            if (c.below(2) == 0) std::stable_sort(records.begin(), records.end(), byKey);
            break;
        }
        case 1:  // in the readers' order, or against it
            std::stable_sort(records.begin(), records.end(), byKey);
            if (c.below(3) == 0) std::reverse(records.begin(), records.end());
            break;
        case 2:  // members laid out afresh through the data file
            layOutMembers(records, c);
            break;
        case 3: {  // one offset at an edge of the data file or of its neighbours
            const qint32 offsets[] = {0,
                                      -1,
                                      1,
                                      qint32(kArchiveDataBytes),
                                      qint32(kArchiveDataBytes + 1),
                                      qint32(kArchiveDataBytes + 2),
                                      std::numeric_limits<qint32>::max(),
                                      std::numeric_limits<qint32>::min(),
                                      records.first().offset,
                                      records.last().offset,
                                      qint32(qint64(one.offset) - 1),
                                      qint32(qint64(one.offset) + 1)};
            layOutMembers(records, c);
            records[c.below(records.size())].offset = c.pick(offsets);
            break;
        }
        case 4: {  // one cut at an edge of its member, or a split no writer stores
            layOutMembers(records, c);
            const qsizetype k = c.below(records.size());
            const qint64 length = k + 1 < records.size() ? qint64(records[k + 1].offset) - records[k].offset
                                                          : kArchiveDataBytes + 1 - records[k].offset;
            const qint32 splits[] = {splitFor(0),          splitFor(length),      splitFor(length + 1),
                                     splitFor(-1),         splitFor(length) + 1,  std::numeric_limits<qint32>::max(),
                                     std::numeric_limits<qint32>::min(), 0};
            records[k].split = c.pick(splits);
            break;
        }
        case 5:  // a record twice (equal names: the first wins) or left out
            if (c.below(2) == 0)
                records.insert(c.below(records.size() + 1), records[c.below(records.size())]);
            else if (records.size() > 1)
                records.removeAt(c.below(records.size()));
            break;
        case 6:  // the other record form
            isLong = !isLong;
            break;
        default: {  // many members, sorted and laid out
            const qsizetype n = records.size();
            for (int k = 0; k < 64 + c.below(512); ++k) {
                IndexRecord r = records[c.below(n)];
                r.name = "M" + QByteArray::number(k) + r.name.trimmed().left(4);
                records.append(r);
            }
            std::stable_sort(records.begin(), records.end(), byKey);
            layOutMembers(records, c);
            break;
        }
    }
    return writeIndex(records, isLong);
}

// --- Word index -----------------------------------------------------------------------------------

namespace {

// Count, the positions P(1)..P(N+1) of the texts, then the texts, each ended
// by a NUL (or not: `separated`).
QByteArray writeWordIndex(const QList<QByteArray>& entries, bool separated) {
    const qint64 n = entries.size();
    QByteArray table, texts;
    const qint64 start = 4 * (n + 2);
    appendLe(table, n);
    for (const QByteArray& e : entries) {
        appendLe(table, start + texts.size());
        texts += e;
        if (separated) texts += '\0';
    }
    appendLe(table, start + texts.size());
    return table + texts;
}

}  // namespace

QByteArray rewriteWordIndex(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    QList<QByteArray> entries;
    if (d.size() >= 4) {
        const qint64 held = std::max<qint64>(0, d.size() / 4 - 2);
        const qint64 n = std::clamp<qint64>(le32(d, 0), 0, std::min<qint64>(held, 8192));
        for (qint64 k = 1; k <= n; ++k) {
            const qint64 start = le32(d, 4 * k), next = le32(d, 4 * k + 4);
            const qint64 length = next - start - 1;
            entries.append(start >= 0 && length > 0 && start + length <= d.size() ? d.mid(start, length)
                                                                                : QByteArray());
        }
    }
    static const char* const words[] = {"TAKE", "take", "TAKE OFF", "take off", "A", "ZZZZ", "TAKE`OFF",
                                        "TAKE-OFF", "TAKEN", "TAK", "\xC9TAKE", "\xE9", " ", "a"};
    bool separated = true;
    qint64 countChange = 0;
    qsizetype badPosition = -1;
    switch (c.below(8)) {
        case 0:  // a word the dictionary searches for, somewhere
            entries.insert(c.below(entries.size() + 1), c.pick(words));
            break;
        case 1: {  // sorted as the search expects (binary order, upper case or as stored)
            if (c.below(2) == 0)
                for (QByteArray& e : entries) e = e.toUpper();
            for (int k = c.below(4); k > 0; --k) entries.append(c.pick(words));
            std::stable_sort(entries.begin(), entries.end());
            break;
        }
        case 2: {  // a run of empty entries (each stands for the headword below it)
            const qsizetype at = c.below(entries.size() + 1);
            for (int k = 1 + c.below(entries.size() + 3); k > 0; --k) entries.insert(at, QByteArray());
            break;
        }
        case 3:  // an entry twice, or left out
            if (!entries.isEmpty() && c.below(2) == 0)
                entries.insert(c.below(entries.size()), entries[c.below(entries.size())]);
            else if (!entries.isEmpty())
                entries.removeAt(c.below(entries.size()));
            break;
        case 4: {  // the stated count off what the table holds
            const qint64 changes[] = {1, -1, 2, -(qint64(entries.size()) + 1), 1 << 20,
                                      std::numeric_limits<qint32>::max()};
            countChange = c.pick(changes);
            break;
        }
        case 5:  // one position off (past the end, before the texts, out of order)
            badPosition = c.below(entries.size() + 1);
            break;
        case 6:  // texts without their separators
            separated = false;
            break;
        default: {  // many entries in order: a long search
            const qsizetype n = std::max<qsizetype>(entries.size(), 1);
            for (int k = 0; k < 256 + c.below(2048); ++k)
                entries.append(k % 7 == 0 ? QByteArray(c.pick(words))
                                          : entries.value(c.below(n)) + QByteArray::number(k));
            std::stable_sort(entries.begin(), entries.end());
            break;
        }
    }
    QByteArray out = writeWordIndex(entries, separated);
    if (countChange != 0) {
        const qint64 count = qint64(entries.size()) + countChange;
        for (int b = 0; b < 4; ++b) out[b] = char((quint64(count) >> (8 * b)) & 0xFF);
    }
    if (badPosition >= 0) {
        const qsizetype at = 4 + 4 * badPosition;
        const qint64 positions[] = {out.size(), out.size() + 1, 0, 4, -1, qint64(le32(out, at)) - 2,
                                    std::numeric_limits<qint32>::max()};
        const qint64 p = c.pick(positions);
        for (int b = 0; b < 4 && at + b < out.size(); ++b) out[at + b] = char((quint64(p) >> (8 * b)) & 0xFF);
    }
    return out;
}

// --- Backups --------------------------------------------------------------------------------------

namespace {

struct BackupEntry {
    QByteArray name;
    QByteArray data;
};

}  // namespace

QByteArray rewriteBackup(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    QList<BackupEntry> entries;
    qsizetype at = 0;
    while (at + 4 <= d.size() && entries.size() < 512) {
        const qint64 nameLength = le32(d, at);
        if (nameLength < 0 || at + 4 + nameLength + 4 > d.size()) break;
        const QByteArray name = d.mid(at + 4, nameLength);
        at += 4 + nameLength;
        const qint64 dataLength = le32(d, at);
        if (dataLength < 0 || at + 4 + dataLength > d.size()) break;
        entries.append({name, d.mid(at + 4, dataLength)});
        at += 4 + dataLength;
    }
    if (entries.isEmpty()) entries.append({"J5U01L01.var", QByteArray(1244, ' ')});
    // Names a restore must refuse or treat with care: folders, drives,
    // controls, names of the restore folder's own files, links and folders,
    // and names at the length limit in the backup's code page and in UTF-8
    // (a Persian letter is one byte in the first and two in the second).
    static const QByteArray names[] = {".",
                                       "..",
                                       "a/b",
                                       "a\\b",
                                       "c:x",
                                       "x\x01y",
                                       "x\x7F",
                                       QByteArray("a\0b", 3),
                                       "kept.txt",
                                       "link.var",
                                       "folder",
                                       "notes.txt",
                                       QByteArray(255, 'a'),
                                       QByteArray(256, 'a'),
                                       QByteArray(127, '\xC7'),
                                       QByteArray(128, '\xC7'),
                                       QByteArray(200, '\xC7'),
                                       "\xC7\xE1\xED.txt",
                                       "\x81\x8D\x8E.txt",
                                       ".tamsel-stage-x",
                                       "J5U01L01.var.tmp-a1b2c3",
                                       "a.WAV"};
    BackupEntry& one = entries[c.below(entries.size())];
    qsizetype lengthAt = -1;  // an entry whose name or data length is then set apart
    bool ofName = false;
    switch (c.below(6)) {
        case 0:
        case 1:
            one.name = c.pick(names);
            break;
        case 2:  // an entry twice (the same name restored twice)
            entries.insert(c.below(entries.size() + 1), entries[c.below(entries.size())]);
            break;
        case 3: {  // data empty, one byte or large
            const qsizetype sizes[] = {0, 1, 4096, 1 << 20};
            one.data = QByteArray(c.pick(sizes), 'x');
            break;
        }
        case 4:  // a length field that disagrees with what follows
            lengthAt = c.below(entries.size());
            ofName = c.below(2) == 0;
            break;
        default:  // many entries
            for (int k = 0; k < 16 + c.below(200); ++k)
                entries.append({"f" + QByteArray::number(k) + ".txt", QByteArray(1 + c.below(64), 'y')});
            break;
    }
    QByteArray out;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const BackupEntry& e = entries[k];
        const qint64 lengths[] = {0, -1, 256, std::numeric_limits<qint32>::max(), 1};
        const bool off = k == lengthAt;
        appendLe(out, off && ofName ? c.pick(lengths) : e.name.size());
        out += e.name;
        appendLe(out, off && !ofName ? c.pick(lengths) + e.data.size() * (c.below(2)) : e.data.size());
        out += e.data;
    }
    if (c.below(8) == 0) out.truncate(c.below(out.size() + 1));  // ends in the middle of an entry
    return out;
}

}  // namespace tamsel::fuzz
