/*
 * Looks up words in the dictionary's index files and delivers their meanings, sounds and entry
 * pages. DictionaryFiles gathers the paths first; an empty path means that the file is not
 * available. Dictionary then opens the larger files at first need and keeps them in one Held
 * object for later calls. A headword search yields an entry number, the same number picks the
 * entry's reference record, and the references are assembled into an HTML page. Sounds and pages
 * are written under fixed names in the temporary folder, and the callers get the path.
 */
#include "dictionary/dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/persianshaping.h"
#include "dictionary/dictionaryarchive.h"
#include "dictionary/dictionarytext.h"
#include "dictionary/entrypagefile.h"
#include "dictionary/meaningindex.h"
#include "dictionary/readonlyfile.h"
#include "dictionary/wordsoundplayer.h"
#include "platform/logger.h"
#include "platform/tempfolder.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

// An unset path stays empty instead of going through the conversion, so later emptiness checks
// still work.
QString native(const QString& windowsPath) {
    return windowsPath.isEmpty() ? QString() : winpath::toNative(windowsPath);
}

// Empty stays empty: adding a slash would turn an unset folder into the root of the file system.
QString withSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

// QFile::copy refuses to overwrite, so the old target is removed first. After a failed copy the
// old file is therefore gone too.
bool copyInto(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

// Takes a snapshot of the globals: a later change to them does not reach the paths collected here.
// The content root and the program folder are joined to names without a separator, so both must
// already end in a backslash.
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
    // The start-up's temporary folder is used when it is set, otherwise the private one.
    f.tempFolder = withSlash(temp.isEmpty() ? privateTempFolder() : native(temp));
    return f;
}

// Without an index folder the result is empty; a bare file name would be looked for in the current
// directory.
QString DictionaryFiles::index(const char* name) const {
    return indexFolder.isEmpty() ? QString() : winpath::toNative(indexFolder + QLatin1String(name));
}

QString DictionaryFiles::temp(const char* name) const {
    return tempFolder.isEmpty() ? QString() : tempFolder + QLatin1String(name);
}

// What has been opened so far. A null pointer or an empty optional means "not asked for yet"; each
// accessor fills its own member once.
struct Dictionary::Held {
    std::unique_ptr<WordIndexFile> headwords;
    std::unique_ptr<WordIndexFile> list;
    std::optional<QByteArray> references;
    std::unique_ptr<HeldDicArchive> pages;
    std::unique_ptr<ReadOnlyFile> meaningIndex, meaningData;
    std::unique_ptr<EntryPageFile> entryPageFile;
};

Dictionary::Dictionary(DictionaryFiles files) : m_files(std::move(files)), m_held(std::make_shared<Held>()) {}

// Gives const methods a writable Held, because the constness of the Dictionary does not extend to
// what the pointer refers to. That lets lookups load files on demand.
Dictionary::Held& Dictionary::held() const {
    return *m_held;
}

const WordIndexFile& Dictionary::headwordIndex() const {
    Held& h = held();
    if (!h.headwords)
        h.headwords =
            std::make_unique<WordIndexFile>(m_files.index(kHeadwordIndex), WordIndexFile::Mode::Whole);
    return *h.headwords;
}

// The optional tells "not read yet" from "read, but empty", so an index that yielded no bytes is
// not read again at each lookup.
const QByteArray& Dictionary::referenceRecords() const {
    Held& h = held();
    if (!h.references) {
        QByteArray bytes;
        ReadWholeIndexFile(m_files.index(kReferenceIndex), &bytes);
        h.references = std::move(bytes);
    }
    return *h.references;
}

const WordIndexFile& Dictionary::listIndex() const {
    Held& h = held();
    if (!h.list) h.list = std::make_unique<WordIndexFile>(listIndexPath(), WordIndexFile::Mode::Whole);
    return *h.list;
}

// --- Meanings ------------------------------------------------------------------

QString Dictionary::GetWordMeaning(const QString& word, int32_t* record) const {
    // Both meaning files are created together, so testing the first one is enough.
    Held& h = held();
    if (!h.meaningIndex) {
        h.meaningIndex = std::make_unique<ReadOnlyFile>(m_files.meaningIndex);
        h.meaningData = std::make_unique<ReadOnlyFile>(m_files.meaningData);
    }
    const int32_t r = SearchMeaningIndex(word, *h.meaningIndex);
    // The caller gets the raw search result: negative for a word not found, 0 for an empty
    // meaning, and from 1 up a record number, which meaningWordSound also takes.
    if (record) *record = r;
    if (r < 0) {
        // The not-found message is returned as if it were a meaning; only the record number tells
        // the two apart for certain.
        const StartupState& s = startup();
        if (s.gMeaningNotFoundText.isEmpty()) return s.gMeaningNotFoundGlyphs;
        return ShapePersianText(s.gMeaningNotFoundText, QStringLiteral("Tarkib"), true);
    }
    if (r == 0) return {};
    return BytesToText(ReadMeaningBytes(*h.meaningIndex, *h.meaningData, r));
}

bool Dictionary::isMeaningNotFound(const QString& meaning) {
    return meaning == startup().gMeaningNotFoundGlyphs;
}

bool Dictionary::hasWaveIndex() const {
    return !m_files.waveIndex.isEmpty() && QFileInfo(m_files.waveIndex).isFile();
}

// Records count from 1, so the 0 or negative number of a failed meaning search ends here without a
// sound.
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
    // An entry number alone does not prove a match, since a search can name an entry on a miss;
    // the found flag must hold as well.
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
    // The two sound indexes run in parallel: entry 12 of the word index has its archive key in
    // record 12 of the key index.
    const QString soundKey = ReadFixedRecord(m_files.index(kSoundKeyIndex), r.entry, kWordSoundKeySize);
    const QString path =
        ExtractDicEntry(soundKey, m_files.temp(kWordSoundFile), m_files.soundIndex, m_files.soundData, true);
    // The player is optional. Without one the sound is only extracted, and the path is returned
    // either way.
    if (player && !path.isEmpty()) player->play(path);
    return path;
}

// Writes to the same temporary file as PronounceWord, so each extraction takes the place of the
// one before.
QString Dictionary::extractSoundLink(const QString& soundName) const {
    return ExtractDicEntry(soundName, m_files.temp(kWordSoundFile), m_files.soundIndex, m_files.soundData,
                           true);
}

// --- Headwords -------------------------------------------------------------------------

Dictionary::Lookup Dictionary::FindaWord(const QString& word) const {
    // Collects the references of all homographs. If entries 5 to 7 equal the key and the search
    // lands on 6, first walks back to 5, last walks on to 7, records 5 to 7 are read and the
    // lookup's entry is 5. On a miss the entry the search named is still used, so callers must
    // compare it themselves, as SearchaWord does.
    Lookup lookup;
    const QString key = headwordKey(word);
    const WordIndexFile& index = headwordIndex();
    const WordSearchResult r = SearchWordIndex(key, index, false, kCompareBinary, &index);
    const int32_t e = r.entry;
    if (e < 1) return lookup;
    // The homographs are neighbours: the entries first..last (e alone on a miss).
    int32_t first = e, last = e;
    if (r.found) {
        while (first > 1 && index.entryIs(first - 1, key)) --first;
        // Counting restarts from first, so the run up to last is unbroken.
        last = first;
        while (last < index.count() && index.entryIs(last + 1, key)) ++last;
        // The search may call an entry found that entryIs does not accept; the range then shrinks
        // to that one entry.
        if (!index.entryIs(first, key)) first = last = e;
    }
    const QByteArray& records = referenceRecords();
    lookup.references.reserve(last - first + 1);
    for (int32_t k = first; k <= last; ++k) {
        const QString ref = FixedRecordOf(records, k, kEntryReferenceSize);
        if (!ref.isEmpty()) lookup.references.append(EntryReference::fromRecord(ref));
    }
    // The stable sort keeps references that compare equal in the order of their records.
    if (lookup.references.size() > 1) std::stable_sort(lookup.references.begin(), lookup.references.end());
    lookup.entry = first;
    return lookup;
}

// Changes the caller's word to its cleaned form. The lookup is returned even when show is false,
// and then belongs to another entry or to none.
Dictionary::Lookup Dictionary::SearchaWord(QString& word, bool* show) const {
    word = RemoveSignMain(word, false);
    const QString upper = upperCased(word);
    Lookup lookup = FindaWord(upper);
    *show = lookup.entry >= 1 && upperCased(headwordIndex().entry(lookup.entry)) == upper;
    return lookup;
}

// Goes the other way from FindaWord: from a page and anchor back to the word, by scanning the
// reference records from the first. The first match wins, and its number is also the word's number
// in the list index.
QString Dictionary::headwordOf(const EntryReference& reference) const {
    const QByteArray page = indexBytes(reference.pageName());
    const QByteArray anchor = indexBytes(reference.anchor());
    // In a record the page name fills bytes 4 to 7 and the anchor starts at byte 8, stopping one
    // byte short of the record's end. A page name of another length or an anchor too long for its
    // field can match no record.
    constexpr int kPageAt = 4, kAnchorAt = 8, kAnchorSize = kEntryReferenceSize - 1 - kAnchorAt;
    if (page.size() != kAnchorAt - kPageAt || anchor.isEmpty() || anchor.size() > kAnchorSize) return {};
    // Compared as bytes: a link is followed at a click, the scan runs over every entry.
    const QByteArray& records = referenceRecords();
    // The division drops an incomplete record at the end, so the comparisons below stay inside the
    // buffer.
    const int32_t count = int32_t(records.size() / kEntryReferenceSize);
    for (int32_t k = 1; k <= count; ++k) {
        const char* record = records.constData() + qsizetype(k - 1) * kEntryReferenceSize;
        if (memcmp(record + kPageAt, page.constData(), size_t(page.size())) != 0 ||
            memcmp(record + kAnchorAt, anchor.constData(), size_t(anchor.size())) != 0)
            continue;
        // The rest of the anchor field must be blank; otherwise the anchor "a1" would also match a
        // record holding "a12".
        const char* rest = record + kAnchorAt + anchor.size();
        if (std::all_of(rest, record + kAnchorAt + kAnchorSize, [](char c) { return c == ' '; }))
            return listIndex().entry(k);
    }
    return {};
}

// The found flag is dropped on purpose of the result's meaning: the number may name an entry that
// differs from the typed text.
int32_t Dictionary::listEntryFor(const QString& typed) const {
    return SearchWordIndexTwoPass(typed.toUpper(), listIndex(), true, &headwordIndex()).entry;
}

// --- Entry pages -----------------------------------------------------------------------------

QByteArray Dictionary::pageMember(const QString& pageName) {
    Held& h = held();
    if (!h.pages) h.pages = std::make_unique<HeldDicArchive>(m_files.pageIndex, m_files.pageData, true);
    return h.pages->member(pageName);
}

QByteArray Dictionary::entryPage(const QList<EntryReference>& references) {
    return AssembleEntryPage(references, *this);
}

// The page is handed out through html before the path is checked, so a caller still gets it when
// there is no temporary folder or the write fails. An empty path reports either case.
QString Dictionary::ShowHTML(const QList<EntryReference>& references, QByteArray* html) {
    const QByteArray page = entryPage(references);
    if (html) *html = page;
    const QString path = m_files.temp(kEntryPageFile);
    if (path.isEmpty()) return {};
    Held& h = held();
    if (!h.entryPageFile) h.entryPageFile = std::make_unique<EntryPageFile>(path);
    return h.entryPageFile->write(page) ? path : QString();
}

void Dictionary::preparePictures() const {
    if (m_files.tempFolder.isEmpty()) return;
    const QString gif = m_files.tempFolder + QStringLiteral("Gif/");
    // One picture stands for the whole set: once it is in the temporary folder, no GIF is copied
    // again.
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
    // The icon has its own test, so it is copied even when the GIFs were already there.
    if (!m_files.programPronIcon.isEmpty() && QFileInfo(m_files.programPronIcon).isFile() &&
        !QFileInfo::exists(pron))
        copyInto(m_files.programPronIcon, pron);
}

QString Dictionary::prepareStartPage() const {
    const QString copy = m_files.temp(kStartPageFile);
    if (copy.isEmpty() || m_files.startPage.isEmpty() || !QFileInfo(m_files.startPage).isFile()) return {};
    // The copy is replaced at every call, so changes made to it do not last.
    return copyInto(m_files.startPage, copy) ? copy : QString();
}

}  // namespace tamsel
