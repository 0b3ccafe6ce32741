#pragma once
// The page window's hidden players: MMControl1 (the page sounds on the
// wave-audio back-end), MMControlRecord (model lines played for the speaking,
// pronunciation and role-play windows, and the recording window's device),
// MMControlLogo (one skin's animated logo) and WindowsMediaPlayer1 (the page
// sounds on the media-player back-end). Made with the Qt engines unless a
// test hands in fakes.
#include <memory>

#include "platform/mediaplayercontrol.h"
#include "platform/waveaudiodevice.h"

namespace tamsel {

class FakeWaveAudioEngine;
class FakeMediaPlayerEngine;

struct PageAudioDevices {
    std::unique_ptr<WaveAudioDevice> MMControl1;
    std::unique_ptr<WaveAudioDevice> MMControlRecord;
    std::unique_ptr<WaveAudioDevice> MMControlLogo;
    std::unique_ptr<MediaPlayerControl> WindowsMediaPlayer1;

    // Every device on Qt Multimedia.
    static PageAudioDevices real();
    // Every device on a manual-clock fake (for tests and tools without sound).
    static PageAudioDevices fake();
    FakeWaveAudioEngine* fakeMci() const;
    FakeWaveAudioEngine* fakeModel() const;
    FakeMediaPlayerEngine* fakePlayer() const;

    // The program's own output level (0..1) on every device.
    void setVolume(double factor);
};

}  // namespace tamsel
