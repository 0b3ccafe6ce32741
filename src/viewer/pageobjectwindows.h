#pragma once
// The windows of other subsystems that page objects and page commands open:
// the movie player, the role-play start window, the say-the-sentence window
// of a role play, the send-info window of the pack skins. Each is modal; it reads the hand-over values set just before and
// returns when it closes. The executable hands in the real windows; every
// default logs that the window is not available and returns at once, so a
// press on such an object is still handled.
#include <QString>
#include <QVector>

#include "viewer/pageobject.h"

namespace tamsel {

// What the role-play start window drives: the page window's sequencing of
// the dialogue on the page (the start window's Start button runs a sequence
// inside its call).
class RolePlayControl {
public:
    virtual ~RolePlayControl() = default;
    virtual int GetMaxRolePlay(const QString& waveFileName) const = 0;
    virtual int32_t GetNextRoleStartTime(int roleNumber, const QString& waveFileName) const = 0;
    virtual QString GetCnCRolePlay(const QString& waveFileName) const = 0;
    virtual void PlayNextRoleNew(int roleNumber, const QString& waveFileName) = 0;
    virtual void PlayNextMonoRoleNew(int roleNumber, const QString& waveFileName) = 0;
    virtual void StopRolePlay() = 0;
};

class PageObjectWindows {
public:
    virtual ~PageObjectWindows() = default;
    // A Movie object: its Text (the movie's file name, resolved by the movie
    // window) and its subtitle file name ("" when none).
    virtual void showMovie(const QString& movieText, const QString& subtitleFile);
    // The role-play start window. variant 0: an ordinary role play (the
    // object's text is in roleText: sound file ":" names); variant 1: a
    // role-play test over lines, copies of the dialogue's script lines.
    // control: the page's sequencing, for the window's Start button.
    virtual void showRolePlayStart(int variant, const QString& roleText, int learnerRole,
                                   const QVector<PageObject>& lines, RolePlayControl& control);
    // The start window is taken down while a sequence runs.
    virtual void closeRolePlayStart();
    // The say-the-sentence window for one line (gSentenceText, gSentenceSoundFile,
    // gSentenceFrom, gSentenceTo are set).
    virtual void showSpeaking();
    virtual void showSendInfo();
    // The recording dialog of a learner's Record object, on the working copy
    // (it may mark it deleted with Lock -1); false when it could not open.
    virtual bool showRecordDialog(PageObject& working);
    // The voice comparison of a sound link without a translation, on its
    // sound's name (gCurrentSoundFile is set).
    virtual void showCompareVoice(const QString& soundName);

protected:
    static void notAvailable(const char* what);
};

}  // namespace tamsel
