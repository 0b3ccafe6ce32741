#pragma once
// A role play from the press on its page object to its end. A normal role
// play (variant 0) shows the start dialog, runs the pass it asked for through
// the page window's RolePlayPasses, and shows the dialog again after each
// pass until the learner leaves or a stop is raised (gStopRolePlay); a test
// role play (variant 1) shows the dialog once and then the test window.
//
// DialoguePass is a pass over the dialogue's lines by line number: partners'
// lines played, the learner's lines either spoken into the say-the-sentence
// window (Record, the model first unless switched off) or played back from
// the learner's recordings (Play). A page window may use it as its passes,
// adding its highlighting through the hook.
#include <QVector>

#include <functional>

#include "speech/dialogueturns.h"
#include "speech/speechservices.h"

class QWidget;

namespace tamsel {

class RolePlayPasses {
public:
    virtual ~RolePlayPasses() = default;
    // Start hides the page window's audio bar.
    virtual void hideAudioBar() {}
    // One pass over the dialogue; learnerRole -1: the learner says every
    // line. mode 1 Play, 2 Record. Looks at gStopRolePlay before each line.
    virtual void runPass(const QString& wave, int learnerRole, int mode) = 0;
};

class RolePlay {
public:
    // Returns when the role play is over. Variants other than 0 and 1 do nothing.
    static void run(const QString& objectText, int variant, const QVector<DialogueLine>& lines,
                    const SpeechServices& services, RolePlayPasses* passes, QWidget* owner);
};

class DialoguePass : public RolePlayPasses {
public:
    enum class Mark { None, Partner, Learner };
    DialoguePass(QVector<DialogueLine> lines, SpeechServices services, std::function<void()> showSpeaking);
    void runPass(const QString& wave, int learnerRole, int mode) override;
    // Where the page shows the line being spoken (Mark::None at the end of a pass).
    std::function<void(const DialogueLine& line, Mark mark)> highlight;

private:
    void play(const QString& path, int from, int to);

    QVector<DialogueLine> m_lines;
    SpeechServices m_services;
    std::function<void()> m_showSpeaking;
};

}  // namespace tamsel
