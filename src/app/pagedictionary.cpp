/*
 * Answers the page window's word questions by passing each to the dictionary service, held by
 * reference, so the service must outlive this object.
 */
#include "app/pagedictionary.h"

#include "dictionary/dictionaryservice.h"

namespace tamsel {

QString PageDictionary::GetWordMeaning(const QString& word, int32_t* record) {
    // The service writes to a local first, so callers may pass null when they don't need the
    // record.
    int32_t found = 0;
    const QString meaning = m_service.wordMeaning(word, &found);
    if (record) *record = found;
    return meaning;
}

bool PageDictionary::HasWordPronunciation(const QString& word) {
    return m_service.hasWordPronunciation(word);
}

QString PageDictionary::wordSound(const QString& word) {
    return m_service.meaningWordSoundFile(word);
}

bool PageDictionary::hasListWord(const QString& word) {
    return m_service.hasListWord(word);
}

QString PageDictionary::PronounceWord(const QString& word, bool play) {
    return m_service.pronounceWord(word, play);
}

}  // namespace tamsel
