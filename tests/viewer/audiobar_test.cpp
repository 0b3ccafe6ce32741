// The audio bar and the script lines on fake devices: spans, highlighting,
// the buttons, the position bar, the seek buttons, volume, the back-end
// switch, model lines and the waits that must end.
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "audiofixture.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/skin.h"

namespace tamsel {
namespace {

using test::AudioFixture;

constexpr QRect kLineA(10, 10, 100, 20);
constexpr QRect kLineB(10, 40, 100, 20);

TEST(AudioBar, ScriptLineClickPlaysOnlyItsSpanAndStops) {
    AudioFixture f;
    f.page.list = {test::scriptLine("J5U01A03.wav", 950, 2300, kLineA)};
    EXPECT_EQ(f.lines->SoundObjectAction(0, 0), 0);
    EXPECT_EQ(f.sounds.extracted, QStringList{"J5U01A03"});
    EXPECT_EQ(f.mci().Mode(), 526);
    EXPECT_EQ(f.mci().Position(), 950);
    EXPECT_EQ(f.mciEngine()->spanEnd(), 2300);
    EXPECT_EQ(f.bar->state().gListenedSoundName, "J5U01A03.wav");
    EXPECT_EQ(f.bar->state().gListenStartMs, 950);
    EXPECT_EQ(f.bar->state().gPlayingSoundName, "J5U01A03.wav");
    EXPECT_EQ(f.progress.clicked, QStringList{"J5U01A03.wav"});
    EXPECT_EQ(f.view.barMax, 5);
    EXPECT_TRUE(f.view.barVisible && f.view.buttonsVisible && f.view.seekVisible);

    f.mciEngine()->advance(1349);
    EXPECT_EQ(f.mci().Mode(), 526);
    const int refreshes = f.page.refreshes;
    f.mciEngine()->advance(1);
    EXPECT_EQ(f.mci().Mode(), 525);
    EXPECT_EQ(f.mci().Position(), 2300);
    EXPECT_GT(f.page.refreshes, refreshes);  // the completion took the highlight away
    f.mciEngine()->advance(5000);
    EXPECT_EQ(f.mci().Position(), 2300);
}

// Lines light up only strictly inside their spans, in the playing sound only
// (or in a second file named by FontName with its own span).
TEST(AudioBar, StatusTickHighlightsTheLinesStrictlyContainingThePosition) {
    AudioFixture f;
    PageObject other = test::scriptLine("J5U01A09.wav", 0, 5000, {10, 100, 100, 20});
    PageObject second = test::scriptLine("J5U01A09.wav", 0, 1, {10, 130, 100, 20});
    second.Font.FontName = "J5U01A03.wav";
    second.StartPos2 = 3000;
    second.EndPos2 = 3500;
    f.page.list = {test::scriptLine("J5U01A03.wav", 950, 2300, kLineA),
                   test::scriptLine("J5U01A03.wav", 2300, 4000, kLineB), other, second};
    f.bar->state().gPlayingSoundName = "j5u01a03.WAV";
    f.bar->state().gPlayingSoundFile = "/course/Temp134~2.wav";
    struct Case {
        int64_t position;
        QVector<int16_t> lines;
    };
    const Case cases[] = {{950, {0}},     {951, {0, 0}},     {2299, {0, 0}}, {2300, {0}},
                          {2301, {0, 1}}, {3200, {0, 1, 3}}, {4000, {0}}};
    for (const Case& c : cases) EXPECT_EQ(f.bar->spokenLines(c.position, true), c.lines) << c.position;
    // The media player's rules leave the second file alone.
    EXPECT_EQ(f.bar->spokenLines(3200, false), (QVector<int16_t>{0, 1}));

    // Ticks while the dialogue plays: the line is drawn with the mask pen in green.
    f.mci().setFileName("/course/Temp134~2.wav");
    f.mci().setCommand("open");
    f.mci().setCommand("Play");
    f.mciEngine()->advance(951);
    f.bar->MMControl1_StatusUpdate();
    EXPECT_EQ(f.bar->state().gHighlightedLines, (QVector<int16_t>{0, 0}));
    EXPECT_EQ(f.page.image.pixelColor(kLineA.center()), QColor(0, 255, 0));
    EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(Qt::white));
    EXPECT_EQ(f.view.barValue, 0);
    EXPECT_EQ(f.view.label, "951");
    EXPECT_EQ(f.bar->state().gListenEndMs, 951);
    f.mciEngine()->advance(1400);  // 2351: the next line
    f.bar->MMControl1_StatusUpdate();
    EXPECT_EQ(f.bar->state().gHighlightedLines, (QVector<int16_t>{0, 1}));
    EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(0, 255, 0));
    EXPECT_EQ(f.view.barValue, 2);
}

// After the dialogue, the learner's own recording plays on the same device
// (the page's recording object, the recording window's Play): its position
// names no line of the dialogue, so none lights up and the page stays where
// it is. Played again, the dialogue lights its lines as before.
TEST(AudioBar, TheLearnersRecordingLightsNoLineOfTheDialoguePlayedBefore) {
    AudioFixture f;
    f.page.list = {test::scriptLine("J5U01A03.wav", 0, 900, kLineA),
                   test::scriptLine("J5U01A03.wav", 900, 2500, kLineB)};
    f.mciEngine()->setFileLength("/user/J5U01L01R001.wav", 4000);
    ASSERT_EQ(f.lines->SoundObjectAction(1, 0), 0);  // the second line, to its end
    f.mciEngine()->advance(1600);
    ASSERT_NE(f.mci().Mode(), WaveAudioDevice::ModePlay);
    f.page.refreshFromBuffer();
    f.bar->state().gHighlightedLines = {0};

    // The recording, opened and played as the page's recording object does.
    f.bar->closeSound();
    f.mci().setFileName("/user/J5U01L01R001.wav");
    f.mci().setCommand("Open");
    f.bar->setRangeForOpenSound();
    f.bar->pressAudioButton(0);
    f.page.v = 0;
    for (int64_t at : {100, 500, 1000, 1800, 2400}) {
        f.mciEngine()->advance(at - f.mci().Position());
        f.bar->MMControl1_StatusUpdate();
        EXPECT_EQ(f.bar->state().gHighlightedLines, (QVector<int16_t>{0})) << at;
        EXPECT_EQ(f.page.image.pixelColor(kLineA.center()), QColor(Qt::white)) << at;
        EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(Qt::white)) << at;
        EXPECT_EQ(f.page.v, 0) << at;
    }

    // The dialogue again: its line lights up while it is spoken.
    ASSERT_EQ(f.lines->SoundObjectAction(1, 0), 0);
    f.mciEngine()->advance(100);
    f.bar->MMControl1_StatusUpdate();
    EXPECT_EQ(f.bar->state().gHighlightedLines, (QVector<int16_t>{0, 1}));
    EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(0, 255, 0));
}

TEST(AudioBar, HighlightColourAndPen) {
    AudioFixture f;
    PageObject coloured = test::scriptLine("A.wav", 0, 10, kLineA);
    coloured.Extra = 255;  // red
    PageObject windowColour = test::scriptLine("A.wav", 0, 10, kLineB);
    windowColour.Extra = int32_t(0x80000005);
    f.page.list = {coloured, windowColour};
    f.bar->FillAudioRect(0, 0);
    f.bar->FillAudioRect(1, 0);
    f.bar->FillAudioRect(1, 0);  // twice gives the same picture
    EXPECT_EQ(f.page.image.pixelColor(kLineA.center()), QColor(255, 0, 0));
    EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(0, 255, 0));
    // Edition 22 merges (OR) blue over the page.
    startup().gEditionId = 22;
    f.page.image.fill(QColor(0, 0x80, 0));
    f.bar->FillAudioRect(1, 0);
    EXPECT_EQ(f.page.image.pixelColor(kLineB.center()), QColor(0, 0x80, 255));
    // Release-1 editions draw nothing.
    edition().gReleaseVersion = 1;
    f.page.image.fill(Qt::white);
    f.bar->FillAudioRect(0, 0);
    EXPECT_EQ(f.page.image.pixelColor(kLineA.center()), QColor(Qt::white));
}

TEST(AudioBar, PauseStopAndTheButtonsThatGoDown) {
    AudioFixture f;
    f.page.list = {test::soundObject("J5U01A02.wav", 1200)};
    f.lines->SoundObjectAction(0, 0);
    EXPECT_EQ(f.mci().Mode(), 526);
    EXPECT_EQ(f.mci().Position(), 1200);  // from its start time, to the end of the file
    EXPECT_EQ(f.mciEngine()->spanEnd(), 5000);
    EXPECT_EQ(f.view.pressed(), 0);

    f.bar->ButtonAudio_MouseDown(1, 2);  // a right press does nothing
    f.bar->ButtonAudio_Click(1);
    EXPECT_EQ(f.mci().Mode(), 526);
    f.bar->pressAudioButton(1);
    EXPECT_EQ(f.mci().Mode(), 529);
    EXPECT_EQ(f.view.pressed(), 1);
    EXPECT_EQ(f.bar->state().gAudioButton, -1);
    f.bar->pressAudioButton(1);  // paused: Pause plays on
    EXPECT_EQ(f.mci().Mode(), 526);
    EXPECT_EQ(f.view.pressed(), 0);
    f.bar->state().gListenedSoundName = QStringLiteral("J5U01A03.wav");
    f.bar->pressAudioButton(2);
    EXPECT_EQ(f.mci().Mode(), 525);
    EXPECT_EQ(f.mci().Position(), 0);
    EXPECT_EQ(f.view.pressed(), 2);
    EXPECT_TRUE(f.bar->state().gListenedSoundName.isEmpty()) << "no listening time counted after a stop";
    f.bar->pressAudioButton(1);  // stopped: only the Stop button goes down
    EXPECT_EQ(f.mci().Mode(), 525);
    EXPECT_EQ(f.view.pressed(), 2);

    f.bar->closeSound();
    f.bar->pressAudioButton(0);  // nothing open: the whole bar hides
    EXPECT_FALSE(f.view.barVisible || f.view.buttonsVisible || f.view.seekVisible || f.view.barEnabled);
}

TEST(AudioBar, SeekButtonsMoveHalfASecondWithinTheSound) {
    AudioFixture f;
    f.page.list = {test::soundObject("J5U01A02.wav", 0)};
    f.lines->SoundObjectAction(0, 0);
    f.mciEngine()->advance(1000);
    f.bar->ButtonAudioF_MouseDown(1);
    EXPECT_TRUE(f.bar->fastNavigateTimer().isActive());
    f.bar->TimerFastNavigate_Timer();
    EXPECT_EQ(f.mci().Position(), 1500);
    EXPECT_EQ(f.mci().Mode(), 526);
    f.bar->ButtonAudioF_MouseUp();
    EXPECT_FALSE(f.bar->fastNavigateTimer().isActive());
    f.bar->ButtonAudioF_MouseDown(0);
    for (int i = 0; i < 5; ++i) f.bar->TimerFastNavigate_Timer();
    EXPECT_EQ(f.mci().Position(), 0);  // never before the start
    EXPECT_EQ(f.mci().Mode(), 526);
    f.bar->ButtonAudioF_MouseDown(1);
    f.mciEngine()->advance(4800);
    f.bar->TimerFastNavigate_Timer();
    EXPECT_EQ(f.mci().Position(), 5000);  // nor past the end
    f.bar->ButtonAudioF_MouseUp();
}

TEST(AudioBar, PositionBarSeeksWhileDraggedAndReleaseResumesPlay) {
    for (bool pausedBefore : {false, true}) {
        AudioFixture f;
        f.page.list = {test::soundObject("J5U01A02.wav", 0)};
        f.lines->SoundObjectAction(0, 0);
        if (pausedBefore) f.bar->pressAudioButton(1);
        f.view.barValue = 2;
        f.bar->HScrollAudio_MouseDown();
        EXPECT_EQ(f.mci().Position(), 2000);
        EXPECT_NE(f.mci().Mode(), 526);
        f.view.barValue = 3;
        f.bar->HScrollAudio_MouseMove();
        EXPECT_EQ(f.mci().Position(), 3000);
        f.bar->HScrollAudio_MouseUp();
        EXPECT_EQ(f.mci().Mode(), 526) << pausedBefore;
        EXPECT_EQ(f.mci().Position(), 3000);
        EXPECT_EQ(f.view.pressed(), 0);
        f.view.barValue = 4;
        f.bar->HScrollAudio_MouseMove();  // no longer dragging
        EXPECT_EQ(f.mci().Position(), 3000);
    }
}

TEST(AudioBar, VolumePictureAndTheProgramsOwnLevel) {
    struct Case {
        int value;
        const char* picture;
    };
    const Case cases[] = {{0, "MainForm_Volume_Colorize_10"},
                          {16384, "MainForm_Volume_Colorize_06"},
                          {32767, "MainForm_Volume_Colorize_01"}};
    for (const Case& c : cases) EXPECT_EQ(AudioBar::volumePictureName(c.value), c.picture) << c.value;
    AudioFixture f;
    f.bar->Volume_Change(0);
    EXPECT_EQ(f.view.volumePicture, "MainForm_Volume_Colorize_10");
    EXPECT_DOUBLE_EQ(f.mciEngine()->volume(), 1.0);
    EXPECT_DOUBLE_EQ(f.playerEngine()->volume(), 1.0);
    f.bar->Volume_Change(32767);
    EXPECT_DOUBLE_EQ(f.mciEngine()->volume(), 0.0);
    EXPECT_DOUBLE_EQ(f.devices.fakeModel()->volume(), 0.0);
    f.bar->Volume_Change(16384);
    EXPECT_NEAR(f.mciEngine()->volume(), 0.5, 0.01);
    EXPECT_EQ(AudioBar::volumeBarValue(), 16384);
}

TEST(AudioBar, MediaPlayerBackEndStopsAtTheSpanEndOnItsTick) {
    AudioFixture f(false);
    f.page.list = {test::scriptLine("J5U01A03.wav", 950, 2300, kLineA),
                   test::scriptLine("J5U01A03.wav", 2300, 4000, kLineB)};
    EXPECT_TRUE(f.bar->mediaPlayerTimer().isActive());
    EXPECT_EQ(f.lines->SoundObjectAction(0, 0), 1);
    EXPECT_EQ(f.bar->player().playState(), 3);
    EXPECT_DOUBLE_EQ(f.bar->player().currentPosition(), 0.95);
    EXPECT_EQ(f.mci().Mode(), 524);
    f.playerEngine()->advance(500);
    f.bar->TimerWindowsMediaPlayer_Timer();
    EXPECT_EQ(f.bar->state().gHighlightedLines, (QVector<int16_t>{0, 0}));
    EXPECT_EQ(f.view.barValue, 1);
    f.playerEngine()->advance(900);  // 2350: past the span's end
    f.bar->TimerWindowsMediaPlayer_Timer();
    EXPECT_EQ(f.bar->player().playState(), 1);
    f.bar->TimerWindowsMediaPlayer_Timer();
    EXPECT_EQ(f.bar->player().playState(), 1);
}

// The "WMP" option switches the back-end at the next sound, without a restart.
TEST(AudioBar, PlaybackOptionSwitchesAtOnce) {
    AudioFixture f;
    f.page.list = {test::soundObject("J5U01A02.wav", 0)};
    f.lines->SoundObjectAction(0, 0);
    EXPECT_EQ(f.mci().Mode(), 526);
    appContext().options().setUseMediaPlayer(true);
    EXPECT_EQ(f.lines->SoundObjectAction(0, 0), 1);
    EXPECT_FALSE(f.bar->usesMci());
    EXPECT_EQ(f.mci().Mode(), 524);  // the old back-end's sound is gone
    EXPECT_EQ(f.bar->player().playState(), 3);
    appContext().options().setUseMediaPlayer(false);
    f.lines->SoundObjectAction(0, 0);
    EXPECT_TRUE(f.bar->usesMci());
    EXPECT_EQ(f.bar->player().openState(), 0);
    EXPECT_EQ(f.mci().Mode(), 526);
    EXPECT_FALSE(f.bar->mediaPlayerTimer().isActive());
}

// The bar follows the option's change signal: with no sound open it takes
// the new back-end at once; an open sound keeps its back-end until the next.
TEST(AudioBar, FollowsTheOptionsChangeSignal) {
    AudioFixture f;
    ASSERT_TRUE(f.bar->usesMci());
    appContext().options().setUseMediaPlayer(true);
    EXPECT_FALSE(f.bar->usesMci());
    EXPECT_TRUE(f.bar->mediaPlayerTimer().isActive());
    appContext().options().setTransitions(false);  // another option: nothing changes
    EXPECT_FALSE(f.bar->usesMci());

    f.page.list = {test::soundObject("J5U01A02.wav", 0)};
    f.lines->SoundObjectAction(0, 0);
    EXPECT_EQ(f.bar->player().playState(), 3);
    appContext().options().setUseMediaPlayer(false);
    EXPECT_FALSE(f.bar->usesMci()) << "the playing sound keeps its back-end";
    EXPECT_EQ(f.bar->player().playState(), 3);
    f.lines->SoundObjectAction(0, 0);
    EXPECT_TRUE(f.bar->usesMci());
}

// Model lines play on their own device in both back-ends.
TEST(AudioBar, PlayaFilePlaysOnTheModelDeviceInBothBackEnds) {
    for (bool mci : {true, false}) {
        AudioFixture f(mci);
        f.devices.fakeModel()->setFileLength("/user/line.wav", 3000);
        f.bar->PlayaFile("/user/line.wav", "950", "2300", false);
        EXPECT_EQ(f.devices.MMControlRecord->Mode(), 526) << mci;
        EXPECT_EQ(f.devices.fakeModel()->spanEnd(), 2300);
        EXPECT_FALSE(f.devices.MMControlRecord->Notify());
        // A dialogue's first line starts at 0 and is a span all the same.
        f.bar->PlayaFile("/user/line.wav", "0", "900", false);
        EXPECT_EQ(f.devices.fakeModel()->positionMs(), 0);
        EXPECT_EQ(f.devices.fakeModel()->spanEnd(), 900) << mci;
        f.bar->PlayaFile("/user/line.wav", "0", "0", false);
        EXPECT_EQ(f.devices.fakeModel()->spanEnd(), 3000);  // whole file
        QTimer::singleShot(0, [&] { f.devices.fakeModel()->advance(3000); });
        f.bar->PlayaFile("/user/line.wav", "0", "0", true);
        EXPECT_EQ(f.devices.MMControlRecord->Mode(), 524);  // waited, then closed
    }
}

// The word-sound wait ends when the sound ends, when it is stopped, and at
// the latest 2 s after its length (a device whose clock stands still).
TEST(AudioBar, WordSoundWaitAlwaysEnds) {
    AudioFixture f;
    f.mciEngine()->setFileLength("/dict/word.wav", 100);
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(30, [&] { f.mciEngine()->advance(100); });
    f.bar->PlayWordSoundWaiting("/dict/word.wav");
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(f.mci().Mode(), 525);  // played out (and the bar rewound it)

    QTimer::singleShot(30, [&] { f.bar->pressAudioButton(2); });
    f.bar->PlayWordSoundWaiting("/dict/word.wav");
    EXPECT_EQ(f.mci().Mode(), 525);

    QTimer::singleShot(30, [&] { f.bar->pressAudioButton(1); });
    f.bar->PlayWordSoundWaiting("/dict/word.wav");
    EXPECT_EQ(f.mci().Mode(), 529);

    clock.restart();
    f.bar->PlayWordSoundWaiting("/dict/word.wav");  // nobody moves the clock
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(f.mci().Mode(), 526);
}

TEST(AudioBar, ListenedTimeGoesToTheProgressStoreInThePackSeries) {
    AudioFixture f;
    startup().gEditionId = 10;
    edition().gPack10 = 7;
    f.page.list = {test::scriptLine("D1U01A03.wav", 950, 2300, kLineA)};
    f.lines->SoundObjectAction(0, 0);
    f.mciEngine()->advance(1000);
    f.bar->MMControl1_StatusUpdate();
    f.mciEngine()->advance(1000);  // the span ends, the completion reports it
    ASSERT_EQ(f.progress.listened.size(), 1);
    EXPECT_EQ(f.progress.listened[0].first, "D1U01A03.wav");
    EXPECT_EQ(f.progress.listened[0].second, 1350);
    EXPECT_EQ(f.bar->state().gListenStartMs, 0);
    EXPECT_EQ(f.mci().Position(), 0);  // stopped and rewound
}

}  // namespace
}  // namespace tamsel
