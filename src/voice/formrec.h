#pragma once
// "Record Voice": the small skinned dialog of a record object, the learner's
// own microphone on a page. It records into the object's WAV file in the
// user's folder ("<object text>.wav"), plays it back, pauses, stops, rewinds,
// lets the learner choose one of four microphone icons, and then saves,
// cancels, or deletes the object with its recording.
//
// It has no device of its own: it drives the page window's wave-audio device
// (the audio bar's MMControl1), and while it is open the bar keeps its
// position bar, time label ("hh:mm:ss:cc") and buttons current through
// RecordingWindowLink. A recording stays in the device's memory until Save
// writes it in the opened file's own format, so Cancel, the close box and F4
// leave the file byte for byte as it was. A Save that cannot write (a
// read-only file or folder) says so and keeps the dialog and the recording.
//
// The dialog edits the object it is given (the page window's working copy):
// Save writes the icon names, Delete sets the delete mark (Lock -1) and
// removes the recording file; the page window copies it back afterwards.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include "core/skinnedform.h"
#include "viewer/audioports.h"
#include "viewer/pageobject.h"

class QLabel;

namespace tamsel {

class AudioBar;
class PictureButton;
class SkinScrollBar;
class WaveAudioDevice;

class FormRec : public SkinnedForm, public RecordingWindowLink {
    Q_OBJECT
public:
    // Icon prefixes in button order (the third really has a lower-case "c").
    static constexpr const char* kIconPrefixes[4] = {"MIC1_", "MIC2_", "MIc3_", "MIC4_"};
    enum DialogButton { Save = 0, Cancel = 1, Delete = 2, CloseBox = 3 };
    enum AudioButton { Play = 0, Pause = 1, Stop = 2, Record = 3, Rewind = 4 };

    // Opens the dialog modally over `owner` on the record object and returns
    // when it has closed; the object then holds what the learner chose.
    static void editRecordObject(AudioBar& bar, PageObject& object, QWidget* owner);

    // The recording file of a record object: "<trimmed text>.wav" in the user's folder (native).
    static QString recordingPath(const PageObject& object);

    FormRec(AudioBar& bar, PageObject& object, QWidget* parent = nullptr);
    ~FormRec() override;

    // The buttons as the learner presses them.
    void MyButtons_Click(int index);
    void AudioButtons_MouseDown(int index, int button);
    // Acts only after a left press (the page window's call with Stop always acts).
    void AudioButtons_Click(int index);
    void ButtonMyIcon_Click(int index);

    // RecordingWindowLink: the page window's device handlers keep the dialog current.
    void setBarValue(int seconds) override;
    void setBarMax(int seconds) override;
    void setBarEnabled(bool enabled) override;
    void setTimeLabel(const QString& text) override;
    void audioButtonsClick(int index) override;

    // What tests and the developer tool look at.
    int selectedIcon() const { return m_selectedIcon; }
    QString timeLabel() const;
    int pressedAudioButton() const;
    SkinScrollBar* positionBar() const { return m_bar1; }
    PictureButton* audioButton(int index) const { return m_audioButtons.value(index); }
    PictureButton* iconButton(int index) const { return m_iconButtons.value(index); }
    PictureButton* dialogButton(int index) const { return m_dialogButtons.value(index); }
    WaveAudioDevice& device();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void setRangesFromLength();
    void showModeButton();
    bool saveRecording();
    void unload();

    AudioBar& m_audioBar;
    PageObject& m_object;
    QString m_file;
    QVector<PictureButton*> m_dialogButtons;
    QVector<PictureButton*> m_audioButtons;
    QVector<PictureButton*> m_iconButtons;
    SkinScrollBar* m_bar1 = nullptr;
    QLabel* m_label1 = nullptr;
    int m_selectedIcon = 0;
    int m_pendingMouseButton = -1;
    bool m_seeking = false;
    bool m_unloaded = false;
};

}  // namespace tamsel
