/*
 * Builds the page's four hidden players as one set, either real or fake, and applies one output
 * level to them all. Both factories fill every pointer, and the other methods dereference them
 * unchecked, so a default-constructed set must not be used before its devices are assigned.
 */
#include "viewer/pageaudiodevices.h"

#include <cmath>

#include "platform/deferredmediaengines.h"
#include "platform/fakemediaplayerengine.h"
#include "platform/fakewaveaudioengine.h"

namespace tamsel {

namespace {

std::unique_ptr<WaveAudioDevice> waveDevice(std::unique_ptr<WaveAudioEngine> engine) {
    auto device = std::make_unique<WaveAudioDevice>(std::move(engine));
    device->setDeviceType(QStringLiteral("WaveAudio"));
    return device;
}

}  // namespace

PageAudioDevices PageAudioDevices::real() {
    PageAudioDevices d;
    d.MMControl1 = waveDevice(nullptr);
    d.MMControlRecord = waveDevice(nullptr);
    d.MMControlLogo = waveDevice(nullptr);
    // The page's media player plays sounds only: from memory, as quick to start as the wave-audio device.
    d.WindowsMediaPlayer1 =
        std::make_unique<MediaPlayerControl>(deferredMediaPlayerEngine(MediaServices::PlayerKind::Sound));
    return d;
}

PageAudioDevices PageAudioDevices::fake() {
    PageAudioDevices d;
    d.MMControl1 = waveDevice(std::make_unique<FakeWaveAudioEngine>());
    d.MMControlRecord = waveDevice(std::make_unique<FakeWaveAudioEngine>());
    d.MMControlLogo = waveDevice(std::make_unique<FakeWaveAudioEngine>());
    d.WindowsMediaPlayer1 = std::make_unique<MediaPlayerControl>(std::make_unique<FakeMediaPlayerEngine>());
    return d;
}

// The cast gives null when the device runs on another kind of engine, so callers can tell whether
// they hold the fake.
FakeWaveAudioEngine* PageAudioDevices::fakeMci() const {
    return qobject_cast<FakeWaveAudioEngine*>(&MMControl1->engine());
}

FakeWaveAudioEngine* PageAudioDevices::fakeModel() const {
    return qobject_cast<FakeWaveAudioEngine*>(&MMControlRecord->engine());
}

FakeMediaPlayerEngine* PageAudioDevices::fakePlayer() const {
    return qobject_cast<FakeMediaPlayerEngine*>(&WindowsMediaPlayer1->engine());
}

void PageAudioDevices::setVolume(double factor) {
    MMControl1->setVolume(factor);
    MMControlRecord->setVolume(factor);
    MMControlLogo->setVolume(factor);
    // The media player takes whole percent where the others take the factor. Rounding matters:
    // 0.29 * 100 falls just under 29 in floating point, and truncation would give 28.
    WindowsMediaPlayer1->setVolume(int(std::lround(factor * 100)));
}

}  // namespace tamsel
