/*
 * Asks the learner to say one sentence, records the attempt and closes when the recognizer accepts
 * it. The constructor prepares the sentence, sets up the SR object and starts it, so recognition
 * events may come before the window is active. A rejected phrase only changes the mark and the
 * learner may try again; Exit, Ignore and an accepted phrase all go through endWindow. m_ended
 * shuts out late events, and m_busy keeps the Mute button from reopening the microphone while the
 * graph or the original sound is running.
 */
#include "speech/formsr2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

#include "controls/buttonface.h"
#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/roleplayrun.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "platform/logger.h"
#include "speech/roleplayfiles.h"
#include "speech/sr.h"

namespace tamsel {

namespace {

// An entry's position is the number MyButtons_Click receives, and kLoopAnimate below runs parallel
// to it.
constexpr ButtonFace kButtons[] = {
    {"GraphUp", "GraphDown", "GraphMove", 240, 143, "Graph"},
    {"SrexitUp", "SRexitdown", "SRexitMove", 295, 142, "Exit"},
    {"SrIgnorUp", "SRIgnorDown", "SRIgnorMove", 351, 142, "Ignore"},
    {"SrMicSetupUp", "SrMicSetupDown", "SrMicSetupMove", 525, 142, "Microphone Configuration"},
    {"SRPLayOrgUP", "SrPLayOrgDown", "SrPLayOrgMove", 432, 142, "Play Original Sound"},
};
// The buttons whose hover pictures run in a loop.
constexpr bool kLoopAnimate[] = {false, false, false, true, true};
constexpr ButtonFace kMute = {"SRMuteUp", "SRMuteDown", "SRMuteMove", 73, 143, "Mute"};

constexpr QSize kWindowSize{639, 200};
constexpr QRect kMarkPlace{12, 14, 54, 70};
constexpr QRect kSentencePlace{93, 66, 493, 61};
const QColor kSentenceColor(192, 0, 192);

void applyFace(PictureButton* b, const ButtonFace& f, bool loopAnimate = false) {
    setButtonFaces(b, f);
    b->setMoveAnimate(true);
    b->setLoopAnimate(loopAnimate);
    b->move(f.left, f.top);
    b->setToolTip(QLatin1String(f.tip));
    b->show();
}

}  // namespace

// services.options must be set when the request has a sentence or not, as it is read without a
// check; showGraph, playback and run may be absent.
FormSR2::FormSR2(SpeechServices services, SpeakingRequest request, RolePlayRun* run, QWidget* parent)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_services(std::move(services)),
      m_request(std::move(request)),
      m_run(run) {
    setObjectName(QStringLiteral("FormSR2"));
    setWindowTitle(QStringLiteral("Say the sentence"));
    setPicture(LoadResourcePicture(QStringLiteral("SRbackground")));
    resize(kWindowSize);

    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("PictureRecognized"));
    m_mark->setGeometry(kMarkPlace);
    showMark(QStringLiteral("non_rec"));

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextSentence"));
    m_text->setGeometry(kSentencePlace);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    m_text->setFont(font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, kSentenceColor);
    palette.setColor(QPalette::Highlight, QColor(255, 255, 160));
    palette.setColor(QPalette::HighlightedText, kSentenceColor);
    // Outside author mode the read-only box lies on the "text_Background" pattern.
    const QImage pattern =
        edition().gDesignMode ? QImage() : LoadResourcePicture(QStringLiteral("text_Background"));
    if (!pattern.isNull()) palette.setBrush(QPalette::Base, QBrush(pattern));
    m_text->setPalette(palette);
    m_text->viewport()->setPalette(palette);

    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new PictureButton(this);
        m_buttons[i]->setObjectName(QStringLiteral("MyButtons_%1").arg(i));
        applyFace(m_buttons[i], kButtons[i], kLoopAnimate[i]);
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    }
    m_mute = new PictureButton(this);
    m_mute->setObjectName(QStringLiteral("MyButtonMute"));
    applyFace(m_mute, kMute);
    m_mute->setButtonStyle(PictureButton::ToggleButton);
    connect(m_mute, &PictureButton::Click, this, &FormSR2::MyButtonMute_Click);
    // The graph window belongs to its own work; without it the button waits disabled.
    if (!m_services.showGraph) {
        m_buttons[Graph]->setPictureDisable(LoadResourcePicture(QStringLiteral("GraphDisable")));
        m_buttons[Graph]->setIsEnable(false);
        m_buttons[Graph]->setEnabled(false);
        m_buttons[Graph]->MouseDisable();
    }

    SpeakingRequest& h = m_request;
    m_sr = new SR(m_services.recognizers, this);
    // Connected before Init, so that no event of the started recognizer is missed.
    connect(m_sr, &SR::Hypothesis, this, &FormSR2::onHypothesis);
    connect(m_sr, &SR::PhraseRecognized, this, &FormSR2::onRecognized);
    connect(m_sr, &SR::PhraseFalseRecognized, this, &FormSR2::onFalseRecognized);
    const QString level = m_services.options->rolePlayOption();
    if (!h.sentenceText.isEmpty()) {
        // h refers to m_request, so the normalized sentence is also what the graph's copy of the
        // request starts from.
        h.sentenceText = NormalizePhraseText(h.sentenceText);
        m_sr->TargetSentence = h.sentenceText;
        // The option picks the strictness: empty or "1" sets JustRolePlay, "3" passes the commands
        // as word commands, and another value such as "2" does neither. The rival commands are set
        // in each case.
        m_sr->SRWordCommands = level == QLatin1String("3") ? h.recognitionCommands : QString();
        m_sr->SRRivalCommands = h.recognitionCommands;
        m_sr->JustRolePlay = level.isEmpty() || level == QLatin1String("1");
        // The path comes from the sound file and the sentence's start position. It is set with the
        // other recording options before Init starts the recognizer.
        m_recordingPath = learnerRecordingPath(h.currentSoundFile, h.sentenceFrom);
        m_sr->RecordedWaveFileName = m_recordingPath;
        m_sr->SaveAudioFile = true;
        m_sr->AddSilentToRecognizedSpeech = true;
        m_sr->Init();
        m_sentence = h.sentenceText;
        if (m_sentence.endsWith(QLatin1Char('/'))) m_sentence.chop(1);
        m_text->setPlainText(m_sentence);
    } else {
        // The recognizer is left without Init here, so the window can only be left by its buttons,
        // Escape or closing.
        ShowMessage(QStringLiteral("Phrase is empty!"), kButtonsOk);
    }
    connect(m_text, &QTextEdit::textChanged, this, &FormSR2::keepSentence);
    CenterForm(this);
}

// The recognizer stops its microphone while the window is still whole: the
// audio input's close runs pending events, which may reach this window.
FormSR2::~FormSR2() {
    delete m_sr.data();
}

SR* FormSR2::recognizer() const {
    return m_sr;
}

void FormSR2::showModal(SpeechServices services, SpeakingRequest request, RolePlayRun* run, QWidget* parent) {
    runModal(new FormSR2(std::move(services), std::move(request), run, parent));
}

void FormSR2::showMark(const QString& name) {
    m_markName = name;
    m_mark->setPixmap(QPixmap::fromImage(LoadResourcePicture(name)));
}

// Puts the sentence back whenever the box's content differs from it. The blocker keeps
// setPlainText from sending textChanged and calling this method again.
void FormSR2::keepSentence() {
    if (m_text->toPlainText() == m_sentence) return;
    const QSignalBlocker block(m_text);
    m_text->setPlainText(m_sentence);
}

// --- The recognizer's events -------------------------------------------------------------------

void FormSR2::onHypothesis(const QString& phrase) {
    if (m_ended || phrase.isEmpty()) return;
    // The phrase may stand anywhere in the sentence and its first occurrence is marked: in "How
    // are you", "are you" is found at 4 and selects 4 to 11. A phrase that is not found leaves the
    // earlier selection.
    const int at = int(m_text->toPlainText().indexOf(phrase));
    if (at < 0) return;
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + int(phrase.size()), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    // Focus is taken only once the window has been active, since hypotheses can arrive before
    // that.
    if (m_activated) m_text->setFocus();
}

// The phrase itself is not compared here; the recognizer's choice of signal is the verdict.
void FormSR2::onRecognized(const QString&) {
    if (m_ended) return;
    showMark(QStringLiteral("Green_rec"));
    m_text->moveCursor(QTextCursor::Start);
    endWindow();
}

void FormSR2::onFalseRecognized(const QString&) {
    if (m_ended) return;
    showMark(QStringLiteral("Red_rec"));
    // Moving the cursor without an anchor also clears the highlight, so the next attempt starts
    // unmarked. The red mark stays until another verdict.
    m_text->moveCursor(QTextCursor::Start);
}

// --- Buttons -----------------------------------------------------------------------------------

void FormSR2::MyButtons_Click(int index) {
    if (m_ended) return;
    QPointer<FormSR2> self(this);
    switch (index) {
        case Graph:
            if (!m_services.showGraph) return;
            // A recognition must not end this window under the modal graph.
            m_busy = true;
            if (m_sr) m_sr->setDisableMic(true);
            {
                // The graph is handed the sentence as the recognizer holds it.
                SpeakingRequest request = m_request;
                if (m_sr) request.sentenceText = m_sr->TargetSentence;
                m_services.showGraph(this, request);
            }
            // The window may have been destroyed while the graph was open, so no member is touched
            // before this check.
            if (!self) return;
            m_busy = false;
            if (m_sr) m_sr->setDisableMic(m_mute->isButtonDown());
            return;
        case Exit:
            // Exit stops the whole role play and is noted before the window closes; Ignore closes
            // this sentence only and leaves the run going.
            if (m_run) m_run->stop();
            endWindow();
            return;
        case Ignore:
            endWindow();
            return;
        case MicSetup:
            if (m_sr) m_sr->DisplayMicWizard(this, QStringLiteral("MicTraining"));
            return;
        case PlayOriginal: {
            if (!m_services.playback) return;
            // The microphone is off while the original plays, so that the recording is not taken
            // for the learner's voice.
            m_busy = true;
            if (m_sr) m_sr->setDisableMic(true);
            m_services.playback->PlayaFile(m_request.sentenceSoundFile, m_request.sentenceFrom,
                                           m_request.sentenceTo, true);
            if (!self) return;
            m_busy = false;
            // Back to listening unless the learner muted meanwhile.
            if (m_sr) m_sr->setDisableMic(m_mute->isButtonDown());
            return;
        }
        default:
            return;
    }
}

void FormSR2::MyButtonMute_Click() {
    // While m_busy is set, a click changes only the button; its state is applied when the graph or
    // the sound is over.
    if (m_sr && !m_busy) m_sr->setDisableMic(m_mute->isButtonDown());
}

// --- Ending ------------------------------------------------------------------------------------

void FormSR2::endWindow() {
    if (m_ended) return;
    // Set before StopSR, because closing the audio input can run pending events that lead back
    // here. The recognizer is deleted later, as onRecognized calls this from inside its signal.
    m_ended = true;
    if (m_sr) {
        m_sr->StopSR();
        m_sr->disconnect(this);
        m_sr->deleteLater();
    }
    close();
}

void FormSR2::keyPressEvent(QKeyEvent* event) {
    // Escape acts as Exit, so it stops the run as well and not just this sentence.
    if (event->key() == Qt::Key_Escape) {
        MyButtons_Click(Exit);
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormSR2::closeEvent(QCloseEvent* event) {
    // Covers a close that did not come through endWindow. The recognizer is stopped, but the run
    // is not told to stop; the destructor deletes the recognizer.
    if (!m_ended) {
        m_ended = true;
        if (m_sr) m_sr->StopSR();
    }
    event->accept();
}

void FormSR2::changeEvent(QEvent* event) {
    // Stays true once set, even if the window loses activation later.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_activated = true;
    SkinnedForm::changeEvent(event);
}

}  // namespace tamsel
