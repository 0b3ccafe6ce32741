#pragma once
// The dictionary without its windows: where its files are, word meanings,
// word sounds, headword lookups and entry pages. The windows and the page
// window's service use one Dictionary; tests build one on a folder of their own.
//
// Files (native paths, resolved once from the program's state by fromGlobals):
//   word indexes      <content>123.tzh\DATA\Index\v\ (wordindex.h)
//   page archive      <content>123.tzh\htm\all\index.idx + joined.dlx
//   word-sound arch.  <content>123.tzh\D\index.idx + joined.dlx
//   meaning files     <program>Res\Far\ (meaningindex.h)
//   start page        <content>123.tzh\htm\a.htm
//   fixed temporary files in the private temporary folder: "Temp.htm" (the
//   assembled entry page, held open while the Dictionary lives:
//   entrypagefile.h), "Temp1297.wav" (the word sound last extracted),
//   "a.htm" (the start page's copy). Page members are read into memory.
//
// A Dictionary reads the headword, list and reference indexes whole and
// holds the page archive and the meaning files open from their first use to
// its end, so a window's lookups search memory and read each page member with
// one call; the page window's word-sound and meaning lookups, each on a
// Dictionary of its own, read what they need per call.
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

#include "dictionary/entrypage.h"
#include "dictionary/wordindex.h"

namespace tamsel {

class WordSoundPlayer;

struct DictionaryFiles {
    QString indexFolder;  // native, ends with "/"
    QString pageIndex, pageData;
    QString soundIndex, soundData;
    QString meaningIndex, meaningData, waveIndex;
    QString startPage;
    QString programGifFolder;  // pictures the entry pages show
    QString programPronIcon;   // "jpg\pron.jpg" of the program folder
    QString tempFolder;        // native, ends with "/"

    // From gContentRoot, gProgramFolder and gTempFolder; a folder that cannot
    // be built leaves its paths empty (and every lookup then misses).
    static DictionaryFiles fromGlobals();
    // An index file of the index folder, matched without regard to case.
    QString index(const char* name) const;
    QString temp(const char* name) const;
};

inline constexpr char kEntryPageFile[] = "Temp.htm";
inline constexpr char kWordSoundFile[] = "Temp1297.wav";
inline constexpr char kSmallDictionarySoundFile[] = "Temp135~2.wav";
inline constexpr char kPageWordSoundFile[] = "Temp134~2.wav";
inline constexpr char kStartPageFile[] = "a.htm";

class Dictionary : public EntryPageSource {
public:
    explicit Dictionary(DictionaryFiles files);
    const DictionaryFiles& files() const { return m_files; }

    // --- Meanings --------------------------------------------------------------
    // The word's meaning in "Tarkib" glyph codes; the record number is the
    // "DataIdx.Far" record, or -1 with the shaped not-found text.
    QString GetWordMeaning(const QString& word, int32_t* record = nullptr) const;
    // True when the text is the not-found text.
    static bool isMeaningNotFound(const QString& meaning);
    bool hasWaveIndex() const;
    // The sound of a meaning record (WaveIdx.far) extracted into the temporary
    // file named; native path or "" when there is none.
    QString meaningWordSound(int32_t record, const char* tempName) const;

    // --- Word sounds -------------------------------------------------------------
    // The recorded sound of a word ("ahd4c.ind" and "ahd4cwav.ind") extracted to
    // "Temp1297.wav"; played on the player when one is given. "" when none.
    QString PronounceWord(const QString& word, WordSoundPlayer* player = nullptr) const;
    bool HasWordPronunciation(const QString& word) const;
    // A sound link's member extracted to "Temp1297.wav"; "" when not found.
    QString extractSoundLink(const QString& soundName) const;

    // --- Headwords ---------------------------------------------------------------
    struct Lookup {
        int32_t entry = 0;                 // first entry of the homographs, or the nearest entry
        QList<EntryReference> references;  // sorted
    };
    // Headword lookup in "ahd4.ind" with its homographs' references.
    Lookup FindaWord(const QString& word) const;
    // The full lookup of a chosen or handed-over word: cleaned, found, and
    // shown when "ahd4.ind" holds it. show tells whether the page is to change.
    Lookup SearchaWord(QString& word, bool* show) const;
    // The headword of the entry a reference names, as the list shows it
    // ("AHD4b.ind"): the entry of "ahd4ref.ind" with the same page and
    // anchor. Empty when no entry has them.
    QString headwordOf(const EntryReference& reference) const;
    // Where the list scrolls for a typed text: the two-pass search of the list
    // index ("AHD4b.ind"), upper-cased; the entry found or the nearest before it.
    int32_t listEntryFor(const QString& typed) const;
    QString listIndexPath() const { return m_files.index(kListIndex); }
    // The list index ("AHD4b.ind"), read whole at its first use.
    const WordIndexFile& listIndex() const;

    // --- Entry pages ---------------------------------------------------------------
    QByteArray pageMember(const QString& pageName) override;
    // The entry page of the references ("Temp.htm"'s text).
    QByteArray entryPage(const QList<EntryReference>& references);
    // Writes "Temp.htm" for the references (in place over the last page, and
    // only when it differs); its native path, "" when it cannot be written.
    // html (when given) takes the page written.
    QString ShowHTML(const QList<EntryReference>& references, QByteArray* html = nullptr);
    // Copies the pictures the pages show and the start page into the temporary folder.
    void preparePictures() const;
    QString prepareStartPage() const;

private:
    struct Held;
    Held& held() const;
    const WordIndexFile& headwordIndex() const;
    const QByteArray& referenceRecords() const;

    DictionaryFiles m_files;
    std::shared_ptr<Held> m_held;  // what was read at first use
};

}  // namespace tamsel
