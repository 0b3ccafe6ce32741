#include "app/appobjectwindows.h"

#include <QTimer>

#include "app/pagespeech.h"
#include "core/appcontext.h"
#include "core/courseplace.h"
#include "movie/formplaymoviewmp.h"
#include "progress/filechooser.h"
#include "progress/formsendinfo.h"
#include "speech/roleplay.h"
#include "viewer/audiobar.h"
#include "viewer/pagenavigation.h"
#include "viewer/roleplay.h"
#include "voice/formcomparevoice.h"
#include "voice/formrec.h"

namespace tamsel {

void AppObjectWindows::showMovie(const QString& movieText, const QString& subtitleFile) {
    MovieRequest request = MovieRequestForObject(movieText, subtitleFile);
    // the unit of the page the movie's object is on
    request.unitCode = m_page.document ? PageNavigation::splitTag(m_page.document->pageName()).unitCode
                                       : bookStartPlace().unitCode;
    FormPlayMovieWMP::showModal(request, m_page.window.data());
}

namespace {

// The page window shows the line a pass acts on: partners green, the
// learner red. A learner who turns to another page ends the role play.
class PageDialogueMarks : public DialogueMarks {
public:
    PageDialogueMarks(const PageWindowLink& page, RolePlayRun& run)
        : m_window(page), m_run(run), m_page(page.document->pageName()) {}
    void markLine(const DialogueLine& line, Speaker speaker) override {
        if (!m_window.open()) return;
        if (m_window.document->pageName() != m_page) {
            m_run.stop();
            return;
        }
        m_window.rolePlay->markLine(
            line.top, line.bottom, line.startMs, line.endMs,
            speaker == Speaker::Partner ? PageRolePlay::kPartnerColour : PageRolePlay::kLearnerColour);
    }
    void clearMarks() override {
        if (m_window.document && m_window.document->pageName() == m_page) m_window.rolePlay->clearMarks();
    }

private:
    PageWindowLink m_window;
    RolePlayRun& m_run;
    QString m_page;
};

}  // namespace

void AppObjectWindows::showRolePlayStart(int variant, const QString& roleText) {
    if (m_rolePlayRunning) return;
    if (!m_page.window) {
        rolePlayRun().end();
        return;
    }
    m_rolePlayRunning = true;
    QTimer::singleShot(0, &m_queue, [this, variant, roleText] {
        runRolePlay(variant, roleText);
        m_rolePlayRunning = false;
    });
}

// The speaking windows run the role play (the start dialog, the test window)
// and its passes over the dialogue's lines, which the page shows as they go.
void AppObjectWindows::runRolePlay(int variant, const QString& roleText) {
    RolePlayRun& run = rolePlayRun();
    if (!m_page.open()) {
        run.end();
        return;
    }
    const QVector<DialogueLine> lines =
        PageSpeech::dialogueLines(m_page.document->objects(), RolePlayObjectText::parse(roleText).wave);
    PageDialogueMarks marks(m_page, run);
    DialoguePass pass(run, lines, m_speech.services(), marks,
                      [this, &run](const SpeakingRequest& sentence) { m_speech.showSpeaking(sentence, &run); });
    RolePlay::run(run, roleText, variant, lines, m_speech.services(), &pass, m_page.window.data());
}

void AppObjectWindows::showSendInfo() {
    DialogFileChooser chooser(appContext().dialogs());
    FormSendInfo info(chooser, m_page.window.data());
    info.load();
    info.exec();
}

bool AppObjectWindows::showRecordDialog(PageObject& working) {
    if (!m_page.audioBar) return false;
    FormRec::editRecordObject(*m_page.audioBar, working, m_page.window.data());
    return true;
}

void AppObjectWindows::showCompareVoice(const QString& soundName) {
    FormCompareVoice::showModal(m_page.window.data(), soundName);
}

}  // namespace tamsel
