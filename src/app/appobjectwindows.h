#pragma once
// The windows a page object or a page command opens, as the program has
// them: the movie player, the role play (the speaking windows' start dialog,
// passes and test), the say-the-sentence window, the recording dialog of a
// learner's Record object, the voice comparison of a sound link without a
// translation, and the send-info window. Each is modal over the page window
// it was given.
#include <QPointer>

#include "viewer/pageobjectwindows.h"

namespace tamsel {

class FormMain;
class PageSpeech;

class AppObjectWindows : public PageObjectWindows {
public:
    explicit AppObjectWindows(PageSpeech& speech) : m_speech(speech) {}
    void setPageWindow(FormMain* form) { m_form = form; }

    void showMovie(const QString& movieText, const QString& subtitleFile) override;
    void showRolePlayStart(int variant, const QString& roleText, int learnerRole, const QVector<PageObject>& lines,
                           RolePlayControl& control) override;
    void showSpeaking() override;
    void showSendInfo() override;
    bool showRecordDialog(PageObject& working) override;
    void showCompareVoice(const QString& soundName) override;

private:
    PageSpeech& m_speech;
    QPointer<FormMain> m_form;
};

}  // namespace tamsel
