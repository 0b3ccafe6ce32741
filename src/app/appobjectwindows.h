#pragma once
// The windows a page object or a page command opens, as the program has
// them: the movie player, the role play (the speaking windows' start dialog
// and test, and the pass over the dialogue, which brings each line into view
// on the page and marks it), the say-the-sentence window, the recording
// dialog of a learner's Record object, the voice comparison of a sound link
// without a translation, and the send-info window. Each is modal over the
// page window it was given.
#include <QObject>
#include <QPointer>

#include "viewer/pageobjectwindows.h"
#include "viewer/pagewindowlink.h"

namespace tamsel {

class PageSpeech;

class AppObjectWindows : public PageObjectWindows {
public:
    explicit AppObjectWindows(PageSpeech& speech) : m_speech(speech) {}
    void setPageWindow(const PageWindowLink& page) { m_page = page; }

    void showMovie(const QString& movieText, const QString& subtitleFile) override;
    // Starts the role play from the event loop once the press that asked for
    // it is over, so that the page window may go (Exit, F4) while a line
    // plays; one role play at a time.
    void showRolePlayStart(int variant, const QString& roleText) override;
    void showSendInfo() override;
    bool showRecordDialog(PageObject& working) override;
    void showCompareVoice(const QString& soundName) override;

private:
    void runRolePlay(int variant, const QString& roleText);

    PageSpeech& m_speech;
    PageWindowLink m_page;
    QObject m_queue;  // the role play's start waits on it
    bool m_rolePlayRunning = false;
};

}  // namespace tamsel
