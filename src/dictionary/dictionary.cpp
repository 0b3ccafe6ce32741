#include "dictionary/dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/persianshaping.h"
#include "dictionary/dictionaryarchive.h"
#include "dictionary/dictionarytext.h"
#include "dictionary/meaningindex.h"
#include "dictionary/wordsoundplayer.h"
#include "platform/logger.h"
#include "platform/tempfolder.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

QString native(const QString& windowsPath) {
    return windowsPath.isEmpty() ? QString() : winpath::toNative(windowsPath);
}

QString withSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

bool copyInto(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

DictionaryFiles DictionaryFiles::fromGlobals() {
    DictionaryFiles f;
    const QString root = edition().gContentRoot;
    if (!root.isEmpty()) {
        const QString base = root + QStringLiteral("123.tzh\\");
        f.indexFolder = withSlash(native(base + QStringLiteral("DATA\\Index\\v")));
        f.pageIndex = native(base + QStringLiteral("htm\\all\\index.idx"));
        f.pageData = native(base + QStringLiteral("htm\\all\\joined.dlx"));
        f.soundIndex = native(base + QStringLiteral("D\\index.idx"));
        f.soundData = native(base + QStringLiteral("D\\joined.dlx"));
        f.startPage = native(ResolveFilePath(QLatin1String(kStartPageFile), true));
    }
    f.meaningIndex = native(ResolveFilePath(QLatin1String(kMeaningIndexFile), false));
    f.meaningData = native(ResolveFilePath(QLatin1String(kMeaningDataFile), false));
    f.waveIndex = native(ResolveFilePath(QLatin1String(kWaveIndexFile), false));
    const QString program = edition().gProgramFolder;
    if (!program.isEmpty()) {
        f.programGifFolder = native(program + QStringLiteral("Gif"));
        f.programPronIcon = native(program + QStringLiteral("jpg\\pron.jpg"));
    }
    const QString temp = startup().gTempFolder;
    f.tempFolder = withSlash(temp.isEmpty() ? privateTempFolder() : native(temp));
    return f;
}

QString DictionaryFiles::index(const char* name) const {
    return indexFolder.isEmpty() ? QString() : winpath::toNative(indexFolder + QLatin1String(name));
}

QString DictionaryFiles::temp(const char* name) const {
    return tempFolder.isEmpty() ? QString() : tempFolder + QLatin1String(name);
}

Dictionary::Dictionary(DictionaryFiles files) : m_files(std::move(files)) {}

// --- Meanings ------------------------------------------------------------------

QString Dictionary::GetWordMeaning(const QString& word, int32_t* record) const {
    const int32_t r = SearchMeaningIndex(word, m_files.meaningIndex);
    if (record) *record = r;
    if (r < 0) {
        const StartupState& s = startup();
        if (s.gMeaningNotFoundText.isEmpty()) return s.gMeaningNotFoundGlyphs;
        return ShapePersianText(s.gMeaningNotFoundText, QStringLiteral("Tarkib"), true);
    }
    if (r == 0) return {};
    return BytesToText(ReadMeaningBytes(m_files.meaningIndex, m_files.meaningData, r));
}

bool Dictionary::isMeaningNotFound(const QString& meaning) {
    return meaning == startup().gMeaningNotFoundGlyphs;
}

bool Dictionary::hasWaveIndex() const {
    return !m_files.waveIndex.isEmpty() && QFileInfo(m_files.waveIndex).isFile();
}

QString Dictionary::meaningWordSound(int32_t record, const char* tempName) const {
    if (record < 1) return {};
    const QString name = ReadWaveIndexEntry(m_files.waveIndex, record);
    if (name.trimmed().isEmpty()) return {};
    // The course's word-sound reader takes the archive as it stands.
    return ExtractDicEntryByPath(name, m_files.temp(tempName), m_files.soundIndex, m_files.soundData, false);
}

// --- Word sounds -------------------------------------------------------------------

bool Dictionary::HasWordPronunciation(const QString& word) const {
    const QString key = word.trimmed().toUpper();
    if (key.isEmpty()) return false;
    const WordSearchResult r =
        SearchWordIndexTwoPass(key, m_files.index(kSoundWordIndex), true, m_files.index(kHeadwordIndex));
    return r.entry > 0 && r.found;
}

QString Dictionary::PronounceWord(const QString& word, WordSoundPlayer* player) const {
    const QString key = word.trimmed().toUpper();
    if (key.isEmpty()) return {};
    const WordSearchResult r =
        SearchWordIndexTwoPass(key, m_files.index(kSoundWordIndex), true, m_files.index(kHeadwordIndex));
    if (r.entry < 1 || !r.found) return {};
    const QString soundKey = ReadFixedRecord(m_files.index(kSoundKeyIndex), r.entry, kWordSoundKeySize);
    const QString path =
        ExtractDicEntry(soundKey, m_files.temp(kWordSoundFile), m_files.soundIndex, m_files.soundData, true);
    if (player && !path.isEmpty()) player->play(path);
    return path;
}

QString Dictionary::extractSoundLink(const QString& soundName) const {
    return ExtractDicEntry(soundName, m_files.temp(kWordSoundFile), m_files.soundIndex, m_files.soundData,
                           true);
}

// --- Headwords -------------------------------------------------------------------------

Dictionary::Lookup Dictionary::FindaWord(const QString& word) const {
    Lookup lookup;
    const QString key = headwordKey(word);
    const QString headwordPath = m_files.index(kHeadwordIndex);
    const WordSearchResult r = SearchWordIndex(key, headwordPath, false, kCompareBinary, headwordPath);
    const int32_t e = r.entry;
    if (e < 1) return lookup;
    QList<int32_t> entries;
    if (r.found) {
        WordIndexFile index(headwordPath);
        int32_t first = e;
        while (first > 1 && index.entry(first - 1) == key) --first;
        for (int32_t k = first; k <= index.count() && index.entry(k) == key; ++k) entries.append(k);
    }
    if (entries.isEmpty()) entries.append(e);
    const QString refPath = m_files.index(kReferenceIndex);
    for (int32_t k : entries) {
        const QString ref = ReadFixedRecord(refPath, k, kEntryReferenceSize);
        if (!ref.isEmpty()) lookup.references.append(EntryReference::fromRecord(ref));
    }
    std::stable_sort(lookup.references.begin(), lookup.references.end());
    lookup.entry = entries.first();
    return lookup;
}

Dictionary::Lookup Dictionary::SearchaWord(QString& word, bool* show) const {
    word = RemoveSignMain(word, false);
    Lookup lookup = FindaWord(word.toUpper());
    const QString headword = ReadWordIndexEntry(lookup.entry, m_files.index(kHeadwordIndex));
    *show = lookup.entry >= 1 && headword.toUpper() == word.toUpper();
    return lookup;
}

int32_t Dictionary::listEntryFor(const QString& typed) const {
    return SearchWordIndexTwoPass(typed.toUpper(), listIndexPath(), true, m_files.index(kHeadwordIndex))
        .entry;
}

// --- Entry pages -----------------------------------------------------------------------------

QByteArray Dictionary::pageMember(const QString& pageName) {
    const QString path = ExtractDicEntryByPath(pageName, m_files.temp(kPageMemberFile), m_files.pageIndex,
                                               m_files.pageData, true);
    if (path.isEmpty()) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Dictionary::ShowHTML(const QList<EntryReference>& references) {
    const QByteArray html = AssembleEntryPage(references, *this);
    const QString path = m_files.temp(kEntryPageFile);
    if (path.isEmpty()) return {};
    // A temporary page, written afresh on every lookup (removing it first
    // spares the flush some file systems do when a file is truncated).
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(html) != html.size()) {
        logWarning(QStringLiteral("dictionary: cannot write %1").arg(path));
        return {};
    }
    return path;
}

void Dictionary::preparePictures() const {
    if (m_files.tempFolder.isEmpty()) return;
    const QString gif = m_files.tempFolder + QStringLiteral("Gif/");
    if (!m_files.programGifFolder.isEmpty() && !QFileInfo::exists(gif + QStringLiteral("aacuma.gif"))) {
        QDir().mkpath(gif);
        const QDir source(m_files.programGifFolder);
        for (const QString& name : source.entryList(QDir::Files)) {
            if (!winpath::isSafeComponent(name)) continue;
            if (!copyInto(source.filePath(name), gif + name))
                logInfo(QStringLiteral("dictionary: cannot copy the picture %1").arg(name));
        }
    }
    const QString pron = m_files.tempFolder + QStringLiteral("jpg/pron.jpg");
    if (!m_files.programPronIcon.isEmpty() && QFileInfo(m_files.programPronIcon).isFile() &&
        !QFileInfo::exists(pron))
        copyInto(m_files.programPronIcon, pron);
}

QString Dictionary::prepareStartPage() const {
    const QString copy = m_files.temp(kStartPageFile);
    if (copy.isEmpty() || m_files.startPage.isEmpty() || !QFileInfo(m_files.startPage).isFile()) return {};
    return copyInto(m_files.startPage, copy) ? copy : QString();
}

}  // namespace tamsel
