/*
 * Answers a meaning lookup with a fixed not-found text and record 0, and finds a sound member name
 * by reading a fixed-size record at a computed file offset.
 */
#include "viewer/worddictionary.h"

#include <QFile>

#include "core/globals.h"
#include "platform/codec1256.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {
constexpr int kWordSoundRecord = 8;
}

QString NoWordDictionary::GetWordMeaning(const QString&, int32_t* record) {
    if (record) *record = 0;
    return startup().gMeaningNotFoundGlyphs;
}

QString readWordSoundName(const QString& nativeIndexPath, int32_t record) {
    if (record < 1) return {};
    QFile f(nativeIndexPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Record 3 starts at byte 16 and needs a file of at least 24 bytes, so a cut-off last record
    // reads as empty.
    const qint64 offset = qint64(record - 1) * kWordSoundRecord;
    if (offset + kWordSoundRecord > f.size() || !f.seek(offset)) return {};
    QByteArray bytes = f.read(kWordSoundRecord);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    const QString name = decode1256(bytes).trimmed();
    if (name.isEmpty() || !winpath::isSafeComponent(name)) return {};
    return name;
}

}  // namespace tamsel
