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
#include "viewer/formmain.h"
#include "viewer/pageaudio.h"
#include "viewer/roleplay.h"
#include "voice/formcomparevoice.h"
#include "voice/formrec.h"

namespace tamsel {

void AppObjectWindows::showMovie(const QString& movieText, const QString& subtitleFile) {
    MovieRequest request = MovieRequestForObject(movieText, subtitleFile);
    request.unitCode = currentPlace().unitCode;
    FormPlayMovieWMP::showModal(request, m_form.data());
}

namespace {

// The page window shows the line a pass acts on: partners green, the
// learner red. A learner who turns to another page ends the role play.
class PageDialogueMarks : public DialogueMarks {
public:
    PageDialogueMarks(FormMain* form, RolePlayRun& run)
        : m_form(form), m_run(run), m_page(form->currentPageName()) {}
    void markLine(const DialogueLine& line, Speaker speaker) override {
        if (!m_form || m_form->unloaded()) return;
        if (m_form->currentPageName() != m_page) {
            m_run.stop();
            return;
        }
        m_form->rolePlay().markLine(
            line.top, line.bottom, line.startMs, line.endMs,
            speaker == Speaker::Partner ? PageRolePlay::kPartnerColour : PageRolePlay::kLearnerColour);
    }
    void clearMarks() override {
        if (m_form && m_form->currentPageName() == m_page) m_form->rolePlay().clearMarks();
    }

private:
    QPointer<FormMain> m_form;
    RolePlayRun& m_run;
    QString m_page;
};

}  // namespace

void AppObjectWindows::showRolePlayStart(int variant, const QString& roleText) {
    if (m_rolePlayRunning) return;
    if (!m_form) {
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
    if (!m_form || m_form->unloaded()) {
        run.end();
        return;
    }
    const QVector<DialogueLine> lines =
        PageSpeech::dialogueLines(m_form->pageObjects(), RolePlayObjectText::parse(roleText).wave);
    PageDialogueMarks marks(m_form.data(), run);
    DialoguePass pass(run, lines, m_speech.services(), marks,
                      [this, &run](const SpeakingRequest& sentence) { m_speech.showSpeaking(sentence, &run); });
    RolePlay::run(run, roleText, variant, lines, m_speech.services(), &pass, m_form.data());
}

void AppObjectWindows::showSendInfo() {
    DialogFileChooser chooser(appContext().dialogs());
    FormSendInfo info(chooser, m_form.data());
    info.load();
    info.exec();
}

bool AppObjectWindows::showRecordDialog(PageObject& working) {
    if (!m_form || !m_form->audio()) return false;
    FormRec::editRecordObject(m_form->audio()->bar(), working, m_form.data());
    return true;
}

void AppObjectWindows::showCompareVoice(const QString& soundName) {
    FormCompareVoice::showModal(m_form.data(), soundName);
}

}  // namespace tamsel
