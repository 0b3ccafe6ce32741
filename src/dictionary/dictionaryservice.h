#pragma once
// What the page window asks of the dictionary: word meanings for its meaning
// label, word sounds for word lines and the script-line menu, and the two
// dictionary windows. The page window holds a DictionaryService handed to it
// at construction; CourseDictionaryService is the real one.
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace tamsel {

class Dictionary;
class WordSoundPlayer;

class DictionaryService {
public:
    virtual ~DictionaryService() = default;

    // The word's meaning in "Tarkib" glyph codes, or the not-found text with
    // a record number below 1.
    virtual QString wordMeaning(const QString& word, int32_t* record = nullptr) = 0;
    // True when the text is the not-found text.
    virtual bool isMeaningNotFound(const QString& meaning) = 0;
    // Plays the word's sound from the meaning dictionary (a word line's word
    // play); false when the word has none.
    virtual bool playMeaningWordSound(const QString& word) = 0;
    // The same sound extracted for the caller to play (native path); "" when none.
    virtual QString meaningWordSoundFile(const QString& word) = 0;
    // The recorded pronunciation ("Temp1297.wav"), played when asked; "" when none.
    virtual QString pronounceWord(const QString& word, bool play) = 0;
    virtual bool hasWordPronunciation(const QString& word) = 0;
    // The word list index ("AHD4b.ind") holds the word, compared upper-cased.
    virtual bool hasListWord(const QString& word) {
        (void)word;
        return false;
    }
    // Shows the full dictionary modally; with search on it opens on the word
    // (all its homographs), else on its start page.
    // Returns the pronunciation the author played in it (author mode), else empty.
    virtual QString openFullDictionary(QWidget* parent, const QString& word, bool search) = 0;
    // Shows the small meaning dictionary modally.
    virtual void openSmallDictionary(QWidget* parent) = 0;
};

class CourseDictionaryService : public DictionaryService {
public:
    // The dictionary's files from the program's state at each call (the
    // content root changes with the book); the player plays every word sound.
    explicit CourseDictionaryService(std::shared_ptr<WordSoundPlayer> player);
    ~CourseDictionaryService() override;

    QString wordMeaning(const QString& word, int32_t* record = nullptr) override;
    bool isMeaningNotFound(const QString& meaning) override;
    bool playMeaningWordSound(const QString& word) override;
    QString meaningWordSoundFile(const QString& word) override;
    QString pronounceWord(const QString& word, bool play) override;
    bool hasWordPronunciation(const QString& word) override;
    bool hasListWord(const QString& word) override;
    QString openFullDictionary(QWidget* parent, const QString& word, bool search) override;
    void openSmallDictionary(QWidget* parent) override;

private:
    std::shared_ptr<WordSoundPlayer> m_player;
};

}  // namespace tamsel
