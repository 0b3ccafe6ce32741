/*
 * Finds members of a joined archive by name and gives their bytes either in memory or as a file on
 * disk. Both ways leave out the closing record: HeldDicArchive keeps one archive and checks the
 * number it finds, while the two extract functions share a helper that opens the archive anew on
 * each call, looks the name up first and then extracts. An extracted file then passes through
 * RestoreComplementedWave, which puts right a sound that is still complemented; members read into
 * memory do not.
 */
#include "dictionary/dictionaryarchive.h"

#include <QFile>
#include <QFileInfo>

#include "core/joinedarchive.h"
#include "core/joinedformat.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// Larger members are not entry pages.
constexpr int64_t kLargestPageMember = 16 * 1024 * 1024;

// The last record closes the archive: it supplies the end of the member
// before it and is never an entry.
bool isClosingRecord(int number, int recordCount) {
    // Record numbers count from 1, so in an index of 5 records 1 to 4 are members and 5 closes the
    // archive. Numbers below 1 mean not found, which the callers test first.
    return number > 0 && number >= recordCount;
}

int indexRecordCount(const QString& nativeIndexPath) {
    return int(QFileInfo(nativeIndexPath).size() / joined::kRecordSize);
}

// The member's record number (from 1), or -1: a blank name, no such member,
// or the closing record.
int findEntry(const QString& name, const QString& nativeIndexPath, const QString& nativeDataPath) {
    if (name.trimmed().isEmpty() || nativeIndexPath.isEmpty()) return -1;
    JoinedMemberInfo info;
    const JoinedArchive archive(nativeIndexPath, nativeDataPath, JoinedRecordForm::Short, false);
    const int found = archive.find(name, &info);
    if (found < 1 || isClosingRecord(found, indexRecordCount(nativeIndexPath))) return -1;
    return found;
}

}  // namespace

HeldDicArchive::HeldDicArchive(const QString& nativeIndexPath, const QString& nativeDataPath, bool complement)
    : m_archive(std::make_unique<HeldJoinedArchive>(nativeIndexPath, nativeDataPath, JoinedRecordForm::Short,
                                                    complement)) {}

// Defined here, where HeldJoinedArchive is a complete type, as the unique_ptr needs in order to
// delete it.
HeldDicArchive::~HeldDicArchive() = default;

QByteArray HeldDicArchive::member(const QString& name) const {
    if (name.trimmed().isEmpty()) return {};
    JoinedMemberInfo info;
    const int found = m_archive->find(name, &info);
    if (found < 1 || isClosingRecord(found, m_archive->recordCount())) return {};
    if (!m_archive->read(info, &m_buffer, kLargestPageMember)) return {};
    return m_buffer;
}

bool RestoreComplementedWave(const QString& nativePath) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // peek leaves the read position at 0, so readAll below still gets the whole file, these four
    // bytes included.
    const QByteArray head = f.peek(4);
    static const char kComplementedRiff[] = {char(255 - 'R'), char(255 - 'I'), char(255 - 'F'),
                                             char(255 - 'F')};
    if (head != QByteArray(kComplementedRiff, 4)) return false;
    QByteArray bytes = f.readAll();
    f.close();
    // The step undoes itself: "R" is 82 and its complement 173, and 255 - 173 gives 82 again.
    for (char& b : bytes) b = char(255 - static_cast<unsigned char>(b));
    QFile::remove(nativePath);
    QFile out(nativePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        logWarning(QStringLiteral("dictionary: cannot restore the sound %1").arg(nativePath));
        return false;
    }
    return true;
}

namespace {

QString UnderscoreToDash(QString& text) {
    text.replace(QLatin1Char('_'), QLatin1Char('-'));
    return text;
}

QString extract(const QString& key, const QString& nativeOutputPath, const QString& nativeIndexPath,
                const QString& nativeDataPath, bool complement) {
    if (nativeOutputPath.isEmpty()) return {};
    // Goes before the lookup, so that a miss does not leave the sound of an earlier word under the
    // same name.
    QFile::remove(nativeOutputPath);
    if (findEntry(key, nativeIndexPath, nativeDataPath) < 1) return {};
    const JoinedArchive archive(nativeIndexPath, nativeDataPath, JoinedRecordForm::Short, false, complement);
    const QString path = archive.extract(key, nativeOutputPath);
    if (!path.isEmpty()) RestoreComplementedWave(path);
    return path;
}

}  // namespace

QString ExtractDicEntryByPath(const QString& name, const QString& nativeOutputPath,
                              const QString& nativeIndexPath, const QString& nativeDataPath,
                              bool complement) {
    return extract(name, nativeOutputPath, nativeIndexPath, nativeDataPath, complement);
}

QString ExtractDicEntry(const QString& name, const QString& nativeOutputPath, const QString& nativeIndexPath,
                        const QString& nativeDataPath, bool complement) {
    // UnderscoreToDash changes its argument in place, so it is given a copy.
    QString key = name;
    return extract(UnderscoreToDash(key), nativeOutputPath, nativeIndexPath, nativeDataPath, complement);
}

}  // namespace tamsel
