/*
 * Links the page window to its sound, its dictionary and the program's other windows. attach()
 * hands in the audio bar and the translate button; until then the sound methods and pageOpened()
 * return without doing anything. Sound clicks and page changes go to the audio bar, while the
 * Dictionary button and the word-search box both end in showDictionary(), which goes through the
 * context's window directory. The word-search box is made on demand, and its Enter key and list
 * choices share one handler.
 */
#include "viewer/pageservices.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "platform/logger.h"
#include "viewer/hoverfeedback.h"
#include "viewer/pageaudio.h"
#include "viewer/pagedocument.h"
#include "viewer/pagewindowrow.h"
#include "viewer/worddictionary.h"

namespace tamsel {

namespace {

constexpr int kEnter = 13;

}  // namespace

// Enter in the word-search box goes to the search, not to the box's own
// handling (which would also report a list entry as chosen).
class PageServices::KeyFilter : public QObject {
public:
    // The parent is the word-search box, so the filter is freed with it.
    explicit KeyFilter(PageServices& services, QObject* parent) : QObject(parent), m_services(services) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter are both passed on as kEnter; other keys go on to the box.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_services.TextwordSearch_KeyPress(kEnter);
        return true;
    }

private:
    PageServices& m_services;
};

PageServices::PageServices(QWidget& window, AppContext& context, const PageDocument& document,
                           PageWindowServices services)
    : m_window(window), m_context(context), m_document(document), m_services(std::move(services)) {}

PageServices::~PageServices() = default;

QComboBox* PageServices::wordSearchBox() {
    // The pointer is guarded: if the window has already deleted the box, it reads null here.
    if (m_wordSearch) return m_wordSearch;
    m_wordSearch = new QComboBox(&m_window);
    m_wordSearch->setObjectName(QStringLiteral("TextwordSearch"));
    // The box has a line edit only once it is editable, so this must come before the filter is
    // installed on it.
    m_wordSearch->setEditable(true);
    // The box adds no entries itself; the two dictionary handlers below do.
    m_wordSearch->setInsertPolicy(QComboBox::NoInsert);
    m_wordSearch->resize(150, 21);
    m_wordSearch->hide();
    m_keyFilter = new KeyFilter(*this, m_wordSearch);
    m_wordSearch->lineEdit()->installEventFilter(m_keyFilter);
    // An entry picked from the list takes the same path as Enter. The box is also the connection's
    // context, so the connection ends with it.
    QObject::connect(m_wordSearch, &QComboBox::activated, m_wordSearch,
                     [this](int) { TextwordSearch_KeyPress(kEnter); });
    return m_wordSearch;
}

PageAudioDevices PageServices::makeAudioDevices() const {
    // Devices handed in by the executable take precedence over the real players.
    return m_services.audioDevices ? m_services.audioDevices() : PageAudioDevices::real();
}

void PageServices::attach(PageAudio* audio, PictureButton* translate, bool showWordSearch) {
    m_audio = audio;
    m_translate = translate;
    if (audio) {
        audio->setWindows(this);
        audio->lines().setDictionary(m_services.dictionary);
        // Sound clicks and listening time; the store keeps them in the editions with a progress file.
        audio->setProgress(m_services.progress);
    }
    // The Dictionary button is one of the window's control buttons (PageCommands).
    if (showWordSearch) {
        QComboBox* box = wordSearchBox();
        box->move(50, 730);
        box->clearEditText();
        box->show();
        box->raise();
    }
}

// flagMediaPlayer is written only when the click reaches the audio bar; on both early returns it
// keeps the caller's value. The result of SoundObjectAction is passed on, with 1 also setting the
// flag.
int16_t PageServices::soundObjectAction(int index, int shift, bool& flagMediaPlayer) {
    PageAudio* audio = m_audio;
    if (!audio) return 0;
    // The course CD may have gone since the page opened: OK only, until it is back.
    if (LocateCourseMedia(kButtonsOk) == kMediaCancelled) return 2;
    const int result = audio->lines().SoundObjectAction(index, shift);
    flagMediaPlayer = result == 1;
    return int16_t(result);
}

void PageServices::pageChanging() {
    PageAudio* audio = m_audio;
    if (!audio) return;
    // The button state is set even in editions whose sound plays on; only the press below is left
    // out there.
    audio->bar().state().gAudioButton = 1;
    if (!pageWindowRow().soundAcrossPages) audio->bar().pressAudioButton(2);
}

// Must run after the document's objects are loaded, since it searches them for a translation. In
// an English-only edition they are not searched and the button is hidden.
void PageServices::pageOpened() {
    PictureButton* translate = m_translate;
    if (!translate) return;
    const EditionConstants& e = edition();
    translate->setVisible(!e.gEnglishOnly &&
                          IsThereisAnyTranslation(m_document.objects(), e.gTranslateButtonPos.Left));
}

void PageServices::unload() {
    PageAudio* audio = m_audio;
    if (!audio) return;
    // The sound is stopped first, then its file is closed.
    audio->bar().pressAudioButton(2);
    audio->bar().closeSound();
}

void PageServices::ButtonDictionary_Click() {
    QString word;
    // Unless all three conditions hold, the word stays empty and the dictionary opens without a
    // lookup. The box is read directly, so a click here does not create it.
    if (edition().gUseFullDictionary && pageWindowRow().traits().packSeries && m_wordSearch) {
        word = m_wordSearch->currentText().trimmed();
        if (!word.isEmpty()) m_wordSearch->addItem(word);
    }
    showDictionary(word);
}

void PageServices::TextwordSearch_KeyPress(int keyAscii) {
    if (keyAscii != kEnter || !m_wordSearch) return;
    const QString text = m_wordSearch->currentText();
    // The comparison is exact and case-sensitive, so "Cat" and "cat" become two entries. The list
    // keeps the text as typed, while the lookup gets it trimmed.
    if (m_wordSearch->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_wordSearch->addItem(text);
    showDictionary(text.trimmed());
}

// The directory picks the full or the small window by the edition; a word
// given is looked up at once.
void PageServices::showDictionary(const QString& word) {
    m_context.windows().showDictionary(word, !word.isEmpty());
}

QString PageServices::PronounceWord(const QString& word, bool play) {
    // Without a dictionary the answer is an empty string and nothing is played.
    return m_services.dictionary ? m_services.dictionary->PronounceWord(word, play) : QString();
}

void PageServices::showSpeaking(const SpeakingRequest& sentence) {
    m_context.windows().showSpeaking(sentence);
}

void PageServices::showPronunciation(const SpeakingRequest& sentence) {
    m_context.windows().showPronunciation(sentence);
}

}  // namespace tamsel
