#include "app/wiring.h"

#include <QPointer>

#include <memory>

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/editionstart.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "app/answerkeypages.h"
#include "app/pagedictionary.h"
#include "dictionary/dictionaryservice.h"
#include "dictionary/wordsoundplayer.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "progress/filechooser.h"
#include "progress/formprogresscheck.h"
#include "progress/formuser.h"
#include "progress/progressstore.h"
#include "viewer/formmain.h"

namespace tamsel {

namespace {

// Every window of the program, opened by name. The launcher's part knows the
// launcher on screen; the page window is opened afresh on each book.
class AppWindows : public LauncherWindows {
public:
    explicit AppWindows(AppContext& context, std::shared_ptr<WordSoundPlayer> wordSounds)
        : LauncherWindows(context), m_dictionary(std::move(wordSounds)), m_pageDictionary(m_dictionary) {}

    void openPageWindow() override {
        if (m_pageWindow) m_pageWindow->deleteLater();
        PageWindowServices services;
        services.dictionary = &m_pageDictionary;
        services.progress = &m_progress;
        m_pageWindow = FormMain::openOnCurrentCourse(context(), 50, std::move(services));
    }
    void showUsers() override { showUsersWindow(currentLauncher()); }
    // The full dictionary (on the word, when one is handed over), or the
    // small one in the editions without it; modal over the page window.
    void showDictionary(const QString& word) override {
        QWidget* owner = m_pageWindow.data();
        if (edition().gUseFullDictionary)
            m_dictionary.openFullDictionary(owner, word, !word.trimmed().isEmpty());
        else
            m_dictionary.openSmallDictionary(owner);
    }

    // Modeless over the page window; the section tabs come from the course's
    // answer keys.
    void showProgressReport(const QString& pressedPartTag) override {
        if (edition().gProgressFile.isEmpty()) {
            notAvailable("the progress report of an edition without a progress file");
            return;
        }
        auto* report = new FormProgressCheck(
            IsRavelinPack() ? FormProgressCheck::Variant::Pack : FormProgressCheck::Variant::Course, m_chooser,
            pressedPartTag, m_pageWindow.data());
        report->setAttribute(Qt::WA_DeleteOnClose);
        // The keys live as long as the report.
        auto keys = std::make_shared<AnswerKeyPages>();
        report->setExercisePageFinder(keys.get());
        QObject::connect(report, &QObject::destroyed, [keys] {});
        report->load();
        report->show();
    }

private:
    DialogFileChooser m_chooser;
    CourseDictionaryService m_dictionary;
    PageDictionary m_pageDictionary;
    ProgressStoreRecorder m_progress;
    QPointer<FormMain> m_pageWindow;
};

}  // namespace

void wireWindows(AppContext& context) {
    context.setWindows(std::make_unique<AppWindows>(context, std::make_shared<MediaWordSoundPlayer>()));
    installSkinnedMessageBox(context);
    context.editionStart = [](int16_t id) { RunEditionStartProcedure(id); };
    context.mediaCheck = [](int16_t buttons) { return int(LocateCourseMedia(buttons)); };
}

}  // namespace tamsel
