#include "rewrites.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

#include "core/joinedformat.h"
#include "core/shapingtables.h"
#include "viewer/pageobject.h"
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

// --- Shaping tables -------------------------------------------------------------------------------

QByteArray rewriteShapingTables(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    ShapingTables t;
    if (!parseShapingTables(d, &t, nullptr)) return d;
    // The fields a lookup decides on: the letter classes, the single-letter
    // marks and the family forms. A byte of the code page the rules name
    // (lam, alef, tatweel, ZWNJ, keheh, kaf, punctuation) or one already in
    // another field is moved between them.
    QByteArray* const classes[] = {&t.letters,      &t.separators, &t.rightJoining,
                                   &t.nonLeftJoining, &t.dualJoining};
    QByteArray* const singles[] = {&t.alef, &t.lam, &t.special1, &t.mirrorA, &t.mirrorB, &t.filler};
    static const uchar named[] = {0xE1, 0xC7, 0xDC, 0x9D, 0x98, 0xDF, 0x96, 0xBB, 0xAB, 0xBA, 0xF3, 0xD7,
                                  0x85, 0xC3, 0xC1, 0xF0, '.', '-', '/', '!', '_', '[', ']', ':', '\t',
                                  ' ', 'a', '0', 0x00, 0xFF};
    auto someByte = [&]() -> char {
        if (c.below(2) == 0) return char(c.pick(named));
        QByteArray* from = classes[c.below(std::size(classes))];
        return from->isEmpty() ? char(c.pick(named)) : from->at(c.below(from->size()));
    };
    switch (c.below(7)) {
        case 0: {  // a byte put into a class (over one of its own), or taken out of it
            QByteArray& f = *classes[c.below(std::size(classes))];
            if (f.isEmpty()) break;
            f[c.below(f.size())] = c.below(3) == 0 ? '\0' : someByte();
            break;
        }
        case 1:  // a class emptied or filled with one byte
            classes[c.below(std::size(classes))]->fill(c.below(2) == 0 ? '\0' : someByte());
            break;
        case 2: {  // a single mark set to a byte the text holds
            QByteArray& f = *singles[c.below(std::size(singles))];
            f = QByteArray(1, c.below(4) == 0 ? '\0' : someByte());
            break;
        }
        case 3: {  // the two variable texts: empty, one byte or the whole room
            const int sizes[] = {0, 1, 2, 4};
            QByteArray& f = c.below(2) == 0 ? t.special2 : t.special3;
            f = QByteArray(c.pick(sizes), someByte());
            break;
        }
        case 4: {  // a form of one family cleared or one of its glyphs changed
            ShapingFamilyForms& forms = t.families[c.below(kShapingFamilyCount)];
            QByteArray* const lists[] = {&forms.isolated, &forms.final, &forms.initial, &forms.medial,
                                         &forms.glyphs};
            QByteArray& f = *lists[c.below(std::size(lists))];
            if (c.below(3) == 0)
                f.fill('\0');
            else if (!f.isEmpty())
                f[c.below(f.size())] = c.below(2) == 0 ? '\0' : someByte();
            break;
        }
        case 5: {  // two classes swapped
            QByteArray& a = *classes[c.below(std::size(classes))];
            QByteArray& b = *classes[c.below(std::size(classes))];
            std::swap(a, b);
            break;
        }
        default:  // the letters themselves reordered
            std::reverse(t.letters.begin(), t.letters.end());
            break;
    }
    return serializeShapingTables(t) + d.mid(kShapingRecordSize);
}

// --- Numbered messages ----------------------------------------------------------------------------

QByteArray rewriteMessages(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    QList<QByteArray> lines = d.split('\n');
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) lines.append("147x\r");
    const qsizetype at = c.below(lines.size());
    static const char* const numbers[] = {"0", "1", "7", "40", "100", "147", "154", "255", "1000", "65535",
                                          "-1", "007", "14", "1477", " 147", "+14", "\xD1\xD2\xD3"};
    constexpr qsizetype kLongest = 64 * 1024;  // the reader's longest line
    QByteArray ending = "\n";
    switch (c.below(6)) {
        case 0: {  // a line at or past the longest the reader takes, ended or not
            const qsizetype lengths[] = {kLongest - 2, kLongest - 1, kLongest, kLongest + 1, kLongest + 2,
                                         2 * kLongest + 3, 3 * kLongest};
            QByteArray line = QByteArray(c.pick(numbers)) + QByteArray(c.pick(lengths), '\xC7');
            if (c.below(2) == 0) line += '\r';
            lines.insert(c.below(lines.size() + 1), line);
            if (c.below(3) == 0) ending.clear();  // the last line without an end
            break;
        }
        case 1:  // a line's number one the windows ask for (or nearly)
            lines[at] = QByteArray(c.pick(numbers)) + lines[at].mid(3);
            break;
        case 2:  // lines ended by CR alone, CR LF or nothing
            for (QByteArray& line : lines) {
                while (line.endsWith('\r')) line.chop(1);
                if (c.below(2) == 0) line += '\r';
            }
            if (c.below(2) == 0) ending = "\r";
            break;
        case 3:  // the file cut after a line's number, or its last line left open
            lines[at] = lines[at].left(c.below(5));
            if (c.below(2) == 0) lines = lines.mid(0, at + 1);
            ending = c.below(2) == 0 ? QByteArray() : "\n";
            break;
        case 4:  // blank lines, NULs and a closing ^Z
            lines.insert(at, c.below(2) == 0 ? QByteArray() : QByteArray("\0\0\0", 3));
            if (c.below(2) == 0) lines.append("\x1A");
            break;
        default:  // the lines in another order, one twice
            std::reverse(lines.begin(), lines.end());
            lines.insert(c.below(lines.size() + 1), lines[c.below(lines.size())]);
            break;
    }
    QByteArray out;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        out += lines[k];
        if (k + 1 < lines.size() || !ending.isEmpty()) out += ending.isEmpty() ? QByteArray("\n") : ending;
    }
    if (ending.isEmpty() && out.endsWith('\n')) out.chop(1);
    return out;
}

// --- The packer's folder --------------------------------------------------------------------------

QList<PackerFile> packerFolderEntries(const QByteArray& d) {
    QList<PackerFile> files;
    if (!d.startsWith(kPackerFolderSign)) {
        for (const char* name : {"J5U01.tit", "J5U01L01.Con", "J5U01L01.jpg", "D0/Grammar1.htm"})
            files.append({name, d});
        files.append({"J5U01L02.Can", d + d});
        return files;
    }
    qsizetype at = qsizetype(std::strlen(kPackerFolderSign));
    while (at + 8 <= d.size() && files.size() < 64) {
        const qint64 nameLength = le32(d, at);
        if (nameLength < 0 || nameLength > 255 || at + 4 + nameLength + 4 > d.size()) break;
        const QByteArray name = d.mid(at + 4, nameLength);
        at += 4 + nameLength;
        const qint64 dataLength = std::clamp<qint64>(le32(d, at), 0, d.size() - at - 4);
        files.append({name, d.mid(at + 4, dataLength)});
        at += 4 + dataLength;
    }
    return files;
}

namespace {

QByteArray writePackerFolder(const QList<PackerFile>& files) {
    QByteArray out = kPackerFolderSign;
    for (const PackerFile& f : files) {
        appendLe(out, f.name.size());
        out += f.name;
        appendLe(out, f.data.size());
        out += f.data;
    }
    return out;
}

}  // namespace

QByteArray rewritePackerFolder(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    QList<PackerFile> files = packerFolderEntries(d);
    // Names the joins tell apart: each kind's own, the closing member, the
    // four Ravelin archives, names equal but for case, the grammar folders.
    static const char* const names[] = {
        "J5U01.tit",    "J5U01L01.Con", "j5u01l01.con", "J5U01L01.CON ", "J5U01L02.Can", "J5U01L01.jpg",
        "J5U01L01.JPG", "x.jpg",        "ZZZZ.Con",     "zzz",          "ZZZ.tit",      "AAA.Con",
        "J5UAA01.wav",  "J5UBB01.wav",  "J5UCC1.wav",   "J5UDD.wav",    "J5U13L01.wav", "J5U05.wav",
        "J5U9.wav",     "NOU.wav",      "D0/Grammar1.htm", "D1/g.htm",  "D3/G.HTM",     "D2/x.txt",
        "Index.IDX",    "Joined.DLX",   "index.COX",    "name with a very long member name.wav", " lead.wav",
        "a.b.c",        "noext",
        // names that sort after the closing member
        "ZZZZZZZZZZZZ.wav", "~.wav", "\xC7\xE1.wav", "zzzzzzzzzzzzzz.Con"};
    const qsizetype at = c.below(files.size());
    switch (c.below(6)) {
        case 0:  // a file of a name the joins tell apart, holding another file's bytes
            files.insert(c.below(files.size() + 1),
                         {c.pick(names), files.isEmpty() ? QByteArray("xyz") : files[c.below(files.size())].data});
            break;
        case 1:  // a file renamed
            if (!files.isEmpty()) files[at].name = c.pick(names);
            break;
        case 2: {  // a file empty, at the shortest a join takes, or one byte under it
            const qsizetype sizes[] = {0, 1, 2, 3, 4, 5};
            if (!files.isEmpty()) files[at].data = files[at].data.left(c.pick(sizes));
            break;
        }
        case 3:  // a file left out, or put twice under names equal but for case
            if (files.isEmpty()) break;
            if (c.below(2) == 0)
                files.removeAt(at);
            else
                files.append({files[at].name.toLower(), files[at].data});
            break;
        case 4:  // the folder in the other order
            std::reverse(files.begin(), files.end());
            break;
        default: {  // many small members
            for (int k = 0; k < 8 + c.below(40); ++k)
                files.append({"J5U" + QByteArray::number(k % 20).rightJustified(2, '0') + "M" + QByteArray::number(k) +
                                  ".wav",
                              QByteArray(2 + c.below(64), char('a' + k % 26))});
            break;
        }
    }
    return writePackerFolder(files);
}

// --- Page objects ---------------------------------------------------------------------------------

QByteArray rewritePageObjects(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    QVector<PageObject> objects = parsePageObjects(d);
    const QByteArray rest = d.mid(objects.size() * PageObject::kRecordSize);
    if (objects.isEmpty()) objects.append(PageObject());
    PageObject& o = objects[c.below(objects.size())];
    // What the loader and the windows decide on: the type, the layer a
    // record says it belongs to, the names it gives files and web pages,
    // a script line's marks, the lock that deletes it, its place and size.
    static const uint8_t types[] = {OTSound,     OTMovie,     OTText,          OTMemo,       OTCheckMark,
                                    otshape,     otline,      OTBox,           OTPicture,    OTHyperlink,
                                    OTRecord,    OTMessage,   OTSoundHyperlink, OTHyperlinkIcon, OTScript,
                                    OTRolePlay,  OTSelectMode, 17,             OTTextbox,    OTCheckBox,
                                    OTMessageText, OTshapeTip, 22,             255};
    static const char* const names[] = {"J5U01A01.wav", "..\\x.wav",   "../x.wav",     "a/../../b.wav",
                                        "C:\\x.wav",    "\\\\host\\x", "/etc/passwd",  "http://x/y.htm",
                                        "HTTPS://x",    "mailto:a@b",  "file:x.htm",   "J5U01L01.htm:3",
                                        "..:3",         "x:..\\y",     "MovieI2",      " MovieI2 ",
                                        "",             "   ",         "a\tb",         "Grammar1.htm",
                                        "\xC7\xE1.wav", "*word*.wav",  "TAKE OFF.wav", "1"};
    auto name = [&] { return QString::fromLatin1(c.pick(names)); };
    switch (c.below(8)) {
        case 0:
            o.Type = c.pick(types);
            break;
        case 1: {
            const uint8_t kinds[] = {0, PFCon, PFVar, PFCan, PFCav, 5, 255};
            o.FileType = c.pick(kinds);
            break;
        }
        case 2: {  // a name in one of the fields that reach a path
            QString* const fields[] = {&o.Text, &o.PicID, &o.PicMove, &o.PicDown, &o.Picmask, &o.Font.FontName};
            *fields[c.below(std::size(fields))] = name();
            if (c.below(2) == 0) o.Type = c.pick(types);
            break;
        }
        case 3:  // a script line (a sound link that names a script), or a role play
            o.Type = c.below(2) == 0 ? OTSoundHyperlink : OTRolePlay;
            o.Associate = c.below(2) == 0 ? int16_t(OTScript) : int16_t(c.below(40) - 1);
            o.Text = name();
            o.PicID = name();
            break;
        case 4: {  // deleted, locked, or at an edge of the page
            const int16_t locks[] = {-1, 0, 1, 2, -2};
            o.Lock = c.pick(locks);
            const int32_t places[] = {0, -1, 1, 680, 908, 32767, -32768, std::numeric_limits<int32_t>::max(),
                                      std::numeric_limits<int32_t>::min()};
            o.Left = c.pick(places);
            o.Top = c.pick(places);
            o.Right = c.pick(places);
            o.bottom = c.pick(places);
            o.Font.FontSize = int16_t(c.pick(places));
            break;
        }
        case 5:  // text boxes and check boxes of one exercise group
            o.Type = c.below(2) == 0 ? OTTextbox : OTCheckBox;
            o.PicID = c.below(3) == 0 ? QString() : QStringLiteral("<L1><Exercise%1>").arg(c.below(3));
            o.Text = c.below(3) == 0 ? QString(4, QChar(0)) : QStringLiteral("group%1").arg(c.below(3));
            break;
        case 6:  // a record twice, or one left out
            if (c.below(2) == 0)
                objects.insert(c.below(objects.size() + 1), objects[c.below(objects.size())]);
            else if (objects.size() > 1)
                objects.removeAt(c.below(objects.size()));
            break;
        default:  // many records of the same layer
            for (int k = 0; k < 16 + c.below(200); ++k) {
                PageObject copy = objects[c.below(objects.size())];
                copy.Type = c.pick(types);
                copy.Top = k;
                objects.append(copy);
            }
            break;
    }
    QByteArray out = serializePageObjects(objects);
    if (c.below(4) == 0) out += rest.isEmpty() ? QByteArray(c.below(PageObject::kRecordSize), ' ') : rest;
    return out;
}

// --- WAV headers ----------------------------------------------------------------------------------

QByteArray rewriteWaveHeader(const QByteArray& d, quint64 choice) {
    Choice c(choice);
    // The canonical 44-byte header the voice windows read at fixed places,
    // then the samples; chunk sizes kept true unless one is the change.
    QByteArray samples = d.size() > 44 ? d.mid(44) : QByteArray(2000, '\x10');
    quint16 format = quint16(readLe(d, 20, 2)), channels = quint16(readLe(d, 22, 2));
    quint32 rate = readLe(d, 24, 4), byteRate = readLe(d, 28, 4);
    quint16 align = quint16(readLe(d, 32, 2)), bits = quint16(readLe(d, 34, 2));
    if (d.size() < 44) format = 1, channels = 1, rate = 16000, byteRate = 32000, align = 2, bits = 16;
    qint64 riffSize = -1, dataSize = -1;
    QByteArray extra;  // a chunk before the data
    switch (c.below(7)) {
        case 0: {
            const quint32 rates[] = {0, 1, 8000, 11025, 16000, 44100, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
            rate = c.pick(rates);
            if (c.below(2) == 0) byteRate = rate * align;
            break;
        }
        case 1: {
            const quint32 rates[] = {0, 1, 2, 3, 19, 20, 21, 64000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
            byteRate = c.pick(rates);
            break;
        }
        case 2: {
            const quint16 widths[] = {0, 1, 4, 7, 8, 12, 16, 24, 32, 64, 65535};
            bits = c.pick(widths);
            const quint16 aligns[] = {0, 1, 2, 3, 4, 6, 8, 65535, quint16(bits / 8 * channels)};
            align = c.pick(aligns);
            break;
        }
        case 3: {
            const quint16 formats[] = {0, 1, 2, 3, 6, 7, 0x11, 0xFFFE};
            const quint16 counts[] = {0, 1, 2, 6, 65535};
            format = c.pick(formats);
            channels = c.pick(counts);
            break;
        }
        case 4: {  // the data short, odd, at the lengths the windows stop at, or long
            const qsizetype lengths[] = {0, 1, 2, 3, 4, 5, 100, 454, 455, 456, 457, 1000, 4411, 16000, 64001};
            const qsizetype n = c.pick(lengths);
            samples = n <= samples.size() ? samples.left(n) : samples.repeated(int(n / std::max<qsizetype>(1, samples.size())) + 1).left(n);
            break;
        }
        case 5: {  // a size field that disagrees with the file
            const qint64 sizes[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF, qint64(samples.size()) + 1, qint64(samples.size()) - 1};
            (c.below(2) == 0 ? riffSize : dataSize) = c.pick(sizes);
            break;
        }
        default: {  // loud samples: the extremes of 16 bits, or silence then sound
            const char* const runs[] = {"\x00\x80", "\xFF\x7F", "\x00\x00", "\x01\x00"};
            samples = QByteArray(runs[c.below(4)], 2).repeated(int(samples.size() / 2 + 1)).left(samples.size());
            if (c.below(2) == 0) extra = QByteArray("LIST\x04\x00\x00\x00INFO", 12);
            break;
        }
    }
    QByteArray out("RIFF");
    appendLe(out, riffSize >= 0 ? riffSize : 36 + extra.size() + samples.size());
    out += "WAVEfmt ";
    appendLe(out, 16);
    appendLe(out, format, 2);
    appendLe(out, channels, 2);
    appendLe(out, rate);
    appendLe(out, byteRate);
    appendLe(out, align, 2);
    appendLe(out, bits, 2);
    out += extra;
    out += "data";
    appendLe(out, dataSize >= 0 ? dataSize : samples.size());
    return out + samples;
}

}  // namespace tamsel::fuzz
