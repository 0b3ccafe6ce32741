#include "dictionary/meaningindex.h"

#include <QFile>
#include <QtEndian>

namespace tamsel {
namespace {

bool readRecord(QFile& f, int32_t r, MeaningIndexEntry* out) {
    const qint64 at = qint64(r - 1) * kMeaningRecordSize;
    if (r < 1 || at + kMeaningRecordSize > f.size() || !f.seek(at)) return false;
    const QByteArray b = f.read(kMeaningRecordSize);
    if (b.size() != kMeaningRecordSize) return false;
    out->Word = QString::fromLatin1(b.left(kMeaningWordSize)).trimmed();
    out->Offset = qFromLittleEndian<int32_t>(b.constData() + kMeaningWordSize);
    return true;
}

}  // namespace

QString BytesToText(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) text[i] = QChar(static_cast<unsigned char>(bytes[i]));
    return text;
}

bool ReadMeaningIndexEntry(const QString& nativeIndexPath, int32_t r, MeaningIndexEntry* out) {
    QFile f(nativeIndexPath);
    return !nativeIndexPath.isEmpty() && f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
           readRecord(f, r, out);
}

int32_t SearchMeaningIndex(const QString& word, const QString& nativeIndexPath) {
    const QString key = word.trimmed().toUpper();
    if (key.isEmpty() || nativeIndexPath.isEmpty()) return -1;
    QFile f(nativeIndexPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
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
    if (lo >= count || !readRecord(f, lo, &e) || e.Word.toUpper() != key) return -1;
    return lo;
}

QByteArray ReadMeaningBytes(const QString& nativeIndexPath, const QString& nativeDataPath, int32_t r) {
    MeaningIndexEntry entry, next;
    QFile index(nativeIndexPath), data(nativeDataPath);
    if (nativeIndexPath.isEmpty() || nativeDataPath.isEmpty() ||
        !index.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !data.open(QIODevice::ReadOnly) ||
        !readRecord(index, r, &entry))
        return {};
    const qint64 start = entry.Offset;
    const qint64 end = readRecord(index, r + 1, &next) ? next.Offset : data.size();
    const qint64 length = end - start;
    if (start < 1 || length <= 0 || length > kMeaningMaxBytes || start - 1 + length > data.size() ||
        !data.seek(start - 1))
        return {};
    return data.read(length);
}

QString ReadWaveIndexEntry(const QString& nativeWavePath, int32_t r) {
    QFile f(nativeWavePath);
    if (r < 1 || nativeWavePath.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const qint64 at = qint64(r - 1) * kWaveRecordSize;
    if (at + kWaveRecordSize > f.size() || !f.seek(at)) return {};
    return QString::fromLatin1(f.read(kWaveRecordSize));
}

}  // namespace tamsel
