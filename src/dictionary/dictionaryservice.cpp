/*
 * Answers the page window's dictionary requests, building a new Dictionary from the program's
 * current folders for each lookup or window, so what one request has read is not kept for the
 * next. Lookups use a local one that ends with the call; each window is handed a shared one. The
 * player is what stays between calls, and it is passed on to the windows and to the pronunciation
 * lookup.
 */
#include "dictionary/dictionaryservice.h"

#include <QPointer>

#include "dictionary/dictionary.h"
#include "dictionary/formdic.h"
#include "dictionary/formtamseldic.h"
#include "dictionary/wordsoundplayer.h"

namespace tamsel {

CourseDictionaryService::CourseDictionaryService(std::shared_ptr<WordSoundPlayer> player)
    : m_player(std::move(player)) {}

CourseDictionaryService::~CourseDictionaryService() = default;

QString CourseDictionaryService::wordMeaning(const QString& word, int32_t* record) {
    return Dictionary(DictionaryFiles::fromGlobals()).GetWordMeaning(word, record);
}

bool CourseDictionaryService::isMeaningNotFound(const QString& meaning) {
    return Dictionary::isMeaningNotFound(meaning);
}

QString CourseDictionaryService::meaningWordSoundFile(const QString& word) {
    Dictionary dictionary(DictionaryFiles::fromGlobals());
    // The lookup is run for its record number, which picks the sound; the meaning text is dropped.
    // A word not found gives -1.
    int32_t record = -1;
    dictionary.GetWordMeaning(word, &record);
    return dictionary.meaningWordSound(record, kPageWordSoundFile);
}

bool CourseDictionaryService::playMeaningWordSound(const QString& word) {
    const QString path = meaningWordSoundFile(word);
    if (path.isEmpty()) return false;
    // Without a player the result is still true: it tells that the sound was found and extracted,
    // not that it was heard.
    if (m_player) m_player->play(path);
    return true;
}

QString CourseDictionaryService::pronounceWord(const QString& word, bool play) {
    return Dictionary(DictionaryFiles::fromGlobals()).PronounceWord(word, play ? m_player.get() : nullptr);
}

bool CourseDictionaryService::hasWordPronunciation(const QString& word) {
    return Dictionary(DictionaryFiles::fromGlobals()).HasWordPronunciation(word);
}

bool CourseDictionaryService::hasListWord(const QString& word) {
    const Dictionary d(DictionaryFiles::fromGlobals());
    return SearchWordIndexTwoPass(word.toUpper(), d.listIndexPath(), true, d.files().index(kHeadwordIndex))
        .found;
}

// The windows live on the heap: a parent that goes while one is open takes it along.
QString CourseDictionaryService::openFullDictionary(QWidget* parent, const QString& word, bool search) {
    // The QPointer turns null if the parent deletes the window while exec runs, so the test after
    // exec keeps playedSound from being called on a deleted window.
    QPointer<FormTamselDic> form =
        new FormTamselDic(std::make_shared<Dictionary>(DictionaryFiles::fromGlobals()), m_player, parent);
    form->open(search ? std::optional<QString>(word) : std::nullopt);
    form->exec();
    if (!form) return {};
    const QString played = form->playedSound();
    form->deleteLater();
    return played;
}

void CourseDictionaryService::openSmallDictionary(QWidget* parent) {
    QPointer<FormDic> form =
        new FormDic(std::make_shared<Dictionary>(DictionaryFiles::fromGlobals()), m_player, parent);
    form->exec();
    if (form) form->deleteLater();
}

}  // namespace tamsel
