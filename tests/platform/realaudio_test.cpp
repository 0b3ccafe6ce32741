// The real back-ends on the sound server ./test.sh starts (a null sink): a
// wave file plays and reaches its end on the wave-audio device and on the
// media player. Without an output device these tests say so and skip.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/mediaplayercontrol.h"
#include "platform/qtwaveaudioengine.h"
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

TEST(RealAudio, MediaPlayerPlaysToMediaEnded) {
    SKIP_WITHOUT_OUTPUT();
    test::TempDir dir;
    const QString path = dir.write("tone.wav", sample::sineWave(550, 700));
    MediaPlayerControl player;
    QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
    player.setURL(path);
    QList<int> seen;
    for (int i = 0; i < 50 && !seen.contains(8); ++i) {
        states.wait(200);
        seen.clear();
        for (const auto& args : states) seen.append(args.at(0).toInt());
    }
    EXPECT_TRUE(seen.contains(3));
    EXPECT_TRUE(seen.contains(8));
    EXPECT_EQ(player.openState(), 13);
    EXPECT_NEAR(player.duration(), 0.7, 0.05);
}

}  // namespace
}  // namespace tamsel
