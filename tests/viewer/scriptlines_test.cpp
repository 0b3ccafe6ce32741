// The "Sound Scripts" menu of a script line: which items show, what each
// hands to the speaking, pronunciation and dictionary windows; and a sound
// click on the real back-ends, switched by the option without a restart.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "audiofixture.h"
#include "viewer/worddictionary.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/fileservices.h"
#include "core/learnerrecording.h"
#include "media/qtwaveaudioengine.h"
#include "testsupport.h"
#include "wavewriter.h"

namespace tamsel {
namespace {

using test::AudioFixture;

QList<int> visibleItems(const ScriptLines& lines) {
    QList<int> shown;
    for (const auto& item : ScriptLines::kMenuItems)
        if (lines.menuItem(item.index).visible) shown << item.index;
    return shown;
}

TEST(ScriptLines, TheLearnersRecordingIsNamedByTheStartInTheUsersFolder) {
    test::TempDir dir;
    edition().gProgramFolder = toWindowsPath(dir.path() + "/program/");
    edition().gContentRoot = toWindowsPath(dir.path() + "/cd/");
    startup().gUserName = "default";
    const QString expected = dir.path() + "/program/Res/default/V1U02L01_950.wav";
    EXPECT_EQ(learnerRecordingName("V1U02L01.wav", 950), "V1U02L01_950.wav");
    EXPECT_EQ(learnerRecordingName(QString("V1U02L01.wav  ") + QChar(0) + QChar(0), 950), "V1U02L01_950.wav");
    EXPECT_EQ(learnerRecordingPath("V1U02L01.wav", 950), expected);
    EXPECT_EQ(ScriptLines::learnerRecording(test::scriptLine("V1U02L01.wav", 950, 2300, {})), expected);
}

TEST(ScriptLines, MenuItemsFollowTheLineKindAndTheLearnersRecording) {
    AudioFixture f;
    test::TempDir dir;
    edition().gProgramFolder = toWindowsPath(dir.path() + "/program/");
    startup().gUserName = "default";
    f.page.list = {test::scriptLine("V1U02L01.wav", 950, 2300, {10, 10, 50, 20})};
    f.lines->CurrentObject = 0;
    f.lines->SetPopupMenuItems(0);
    EXPECT_EQ(visibleItems(*f.lines), (QList<int>{1, 2, 3, 4}));
    EXPECT_FALSE(f.lines->menuItem(2).enabled);  // not recorded yet
    EXPECT_EQ(f.bar->state().gListenedSoundName, "V1U02L01.wav");
    dir.write("program/Res/default/V1U02L01_950.wav", "RIFF");
    f.lines->SetPopupMenuItems(0);
    EXPECT_TRUE(f.lines->menuItem(2).enabled);
    f.lines->SetPopupMenuItems(-1);
    EXPECT_EQ(visibleItems(*f.lines), (QList<int>{1, 4, 5}));
}

TEST(ScriptLines, MenuItemsHandTheLineOver) {
    AudioFixture f;
    f.page.list = {test::scriptLine("V1U02L01.wav", 950, 2300, {10, 10, 50, 20}, " salam // Hello there "),
                   test::scriptLine("V1U02L01.wav", 2300, 3000, {10, 40, 50, 20}, "no English part")};
    f.lines->CurrentObject = 0;
    f.lines->PopupMenuEvent(4);
    const SpeakingRequest& h = f.windows.sentence;
    EXPECT_EQ(h.sentenceText, "Hello there");
    EXPECT_EQ(h.pronounceSentence, "salam");
    EXPECT_EQ(h.sentenceSoundFile, "/course/Temp134~3.wav");
    EXPECT_EQ(h.currentSoundFile, "V1U02L01.wav");
    EXPECT_EQ(h.sentenceFrom, 950);
    EXPECT_EQ(h.sentenceTo, 2300);
    f.lines->PopupMenuEvent(3);
    EXPECT_EQ(f.windows.shown, (QStringList{"pronunciation", "speaking"}));
    EXPECT_EQ(f.windows.sentence.sentenceText, "Hello there");
    EXPECT_TRUE(f.windows.sentence.pronounceSentence.isEmpty()) << "only the pronunciation shows it";

    // "Play Main Voice" plays the span as a click does.
    f.lines->PopupMenuEvent(1);
    EXPECT_EQ(f.mci().Mode(), 526);
    EXPECT_EQ(f.mciEngine()->spanEnd(), 2300);

    // Without "//" the speaking items only close the sound.
    f.windows.shown.clear();
    f.lines->CurrentObject = 1;
    f.lines->PopupMenuEvent(3);
    EXPECT_EQ(f.mci().Mode(), 524);
    EXPECT_TRUE(f.windows.shown.isEmpty());
}

TEST(ScriptLines, DictionaryLines) {
    AudioFixture f;
    PageObject word = test::scriptLine("take*off", 0, 0, {10, 10, 50, 20}, "take off//");
    word.Solid = -1;
    f.page.list = {word};
    f.lines->CurrentObject = 0;
    f.lines->PopupMenuEvent(5);
    EXPECT_EQ(f.windows.shown, QStringList{"dictionary take off"});
    f.lines->PopupMenuEvent(4);
    EXPECT_EQ(f.windows.sentence.sentenceSoundFile, "/dict/take off.wav");
    EXPECT_EQ(f.windows.sentence.currentSoundFile, "temp1298.wav");
    EXPECT_EQ(f.windows.sentence.sentenceText, "take off");
    EXPECT_EQ(f.windows.sentence.sentenceTo, 0);
    f.lines->PopupMenuEvent(2);  // not offered for these lines: nothing
    EXPECT_EQ(f.windows.shown, (QStringList{"dictionary take off", "pronounce take off 0", "pronunciation"}));

    // A click speaks each word's meaning-dictionary sound, in turn, on the page's device.
    struct SoundsOfWords : NoWordDictionary {
        QStringList asked;
        QString wordSound(const QString& word) override {
            asked << word;
            return word == "off" ? QString() : "/dict/" + word + ".wav";
        }
    } dictionary;
    f.mciEngine()->setFileLength("/dict/take.wav", 0);
    f.windows.shown.clear();
    EXPECT_EQ(f.lines->SoundObjectAction(0, 0), 2);  // without a dictionary: silent
    EXPECT_EQ(f.mciEngine()->loadedFile(), "");
    f.lines->setDictionary(&dictionary);
    EXPECT_EQ(f.lines->SoundObjectAction(0, 0), 2);
    EXPECT_EQ(dictionary.asked, (QStringList{"take", "off"}));
    EXPECT_EQ(f.mciEngine()->loadedFile(), "/dict/take.wav");  // a word without a sound plays nothing
    EXPECT_TRUE(f.windows.shown.isEmpty());
}

// A sound click plays to its end on the real wave-audio back-end, then, with
// the option switched and no restart, on the real media player.
TEST(ScriptLines, SoundClickReachesItsEndOnBothRealBackEnds) {
    if (!hasAudioOutputDevice())
        GTEST_SKIP() << "no audio output device (start a sound server, as ./test.sh does, to run this)";
    test::TempDir dir;
    dir.write("Temp134~2.wav", sample::sineWave(440, 600));
    startup().gEditionId = 21;
    edition().gReleaseVersion = 2;
    appContext().options().setUseMediaPlayer(false);
    PageAudioDevices devices = PageAudioDevices::real();
    test::FakeBarView view;
    test::FakePage page;
    test::FakeSounds sounds;
    sounds.folder = dir.path();
    AudioBar bar(devices, view, page, appContext().options());
    ScriptLines lines(bar, page, sounds);
    page.list = {test::soundObject("J5U01A02.wav", 0)};

    QSignalSpy done(devices.MMControl1.get(), &WaveAudioDevice::Done);
    EXPECT_EQ(lines.SoundObjectAction(0, 0), 0);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.first().at(0).toInt(), 1);
    EXPECT_EQ(view.pressed(), 2);  // the end of the sound stopped and rewound the bar

    appContext().options().setUseMediaPlayer(true);
    QSignalSpy states(devices.WindowsMediaPlayer1.get(), &MediaPlayerControl::PlayStateChange);
    EXPECT_EQ(lines.SoundObjectAction(0, 0), 1);
    EXPECT_EQ(devices.MMControl1->Mode(), 524);
    // The end shows as "media ended", or as the bar's own stop when its tick sees the end first.
    bool over = false;
    for (int i = 0; i < 50 && !over; ++i) {
        states.wait(200);
        QList<int> seen;
        for (const auto& args : states) seen << args.at(0).toInt();
        over = seen.size() >= 2 && seen.first() == 3 && (seen.last() == 1 || seen.last() == 8);
    }
    EXPECT_TRUE(over);
    EXPECT_GE(view.furthest, 0.4);
}

}  // namespace
}  // namespace tamsel
