#pragma once
// The page window's audio bar without its widgets: Play, Pause and Stop, the
// position bar (whole seconds), the hold-to-seek buttons, the volume and its
// level picture, the status tick that follows a playing sound, the
// highlighting of the script lines being spoken, the listened time, and
// PlayaFile for the speaking and role-play windows. Page sounds go through
// one of two back-ends (the wave-audio device MMControl1, or the media player
// with a 100 ms tick), chosen by the "WMP" option: the bar follows the
// option's change signal, at once when no sound is open, else at its next sound.
//
// Invariants: the click handler acts only when gAudioButton is 1 and leaves
// it at -1; gHighlightedLines keeps element 0 unused; positions the seek
// buttons ask for stay within the sound; every wait ends (see
// PlayWordSoundWaiting).
#include <QObject>
#include <QTimer>
#include <QVector>

#include <cstdint>

#include "core/progressrecorder.h"
#include "viewer/audioports.h"
#include "viewer/pageaudiodevices.h"

namespace tamsel {

class CourseOptions;

struct AudioBarState {
    int16_t gAudioButton = 0;
    QString gPlayingSoundName;              // sound whose lines are highlighted, as stored
    // The file the back-end opened for gPlayingSoundName: while it plays
    // another file (a learner's recording), no line is highlighted.
    QString gPlayingSoundFile;
    QVector<int16_t> gHighlightedLines{0};  // page-object indexes from element 1
    int32_t gListenStartMs = 0;
    int32_t gListenEndMs = 0;
    // The sound whose listening time the progress store is handed when it
    // ends: the sound or script line clicked last, as its name is stored.
    QString gListenedSoundName;
    bool gRecordDialogOpen = false;
};

class AudioBar : public QObject {
    Q_OBJECT
public:
    static constexpr int kVolumeMax = 32767;

    AudioBar(PageAudioDevices& devices, AudioBarView& view, AudioBarPage& page, const CourseOptions& options,
             QObject* parent = nullptr);
    ~AudioBar() override;

    void setProgress(ProgressRecorder* progress) { m_progress = progress; }
    // The recording window while it is open (nullptr when it closes).
    void setRecordingWindow(RecordingWindowLink* window);

    AudioBarState& state() { return m_state; }
    PageAudioDevices& devices() { return m_devices; }
    WaveAudioDevice& mci() { return *m_devices.MMControl1; }
    MediaPlayerControl& player() { return *m_devices.WindowsMediaPlayer1; }

    // The back-end in use; switching closes the sound of the other one.
    bool usesMci() const { return m_useMci; }
    void setUseMciAudio(bool on);
    // Reads the "WMP" option again and switches when it changed.
    void applyPlaybackOption();
    // Whether the back-end in use has a sound open.
    bool soundOpen() const;
    // The back-end's close (the object action closes the previous sound).
    void closeSound();
    // Bar range 0..the sound's length in whole seconds; the bar and buttons
    // show when it is at least 1.
    void setRangeForOpenSound();

    // Buttons: the press records the mouse button, the click acts on 1.
    void ButtonAudio_MouseDown(int index, int button);
    void ButtonAudio_Click(int index);
    // The code path: arm and click.
    void pressAudioButton(int index);

    // Ticks and events of the back-ends.
    void MMControl1_StatusUpdate();
    void MMControl1_Done(int notifyCode);
    void MMControl1_Rewound();
    void TimerWindowsMediaPlayer_Timer();
    void WindowsMediaPlayer1_PlayStateChange(int newState);
    const QTimer& mediaPlayerTimer() const { return m_timerWindowsMediaPlayer; }

    // The position bar (its value is already where the pointer put it).
    void HScrollAudio_MouseDown();
    void HScrollAudio_MouseMove();
    void HScrollAudio_MouseUp();

    // Hold-to-seek: index 0 rewinds, 1 goes forward, 500 ms per 50 ms tick.
    void ButtonAudioF_MouseDown(int index);
    void ButtonAudioF_MouseUp();
    void TimerFastNavigate_Timer();
    const QTimer& fastNavigateTimer() const { return m_timerFastNavigate; }

    // Volume: the vertical bar (0 at the top = loudest) and the horizontal one.
    void Volume_Change(int value);
    void Volume2_Change(int value);
    static QString volumePictureName(int value, int maximum = kVolumeMax);
    // The bar's value for the program's current volume.
    static int volumeBarValue();

    // Highlighting of script lines.
    static bool CheckHighLighted(const QVector<int16_t>& list, int index);
    // Script lines of gPlayingSoundName spoken at positionMs (strict bounds),
    // in page order; the media-player back-end looks at the first file only.
    QVector<int16_t> spokenLines(int64_t positionMs, bool mciRules) const;
    void FillAudioRect(int index, int32_t backColor);
    // Every script line whose span equals (fromMs, toMs), drawn highlighted.
    void highlightSpan(int32_t fromMs, int32_t toMs);

    // A model line on the model-line device, in both back-ends; from/to are
    // texts holding ms, used only when both are above 0.
    void PlayaFile(const QString& fileName, const QString& audioFrom, const QString& audioTo, bool waitFlag);
    // A word sound played to its end while window events go on. The wait
    // ends when the sound is over, when it is no longer playing (Stop,
    // Pause, another sound) and at the latest 2 s after its length.
    void PlayWordSoundWaiting(const QString& nativePath);

    // The media-player back-end stops a span here (ms).
    void setSpanEnd(int64_t ms);

signals:
    // The back-end switched (the page window may show it).
    void backEndChanged(bool useMci);

private:
    void stopAction();
    void statusTickMci();
    // The recording dialog's clock and bar from the wave-audio device.
    void recordingTick();
    void statusTickPlayer();
    void highlightTick(int64_t positionMs, bool mciRules);
    void scrollLineIntoView(const PageObject& line);
    void showBarWhilePlaying(int seconds);
    void releaseButtons();

    PageAudioDevices& m_devices;
    AudioBarView& m_view;
    AudioBarPage& m_page;
    ProgressRecorder* m_progress = nullptr;
    RecordingWindowLink* m_recording = nullptr;
    AudioBarState m_state;
    const CourseOptions& m_options;
    bool m_useMci = true;
    bool m_dragging = false;
    bool m_forward = false;
    bool m_spanEndFlag = false;
    int64_t m_spanEnd = 0;
    bool m_inPlayerTick = false;
    QTimer m_timerWindowsMediaPlayer;
    QTimer m_timerFastNavigate;
};

}  // namespace tamsel
