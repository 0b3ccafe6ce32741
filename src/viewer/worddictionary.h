#pragma once
// What the page window needs of the dictionary: a word's meaning with its
// record number in the meaning index, whether the pronunciation index holds a
// word, a word's sound for the word lines, and the word-sound index
// "WaveIdx.far". The executable hands the page window an adapter over the
// dictionary subsystem; the viewer never includes the dictionary itself.
//
// "WaveIdx.far" is a run of fixed 8-byte records without a header: record k
// (from 1) holds the sound member name of the word at record k of the meaning
// index, blank- or NUL-padded. The dictionary subsystem supplies the real
// lookups; until it is wired in, NoWordDictionary knows no word.
#include <QString>
#include <cstdint>

namespace tamsel {

class WordDictionary {
public:
    virtual ~WordDictionary() = default;
    // The word's meaning; record gets its meaning-index record, below 1 when
    // the word is unknown, and the text is then the not-found text.
    virtual QString GetWordMeaning(const QString& word, int32_t* record) = 0;
    virtual bool HasWordPronunciation(const QString& word) = 0;
    // The word's sound from the meaning dictionary, extracted to a temporary
    // file (native path) for the page's own device; "" when it has none.
    virtual QString wordSound(const QString&) { return {}; }
    // The recorded pronunciation of the word ("" when none), played at once
    // when play is true (the word lines of the pack skins, the script menu).
    virtual QString PronounceWord(const QString&, bool) { return {}; }
    // The dictionary's word list holds the word (the author's script-line check).
    virtual bool hasListWord(const QString&) { return false; }
};

// Knows no word: every lookup gives the not-found glyph text and record 0.
class NoWordDictionary : public WordDictionary {
public:
    QString GetWordMeaning(const QString& word, int32_t* record) override;
    bool HasWordPronunciation(const QString&) override { return false; }
};

// Record k of a word-sound index file (native path): the member name without
// its padding; empty when the file is missing or k is outside it. The name is
// refused (empty) when it is not a plain file name, since it becomes a path.
QString readWordSoundName(const QString& nativeIndexPath, int32_t record);

}  // namespace tamsel
