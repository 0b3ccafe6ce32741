#include "app/wiring.h"

#include <QPointer>

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/editionstart.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "app/pagedictionary.h"
#include "dictionary/dictionaryservice.h"
#include "dictionary/wordsoundplayer.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "launcher/modalrun.h"
#include "packing/formpacking.h"
#include "progress/formuser.h"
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
        m_pageWindow = FormMain::openOnCurrentCourse(context(), 50, std::move(services));
    }
    void showUsers() override { showUsersWindow(currentLauncher()); }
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
    void showDictionary(const QString& word) override {
        QWidget* owner = m_pageWindow.data();
        if (edition().gUseFullDictionary)
            m_dictionary.openFullDictionary(owner, word, !word.trimmed().isEmpty());
        else
            m_dictionary.openSmallDictionary(owner);
    }

private:
    CourseDictionaryService m_dictionary;
    PageDictionary m_pageDictionary;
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
