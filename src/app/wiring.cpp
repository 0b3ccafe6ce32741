#include "app/wiring.h"

#include <QPointer>
#include <QTimer>

#include <memory>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/courseplace.h"
#include "core/globals.h"
#include "core/startup.h"
#include "app/answerkeypages.h"
#include "app/appobjectwindows.h"
#include "app/pagedictionary.h"
#include "app/settingsservices.h"
#include "app/pagespeech.h"
#include "dictionary/dictionaryservice.h"
#include "dictionary/wordsoundplayer.h"
#include "editing/formmainediting.h"
#include "launcher/forminternet.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "progress/filechooser.h"
#include "progress/formprogresscheck.h"
#include "platform/audioinputs.h"
#include "platform/logger.h"
#include "platform/starttrace.h"
#include "movie/formhelpmovie.h"
#include "movie/formmoviegame.h"
#include "movie/formplaymoviewmp.h"
#include "packing/formpacking.h"
#include "progress/formuser.h"
#include "speech/formrecoadvance.h"
#include "speech/microphonelevel.h"
#include "progress/progressstore.h"
#include "viewer/formmain.h"
#include "viewer/pageskinwarmup.h"
#include "viewer/pagewindowspare.h"
#include "voice/formsentencepronounce.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Every window of the program, opened by name. The launcher's part knows the
// launcher on screen; the page window is opened afresh on each book.
class AppWindows : public LauncherWindows {
    static constexpr int kSkinWarmUpDelayMs = 300;  // the launcher's first paint comes first
    static constexpr int kSpareDelayMs = 400;       // after the skin pictures' warm-up has begun

public:
    explicit AppWindows(AppContext& context, std::shared_ptr<WordSoundPlayer> wordSounds,
                        WiringDoubles doubles)
        : LauncherWindows(context),
          m_doubles(std::move(doubles)),
          m_dictionary(std::move(wordSounds)),
          m_speech(m_doubles.recognizers),
          m_pageDictionary(m_dictionary) {
        // Every recording opens the input the learner chose in the microphone
        // set-up. Set here, with the windows that record, so the launcher's
        // executable does not load the sound libraries before its first paint.
        setAudioInputChoice([&context] { return context.options().microphone().toUtf8(); });
    }

    // The window built while the launcher waited when there is one.
    void openPageWindow(const CoursePlace& start) override {
        if (m_pageWindow) m_pageWindow->deleteLater();
        startStamp("page window opens");
        m_pageWindow = m_spare.open(50, start);
        startStamp("page window shown");
        const PageWindowLink page = m_pageWindow ? m_pageWindow->link() : PageWindowLink{};
        m_speech.setPageWindow(page);
        m_objectWindows.setPageWindow(page);
    }
    // Once the launcher (or the splash before it) is on screen, the page
    // window's skin pictures are decoded in the idle moments before a book is
    // chosen, and then the page window is built, hidden, for that book.
    void showLauncher() override {
        LauncherWindows::showLauncher();
        prepareForABook();
    }
    void showSplash(bool waitUntilClosed) override {
        prepareForABook();
        LauncherWindows::showSplash(waitUntilClosed);
    }
    // The launcher (or splash) came before this directory: the same
    // preparation, as if it had shown it. When this load runs at a press or
    // key that came with the launcher's first paint, only the skin's
    // pictures begin at once, decoded beside the page window that input may
    // open; the rest (the memory, decoder and fonts' warm-ups, the window
    // built ahead) waits behind the events already queued: started now,
    // their threads would take the processors from that window's build, and
    // once it is open it needs none of them.
    void launcherShownBefore() {
        if (!StartFinishingForInput()) {
            prepareForABook();
            return;
        }
        decodePageSkinPicturesNow();
        QTimer::singleShot(0, &m_preparing, [this] {
            if (!m_pageWindow) prepareForABook();
        });
    }
    void showUsers() override { showUsersWindow(currentLauncher(), context().registry()); }
    // The window shows itself once the service asks for a page, and closes
    // itself when it does not.
    void showOnlinePage(QWidget* owner) override {
        auto* online = new FormInternet(context().options(), owner);
        if (!online->load()) online->deleteLater();
    }
    // Modal over the page window when one is open, else over the launcher.
    void showSettings() override {
        QWidget* owner = m_pageWindow ? static_cast<QWidget*>(m_pageWindow.data()) : currentLauncher();
        showSettingsWindow(owner, m_settingsServices, context().options());
    }

    // The launcher's "Encode Files" (author mode): the packing tool, modal.
    void showPackingTools() override {
        PackingServices services;
        services.meaning = [this](const QString& word) {
            const QString meaning = m_pageDictionary.GetWordMeaning(word, nullptr);
            return meaning == startup().gMeaningNotFoundGlyphs ? QString() : meaning;
        };
        runModal(new FormPacking(currentLauncher(), std::move(services)));
    }
    // The full dictionary (on the word, when one is handed over), or the
    // small one in the editions without it; modal over the page window.
    QString showDictionary(const QString& word, bool searchNow) override {
        QWidget* owner = m_pageWindow.data();
        if (edition().gUseFullDictionary)
            return m_dictionary.openFullDictionary(owner, word, searchNow && !word.trimmed().isEmpty());
        m_dictionary.openSmallDictionary(owner);
        return {};
    }

    // Modeless over the page window; the section tabs come from the course's
    // answer keys.
    void showProgressReport(const QString& pressedPartTag) override {
        if (edition().gProgressFile.isEmpty()) {
            notAvailable("the progress report of an edition without a progress file");
            return;
        }
        auto* report =
            new FormProgressCheck(editionTraits().packSeries ? FormProgressCheck::Variant::Pack
                                                             : FormProgressCheck::Variant::Course,
                                  m_chooser, pressedPartTag, pagePlace().unitCode, m_pageWindow.data());
        report->setAttribute(Qt::WA_DeleteOnClose);
        // The keys live as long as the report.
        auto keys = std::make_shared<AnswerKeyPages>();
        report->setExercisePageFinder(keys.get());
        QObject::connect(report, &QObject::destroyed, [keys] {});
        report->load();
        report->show();
    }

    // "Pronounce Check": the graph window listens on the default microphone.
    void showPronunciation(const SpeakingRequest& sentence) override {
        PageSpeech::showPronunciationGraph(m_pageWindow.data(), sentence);
    }
    void showHelpMovie() override { FormHelpMovie::showModal(currentLauncher()); }
    void showMoviePlayer(const QString& movieText, const QString& subtitleFile) override {
        MovieRequest request = MovieRequestForObject(movieText, subtitleFile);
        request.unitCode = pagePlace().unitCode;
        FormPlayMovieWMP::showModal(request, m_pageWindow.data());
    }
    void showMovieGame() override { FormMovieGame::showModal(pagePlace().unitCode, m_pageWindow.data()); }

    void showSpeaking(const SpeakingRequest& sentence) override { m_speech.showSpeaking(sentence); }
    void showRolePlay(const QString& objectText, int variant) override {
        m_objectWindows.showRolePlayStart(variant, objectText);
    }
    void showRecognizerChoice(QWidget* owner) override {
        FormRecoAdvance::showModal(context().options(), owner);
    }
    void showSpeechTraining(QWidget* owner) override {
        showMicrophoneLevel(owner, QStringLiteral("UserTraining"));
    }

private:
    // Where the learner is in the open page window; the book's start before one opened.
    CoursePlace pagePlace() { return m_pageWindow ? m_pageWindow->session().place() : bookStartPlace(); }
    void prepareForABook() {
        warmPageSkinPictures(kSkinWarmUpDelayMs);
        m_spare.prepareLater(kSpareDelayMs);
    }
    WiringDoubles m_doubles;
    DialogFileChooser m_chooser{context().dialogs()};
    CourseDictionaryService m_dictionary;
    PageSpeech m_speech;
    AppObjectWindows m_objectWindows{m_speech};
    PageDictionary m_pageDictionary;
    AppSettingsServices m_settingsServices;
    ProgressStoreRecorder m_progress{[this] { return pagePlace().unitCode; }};
    QPointer<FormMain> m_pageWindow;
    QObject m_preparing;  // the deferred preparation goes with the directory
    // Last: it goes before the services its window was handed.
    PageWindowSpare m_spare{context(), [this] {
                                PageWindowServices services;
                                services.dictionary = &m_pageDictionary;
                                services.progress = &m_progress;
                                services.objectWindows = &m_objectWindows;
                                services.audioDevices = m_doubles.audioDevices;
                                services.editing = pageEditingMaker(context().dialogs());
                                return services;
                            }};
};

}  // namespace

void wireWindows(AppContext& context, WiringDoubles doubles) {
    context.setWindows(
        std::make_unique<AppWindows>(context, std::make_shared<MediaWordSoundPlayer>(), std::move(doubles)));
    wireStart(context);
}

std::unique_ptr<LauncherWindows> makeWindowsAfterLauncher(AppContext& context,
                                                          LauncherWindows& launcherOwner) {
    auto windows =
        std::make_unique<AppWindows>(context, std::make_shared<MediaWordSoundPlayer>(), WiringDoubles{});
    windows->shareLauncherWith(launcherOwner);
    windows->launcherShownBefore();
    return windows;
}

}  // namespace tamsel
