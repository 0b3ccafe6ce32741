#pragma once
// The say-the-sentence window: the learner says one sentence of a dialogue
// and the window's own SR judges it. A recognition shows the green mark and
// ends the window; a false one shows the red mark and listens on. Each
// recognition is saved as "<sound base>_<start ms>.wav" in the user folder,
// padded with half a second of silence at both ends. The learner can hear
// the model (the microphone is off meanwhile), open the pronunciation graph
// (the microphone is off while it is open), mute, skip (Ignore) or stop the
// whole role play (Exit or Esc, which stop the run it was opened in).
//
// Takes the sentence, its model and, at level 3, the dialogue's sentences
// from the SpeakingRequest it is opened with. 639 x 200 pixels, skinned
// with "SRbackground".
#include <QPointer>
#include <QString>

#include "core/skinnedform.h"
#include "core/speakingrequest.h"
#include "speech/speechservices.h"

class QLabel;
class QTextEdit;

namespace tamsel {

class PictureButton;
class RolePlayRun;
class SR;

class FormSR2 : public SkinnedForm {
    Q_OBJECT
public:
    enum ButtonIndex { Graph = 0, Exit = 1, Ignore = 2, MicSetup = 3, PlayOriginal = 4 };

    // run: the role play the sentence belongs to (null: none), which Exit stops.
    FormSR2(SpeechServices services, SpeakingRequest request, RolePlayRun* run = nullptr,
            QWidget* parent = nullptr);
    ~FormSR2() override;

    // Shows the window modally and returns when it is gone.
    static void showModal(SpeechServices services, SpeakingRequest request, RolePlayRun* run = nullptr,
                          QWidget* parent = nullptr);

    SR* recognizer() const;
    QTextEdit* sentenceBox() const { return m_text; }
    PictureButton* button(int index) const { return m_buttons[index]; }
    PictureButton* muteButton() const { return m_mute; }
    // "non_rec", "Green_rec" or "Red_rec".
    QString markName() const { return m_markName; }
    QString recordingPath() const { return m_recordingPath; }
    bool ended() const { return m_ended; }

    void MyButtons_Click(int index);
    void MyButtonMute_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showMark(const QString& name);
    void onHypothesis(const QString& phrase);
    void onRecognized(const QString& phrase);
    void onFalseRecognized(const QString& phrase);
    void endWindow();
    void keepSentence();

    SpeechServices m_services;
    SpeakingRequest m_request;
    RolePlayRun* m_run;
    QPointer<SR> m_sr;
    QLabel* m_mark = nullptr;
    QTextEdit* m_text = nullptr;
    PictureButton* m_buttons[5] = {};
    PictureButton* m_mute = nullptr;
    QString m_markName;
    QString m_sentence;
    QString m_recordingPath;
    bool m_activated = false;
    bool m_ended = false;
    bool m_busy = false;  // a model or the graph is on: the microphone stays off
};

}  // namespace tamsel
