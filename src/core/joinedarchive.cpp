#include "core/joinedarchive.h"

#include <QFile>
#include <QFileInfo>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedformat.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/recordio.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

int recordSize(JoinedRecordForm form) {
    return form == JoinedRecordForm::Long ? joined::kLongRecordSize : joined::kRecordSize;
}
int nameSize(JoinedRecordForm form) {
    return form == JoinedRecordForm::Long ? joined::kLongNameSize : joined::kNameSize;
}

QString searchKey(const QString& name) {
    return trimBlanks(name).toUpper();
}

struct RawRecord {
    QString key;  // trimmed, upper-cased
    int32_t offset = 0;
    int32_t split = 0;
};

// Reads record `number` (from 1); false on a short read.
bool readRecord(QFile& index, JoinedRecordForm form, qint64 number, RawRecord* out) {
    const int size = recordSize(form);
    if (!index.seek((number - 1) * size)) return false;
    const QByteArray bytes = index.read(size);
    if (bytes.size() != size) return false;
    RecordReader r(bytes);
    out->key = searchKey(r.rawText(nameSize(form)));
    out->offset = r.int32();
    out->split = r.int32();
    return r.ok();
}

// The member bounds of a record, checked against the data file's length; the
// last record (no next one) runs to the end of the data file.
bool checkMember(const RawRecord& rec, const RawRecord* next, qint64 dataLength, JoinedMemberInfo* out) {
    if (rec.offset < 1) return false;
    const qint64 length = next ? qint64(next->offset) - rec.offset : dataLength - rec.offset + 1;
    if (length < 0 || rec.offset - 1 + length > dataLength) return false;
    const qint64 shifted = qint64(rec.split) + joined::kSplitBias;
    if (shifted % joined::kSplitFactor != 0) return false;
    const qint64 cut = shifted / joined::kSplitFactor;
    if (cut < 0 || cut > length) return false;
    out->Offset = rec.offset;
    out->Split = rec.split;
    out->Length = int32_t(length);
    out->Cut = int32_t(cut);
    return true;
}

int findOnce(const QString& key, QFile& index, qint64 count, JoinedRecordForm form, qint64 dataLength,
             JoinedMemberInfo* out) {
    // Lower bound over records 1..count, so the lowest of equal names wins.
    qint64 lo = 1, hi = count + 1;
    RawRecord rec;
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (!readRecord(index, form, mid, &rec)) return -1;
        if (rec.key < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > count || !readRecord(index, form, lo, &rec) || rec.key != key) return -1;
    RawRecord next;
    const bool hasNext = lo < count;
    if (hasNext && !readRecord(index, form, lo + 1, &next)) return -1;
    JoinedMemberInfo info;
    if (!checkMember(rec, hasNext ? &next : nullptr, dataLength, &info)) {
        logWarning(QStringLiteral("joined archive %1: record %2 (%3) is damaged")
                       .arg(index.fileName())
                       .arg(lo)
                       .arg(rec.key));
        return -1;
    }
    if (out) *out = info;
    return int(lo);
}

void invertBytes(QByteArray& bytes) {
    for (char& b : bytes) b = char(255 - static_cast<unsigned char>(b));
}

QByteArray shiftBytes(const QByteArray& line, int shift) {
    QByteArray out(line.size(), '\0');
    for (int i = 0; i < line.size(); ++i)
        out[line.size() - 1 - i] = char((static_cast<unsigned char>(line[i]) + shift) & 0xFF);
    return out;
}

}  // namespace

namespace {

// Both record forms: the name field, then Offset and Split.
template <typename Entry>
Entry readEntry(RecordReader& r, int nameSize) {
    Entry e;
    e.Name = r.text(nameSize);
    e.Offset = r.int32();
    e.Split = r.int32();
    return e;
}

template <typename Entry>
void writeEntry(const Entry& e, RecordWriter& w, int nameSize) {
    w.text(e.Name, nameSize);
    w.int32(e.Offset);
    w.int32(e.Split);
}

}  // namespace

JoinedIndexEntry JoinedIndexEntry::read(RecordReader& r) {
    return readEntry<JoinedIndexEntry>(r, joined::kNameSize);
}
void JoinedIndexEntry::write(RecordWriter& w) const {
    writeEntry(*this, w, joined::kNameSize);
}

JoinedIndexEntryLong JoinedIndexEntryLong::read(RecordReader& r) {
    return readEntry<JoinedIndexEntryLong>(r, joined::kLongNameSize);
}
void JoinedIndexEntryLong::write(RecordWriter& w) const {
    writeEntry(*this, w, joined::kLongNameSize);
}

int FindJoinedMember(const QString& name, const QString& nativeIndexPath, const QString& nativeDataPath,
                     JoinedRecordForm form, JoinedMemberInfo* out) {
    const QString key = searchKey(name);
    if (key.isEmpty()) return -1;
    QFile index(nativeIndexPath);
    if (!index.open(QIODevice::ReadOnly)) return -1;
    const qint64 count = index.size() / recordSize(form);
    if (count < 1) return -1;
    const QFileInfo data(nativeDataPath);
    if (!data.isFile()) return -1;
    return findOnce(key, index, count, form, data.size(), out);
}

QString ExtractJoinedMember(const QString& name, const QString& outputPath, const QString& nativeIndexPath,
                            const QString& nativeDataPath, JoinedRecordForm form, bool retryCut,
                            bool inverted) {
    const QString outNative = winpath::toNative(outputPath);
    if (outNative.isEmpty()) return {};
    QFile::remove(outNative);

    JoinedMemberInfo info;
    int found = FindJoinedMember(name, nativeIndexPath, nativeDataPath, form, &info);
    const QString trimmed = trimBlanks(name);
    if (found < 0 && retryCut && trimmed.size() > joined::kNameSize)
        found =
            FindJoinedMember(trimmed.left(joined::kNameSize), nativeIndexPath, nativeDataPath, form, &info);
    if (found < 0) return {};

    QFile data(nativeDataPath);
    if (!data.open(QIODevice::ReadOnly) || !data.seek(qint64(info.Offset) - 1)) {
        logWarning(QStringLiteral("joined archive %1: cannot read member %2").arg(nativeDataPath, trimmed));
        return {};
    }
    QByteArray tail = data.read(info.Cut);
    QByteArray head = data.read(qint64(info.Length) - info.Cut);
    if (tail.size() != info.Cut || head.size() != info.Length - info.Cut) {
        logWarning(QStringLiteral("joined archive %1: member %2 is cut short").arg(nativeDataPath, trimmed));
        return {};
    }
    if (inverted) {
        invertBytes(tail);
        invertBytes(head);
    }
    QFile output(outNative);
    bool ok = output.open(QIODevice::WriteOnly | QIODevice::Truncate) && output.write(head) == head.size() &&
              output.write(tail) == tail.size();
    if (ok) ok = output.flush();
    output.close();
    if (!ok || output.error() != QFileDevice::NoError) {
        logWarning(QStringLiteral("cannot write %1 (member %2)").arg(outNative, trimmed));
        QFile::remove(outNative);
        return {};
    }
    return outputPath;
}

QList<JoinedIndexEntry> ReadJoinedIndex(const QString& nativeIndexPath, JoinedRecordForm form) {
    QList<JoinedIndexEntry> entries;
    QFile index(nativeIndexPath);
    if (!index.open(QIODevice::ReadOnly)) return entries;
    const QByteArray all = index.readAll();
    const int size = recordSize(form);
    for (int pos = 0; pos + size <= all.size(); pos += size) {
        RecordReader r(all, pos);
        entries.append(readEntry<JoinedIndexEntry>(r, nameSize(form)));
    }
    return entries;
}

namespace {

QString nativeOf(const QString& windowsPath) {
    return windowsPath.isEmpty() ? QString() : winpath::toNative(windowsPath);
}

// A file of a fixed content folder ("123.tzh\d\"); empty when the content
// root is unknown or the name would leave the folder.
QString contentFolderFile(const QString& folder, const QString& name) {
    const QString root = edition().gContentRoot;
    if (root.isEmpty() || !winpath::isSafeComponent(name)) return {};
    return nativeOf(winpath::join(root, QStringLiteral("123.tzh\\") + folder + QStringLiteral("\\") + name));
}

QString orDefault(const QString& name, const QString& fallback) {
    return name.isEmpty() ? fallback : name;
}

QString defaultMediaData() {
    return orDefault(startup().gJoinedDataName, QStringLiteral("joined.dlx"));
}

QString siblingData(const QString& indexPath, const QString& dataPath) {
    if (!dataPath.isEmpty()) return dataPath;
    return winpath::folderOf(indexPath) + QStringLiteral("joined.dlx");
}

bool mediaInverted() {
    return startup().gEditionId == 7;
}

// The sound archives of a fixed content folder: no cut retry, own record form.
struct FolderArchive {
    const char* folder;
    JoinedRecordForm form;
};
constexpr FolderArchive kWordSounds{"d", JoinedRecordForm::Short};
constexpr FolderArchive kSentenceSounds{"A", JoinedRecordForm::Long};

int findInFolder(const FolderArchive& a, const QString& name, const QString& indexName, JoinedMemberInfo* out,
                 const QString& dataName) {
    const QString folder = QString::fromLatin1(a.folder);
    return FindJoinedMember(name, contentFolderFile(folder, indexName),
                            contentFolderFile(folder, orDefault(dataName, QStringLiteral("Joined.DLX"))),
                            a.form, out);
}

QString extractFromFolder(const FolderArchive& a, const QString& name, const QString& outputPath,
                          const QString& indexName, const QString& dataName, bool inverted) {
    const QString folder = QString::fromLatin1(a.folder);
    return ExtractJoinedMember(name, outputPath, contentFolderFile(folder, indexName),
                               contentFolderFile(folder, dataName), a.form, false, inverted);
}

}  // namespace

int FindJoinedClipEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out,
                        const QString& dataName, bool contentSwitch) {
    return FindJoinedMember(name, nativeOf(ResolveFilePath(indexName, true)),
                            nativeOf(ResolveFilePath(orDefault(dataName, defaultMediaData()), contentSwitch)),
                            JoinedRecordForm::Short, out);
}

QString ExtractJoinedClip(const QString& name, const QString& outputPath, const QString& indexName,
                          const QString& dataName, bool contentSwitch) {
    return ExtractJoinedMember(name, outputPath, nativeOf(ResolveFilePath(indexName, true)),
                               nativeOf(ResolveFilePath(dataName, contentSwitch)), JoinedRecordForm::Short,
                               true, mediaInverted());
}

int FindJoinedEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out,
                    const QString& dataName) {
    return FindJoinedMember(name, nativeOf(ResolveFilePath(indexName, false)),
                            nativeOf(ResolveFilePath(dataName, false)), JoinedRecordForm::Short, out);
}

QString ExtractJoinedCodFile(const QString& name, const QString& outputPath, const QString& indexName,
                             const QString& dataName) {
    return ExtractJoinedMember(name, outputPath, nativeOf(ResolveFilePath(indexName, false)),
                               nativeOf(ResolveFilePath(dataName, false)), JoinedRecordForm::Short, true,
                               edition().gInvertedClips);
}

int FindJoinedWordEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out,
                        const QString& dataName) {
    return findInFolder(kWordSounds, name, indexName, out, dataName);
}

QString ExtractJoinedWordClip(const QString& name, const QString& outputPath, const QString& indexName,
                              const QString& dataName) {
    return extractFromFolder(kWordSounds, name, outputPath, indexName, dataName, false);
}

int FindJoinedSentenceEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out,
                            const QString& dataName) {
    return findInFolder(kSentenceSounds, name, indexName, out, dataName);
}

QString ExtractJoinedSentenceClip(const QString& name, const QString& outputPath, const QString& indexName,
                                  const QString& dataName) {
    const int id = startup().gEditionId;
    return extractFromFolder(kSentenceSounds, name, outputPath, indexName, dataName, id == 7 || id == 14);
}

int FindJoinedEntryByPath(const QString& name, const QString& indexPath, JoinedMemberInfo* out,
                          const QString& dataPath) {
    return FindJoinedMember(name, nativeOf(indexPath), nativeOf(siblingData(indexPath, dataPath)),
                            JoinedRecordForm::Short, out);
}

QString ExtractJoinedClipByPath(const QString& name, const QString& outputPath, const QString& indexPath,
                                const QString& dataPath) {
    return ExtractJoinedMember(name, outputPath, nativeOf(indexPath), nativeOf(dataPath),
                               JoinedRecordForm::Short, true, mediaInverted());
}

QByteArray ScrambleText(const QByteArray& line) {
    return shiftBytes(line, joined::kScrambleShift);
}
QByteArray UnscrambleText(const QByteArray& line) {
    return shiftBytes(line, 256 - joined::kScrambleShift);
}
QString ScrambleText(const QString& line) {
    return decode1256(ScrambleText(encode1256(line)));
}
QString UnscrambleText(const QString& line) {
    return decode1256(UnscrambleText(encode1256(line)));
}

}  // namespace tamsel
