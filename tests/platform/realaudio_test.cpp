// The real back-ends on the sound server ./test.sh starts (a null sink): a
// wave file plays and reaches its end on the wave-audio device and on the
// media player, on the media framework and on the page's engine that plays
// sounds from memory (which must behave as the framework does). Without an
// output device these tests say so and skip.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/mediaplayercontrol.h"
#include "media/qtmediaplayerengine.h"
#include "media/qtwaveaudioengine.h"
#include "media/soundmediaplayerengine.h"
#include "platform/waveaudiodevice.h"
#include "testsupport.h"
#include "wavewriter.h"

namespace tamsel {
namespace {

#define SKIP_WITHOUT_OUTPUT()    \
    if (!hasAudioOutputDevice()) \
    GTEST_SKIP() << "no audio output device (start a sound server, as ./test.sh does, to run this)"

TEST(RealAudio, WaveAudioDevicePlaysASpanToItsEnd) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(440, 800));
    WaveAudioDevice device;
    device.setDeviceType("WaveAudio");
    device.setFileName(path);
    device.setNotify(true);
    device.setCommand("Open");
    ASSERT_EQ(device.Mode(), 525) << device.Error().toStdString();
    EXPECT_EQ(device.Length(), 800);
    QSignalSpy done(&device, &WaveAudioDevice::Done);
    QSignalSpy status(&device, &WaveAudioDevice::StatusUpdate);
    device.setFrom(200);
    device.setTo(700);
    device.setCommand("Play");
    EXPECT_EQ(device.Mode(), 526);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(device.Mode(), 525);
    EXPECT_EQ(device.Position(), 700);
    EXPECT_GE(status.count(), 2);  // periodic ticks while playing, and the last one
    // The whole file, waiting.
    device.setWait(true);
    device.setTo(0);
    device.setCommand("Seek");
    device.setCommand("Play");
    EXPECT_EQ(device.Mode(), 525);
    EXPECT_EQ(device.Position(), 800);
}

// Each media player engine the program uses, by name.
class RealMediaPlayer : public testing::TestWithParam<const char*> {
public:
    // The play states seen until `state` comes (or 10 s pass).
    static QList<int> statesUntil(QSignalSpy& states, int state);

protected:
    std::unique_ptr<MediaPlayerEngine> engine() const {
        if (QByteArray(GetParam()) == "sound") return std::make_unique<SoundMediaPlayerEngine>();
        return std::make_unique<QtMediaPlayerEngine>();
    }
};

QList<int> RealMediaPlayer::statesUntil(QSignalSpy& states, int state) {
    QList<int> seen;
    for (int i = 0; i < 50 && !seen.contains(state); ++i) {
        if (states.isEmpty() || states.last().at(0).toInt() != state) states.wait(200);
        seen.clear();
        for (const auto& args : states) seen.append(args.at(0).toInt());
    }
    return seen;
}

TEST_P(RealMediaPlayer, PlaysToMediaEndedAndAgainFromTheStart) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(550, 700));
    MediaPlayerControl player(engine());
    QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
    player.setURL(path);
    QList<int> seen = statesUntil(states, 8);
    EXPECT_TRUE(seen.contains(3));
    EXPECT_TRUE(seen.contains(8));
    EXPECT_EQ(player.openState(), 13);
    EXPECT_EQ(player.playState(), 1);
    EXPECT_NEAR(player.duration(), 0.7, 0.05);
    // A play after the end is heard again from the beginning, and ends again.
    states.clear();
    player.play();
    EXPECT_EQ(player.playState(), 3);
    QTest::qWait(150);
    EXPECT_LT(player.currentPosition(), 0.6);
    seen = statesUntil(states, 8);
    EXPECT_TRUE(seen.contains(8));
}

// After the end, a stop or a place asked for (the position bar dragged back)
// is where the next play starts, and the sound plays on to its end again.
TEST_P(RealMediaPlayer, AfterTheEndAStopOrAPlaceAskedForIsWhereTheNextPlayStarts) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(550, 1500));
    struct Case {
        const char* name;
        double place;  // negative: stopped instead
    };
    for (const Case c : {Case{"stop", -1.0}, Case{"place", 1.0}}) {
        SCOPED_TRACE(c.name);
        MediaPlayerControl player(engine());
        QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
        player.setURL(path);
        ASSERT_TRUE(statesUntil(states, 8).contains(8));
        if (c.place < 0)
            player.stop();
        else
            player.setCurrentPosition(c.place);
        states.clear();
        player.play();
        EXPECT_EQ(player.playState(), 3);
        QTest::qWait(100);
        const double from = std::max(c.place, 0.0);
        EXPECT_GE(player.currentPosition(), from);
        EXPECT_LT(player.currentPosition(), from + 0.5);
        EXPECT_TRUE(statesUntil(states, 8).contains(8));
    }
}

TEST_P(RealMediaPlayer, PauseKeepsThePlaceAndStopGoesBackToTheStart) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(440, 3000));
    MediaPlayerControl player(engine());
    QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
    player.setURL(path);
    statesUntil(states, 3);
    ASSERT_EQ(player.playState(), 3);
    player.setCurrentPosition(1.0);
    QTest::qWait(300);
    player.pause();
    EXPECT_EQ(player.playState(), 2);
    const double at = player.currentPosition();
    EXPECT_GT(at, 1.0);
    EXPECT_LT(at, 2.5);
    QTest::qWait(200);
    EXPECT_NEAR(player.currentPosition(), at, 0.05);
    player.stop();
    EXPECT_EQ(player.playState(), 1);
    QTest::qWait(100);
    EXPECT_NEAR(player.currentPosition(), 0.0, 0.05);
}

TEST_P(RealMediaPlayer, AFileNoBackEndReadsFailsToOpen) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("broken.wav", QByteArray("RIFF\x04\0\0\0WAVEnothing here", 20));
    MediaPlayerControl player(engine());
    QSignalSpy opens(&player, &MediaPlayerControl::OpenStateChange);
    player.setURL(path);
    for (int i = 0; i < 25 && player.openState() != 0; ++i) opens.wait(200);
    EXPECT_EQ(player.openState(), 0);
    EXPECT_NE(player.playState(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, RealMediaPlayer, testing::Values("framework", "sound"));

// A player released while it plays (a movie window closed) is silent at
// once and nothing of its pipeline changes on the display thread (a pause
// or stop there waits for the pipeline's streaming threads): the pipeline
// is taken down (its source let go) on a thread of its own, and the player,
// with its audio output, is deleted back on the display thread.
TEST(RealAudio, APlayerReleasedMidPlayIsSilentAtOnceAndWindsDownAwayFromTheDisplayThread) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(440, 3000));
    QThread* const display = QThread::currentThread();
    std::atomic<QThread*> sourceGoneOn{nullptr};
    std::atomic<QThread*> outputDeletedOn{nullptr};  // the audio output goes with its player
    std::atomic<bool> changedHere{false};  // a play state changed on the display thread after the release
    MediaPlayerControl player(std::make_unique<QtMediaPlayerEngine>());
    QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
    player.setURL(path);
    RealMediaPlayer::statesUntil(states, 3);
    EXPECT_EQ(player.playState(), 3);
    QTest::qWait(300);
    QMediaPlayer* media = &static_cast<QtMediaPlayerEngine&>(player.engine()).player();
    ASSERT_TRUE(media->audioOutput());
    QObject::connect(media, &QMediaPlayer::sourceChanged, [&](const QUrl& url) {
        if (url.isEmpty()) sourceGoneOn = QThread::currentThread();
    });
    QObject::connect(media, &QMediaPlayer::playbackStateChanged, [&] {
        if (QThread::currentThread() == display) changedHere = true;
    });
    QObject::connect(media->audioOutput(), &QObject::destroyed,
                     [&] { outputDeletedOn = QThread::currentThread(); });
    const QPointer<QMediaPlayer> alive(media);
    player.release();
    EXPECT_TRUE(media->audioOutput()->isMuted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
    EXPECT_NE(sourceGoneOn.load(), nullptr);
    EXPECT_NE(sourceGoneOn.load(), display);
    EXPECT_EQ(outputDeletedOn.load(), display);
    EXPECT_FALSE(changedHere) << "the pipeline was paused or stopped on the display thread";
}

// The page's engine decodes a sound into memory only when it is short enough;
// a long one streams through the framework and opens all the same.
TEST(RealAudio, ALongSoundStreamsThroughTheMediaFramework) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString shortSound = dir.write("short.wav", sample::sineWave(440, 500));
    // 34 MB of 22,050 Hz mono silence: more than 13 minutes.
    QByteArray wav = sample::sineWave(440, 10).left(44);
    const quint32 dataBytes = 34u * 1024 * 1024;
    const quint32 riffBytes = dataBytes + 36;
    std::memcpy(wav.data() + 4, &riffBytes, 4);
    std::memcpy(wav.data() + 40, &dataBytes, 4);
    wav.append(QByteArray(qsizetype(dataBytes), '\0'));
    const QString longSound = dir.write("long.wav", wav);

    auto engine = std::make_unique<SoundMediaPlayerEngine>();
    SoundMediaPlayerEngine* sound = engine.get();
    MediaPlayerControl player(std::move(engine));
    QSignalSpy opens(&player, &MediaPlayerControl::OpenStateChange);
    player.setURL(shortSound);
    EXPECT_EQ(player.openState(), 13);
    EXPECT_TRUE(sound->playsFromMemory());
    player.setURL(longSound);
    for (int i = 0; i < 25 && player.openState() != 13; ++i) opens.wait(200);
    EXPECT_EQ(player.openState(), 13);
    EXPECT_FALSE(sound->playsFromMemory());
    EXPECT_NEAR(player.duration(), dataBytes / 2 / 22050.0, 1.0);
    player.close();
}

}  // namespace
}  // namespace tamsel
