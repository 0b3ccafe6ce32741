/*
 * Looks up an English word in a sorted file of fixed-size records, then fetches its meaning or the
 * name of its sound. A search yields a record number, and that number is the key to both the
 * meaning bytes and the sound record. File access goes through ReadOnlyFile, and a failed read
 * comes back as -1, false or an empty value.
 */
#include "dictionary/meaningindex.h"

#include <QtEndian>

#include "dictionary/readonlyfile.h"

namespace tamsel {
namespace {

// Records count from 1, so record 3 starts at byte 72. The blank padding is trimmed here because
// the search compares Word with a trimmed key.
bool readRecord(const ReadOnlyFile& f, int32_t r, MeaningIndexEntry* out) {
    char b[kMeaningRecordSize];
    if (r < 1 || !f.readAt(int64_t(r - 1) * kMeaningRecordSize, b, kMeaningRecordSize)) return false;
    out->Word = QString::fromLatin1(b, kMeaningWordSize).trimmed();
    out->Offset = qFromLittleEndian<int32_t>(b + kMeaningWordSize);
    return true;
}

}  // namespace

QString BytesToText(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) text[i] = QChar(static_cast<unsigned char>(bytes[i]));
    return text;
}

bool ReadMeaningIndexEntry(const QString& nativeIndexPath, int32_t r, MeaningIndexEntry* out) {
    return readRecord(ReadOnlyFile(nativeIndexPath), r, out);
}

int32_t SearchMeaningIndex(const QString& word, const ReadOnlyFile& f) {
    const QString key = word.trimmed().toUpper();
    if (key.isEmpty() || !f.isOpen()) return -1;
    const int32_t count = int32_t(f.size() / kMeaningRecordSize);
    // Lower bound over records 1..count-1: the closing record is never a result.
    int32_t lo = 1, hi = count;
    MeaningIndexEntry e;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (!readRecord(f, mid, &e)) return -1;
        if (e.Word.toUpper() < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The loop leaves lo at the first word not below the key, which may be a greater word, so
    // equality is still to be tested. Among equal words this is the lowest record.
    if (lo >= count || !readRecord(f, lo, &e) || e.Word.toUpper() != key) return -1;
    return lo;
}

int32_t SearchMeaningIndex(const QString& word, const QString& nativeIndexPath) {
    if (word.trimmed().isEmpty() || nativeIndexPath.isEmpty()) return -1;
    return SearchMeaningIndex(word, ReadOnlyFile(nativeIndexPath));
}

QByteArray ReadMeaningBytes(const ReadOnlyFile& index, const ReadOnlyFile& data, int32_t r) {
    MeaningIndexEntry entry, next;
    if (!readRecord(index, r, &entry) || !data.isOpen()) return {};
    const int64_t start = entry.Offset;
    const int64_t end = readRecord(index, r + 1, &next) ? next.Offset : data.size();
    // Offsets count from 1: with start 101 and a next Offset of 151 the meaning is 50 bytes, read
    // from file position 100. Offsets out of order give a length of zero or less, hence an empty
    // result.
    const int64_t length = end - start;
    if (start < 1 || length <= 0 || length > kMeaningMaxBytes) return {};
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    return data.readAt(start - 1, bytes.data(), length) ? bytes : QByteArray();
}

QByteArray ReadMeaningBytes(const QString& nativeIndexPath, const QString& nativeDataPath, int32_t r) {
    const ReadOnlyFile index(nativeIndexPath);
    if (!index.isOpen()) return {};
    return ReadMeaningBytes(index, ReadOnlyFile(nativeDataPath), r);
}

QString ReadWaveIndexEntry(const QString& nativeWavePath, int32_t r) {
    char b[kWaveRecordSize];
    if (r < 1 || !ReadOnlyFile(nativeWavePath).readAt(int64_t(r - 1) * kWaveRecordSize, b, kWaveRecordSize))
        return {};
    return QString::fromLatin1(b, kWaveRecordSize);
}

}  // namespace tamsel
