// The wave-audio device's command semantics on the manual-clock engine:
// spans, exactly one completion per notified play, Wait as an event loop,
// recordings kept in memory until Save; and the media player's states.
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <sndfile.h>

#include "platform/fakemediaplayerengine.h"
#include "platform/fakewaveaudioengine.h"
#include "platform/mediaplayercontrol.h"
#include "platform/wavedata.h"
#include "platform/waveaudiodevice.h"
#include "testsupport.h"
#include "wavewriter.h"

namespace tamsel {
namespace {

// Drives a WaveAudioDevice through its string commands and checks the mode, position, error text
// and Done signals that follow, with time moved by hand through a fake engine. The fixture opens a
// 5000 ms sound with notification on, so a test that uses it starts stopped, in mode 525. The
// device owns the engine, and the raw pointer kept beside it is valid only while the device lives.
// From and To are set before the command that uses them, then advance() moves the clock and the
// state is read back. The recording test works on a real file instead, and the last test drives
// MediaPlayerControl in the same way.
struct Device {
    Device() {
        auto e = std::make_unique<FakeWaveAudioEngine>();
        engine = e.get();
        device = std::make_unique<WaveAudioDevice>(std::move(e));
        device->setDeviceType("WaveAudio");
        engine->setFileLength("/sounds/a.wav", 5000);
        device->setFileName("/sounds/a.wav");
        device->setNotify(true);
        device->setCommand("Open");
    }
    FakeWaveAudioEngine* engine;
    std::unique_ptr<WaveAudioDevice> device;
};

TEST(WaveAudioDevice, ModesAndSpanPlayStopsAtTo) {
    Device d;
    EXPECT_EQ(d.device->Mode(), 525);
    EXPECT_EQ(d.device->Length(), 5000);
    d.device->setFrom(950);
    d.device->setTo(2300);
    d.device->setCommand("play");
    EXPECT_EQ(d.device->Mode(), 526);
    EXPECT_EQ(d.device->Position(), 950);
    // The span from 950 to 2300 lasts 1350 ms: after 1349 the play must still be running, and one
    // more millisecond ends it exactly at To.
    d.engine->advance(1349);
    EXPECT_EQ(d.device->Mode(), 526);
    d.engine->advance(1);
    EXPECT_EQ(d.device->Mode(), 525);
    EXPECT_EQ(d.device->Position(), 2300);
    // From and To belonged to that play: the next one runs on to the end.
    d.device->setCommand("Play");
    // Longer than the whole sound, so the play ends wherever it began. A To left over from the
    // first play would stop it at 2300 instead of 5000.
    d.engine->advance(10000);
    EXPECT_EQ(d.device->Position(), 5000);
    d.device->setCommand("Pause");  // nothing to pause
    EXPECT_EQ(d.device->Mode(), 525);
    d.device->setCommand("Close");
    EXPECT_EQ(d.device->Mode(), 524);
    EXPECT_EQ(d.device->Position(), 0);
}

TEST(WaveAudioDevice, RefusesWhatItCannotDo) {
    Device d;
    d.device->setCommand("Fly");
    EXPECT_FALSE(d.device->Error().isEmpty());
    d.device->setFileName("/sounds/missing.wav");
    // The fixture's sound was open until now; a failed Open leaves nothing open (524) rather than
    // falling back to it.
    d.device->setCommand("Open");
    EXPECT_EQ(d.device->Mode(), 524);
    d.device->setCommand("Play");
    EXPECT_FALSE(d.device->Error().isEmpty());
    // The engine knows this file, so only the device type can be the reason for the refusal.
    d.engine->setFileLength("/sounds/b.wav", 100);
    d.device->setDeviceType("Sequencer");
    d.device->setFileName("/sounds/b.wav");
    d.device->setCommand("Open");
    EXPECT_EQ(d.device->Mode(), 524);
}

// Each notified play ends in exactly one Done, whatever ends it.
TEST(WaveAudioDevice, ExactlyOneCompletionPerNotifiedPlay) {
    // run acts on a play already started; codes are the Done arguments expected, in order: 1 for a
    // play that reached its end, 4 for one cut short, 2 for one replaced by another Play.
    struct Case {
        const char* name;
        std::function<void(Device&)> run;
        QList<int> codes;
    };
    const Case cases[] = {
        {"played to its end", [](Device& d) { d.engine->advance(6000); }, {1}},
        {"stopped", [](Device& d) { d.device->setCommand("Stop"); }, {4}},
        {"paused, then closed",
         [](Device& d) {
             d.device->setCommand("Pause");
             d.device->setCommand("Close");
         },
         {4}},
        {"seek", [](Device& d) { d.device->setTo(100), d.device->setCommand("Seek"); }, {4}},
        {"played again, then to the end",
         [](Device& d) {
             // The second Play ends the first with 2, then reaches its own end and gives 1: two
             // plays, two completions.
             d.device->setCommand("Play");
             d.engine->advance(6000);
         },
         {2, 1}},
    };
    for (const Case& c : cases) {
        Device d;
        // Attached before Play, so a completion sent during the command itself would be counted
        // too.
        QSignalSpy done(d.device.get(), &WaveAudioDevice::Done);
        d.device->setCommand("Play");
        c.run(d);
        // More time and another Stop give a stray second Done its chance to appear before the
        // codes are compared.
        d.engine->advance(10000);
        d.device->setCommand("Stop");
        QList<int> codes;
        for (const auto& args : done) codes.append(args.at(0).toInt());
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST(WaveAudioDevice, WaitRunsTheEventsUntilThePlayIsOver) {
    Device d;
    d.device->setWait(true);
    bool ticked = false;
    // The timer fires only if Play itself runs the event loop. It must be queued beforehand, since
    // nothing else moves the clock through the 400 ms from 100 to 500.
    QTimer::singleShot(0, [&] {
        ticked = true;
        d.engine->advance(400);
    });
    d.device->setFrom(100);
    d.device->setTo(500);
    d.device->setCommand("Play");  // returns only once the span is over
    EXPECT_TRUE(ticked);
    EXPECT_EQ(d.device->Mode(), 525);
    EXPECT_EQ(d.device->Position(), 500);

    // A Stop from an event ends the wait too.
    QTimer::singleShot(0, [&] { d.device->setCommand("Stop"); });
    // Wait is still in force from the one setWait above. No event advances the clock this time, so
    // only the queued Stop lets this call return.
    d.device->setCommand("Play");
    EXPECT_EQ(d.device->Mode(), 525);
}

TEST(WaveAudioDevice, SeekAndPrevStayWithinTheSound) {
    Device d;
    QSignalSpy rewound(d.device.get(), &WaveAudioDevice::Rewound);
    d.device->setTo(9000);
    d.device->setCommand("Seek");
    EXPECT_EQ(d.device->Position(), 5000);
    d.device->setTo(-500);
    d.device->setCommand("Seek");
    EXPECT_EQ(d.device->Position(), 0);
    // Moves off the start so that Prev has a way to go. The single Rewound counted below also
    // shows that the earlier Seek to 0 did not send one.
    d.device->setTo(1200);
    d.device->setCommand("Seek");
    d.device->setCommand("Prev");
    EXPECT_EQ(d.device->Position(), 0);
    EXPECT_EQ(rewound.count(), 1);
}

// A recording replaces the file only on Save, and keeps the file's own format.
TEST(WaveAudioDevice, RecordingIsKeptUntilSaveInTheFilesFormat) {
    test::TempDir dir;
    WaveData original;
    original.sampleRate = 11025;
    original.channels = 1;
    original.fileFormat = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    original.samples = QVector<int16_t>(11025, 1000);  // 1 s
    const QString path = dir.file("MyVoice.wav");
    ASSERT_TRUE(original.save(path));
    // Kept as raw bytes, so that even a rewrite of the same sound in another form would show.
    const QByteArray before = test::readAll(path);

    auto e = std::make_unique<FakeWaveAudioEngine>();
    FakeWaveAudioEngine* engine = e.get();
    WaveAudioDevice device(std::move(e));
    device.setDeviceType("WaveAudio");
    device.setFileName(path);
    device.setCommand("Open");
    device.setCommand("Record");
    EXPECT_EQ(device.Mode(), 527);
    engine->advance(1500);
    device.setCommand("Stop");
    // The length is that of the take in memory, already longer than the 1000 ms still on disk.
    EXPECT_EQ(device.Length(), 1500);
    device.setCommand("Close");  // the learner cancelled
    EXPECT_EQ(test::readAll(path), before);

    device.setCommand("Open");
    device.setCommand("Record");
    engine->advance(2000);
    // Given while still recording, with no Stop first: the whole 2000 ms must reach the file.
    device.setCommand("Save");
    WaveData saved;
    ASSERT_TRUE(saved.load(path));
    EXPECT_EQ(saved.sampleRate, 11025);
    EXPECT_EQ(saved.fileFormat, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    EXPECT_EQ(saved.lengthMs(), 2000);

    // A shorter take recorded again from the start replaces the whole recording.
    device.setCommand("Close");
    device.setCommand("Open");
    device.setCommand("Record");
    engine->advance(1000);
    device.setCommand("Save");
    ASSERT_TRUE(saved.load(path));
    // Had the new take only overwritten the beginning, the file would still last 2000 ms.
    EXPECT_EQ(saved.lengthMs(), 1000);

    engine->setInputAvailable(false);
    device.setCommand("Record");
    // The device stays open and stopped when there is no input; only the error tells of the
    // refusal.
    EXPECT_EQ(device.Mode(), 525);
    EXPECT_FALSE(device.Error().isEmpty());
}

TEST(MediaPlayerControl, UrlOpensAndStartsAndStatesFollow) {
    auto e = std::make_unique<FakeMediaPlayerEngine>();
    FakeMediaPlayerEngine* engine = e.get();
    MediaPlayerControl player(std::move(e));
    // Listens before the URL is set, because setting it starts the play without a call to play().
    QSignalSpy states(&player, &MediaPlayerControl::PlayStateChange);
    // The engine counts in milliseconds, the player in seconds: 3000 here is read back as 3.0.
    engine->setDuration("/m/a.wav", 3000);
    player.setCurrentPosition(1.0);  // nothing open: ignored
    player.setURL("/m/a.wav");
    EXPECT_EQ(player.openState(), 13);
    EXPECT_EQ(player.playState(), 3);
    EXPECT_DOUBLE_EQ(player.duration(), 3.0);
    player.setCurrentPosition(1.25);
    EXPECT_DOUBLE_EQ(player.currentPosition(), 1.25);
    player.pause();
    EXPECT_EQ(player.playState(), 2);
    player.play();
    engine->advance(5000);
    EXPECT_EQ(player.playState(), 1);
    QList<int> seen;
    for (const auto& args : states) seen.append(args.at(0).toInt());
    // Playing, paused, playing again, then 8 for the end of the media before 1 for stopped.
    // playState() shows only the last of these, so the passing 8 can be seen only in the signals.
    EXPECT_EQ(seen, (QList<int>{3, 2, 3, 8, 1}));
    player.setVolume(150);
    EXPECT_EQ(player.volume(), 100);
    // The player's volume runs to 100 and the engine's to 1.0, so 150 is first held to 100 and
    // then scaled.
    EXPECT_DOUBLE_EQ(engine->volume(), 1.0);
    player.setURL("");
    EXPECT_EQ(player.openState(), 0);
    player.setURL("/m/missing.wav");
    EXPECT_NE(player.openState(), 13);
}

}  // namespace
}  // namespace tamsel
