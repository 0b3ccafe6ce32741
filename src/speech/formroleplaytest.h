#pragma once
// The role-play test: the dialogue is taken pair of turns by pair of turns;
// for each of the learner's turns three candidate sentences are shown, one
// right (cleaned of hyphens, slashes and quotes) and up to two distractors
// (other turns, as written), in random boxes. The learner says one: a
// distractor turns red, the right one turns green and the test moves on (the
// partner's reply playing first when the learner speaks first). It ends after
// the last pair, or by Exit. Two characters: the learner and the partner.
// Skin: "roleplaytest_BackGround"; candidate boxes on dark blue, yellow ink.
#include <QPointer>
#include <QRandomGenerator>
#include <QVector>

#include "core/skinnedform.h"
#include "speech/dialogueturns.h"
#include "speech/speechservices.h"

class QLabel;
class QTextEdit;

namespace tamsel {

class PictureButton;
class RolePlayRun;
class SR;

class FormRolePlayTest1 : public SkinnedForm {
    Q_OBJECT
public:
    enum ButtonIndex { Ignore = 0, MicSetup = 1, Exit = 2 };
    static constexpr int kBoxes = 3;

    // lines: the dialogue's script lines; learnerRole: 1-based; objectText
    // "<wave>:<Name1>,<Name2>,"; run: the role play it belongs to (null:
    // none), whose stop ends it. seed: the random draws (tests fix it).
    FormRolePlayTest1(QVector<DialogueLine> lines, int learnerRole, const QString& objectText,
                      SpeechServices services, RolePlayRun* run = nullptr, QWidget* parent = nullptr,
                      quint32 seed = QRandomGenerator::global()->generate());
    ~FormRolePlayTest1() override;

    const QVector<DialogueLine>& turns() const { return m_turns; }
    int currentTurn() const { return m_current; }
    QTextEdit* box(int index) const { return m_boxes[index]; }
    QLabel* partnerText() const { return m_partner; }
    QLabel* learnerName() const { return m_learnerName; }
    QLabel* partnerName() const { return m_partnerName; }
    PictureButton* button(int index) const { return m_buttons[index]; }
    // The box holding the right answer (-1 while none is shown).
    int rightBox() const { return m_rightBox; }
    bool learnerFirst() const { return m_learnerFirst; }
    bool ended() const { return m_ended; }
    // How the test went, as told when it runs to its end: the learner's
    // answers asked, right at the first try, skipped with Ignore.
    struct Score {
        int asked = 0;
        int firstTry = 0;
        int skipped = 0;
    };
    Score score() const { return m_score; }
    static QString scoreText(const Score& score);
    SR* recognizer() const;

    void PlayNextRoleNew();
    void MyButtons_Click(int index);
    void Command1_Click(int index);
    void MyButtonMute_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(int partnerTurn, int answerTurn, bool learnerSpeaksFirst);
    void layOut();
    void playTurn(int turn, bool wait);
    void onRecognized(const QString& phrase);
    void onHypothesis(const QString& phrase);
    void onFalseRecognized(const QString& phrase);
    void clearSelections();
    void setBoxColor(int index, const QColor& color);
    void advance();
    // finished: the test ran to its last pair (not Exit or a stop), so its score is told.
    void EndMe(bool finished = false);
    void askAnswer();
    void StopRolePlay();
    void releaseRecognizer();

    QVector<DialogueLine> m_turns;
    int m_learnerRole;
    SpeechServices m_services;
    RolePlayRun* m_run;
    QRandomGenerator m_random;
    QPointer<SR> m_sr;
    QTextEdit* m_boxes[kBoxes] = {};
    PictureButton* m_play[4] = {};
    QLabel* m_partner = nullptr;
    QLabel* m_learnerName = nullptr;
    QLabel* m_partnerName = nullptr;
    PictureButton* m_mute = nullptr;
    PictureButton* m_buttons[3] = {};
    int m_boxTurn[4] = {-1, -1, -1, -1};
    int m_current = 0;
    int m_rightBox = -1;
    bool m_learnerFirst = true;
    bool m_started = false;
    bool m_ended = false;
    bool m_playing = false;
    Score m_score;
    bool m_missedThisAnswer = false;
};

}  // namespace tamsel
