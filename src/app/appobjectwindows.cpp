#include "app/appobjectwindows.h"

#include "app/pagespeech.h"
#include "movie/formplaymoviewmp.h"
#include "progress/filechooser.h"
#include "progress/formsendinfo.h"
#include "viewer/audiobar.h"
#include "viewer/formmain.h"
#include "viewer/pageaudio.h"
#include "voice/formcomparevoice.h"
#include "voice/formrec.h"

namespace tamsel {

void AppObjectWindows::showMovie(const QString& movieText, const QString& subtitleFile) {
    FormPlayMovieWMP::showModal(MovieRequestForObject(movieText, subtitleFile), m_form.data());
}

// The speaking windows run the whole role play: the start dialog, the Record
// and Play passes over the dialogue's lines, and the test window.
void AppObjectWindows::showRolePlayStart(int variant, const QString& roleText, int, const QVector<PageObject>&,
                                         RolePlayControl&) {
    m_speech.showRolePlay(roleText, variant);
}

void AppObjectWindows::showSpeaking() {
    m_speech.showSpeaking();
}

void AppObjectWindows::showSendInfo() {
    DialogFileChooser chooser;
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
