#pragma once
// A role play from the press on its page object to its end. A normal role
// play (variant 0) shows the start dialog, runs the pass it asked for through
// RolePlayPasses, and shows the dialog again after each pass until the
// learner leaves or the run is stopped (RolePlayRun); a test role play
// (variant 1) shows the dialog once and then the test window.
//
// DialoguePass is the one pass over a dialogue's lines, by line number: each
// line is first brought into view and marked on its page (DialogueMarks),
// then a partner's line is played, and the learner's line is either spoken
// into the say-the-sentence window (Record, the model first unless switched
// off) or played back from the learner's recording (Play). A line drawn as
// several objects with one start is acted on once; the marks go when the
// pass ends.
#include <QVector>

#include <functional>

#include "core/roleplayrun.h"
#include "core/speakingrequest.h"
#include "speech/dialogueturns.h"
#include "speech/speechservices.h"

class QWidget;

namespace tamsel {

class RolePlayPasses {
public:
    virtual ~RolePlayPasses() = default;
    // One pass over the dialogue; learnerRole -1: the learner says every
    // line. mode 1 Play, 2 Record. Looks at the run's stop before each line.
    virtual void runPass(const QString& wave, int learnerRole, int mode) = 0;
};

class RolePlay {
public:
    // Returns when the role play is over (the run ended), or when its owner
    // (when given) has gone. Variants other than 0 and 1 do nothing.
    static void run(RolePlayRun& run, const QString& objectText, int variant, const QVector<DialogueLine>& lines,
                    const SpeechServices& services, RolePlayPasses* passes, QWidget* owner);
};

// Where the page shows the line a pass is acting on.
class DialogueMarks {
public:
    enum class Speaker { Partner, Learner };
    virtual ~DialogueMarks() = default;
    // The line brought into view and marked in its speaker's colour (the
    // marks of the line before go); may stop the run instead (the page
    // has changed).
    virtual void markLine(const DialogueLine& line, Speaker speaker) = 0;
    // The page without marks.
    virtual void clearMarks() = 0;
};

class DialoguePass : public RolePlayPasses {
public:
    // showSpeaking: the say-the-sentence window on a learner's line.
    DialoguePass(RolePlayRun& run, QVector<DialogueLine> lines, SpeechServices services, DialogueMarks& marks,
                 std::function<void(const SpeakingRequest&)> showSpeaking);
    void runPass(const QString& wave, int learnerRole, int mode) override;

private:
    void play(const QString& path, int from, int to);

    RolePlayRun& m_run;
    QVector<DialogueLine> m_lines;
    SpeechServices m_services;
    DialogueMarks& m_marks;
    std::function<void(const SpeakingRequest&)> m_showSpeaking;
};

}  // namespace tamsel
