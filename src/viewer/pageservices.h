#pragma once
// The page window's ties to the rest of the program: a sound or script-line
// click plays on the window's audio bar (after the course media check), the
// page change and the window's unload stop the page sound, the Dictionary
// button and the word-search box open the dictionary through the context's
// window directory, word lines and hover meanings ask the WordDictionary the
// executable hands in, and the translate button follows the page's lines.
//
// The window makes one at construction (before its objects' pointer) and
// attaches it to its audio bar once the skin is up; it owns it for its life.
// Script lines reach the windows of other subsystems through this class as
// their ScriptLineWindows; the say-the-sentence window opens through the
// context's window directory, the pronunciation window only logs until built.
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "viewer/audioports.h"
#include "viewer/pageaudiodevices.h"
#include "viewer/pageeditingpart.h"
#include "viewer/pageobject.h"

class QComboBox;
class QWidget;

namespace tamsel {

class AppContext;
class PageAudio;
class PageDocument;
class PageEditingHost;
class PictureButton;
class PageObjectWindows;
class PagePrinter;
class ProgressRecorder;
class WordDictionary;

// What the executable hands a page window besides the application context.
struct PageWindowServices {
    // Meanings and word sounds; null: the window knows no word.
    WordDictionary* dictionary = nullptr;
    // The hidden players; empty: the real ones on Qt Multimedia.
    std::function<PageAudioDevices()> audioDevices;
    // The movie player, role-play and other windows; null: each logs "not available".
    PageObjectWindows* objectWindows = nullptr;
    // The progress store of the editions that keep one; null: nothing is recorded.
    ProgressRecorder* progress = nullptr;
    // The printer of the Print button; null: the print dialog and the chosen printer.
    PagePrinter* printer = nullptr;
    // The editing part, made once the window's pointer is up, on the
    // window's editing side (pageeditinghost.h); empty: the window only
    // shows pages (pageeditingpart.h).
    std::function<std::unique_ptr<PageEditingPart>(PageEditingHost&)> editing;
};

class PageServices : public ScriptLineWindows {
public:
    // window: the page window (the word-search box's parent); document: the
    // page it shows; both outlive this.
    PageServices(QWidget& window, AppContext& context, const PageDocument& document,
                 PageWindowServices services);
    ~PageServices() override;

    PageAudioDevices makeAudioDevices() const;
    const PageWindowServices& given() const { return m_services; }
    // After the window made its audio bar (which outlives this): script
    // lines, Dictionary button, the translate button, and the word search
    // where the skin shows it.
    void attach(PageAudio* audio, PictureButton* translate, bool showWordSearch);

    // A left press on a sound (type 0) or a script line (type 12): the media
    // check, then the audio bar's sound click. 0: started on the wave-audio
    // back-end (the press goes on), 1: started on the media player, 2: the
    // press ends here (a word line, or the learner gave up on the media).
    int16_t soundObjectAction(int index, int shift, bool& flagMediaPlayer);
    // The page is about to change: the sound stops and rewinds, except in the
    // editions whose sound plays on across pages.
    void pageChanging();
    // The page's objects are loaded: the translate button shows when a line
    // has a translation.
    void pageOpened();
    // The window goes: its sound stops and the file is let go.
    void unload();

    // The Dictionary button (ButtonControl 2) and Enter in the word-search box.
    void ButtonDictionary_Click();
    void TextwordSearch_KeyPress(int keyAscii);
    // The word-search box (only the pack skins show it), made hidden on first use.
    QComboBox* wordSearchBox();

    // ScriptLineWindows
    void showSpeaking(const SpeakingRequest& sentence) override;
    void showPronunciation(const SpeakingRequest& sentence) override;
    void showDictionary(const QString& word) override;
    QString PronounceWord(const QString& word, bool play) override;

private:
    class KeyFilter;

    QWidget& m_window;
    AppContext& m_context;
    const PageDocument& m_document;
    PageAudio* m_audio = nullptr;
    QPointer<PictureButton> m_translate;
    PageWindowServices m_services;
    QPointer<QComboBox> m_wordSearch;
    KeyFilter* m_keyFilter = nullptr;
};

}  // namespace tamsel
