/*
 * Runs a spoken multiple-choice test over a dialogue: the turns are taken two at a time and the
 * learner answers by saying one of the sentences on screen. PlayNextRoleNew sets up a pair, fill
 * chooses its texts, and the SR object is then started on them; onRecognized judges the phrase and
 * moves on through advance. m_current is the first turn of the pair in hand and grows in steps of
 * two. Waiting for a sound or processing events can end or destroy the window, so the code checks
 * for that before going on. Running out of pairs, Exit and a stop of the run all leave through
 * EndMe.
 */
#include "speech/formroleplaytest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

#include "controls/buttonface.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/roleplayrun.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "platform/commandgrammar.h"
#include "speech/sr.h"

namespace tamsel {

namespace {

constexpr ButtonFace kMute = {
    "RolePlayTest_Mute_Up", "RolePlayTest_Mute_down", "RolePlayTest_Mute_Move", 248, 416, "Mute Microphone"};
// The order must match ButtonIndex: an entry's position is the number MyButtons_Click receives.
constexpr ButtonFace kButtons[] = {
    {"RolePlayTest_ignor_Up", "RolePlayTest_ignor_Down", "RolePlayTest_ignor_Move", 338, 416, "Ignore"},
    {"RolePlayTest_MicSetup_Up", "RolePlayTest_MicSetup_Down", "RolePlayTest_MicSetup_Move", 428, 416,
     "Microphone Configuration"},
    {"RolePlayTest_Exit_UP", "RolePlayTest_Exit_Down", "RolePlayTest_Exit_Move", 658, 13, "Exit"},
};
// The play buttons' faces stand crossed in the library.
constexpr ButtonFace kPlay = {"PlayAudio_Move", "PlayAudio_down", "PlayAudio_Up", 0, 0, ""};

// With a step of 80 and a height of 66, neighbouring boxes stand 14 pixels apart. Both
// arrangements layOut makes from these numbers end at 407, just above the button row at 416.
constexpr int kBoxLeft = 130;
constexpr QSize kBoxSize{500, 66};
constexpr QSize kPartnerSize{544, 71};
constexpr int kFirstTop = 60;
constexpr int kBoxStep = 80;
constexpr int kGap = 30 + 20;
constexpr int kNameLeft = 20;
constexpr int kPlayOffset = 35;
constexpr QSize kDefaultSize{700, 470};
const QColor kBoxBack(65, 100, 125);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

void applyFace(PictureButton* b, const ButtonFace& f, bool animate) {
    setButtonFaces(b, f);
    b->setMoveAnimate(animate);
    b->move(f.left, f.top);
    if (*f.tip) b->setToolTip(QLatin1String(f.tip));
    b->show();
}

QFont arialBold() {
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    return font;
}

QLabel* whiteLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(arialBold());
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A box's text and a recognised phrase as they are said, the one form every
// verdict compares.
QString comparable(const QString& text) {
    return CommandGrammar::spokenForm(text);
}

}  // namespace

// services.options must not be null, as it is read without a check; playback may be null, and then
// no turn is heard. Indexes in this class count the turns built here, not the script lines passed
// in.
FormRolePlayTest1::FormRolePlayTest1(QVector<DialogueLine> lines, int learnerRole, const QString& objectText,
                                     SpeechServices services, RolePlayRun* run, QWidget* parent,
                                     quint32 seed)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_turns(buildTurns(std::move(lines))),
      m_learnerRole(learnerRole),
      m_services(std::move(services)),
      m_run(run),
      m_random(seed) {
    setObjectName(QStringLiteral("FormRolePlayTest1"));
    setWindowTitle(QStringLiteral("Role Play Test"));
    setDragInterval(20);
    setPicture(LoadResourcePicture(QStringLiteral("roleplaytest_BackGround")));
    if (picture().isNull()) {
        resize(kDefaultSize);
        setStyleSheet(QStringLiteral("FormRolePlayTest1 { background: #e0e0e0; }"));
    }

    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QTextEdit(this);
        box->setObjectName(QStringLiteral("TextSR_%1").arg(i));
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFont(arialBold());
        box->resize(kBoxSize);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, kBoxBack);
        p.setColor(QPalette::Text, kYellow);
        p.setColor(QPalette::Highlight, QColor(250, 250, 210));
        p.setColor(QPalette::HighlightedText, kBoxBack);
        box->setPalette(p);
        m_boxes[i] = box;
    }
    // Buttons 0 to 2 belong to the boxes and button 3 to the partner's line, the same numbering as
    // m_boxTurn.
    for (int i = 0; i < 4; ++i) {
        m_play[i] = new PictureButton(this);
        m_play[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        applyFace(m_play[i], kPlay, false);
        connect(m_play[i], &PictureButton::Click, this, [this, i] { Command1_Click(i); });
    }
    m_learnerName = whiteLabel(this, "LabelAnswer");
    m_partnerName = whiteLabel(this, "LabelConstant2");
    m_partner = whiteLabel(this, "LabelConstant");
    m_partner->resize(kPartnerSize);
    m_mute = new PictureButton(this);
    m_mute->setObjectName(QStringLiteral("MyButtonMute"));
    applyFace(m_mute, kMute, false);
    m_mute->setButtonStyle(PictureButton::ToggleButton);
    connect(m_mute, &PictureButton::Click, this, &FormRolePlayTest1::MyButtonMute_Click);
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new PictureButton(this);
        m_buttons[i]->setObjectName(QStringLiteral("MyButtons_%1").arg(i));
        applyFace(m_buttons[i], kButtons[i], true);
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    }

    const RolePlayObjectText object = RolePlayObjectText::parse(objectText);
    // value() gives an empty string for a missing name, so a short object text leaves a label
    // blank instead of failing.
    const QString first = object.names.value(0), second = object.names.value(1);
    m_learnerName->setText(m_learnerRole == 1 ? first : second);
    m_partnerName->setText(m_learnerRole == 1 ? second : first);

    m_sr = new SR(m_services.recognizers, this);
    const QString level = m_services.options->rolePlayOption();
    m_sr->JustRolePlay = level.isEmpty() || level == QLatin1String("1");
    connect(m_sr, &SR::PhraseRecognized, this, &FormRolePlayTest1::onRecognized);
    connect(m_sr, &SR::PhraseFalseRecognized, this, &FormRolePlayTest1::onFalseRecognized);
    connect(m_sr, &SR::Hypothesis, this, &FormRolePlayTest1::onHypothesis);

    // Must be known before layOut, which arranges the window by it. An empty dialogue counts as
    // learner first and ends at the first PlayNextRoleNew.
    m_learnerFirst = m_turns.isEmpty() || m_turns.first().speaker == m_learnerRole;
    layOut();
    FitFormToPicture(this);
}

// The recognizer stops its microphone while the window is still whole (the
// audio input's close runs pending events).
FormRolePlayTest1::~FormRolePlayTest1() {
    delete m_sr.data();
}

SR* FormRolePlayTest1::recognizer() const {
    return m_sr;
}

// The side that speaks first goes on top. Learner first: boxes at 60, 140 and 220, partner at 60 +
// 160 + 66 + 50 = 336. Partner first: partner at 60, boxes from 60 + 71 + 50 = 181.
void FormRolePlayTest1::layOut() {
    int boxTop = kFirstTop;
    int partnerTop = kFirstTop;
    if (m_learnerFirst)
        partnerTop = kFirstTop + 2 * kBoxStep + kBoxSize.height() + kGap;
    else
        boxTop = kFirstTop + kPartnerSize.height() + kGap;
    for (int i = 0; i < kBoxes; ++i) {
        m_boxes[i]->move(kBoxLeft, boxTop + i * kBoxStep);
        m_play[i]->move(kBoxLeft - kPlayOffset, boxTop + i * kBoxStep);
    }
    m_learnerName->setGeometry(kNameLeft, boxTop, kBoxLeft - kPlayOffset - kNameLeft - 4, 40);
    m_partnerName->setGeometry(kNameLeft, partnerTop, kBoxLeft - kPlayOffset - kNameLeft + 30, 40);
    m_partner->move(kBoxLeft, partnerTop);
    m_play[3]->move(kBoxLeft - kPlayOffset, partnerTop);
}

void FormRolePlayTest1::showEvent(QShowEvent* event) {
    SkinnedForm::showEvent(event);
    // Only the first show starts the test; showing the window again must not restart it. The zero
    // timer lets the show finish, because PlayNextRoleNew can wait for a sound or close the
    // window.
    if (m_started) return;
    m_started = true;
    QPointer<FormRolePlayTest1> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_ended) self->PlayNextRoleNew();
    });
}

// --- Pairs -------------------------------------------------------------------------------------

void FormRolePlayTest1::PlayNextRoleNew() {
    if (m_ended) return;
    const int last = int(m_turns.size()) - 1;
    for (int i = 0; i < kBoxes; ++i) setBoxColor(i, kYellow);
    // Tested before the end of the turns, so a stopped run closes without telling a score even
    // when no pair is left.
    if (m_run && m_run->stopRequested()) {
        StopRolePlay();
        EndMe();
        return;
    }
    // Reached by Ignore on the final pair: with 6 turns, 4 + 2 = 6 is above 5. An empty dialogue
    // comes here too, as 0 is above -1.
    if (m_current > last) {
        EndMe(true);
        return;
    }
    QPointer<FormRolePlayTest1> self(this);
    if (m_turns[m_current].speaker == m_learnerRole) {
        fill(m_current + 1, m_current, true);
    } else {
        fill(m_current, m_current + 1, false);
        // Lets the new texts be painted before the partner's line holds up this method. The events
        // handled here may include a click on Exit, hence the checks after it.
        QCoreApplication::processEvents();
        if (!self || m_ended) return;
        if (m_services.options->playRolePlayAudio()) playTurn(m_current, true);
        if (!self || m_ended) return;
        // The partner has the closing line and nothing is left to answer, as at turn 4 of 5 when
        // the partner began.
        if (m_current == last) {
            EndMe(true);
            return;
        }
    }
    askAnswer();
    if (!m_sr) return;
    // The distractors are listed along with the right sentence, so that a wrong choice can be
    // recognized and turn red. isHidden asks about the box's own hiding, whatever the state of the
    // window around it.
    for (int i = 0; i < kBoxes; ++i)
        if (!m_boxes[i]->isHidden() && !m_boxes[i]->toPlainText().isEmpty())
            m_sr->SRWordCommands += NormalizePhraseText(m_boxes[i]->toPlainText()) + QLatin1Char('/');
    m_sr->VoiceCommand = true;
    // Init follows once target and phrases are in place. The microphone then takes the Mute
    // button's state, which also undoes the switch-off made after a right answer.
    m_sr->Init();
    m_sr->setDisableMic(m_mute->isButtonDown());
}

// An index at or past the turn count means that side has no line in this pair. Example: 6 turns,
// partner first, m_current 2: the partner shows turn 2 and turn 3 is the answer. With two
// distractors shown is 3, and if right is drawn as 1 they go to boxes 0 and 2. With one distractor
// shown is 2 and box 2 stays hidden.
void FormRolePlayTest1::fill(int partnerTurn, int answerTurn, bool learnerSpeaksFirst) {
    const int count = int(m_turns.size());
    const bool partnerExists = partnerTurn < count;
    const bool answerExists = answerTurn < count;
    m_rightBox = -1;
    for (int& t : m_boxTurn) t = -1;
    for (int i = 0; i < kBoxes; ++i) m_boxes[i]->clear();
    if (partnerExists) {
        m_partner->setText(m_turns[partnerTurn].text);
        m_boxTurn[3] = partnerTurn;
    }
    // Too few turns for two distractors: fewer boxes are shown, never a hang.
    const QList<int> distractors = pickDistractors(count, partnerTurn, answerTurn, m_random);
    const int shown = 1 + int(distractors.size());
    const int right = int(m_random.bounded(shown));
    if (answerExists) {
        QString text = NormalizePhraseText(m_turns[answerTurn].text.trimmed());
        if (learnerSpeaksFirst) text = text.trimmed();
        m_boxes[right]->setPlainText(text);
        m_boxTurn[right] = answerTurn;
        m_rightBox = right;
        if (m_sr) m_sr->TargetSentence = text;
    }
    int next = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (i == right) continue;
        if (next < distractors.size()) {
            m_boxes[i]->setPlainText(m_turns[distractors[next]].text.trimmed());
            m_boxTurn[i] = distractors[next++];
        }
    }
    // Without an answer the boxes are hidden even if distractors were put into them.
    for (int i = 0; i < kBoxes; ++i) {
        m_boxes[i]->setVisible(i < shown && answerExists);
        m_play[i]->setVisible(i < shown && answerExists);
    }
    m_learnerName->setVisible(answerExists);
    m_partner->setVisible(partnerExists);
    m_partnerName->setVisible(partnerExists);
    m_play[3]->setVisible(partnerExists);
    // On the partner's closing line there is nothing to listen for, so the recognizer goes before
    // the sound plays.
    if (!learnerSpeaksFirst && !answerExists) releaseRecognizer();
}

// With wait, the microphone is off and m_playing is set for the length of the call; without it the
// microphone is left alone. Turn -1, the mark of an unused slot in m_boxTurn, drops out at the
// range check.
void FormRolePlayTest1::playTurn(int turn, bool wait) {
    if (!m_services.playback || turn < 0 || turn >= m_turns.size()) return;
    const DialogueLine& t = m_turns[turn];
    const QString sound = m_services.playback->dialogueSound(t.wave.trimmed());
    if (sound.isEmpty()) return;
    QPointer<FormRolePlayTest1> self(this);
    // The partner's voice must not be judged as the learner's answer.
    const bool listening = m_sr && !m_sr->DisableMic();
    if (wait && m_sr) m_sr->setDisableMic(true);
    m_playing = wait;
    m_services.playback->PlayaFile(sound, t.startMs, t.endMs, wait);
    if (!self) return;
    m_playing = false;
    // Listening resumes only if it was on before and Mute is not down now. After a right answer it
    // was already off, so it stays off through the reply until PlayNextRoleNew.
    if (wait && m_sr) m_sr->setDisableMic(!listening || m_mute->isButtonDown());
}

// --- The recognizer's events -------------------------------------------------------------------

void FormRolePlayTest1::onHypothesis(const QString& phrase) {
    // Every text starts with the empty string, so an empty phrase would match all visible boxes.
    if (phrase.isEmpty()) return;
    // Each visible box that begins with the phrase gets that part selected: "How are" marks
    // positions 0 to 7. The raw text is matched, letter case included, unlike the verdict in
    // onRecognized.
    for (QTextEdit* box : m_boxes) {
        if (box->isHidden() || !box->toPlainText().startsWith(phrase)) continue;
        QTextCursor c = box->textCursor();
        c.setPosition(0);
        c.setPosition(int(phrase.size()), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
        box->setFocus();
    }
}

void FormRolePlayTest1::onFalseRecognized(const QString&) {
    clearSelections();
}

void FormRolePlayTest1::onRecognized(const QString& phrase) {
    // Drops phrases heard during a waited sound or between a right answer and the next pair.
    if (m_ended || m_playing) return;
    const QString said = comparable(phrase);
    bool right = false;
    // The loop does not stop at a match, so when two boxes sound the same the right one still
    // decides the verdict.
    for (int i = 0; i < kBoxes; ++i) {
        if (m_boxes[i]->isHidden() || comparable(m_boxes[i]->toPlainText()) != said) continue;
        if (i == m_rightBox)
            right = true;
        else
            setBoxColor(i, kRed);
    }
    if (!right) {
        // A phrase that fits no box costs the first try just as a distractor does. The same answer
        // stays open for another attempt.
        m_missedThisAnswer = true;
        clearSelections();
        return;
    }
    if (!m_missedThisAnswer) ++m_score.firstTry;
    m_missedThisAnswer = true;  // counted once
    const int last = int(m_turns.size()) - 1;
    // The learner's closing turn has no reply to play, so the test ends here.
    if (m_current == last) {
        EndMe(true);
        return;
    }
    if (m_learnerFirst) {
        setBoxColor(m_rightBox, kGreen);
        clearSelections();
    }
    // The reply and the next pair run after this event, not inside the recognizer's call.
    if (m_sr) m_sr->setDisableMic(true);
    // Keeps a second phrase or a Mute click from acting before the queued step below has run.
    m_playing = true;
    QPointer<FormRolePlayTest1> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->m_ended) return;
        if (self->m_learnerFirst && self->m_services.options->playRolePlayAudio())
            self->playTurn(self->m_current + 1, true);
        if (!self || self->m_ended) return;
        self->m_playing = false;
        self->advance();
    });
}

// With 6 turns m_current goes 0, 2, 4 and the test ends there, as 4 + 1 is the last index. With 5
// turns it also reaches 4, a closing turn without a partner turn or answer after it.
void FormRolePlayTest1::advance() {
    const int last = int(m_turns.size()) - 1;
    if (m_current + 1 != last && m_current + 1 < last) {
        m_current += 2;
        PlayNextRoleNew();
    } else {
        EndMe(true);
    }
}

void FormRolePlayTest1::askAnswer() {
    // Answers skipped later are counted here as well, so skipped is a part of asked and not an
    // addition to it.
    ++m_score.asked;
    m_missedThisAnswer = false;
}

QString FormRolePlayTest1::scoreText(const Score& score) {
    QString text = QStringLiteral("The role play is over. You said %1 of %2 answers right at the first try.")
                       .arg(score.firstTry)
                       .arg(score.asked);
    if (score.skipped > 0)
        text += score.skipped == 1 ? QStringLiteral(" You skipped 1.")
                                   : QStringLiteral(" You skipped %1.").arg(score.skipped);
    return text;
}

void FormRolePlayTest1::clearSelections() {
    for (QTextEdit* box : m_boxes) {
        QTextCursor c = box->textCursor();
        c.clearSelection();
        box->setTextCursor(c);
    }
}

void FormRolePlayTest1::setBoxColor(int index, const QColor& color) {
    if (index < 0 || index >= kBoxes) return;
    QPalette p = m_boxes[index]->palette();
    p.setColor(QPalette::Text, color);
    m_boxes[index]->setPalette(p);
}

// --- Buttons -----------------------------------------------------------------------------------

void FormRolePlayTest1::Command1_Click(int index) {
    if (index >= 0 && index < 4) playTurn(m_boxTurn[index], false);
}

// During a waited sound a click changes only the button; its state is read when the microphone is
// restored.
void FormRolePlayTest1::MyButtonMute_Click() {
    if (m_sr && !m_playing) m_sr->setDisableMic(m_mute->isButtonDown());
}

void FormRolePlayTest1::MyButtons_Click(int index) {
    if (m_ended) return;
    switch (index) {
        case Ignore:
            ++m_score.skipped;
            m_current += 2;
            PlayNextRoleNew();
            return;
        case MicSetup:
            if (m_sr) m_sr->DisplayMicWizard(this, QStringLiteral("MicTraining"));
            return;
        case Exit:
            EndMe();
            return;
        default:
            return;
    }
}

// May be reached from inside one of the recognizer's own signals, so the deletion waits for the
// event loop. Clearing m_sr at once makes later checks pass it by.
void FormRolePlayTest1::releaseRecognizer() {
    if (!m_sr) return;
    m_sr->StopSR();
    m_sr->disconnect(this);
    m_sr->deleteLater();
    m_sr = nullptr;
}

void FormRolePlayTest1::StopRolePlay() {
    m_current = 0;
    if (m_run) m_run->end();
}

void FormRolePlayTest1::EndMe(bool finished) {
    if (m_ended) return;
    // Set first, so that events run while the recognizer stops or the window closes cannot end the
    // test twice.
    m_ended = true;
    releaseRecognizer();
    close();
    // Told once the window is gone (this may run inside the recognizer's call).
    if (finished && m_score.asked > 0) {
        const QString text = scoreText(m_score);
        // The text is copied and the timer belongs to qApp, so the message does not depend on the
        // window still existing.
        QTimer::singleShot(0, qApp, [text] { ShowMessage(text, kButtonsOk); });
    }
}

}  // namespace tamsel
