#pragma once
// The windows of other subsystems that page objects and page commands open:
// the movie player, the role play (its start window, passes and test), the
// send-info window of the pack skins. Each is modal and returns when it closes. The executable hands in the
// real windows; every default logs that the window is not available and returns at once, so a press on such
// an object is still handled. The role play that runs is kept here (rolePlayRun()): the page window begins
// it on the press and stops it (Esc, Exit, the window going); the role-play windows end it.
#include <QString>
#include <QVector>

#include "core/roleplayrun.h"
#include "viewer/pageobject.h"

namespace tamsel {

class PageObjectWindows {
public:
    virtual ~PageObjectWindows() = default;
    // A Movie object: its Text (the movie's file name, resolved by the movie
    // window) and its subtitle file name ("" when none).
    virtual void showMovie(const QString& movieText, const QString& subtitleFile);
    // A role play of the page's dialogue, from its start window to its end:
    // variant 0 an ordinary role play (roleText: sound file ":" names),
    // variant 1 a role-play test. The program starts it once the press that
    // asked for it is over (the page window may go while a line plays); it
    // ends rolePlayRun(), begun by the press.
    virtual void showRolePlayStart(int variant, const QString& roleText);
    virtual void showSendInfo();
    // The recording dialog of a learner's Record object, on the working copy
    // (it may mark it deleted with Lock -1); false when it could not open.
    virtual bool showRecordDialog(PageObject& working);
    // The voice comparison of a sound link without a translation, on its
    // sound's name.
    virtual void showCompareVoice(const QString& soundName);

    RolePlayRun& rolePlayRun() { return m_rolePlayRun; }

protected:
    static void notAvailable(const char* what);

private:
    RolePlayRun m_rolePlayRun;
};

}  // namespace tamsel
