/*
 * Plays the page's sounds through one of two back-ends, the wave-audio device (MCI) or the media
 * player, and keeps buttons, position bar, label and line highlights in step with them. Regular
 * ticks read the position of the active back-end, move the bar and tint the script lines whose
 * time span contains it. Button handling runs through ButtonAudio_Click, which acts only when
 * m_state.gAudioButton holds the left button, so code that clicks by itself sets that first.
 * Handlers that let events run check afterwards that the bar still exists. Positions are ms with
 * MCI and seconds with the player.
 */
#include "viewer/audiobar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/editiontraits.h"
#include "platform/logger.h"
#include "viewer/pagewindowrow.h"

namespace tamsel {

namespace {

// One seek step per tick of the 50 ms timer: holding a seek button for a second moves about 10
// seconds through the sound.
constexpr int kSeekStepMs = 500;
constexpr int kWordWaitGraceMs = 2000;
constexpr int32_t kWindowColour = int32_t(0x80000005);  // "window background", never a highlight colour

// Whole ms from a stored span text ("950", " 950", "950.4").
int64_t spanMs(const QString& text) {
    bool ok = false;
    // A text that is no number yields 0, so a line with unreadable span texts has the span 0 to 0
    // and is not lit by them.
    const double v = trimmed(text).remove(QChar(0)).toDouble(&ok);
    return ok ? std::llround(v) : 0;
}

// The store keeps listening time as a 32-bit count of ms.
int32_t listenedMs(int64_t ms) {
    // Capping keeps a very long time from wrapping round to a negative number.
    return int32_t(std::min<int64_t>(ms, INT32_MAX));
}

QColor fromWindowsRgb(int32_t c) {
    // The low byte is red: 65280 (0x00FF00) gives green, 0xFF0000 gives blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool highlightsWithMergePen() {
    return pageWindowRow().mergePenHighlight;
}

bool restoresOldLines() {
    return pageWindowRow().restoresOldLines;
}

constexpr int16_t kLeftButton = 1;

}  // namespace

AudioBar::AudioBar(PageAudioDevices& devices, AudioBarView& view, AudioBarPage& page,
                   const CourseOptions& options, QObject* parent)
    : QObject(parent), m_devices(devices), m_view(view), m_page(page), m_options(options) {
    // Status is polled ten times a second. This timer serves the media player only; the wave-audio
    // device reports through its own signal.
    m_timerWindowsMediaPlayer.setInterval(100);
    m_timerFastNavigate.setInterval(50);
    connect(&m_timerWindowsMediaPlayer, &QTimer::timeout, this, &AudioBar::TimerWindowsMediaPlayer_Timer);
    connect(&m_timerFastNavigate, &QTimer::timeout, this, &AudioBar::TimerFastNavigate_Timer);
    mci().setNotify(true);
    connect(&mci(), &WaveAudioDevice::StatusUpdate, this, &AudioBar::MMControl1_StatusUpdate);
    connect(&mci(), &WaveAudioDevice::Done, this, &AudioBar::MMControl1_Done);
    connect(&mci(), &WaveAudioDevice::Rewound, this, &AudioBar::MMControl1_Rewound);
    connect(&player(), &MediaPlayerControl::PlayStateChange, this,
            &AudioBar::WindowsMediaPlayer1_PlayStateChange);
    // Set directly rather than through setUseMciAudio, which would close sounds and emit
    // backEndChanged.
    m_useMci = !options.useMediaPlayer();
    connect(&options, &CourseOptions::changed, this, [this](const QString& name) {
        // A playing sound keeps its back-end; the next one takes the new choice.
        if (name == QLatin1String(CourseOptions::kWmp) && !soundOpen()) applyPlaybackOption();
    });
    if (!m_useMci) m_timerWindowsMediaPlayer.start();
    m_devices.setVolume(WaveVolumeFactor());
}

AudioBar::~AudioBar() {
    // The devices are not owned here and may go on signalling, so they are cut off before the
    // members are torn down.
    mci().disconnect(this);
    player().disconnect(this);
}

void AudioBar::setRecordingWindow(RecordingWindowLink* window) {
    // Ticks call this pointer for as long as it is set, so a window has to be taken out with null
    // before it goes.
    m_recording = window;
    m_state.gRecordDialogOpen = window != nullptr;
}

// --- Back-ends ----------------------------------------------------------------------------

void AudioBar::setUseMciAudio(bool on) {
    // Without this test, setting the same back-end again would cut off the sound that is playing.
    if (on == m_useMci) return;
    // The sound of the old back-end goes, so only one ever plays.
    closeSound();
    m_useMci = on;
    // closeSound() follows m_useMci, so the call before the switch closes the old back-end and
    // this one whatever the new one still has open.
    closeSound();
    // A span end belongs to the closed sound and must not stop the next one.
    m_spanEndFlag = false;
    on ? m_timerWindowsMediaPlayer.stop() : m_timerWindowsMediaPlayer.start();
    m_view.setPositionBarEnabled(false);
    m_view.setPositionBarVisible(false);
    m_view.setAudioButtonsVisible(false);
    m_view.setSeekButtonsVisible(false);
    emit backEndChanged(on);
}

void AudioBar::applyPlaybackOption() {
    setUseMciAudio(!m_options.useMediaPlayer());
}

bool AudioBar::soundOpen() const {
    return m_useMci ? m_devices.MMControl1->Mode() != WaveAudioDevice::ModeNotOpen
                    : m_devices.WindowsMediaPlayer1->openState() == MediaPlayerControl::MediaOpen;
}

void AudioBar::closeSound() {
    if (m_useMci)
        mci().setCommand(QStringLiteral("Close"));
    else
        player().close();
}

void AudioBar::setRangeForOpenSound() {
    // The bar counts whole seconds. MCI's ms are cut and the player's seconds are rounded: a sound
    // of 2.9 s gets the range 0 to 2 with MCI and 0 to 3 with the player.
    const int maximum = m_useMci ? int(mci().Length() / 1000) : int(std::lround(player().duration()));
    m_view.setPositionBarRange(0, maximum);
    // A sound whose range comes out as 0 leaves the controls as they were.
    if (maximum >= 1) {
        m_view.setPositionBarEnabled(true);
        m_view.setPositionBarVisible(true);
        m_view.setAudioButtonsVisible(true);
        m_view.setSeekButtonsVisible(true);
    }
}

void AudioBar::setSpanEnd(int64_t ms) {
    // Only statusTickPlayer reads this mark, and it clears it once the end is reached.
    m_spanEndFlag = true;
    m_spanEnd = ms;
}

// --- Play, Pause, Stop ------------------------------------------------------------------------

void AudioBar::ButtonAudio_MouseDown(int, int button) {
    m_state.gAudioButton = int16_t(button);
}

void AudioBar::pressAudioButton(int index) {
    m_state.gAudioButton = kLeftButton;
    ButtonAudio_Click(index);
}

void AudioBar::releaseButtons() {
    for (int i = 0; i < 3; ++i) m_view.setAudioButtonDown(i, false);
}

void AudioBar::ButtonAudio_Click(int index) {
    // Refuses clicks of other mouse buttons and clicks without a press before them, as the value
    // is reset to -1 at the end.
    if (m_state.gAudioButton != 1) return;
    releaseButtons();
    if (!soundOpen()) {
        m_view.setPositionBarEnabled(false);
        m_view.setPositionBarVisible(false);
        m_view.setAudioButtonsVisible(false);
        m_view.setSeekButtonsVisible(false);
    } else if (index == 0) {
        m_useMci ? mci().setCommand(QStringLiteral("Play")) : player().play();
        m_view.setAudioButtonDown(0, true);
    } else if (index == 1) {
        // Pause acts by state: when stopped it only shows Stop as pressed, when playing it pauses,
        // and otherwise it plays on from where the sound is.
        const bool stopped = m_useMci ? mci().Mode() == WaveAudioDevice::ModeStop
                                      : player().playState() == MediaPlayerControl::Stopped;
        const bool playing = m_useMci ? mci().Mode() == WaveAudioDevice::ModePlay
                                      : player().playState() == MediaPlayerControl::Playing;
        if (stopped) {
            m_view.setAudioButtonDown(2, true);
        } else if (playing) {
            m_useMci ? mci().setCommand(QStringLiteral("Pause")) : player().pause();
            m_view.setAudioButtonDown(1, true);
        } else {
            m_useMci ? mci().setCommand(QStringLiteral("Play")) : player().play();
            m_view.setAudioButtonDown(0, true);
        }
    } else if (index == 2) {
        stopAction();
    }
    m_state.gAudioButton = -1;
}

void AudioBar::stopAction() {
    if (m_useMci) {
        mci().setCommand(QStringLiteral("Stop"));
        // The target must be set before the Seek command that uses it; the sound is then ready to
        // play from its start.
        mci().setTo(0);
        mci().setCommand(QStringLiteral("Seek"));
    } else {
        player().stop();
        player().setCurrentPosition(0);
    }
    m_view.setPositionBarValue(0);
    if (m_recording) {
        m_recording->setBarValue(0);
        // The recording window is stopped along with the page; 2 is the index of Stop.
        m_recording->audioButtonsClick(2);
    }
    m_view.setAudioButtonDown(2, true);
    // With the name gone, MMControl1_Done books no more listening time for this sound.
    if (m_useMci) m_state.gListenedSoundName.clear();
}

// --- Status ticks ---------------------------------------------------------------------------

void AudioBar::MMControl1_StatusUpdate() {
    if (m_useMci) statusTickMci();
    // The recording dialog plays and records on the wave-audio device whichever
    // back-end the page uses: its clock and bar follow that device.
    if (m_recording) recordingTick();
}

void AudioBar::recordingTick() {
    WaveAudioDevice& d = mci();
    const int64_t position = d.Position();
    if (d.Mode() == WaveAudioDevice::ModePlay) {
        // While playing the bar's value follows the position; while recording its maximum grows
        // instead, as the length is not known yet.
        m_recording->setBarValue(int(position / 1000));
        m_recording->setBarEnabled(true);
    } else if (d.Mode() == WaveAudioDevice::ModeRecord) {
        m_recording->setBarMax(int(position / 1000));
        m_recording->setBarEnabled(false);
    }
    m_recording->setTimeLabel(FormatMilliseconds(int32_t(position)));
}

void AudioBar::statusTickMci() {
    WaveAudioDevice& d = mci();
    // The end of the sound is handled as a click on Stop. Recording is left out, since its
    // position may run level with its length.
    if (d.Position() >= d.Length() && d.Mode() != WaveAudioDevice::ModeRecord) {
        m_state.gAudioButton = 1;
        ButtonAudio_Click(2);
    }
    // Read again because the Stop above may have moved the device back to 0.
    const int64_t position = d.Position();
    m_view.setPositionLabel(QString::number(position));
    // A position of 0 is passed over so that the rewind after Stop does not wipe out how far the
    // learner had listened.
    if (position != 0) m_state.gListenEndMs = int32_t(position);
    if (d.Mode() == WaveAudioDevice::ModePlay) {
        if (secondMediaRelease()) highlightTick(position, true);
        showBarWhilePlaying(int(position / 1000));
    } else if (d.Mode() == WaveAudioDevice::ModeRecord) {
        m_view.setPositionBarRange(0, int(position / 1000));
    }
}

void AudioBar::TimerWindowsMediaPlayer_Timer() {
    if (m_useMci || m_inPlayerTick) return;
    // The events let in below may fire this timer again; the flag makes that inner call return at
    // once.
    m_inPlayerTick = true;
    QPointer<AudioBar> self(this);
    QApplication::processEvents();
    // An event may have destroyed the bar, so no member may be touched before this test.
    if (!self) return;
    m_inPlayerTick = false;
    if (player().playState() == MediaPlayerControl::Playing) statusTickPlayer();
}

void AudioBar::statusTickPlayer() {
    MediaPlayerControl& p = player();
    // Seconds against ms: with m_spanEnd at 2500 the sound stops at the first tick that finds 2.5
    // s or more, so it can run on by about one tick.
    if (m_spanEndFlag && p.currentPosition() * 1000 >= double(m_spanEnd)) {
        p.stop();
        m_spanEndFlag = false;
    }
    // The duration may still be unknown (0) just after the media opened: that is no end.
    if (p.duration() > 0 && p.duration() <= p.currentPosition()) {
        m_state.gAudioButton = 1;
        ButtonAudio_Click(2);
    }
    const double position = p.currentPosition();
    // The label shows seconds here, such as 2.5, where statusTickMci shows 2500.
    m_view.setPositionLabel(QString::number(position));
    m_state.gListenEndMs = int32_t(std::llround(position * 1000));
    if (p.openState() == MediaPlayerControl::MediaOpen) {
        if (secondMediaRelease()) highlightTick(std::llround(position * 1000), false);
        showBarWhilePlaying(int(std::lround(position)));
    }
}

void AudioBar::showBarWhilePlaying(int seconds) {
    m_view.setPositionBarValue(seconds);
    m_view.setPositionBarEnabled(true);
    m_view.setPositionBarVisible(true);
    m_view.setAudioButtonsVisible(true);
}

// --- Highlighting ---------------------------------------------------------------------------

bool AudioBar::CheckHighLighted(const QVector<int16_t>& list, int index) {
    for (int i = 1; i < list.size(); ++i)
        if (list[i] == index) return true;
    return false;
}

QVector<int16_t> AudioBar::spokenLines(int64_t positionMs, bool mciRules) const {
    // The leading 0 is that placeholder; a size of 1 means that no line is being spoken.
    QVector<int16_t> lines{0};
    const QString playing = m_state.gPlayingSoundName.trimmed().toUpper();
    const QVector<PageObject>& objects = m_page.objects();
    for (int i = 0; i < objects.size(); ++i) {
        const PageObject& o = objects[i];
        // With MCI only sound links among the script objects count; with the player their type
        // does not matter.
        if (o.Associate != OTScript || (mciRules && o.Type != OTSoundHyperlink)) continue;
        if (trimmed(o.PicID).toUpper() == playing) {
            // Both bounds are exclusive: for the spans 0 to 950 and 950 to 2000, position 950 lies
            // in neither line, and 0 does not light the first.
            if (spanMs(o.PicDown) < positionMs && positionMs < spanMs(o.PicMove)) lines.append(int16_t(i));
        } else if (mciRules && trimmed(o.Font.FontName).toUpper() == playing) {
            // A line may also sit in a second sound file, with its span there.
            if (o.StartPos2 < positionMs && positionMs < o.EndPos2) lines.append(int16_t(i));
        }
    }
    return lines;
}

void AudioBar::highlightTick(int64_t positionMs, bool mciRules) {
    // The device may play another file since (the learner's recording of a
    // line, the recording window's take): its position says nothing of the lines.
    const QString open = mciRules ? mci().FileName() : player().URL();
    if (m_state.gPlayingSoundFile.isEmpty() || open != m_state.gPlayingSoundFile) return;
    const QVector<int16_t> lines = spokenLines(positionMs, mciRules);
    bool anyKnown = false;
    for (int i = 1; i < lines.size(); ++i)
        anyKnown = anyKnown || CheckHighLighted(m_state.gHighlightedLines, lines[i]);
    if (!anyKnown) {
        if (!mciRules) {
            // With the player old tints also go in a pause between lines, as no current line is
            // known then; the MCI branch waits for the next line.
            m_page.refreshFromBuffer();
        } else if (lines.size() > 1 && restoresOldLines()) {
            m_page.refreshParts(
                QVector<int>(m_state.gHighlightedLines.begin() + 1, m_state.gHighlightedLines.end()));
        }
        // During a pause the old list stays, so the lines lit last can still be found and
        // restored.
        if (lines.size() > 1) m_state.gHighlightedLines = lines;
    }
    const QVector<PageObject>& objects = m_page.objects();
    for (int i = 1; i < lines.size(); ++i) {
        // Drawn at each tick, also for known lines, so a tint lost to a repaint or a scroll comes
        // back.
        FillAudioRect(lines[i], 0);
        if (mciRules) scrollLineIntoView(objects[lines[i]]);
    }
}

void AudioBar::scrollLineIntoView(const PageObject& line) {
    // Example: a viewport 600 high at scroll 0 with a line ending at 700 and a 16-pixel horizontal
    // bar scrolls to 116, which keeps the line clear of the bar.
    if (line.bottom - m_page.verticalScroll() > m_page.viewportHeight())
        m_page.setVerticalScroll(line.bottom - m_page.viewportHeight() + m_page.horizontalBarHeight());
    // Tested second so that the top wins when a line is taller than the viewport.
    if (line.Top < m_page.verticalScroll()) m_page.setVerticalScroll(line.Top);
}

void AudioBar::FillAudioRect(int index, int32_t backColor) {
    const QVector<PageObject>& objects = m_page.objects();
    // The index is checked here because callers may pass one that is not in the present object
    // list.
    if (!secondMediaRelease() || index < 0 || index >= objects.size()) return;
    const PageObject& o = objects[index];
    if (o.Associate != OTScript) return;
    const bool merge = highlightsWithMergePen();
    // The fallback suits the pen. Blue with OR leaves white paper white and turns black text blue;
    // green with AND turns the paper green and leaves black text black.
    const int32_t fallback = merge ? 0xFF0000 : 65280;
    // The caller's colour comes first, then the line's own, then the fallback. 0 means "not given"
    // in both places, so pure black cannot be asked for.
    const int32_t colour = backColor != 0                               ? backColor
                           : (o.Extra != 0 && o.Extra != kWindowColour) ? o.Extra
                                                                        : fallback;
    QImage& viewport = m_page.viewport();
    if (viewport.isNull()) return;
    // Raster operations combine pixel bits, so they get a 32-bit image. The variable is a
    // reference: the page's own viewport image is replaced.
    if (viewport.format() != QImage::Format_RGB32 && viewport.format() != QImage::Format_ARGB32)
        viewport = viewport.convertToFormat(QImage::Format_RGB32);
    QPainter p(&viewport);
    // Both pens give the same picture when the same box is drawn again.
    p.setCompositionMode(merge ? QPainter::RasterOp_SourceOrDestination
                               : QPainter::RasterOp_SourceAndDestination);
    // Objects are placed in page coordinates, the image shows the scrolled part: a line at Top 500
    // with a scroll of 300 is drawn at 200.
    const QRect box(o.Left - m_page.horizontalScroll(), o.Top - m_page.verticalScroll(), o.Right - o.Left,
                    o.bottom - o.Top);
    if (pageWindowRow().rotatedObjects && o.Point.X != 0) {
        QTransform t;
        // Turns the box about its own centre, by degrees; without the two shifts it would swing
        // round the corner of the viewport.
        t.translate(box.center().x(), box.center().y());
        t.rotate(o.Point.X);
        t.translate(-box.center().x(), -box.center().y());
        p.setTransform(t);
    }
    p.fillRect(box, fromWindowsRgb(colour));
    // The painter must let go of the image before the page is told to show it.
    p.end();
    m_page.viewportChanged();
}

void AudioBar::highlightSpan(int32_t fromMs, int32_t toMs) {
    const QVector<PageObject>& objects = m_page.objects();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].Associate == OTScript && spanMs(objects[i].PicDown) == fromMs &&
            spanMs(objects[i].PicMove) == toMs)
            FillAudioRect(i, 0);
}

// --- Completion -----------------------------------------------------------------------------

void AudioBar::MMControl1_Done(int) {
    QPointer<AudioBar> self(this);
    QApplication::processEvents();
    // If one of the events has started a new sound, this completion is out of date and must not
    // stop it or clear its highlights.
    if (!self || mci().Mode() == WaveAudioDevice::ModePlay) return;
    m_page.refreshFromBuffer();
    if (pageWindowRow().traits().packSeries && !mci().FileName().isEmpty() &&
        !m_state.gListenedSoundName.isEmpty()) {
        // Subtracted in 64 bits so that the difference cannot overflow: a start at 2000 and an end
        // at 9500 book 7500 ms.
        const int64_t listened = int64_t(m_state.gListenEndMs) - m_state.gListenStartMs;
        if (listened > 0 && m_progress)
            m_progress->AddListenedTime(m_state.gListenedSoundName, listenedMs(listened));
        // Stop comes after the booking, because stopAction clears the sound's name, and before the
        // reset, which leaves both marks at 0.
        m_state.gAudioButton = 1;
        ButtonAudio_Click(2);
        m_state.gListenStartMs = m_state.gListenEndMs = 0;
    }
}

void AudioBar::WindowsMediaPlayer1_PlayStateChange(int newState) {
    if (m_useMci) return;
    const bool playing = player().playState() == MediaPlayerControl::Playing;
    // The tints are wiped only if nothing plays by now; a sound started meanwhile keeps its own.
    if (newState == MediaPlayerControl::MediaEnded && !playing) m_page.refreshFromBuffer();
    if (!playing && pageWindowRow().traits().packSeries && !m_state.gListenedSoundName.isEmpty()) {
        const int64_t listened = int64_t(m_state.gListenEndMs) - m_state.gListenStartMs;
        if (listened >= 1) {
            if (m_progress) m_progress->AddListenedTime(m_state.gListenedSoundName, listenedMs(listened));
            m_state.gListenStartMs = m_state.gListenEndMs = 0;
        }
    }
}

void AudioBar::MMControl1_Rewound() {
    m_view.setPositionBarValue(0);
    if (m_recording) m_recording->setBarValue(0);
}

// --- Position bar and seek buttons ----------------------------------------------------------------

void AudioBar::HScrollAudio_MouseDown() {
    if (!soundOpen()) return;
    m_dragging = true;
    // Called once by hand so that a press without any movement already seeks to the bar's value.
    HScrollAudio_MouseMove();
    m_useMci ? mci().setCommand(QStringLiteral("Pause")) : player().pause();
}

void AudioBar::HScrollAudio_MouseMove() {
    if (!m_dragging) return;
    const int seconds = m_view.positionBarValue();
    if (m_useMci) {
        // The bar holds seconds and the device takes ms: 7 becomes 7000.
        mci().setTo(int64_t(seconds) * 1000);
        mci().setCommand(QStringLiteral("Seek"));
    } else {
        player().setCurrentPosition(seconds);
    }
}

void AudioBar::HScrollAudio_MouseUp() {
    if (!soundOpen()) return;
    m_dragging = false;
    m_state.gAudioButton = 1;
    // Letting go of the bar starts playing, even if the sound was paused before the drag.
    ButtonAudio_Click(0);
}

void AudioBar::ButtonAudioF_MouseDown(int index) {
    // Index 1 seeks forward, any other index back.
    m_forward = index == 1;
    m_timerFastNavigate.start();
}

void AudioBar::ButtonAudioF_MouseUp() {
    m_timerFastNavigate.stop();
}

void AudioBar::TimerFastNavigate_Timer() {
    if (!soundOpen()) return;
    const int step = m_forward ? kSeekStepMs : -kSeekStepMs;
    if (m_useMci) {
        // Kept within the sound: MCI refuses a seek before its start or past its end.
        mci().setTo(std::clamp<int64_t>(mci().Position() + step, 0, mci().Length()));
        mci().setCommand(QStringLiteral("Seek"));
        // A seek leaves an MCI device stopped, so playing has to be started again after each step.
        mci().setCommand(QStringLiteral("Play"));
    } else {
        // The division by 1000.0 gives half a second; an integer division would give 0 and the
        // position would not move.
        player().setCurrentPosition(
            std::clamp(player().currentPosition() + step / 1000.0, 0.0, player().duration()));
    }
}

// --- Volume ---------------------------------------------------------------------------------

QString AudioBar::volumePictureName(int value, int maximum) {
    // With a maximum of 90 a step is 10: value 0 gives level 10, 45 gives 06 and 90 gives 01. The
    // lower limit of 1 avoids a division by zero for maxima below 9.
    const int level = 10 - value / std::max(1, maximum / 9);
    return QStringLiteral("MainForm_Volume_Colorize_%1")
        .arg(std::clamp(level, 0, 99), 2, 10, QLatin1Char('0'));
}

int AudioBar::volumeBarValue() {
    // The bar runs the other way round: 0 is the loudest, kVolumeMax is silence. Volume_Change
    // turns it back.
    return kVolumeMax - GetWaveVolume();
}

void AudioBar::Volume_Change(int value) {
    m_view.setVolumePicture(volumePictureName(value));
    // A value above the maximum would give a negative volume; it changes the picture only.
    if (value <= kVolumeMax) {
        SetWaveVolume(kVolumeMax - value);
        m_devices.setVolume(WaveVolumeFactor());
    }
}

void AudioBar::Volume2_Change(int value) {
    // This control counts upwards, so its value is the volume itself, without the reversal of
    // Volume_Change.
    SetWaveVolume(value);
    m_devices.setVolume(WaveVolumeFactor());
}

// --- Model lines and word sounds ---------------------------------------------------------------

void AudioBar::PlayaFile(const QString& fileName, const QString& audioFrom, const QString& audioTo,
                         bool waitFlag) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One device of its own in both back-ends, so model lines are heard with the media player too.
    WaveAudioDevice& d = *m_devices.MMControlRecord;
    d.setNotify(false);
    d.setShareable(false);
    d.setDeviceType(QStringLiteral("WaveAudio"));
    // Type and file are set before Open, which acts on them.
    d.setFileName(fileName);
    d.setCommand(QStringLiteral("Open"));
    // "0" and "950" play the first 950 ms; two empty texts give 0 and 0 and leave the span unset.
    const int64_t from = spanMs(audioFrom);
    const int64_t to = spanMs(audioTo);
    // A span ends above 0 (the first line of a dialogue starts at 0); 0 and 0 is the whole file.
    if (to > 0 && from >= 0) {
        d.setFrom(from);
        d.setTo(to);
    }
    d.setWait(waitFlag);
    QPointer<AudioBar> self(this);
    d.setCommand(QStringLiteral("Play"));
    // Without waiting the device stays open, as closing it here would cut the sound off at once.
    // After a wait the bar may be gone, and then nothing more is done.
    if (self && waitFlag) d.setCommand(QStringLiteral("Close"));
    QApplication::restoreOverrideCursor();
}

// Starts the word on the page's own back-end, replacing the sound open there, and keeps events
// running in a local loop until the word is over, the time limit has passed or the bar is
// destroyed.
void AudioBar::PlayWordSoundWaiting(const QString& nativePath) {
    QPointer<AudioBar> self(this);
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    std::function<bool()> over;
    if (m_useMci) {
        WaveAudioDevice& d = mci();
        d.setCommand(QStringLiteral("Close"));
        d.setFileName(nativePath);
        d.setCommand(QStringLiteral("open"));
        d.setCommand(QStringLiteral("Play"));
        // The limit ends the wait even if the device hangs: a word of 1500 ms is given 3500.
        const int64_t limit = d.Length() + kWordWaitGraceMs;
        // References to locals are captured, which holds because the loop ends before this
        // function returns.
        over = [&d, &clock, limit] {
            return !(d.Position() < d.Length()) || d.Mode() != WaveAudioDevice::ModePlay ||
                   clock.elapsed() > limit;
        };
    } else {
        MediaPlayerControl& p = player();
        p.setURL(nativePath);
        over = [&p, &clock] {
            // The length is known once the file is open; until then the grace alone bounds the wait.
            const bool opening = p.openState() == MediaPlayerControl::MediaLoading;
            const double limit = p.duration() * 1000 + kWordWaitGraceMs;
            // Tested before the opening state, so a file that does not finish loading gives up
            // after 2000 ms, its length still counting as 0.
            if (clock.elapsed() > limit) return true;
            if (opening) return false;
            return !(p.duration() > p.currentPosition()) || p.playState() != MediaPlayerControl::Playing;
        };
    }
    // A word that is not playing by now ends the wait before the loop is entered.
    if (over()) return;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // The bar is tested first: once it is gone, the devices that over() asks may be gone too.
        if (!self || over()) loop.quit();
    });
    // Ends the loop at once when the bar goes, without waiting for the next poll.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
}

}  // namespace tamsel
