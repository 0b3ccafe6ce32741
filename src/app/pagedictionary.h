#pragma once
// The page window's WordDictionary over the dictionary subsystem's service:
// meanings for the hover label, word sounds for word lines (extracted by the
// dictionary, so a complemented sound archive comes out as a playable WAV),
// and the recorded pronunciations. The executable owns one for the program's
// life and hands it to every page window it opens.
#include "viewer/worddictionary.h"

namespace tamsel {

class DictionaryService;

class PageDictionary : public WordDictionary {
public:
    explicit PageDictionary(DictionaryService& service) : m_service(service) {}

    QString GetWordMeaning(const QString& word, int32_t* record) override;
    bool HasWordPronunciation(const QString& word) override;
    QString wordSound(const QString& word) override;
    QString PronounceWord(const QString& word, bool play) override;
    bool hasListWord(const QString& word) override;

private:
    DictionaryService& m_service;
};

}  // namespace tamsel
