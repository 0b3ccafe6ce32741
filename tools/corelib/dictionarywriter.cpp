/*
 * Turns dictionary content held in memory into the index, archive and meaning files of a
 * dictionary on disk. Entries, sounds and meanings are each sorted without regard to case, then
 * flattened into byte tables that belong together by position: record n of one table goes with
 * record n of its partner. Page and sound bodies go into joined archives, while the tables are
 * written as plain files. The byte builders touch no disk, and the write helpers report failure
 * through a bool and an optional error string.
 */
#include "dictionarywriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

#include "core/joinedarchivewriter.h"
#include "core/persianshaping.h"
#include "core/shapingtabledata.h"

namespace tamsel::sample {
namespace {

// Fixes the byte order as little-endian whatever the host, so the tables come out the same on
// every machine.
void appendInt32(QByteArray& out, int32_t v) {
    char b[4];
    qToLittleEndian<int32_t>(v, b);
    out.append(b, 4);
}

// Latin-1 gives one byte per character, so the cut and the blanks together yield exactly `size`
// bytes; "CAT" at 8 gets five trailing spaces, and longer text loses its end.
QByteArray padded(const QString& text, int size) {
    QByteArray b = text.toLatin1().left(size);
    b.append(QByteArray(size - b.size(), ' '));
    return b;
}

// The parent folder is created first; if that fails, the open fails too and is reported. A short
// write also counts as failure, and `error` may be null.
bool writeFile(const QString& path, const QByteArray& data, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size()) return true;
    if (error) *error = QStringLiteral("cannot write ") + path;
    return false;
}

bool writeArchive(const QMap<QString, QByteArray>& members, const QString& folder, bool inverted,
                  QString* error) {
    JoinedWriterOptions options;
    options.inverted = inverted;
    options.seed = 21;
    JoinedArchiveWriter writer(options);
    for (auto it = members.begin(); it != members.end(); ++it) writer.addMember(it.key(), it.value());
    QDir().mkpath(folder);
    return writer.write(folder + QStringLiteral("/index.idx"), folder + QStringLiteral("/joined.dlx"), error);
}

}  // namespace

// Layout: the count, one offset per entry, an end offset, then the zero-terminated texts. Offsets
// count from the start of the file, hence the n + 2 leading integers. For "CAT" and "DOG" the
// texts start at 4 * 4 = 16, so the offsets are 16 and 20, and the end is 24.
QByteArray wordIndexBytes(const QStringList& entries) {
    const int32_t n = int32_t(entries.size());
    QByteArray table;
    QByteArray texts;
    const int32_t start = 4 * (n + 2);
    appendInt32(table, n);
    for (const QString& e : entries) {
        appendInt32(table, start + int32_t(texts.size()));
        texts += e.toLatin1();
        texts += '\0';
    }
    // The extra offset gives the last text an end, so each length is the difference of two
    // neighbours; an empty list still gets this one.
    appendInt32(table, start + int32_t(texts.size()));
    return table + texts;
}

// Records have no separators, so record n (from 0) starts at n * size; a wrong width would shift
// all that follow.
QByteArray fixedRecordBytes(const QStringList& records, int size) {
    QByteArray out;
    out.reserve(records.size() * size);
    for (const QString& r : records) out += padded(r, size);
    return out;
}

// Takes the list by value because it sorts it. Each index record is 36 bytes: the word in 32, then
// the one-based position of its meaning in the data. If the first shaped text has 10 bytes, the
// first two records hold 1 and 11.
MeaningFiles meaningFileBytes(QList<SampleMeaning> meanings) {
    std::stable_sort(meanings.begin(), meanings.end(), [](const SampleMeaning& a, const SampleMeaning& b) {
        return a.word.trimmed().toUpper() < b.word.trimmed().toUpper();
    });
    const ShapingTables tables = defaultShapingTables();
    MeaningFiles files;
    for (const SampleMeaning& m : meanings) {
        files.index += padded(m.word, 32);
        appendInt32(files.index, int32_t(files.data.size()) + 1);
        files.data += ShapePersianText(tables, m.persian, QStringLiteral("Tarkib"), true).toLatin1();
        files.waves += padded(m.waveName, 8);
    }
    // The closing record ends the last meaning.
    files.index += padded(QStringLiteral("ZZZZZZZZ"), 32);
    // Points one past the data, in step with the one-based positions above; the blank wave record
    // keeps both tables at the same count.
    appendInt32(files.index, int32_t(files.data.size()) + 1);
    files.waves += padded(QString(), 8);
    return files;
}

bool writeDictionary(const DictionaryContent& content, const QString& contentFolder,
                     const QString& programFolder, QString* error) {
    const QString base = QDir(contentFolder).filePath(QStringLiteral("123.tzh"));
    const QString indexFolder = base + QStringLiteral("/DATA/Index/v/");

    QList<DictionaryEntry> entries = content.entries;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.headword.toUpper() < b.headword.toUpper();
    });
    // These three lists are filled in one pass and must stay parallel.
    QStringList keys, shown, refs;
    QMap<QString, QByteArray> pages;
    int sort = 0;
    for (const DictionaryEntry& e : entries) {
        keys << e.headword.toUpper();
        shown << e.headword;
        // 4 digits + 4 + 8 + 1 blank make the 17 bytes passed to fixedRecordBytes below. The
        // modulo keeps the number at four digits, so entry 10,000 reads 0000. Page names over 4
        // characters and anchors over 8 are cut here but not in the archive.
        refs << QStringLiteral("%1").arg(++sort % 10000, 4, 10, QLatin1Char('0')) + padded(e.page, 4) +
                    padded(e.anchor, 8) + QLatin1Char(' ');
        QByteArray& page = pages[e.page];
        // Only a page's first entry finds it empty and adds the head; later entries append their
        // tables in headword order.
        if (page.isEmpty()) page = content.pageHead + "<!--end-->\r\n";
        page += "<TABLE><TR><TD><A NAME=\"" + e.anchor.toLatin1() + "\"></A>" + e.body.toLatin1() +
                "</TD></TR></TABLE><!--end-->\r\n";
    }
    QList<DictionarySound> sounds = content.sounds;
    std::stable_sort(sounds.begin(), sounds.end(),
                     [](const auto& a, const auto& b) { return a.word.toUpper() < b.word.toUpper(); });
    QStringList soundWords, soundKeys;
    // Starts from the links, so a sound with the same key replaces the link; among sounds sharing
    // a key, the last in word order wins.
    QMap<QString, QByteArray> soundMembers = content.soundLinks;
    for (const DictionarySound& s : sounds) {
        soundWords << s.word.toUpper();
        soundKeys << s.key;
        soundMembers.insert(s.key, s.wave);
    }
    const MeaningFiles meaning = meaningFileBytes(content.meanings);
    const QString far = QDir(programFolder).filePath(QStringLiteral("Res/Far/"));
    // The chain stops at the first failure, leaving earlier files in place and that failure's text
    // in `error`.
    bool ok =
        writeFile(indexFolder + QStringLiteral("ahd4.ind"), wordIndexBytes(keys), error) &&
        writeFile(indexFolder + QStringLiteral("AHD4b.ind"), wordIndexBytes(shown), error) &&
        writeFile(indexFolder + QStringLiteral("ahd4ref.ind"), fixedRecordBytes(refs, 17), error) &&
        writeFile(indexFolder + QStringLiteral("ahd4c.ind"), wordIndexBytes(soundWords), error) &&
        writeFile(indexFolder + QStringLiteral("ahd4cwav.ind"), fixedRecordBytes(soundKeys, 8), error) &&
        writeArchive(pages, base + QStringLiteral("/htm/all"), true, error) &&
        writeArchive(soundMembers, base + QStringLiteral("/D"), content.invertSounds, error) &&
        writeFile(far + QStringLiteral("DataIdx.Far"), meaning.index, error) &&
        writeFile(far + QStringLiteral("DataDic.Far"), meaning.data, error) &&
        writeFile(far + QStringLiteral("WaveIdx.far"), meaning.waves, error);
    if (ok && !content.startPage.isEmpty())
        ok = writeFile(base + QStringLiteral("/htm/a.htm"), content.startPage, error);
    // Each key is a path relative to the program folder; `ok` in the condition ends the loop at
    // the first failed picture.
    for (auto it = content.pictures.begin(); ok && it != content.pictures.end(); ++it)
        ok = writeFile(QDir(programFolder).filePath(it.key()), it.value(), error);
    return ok;
}

}  // namespace tamsel::sample
