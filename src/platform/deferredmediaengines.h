#pragma once
// The sound engines of the media module (platform/mediaservices.h) as the
// windows hold them: made at once, the module itself loaded only when the
// first file is opened or the first take recorded, so a window that plays
// nothing (a page window at its first paint) never loads it. Until then
// they read as an engine with nothing loaded. When the module cannot be
// loaded, the open fails with the reason (the device reports it as it
// reports a file it cannot read).
#include <memory>

#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"
#include "platform/waveaudiodevice.h"

namespace tamsel {

std::unique_ptr<MediaPlayerEngine> deferredMediaPlayerEngine(MediaServices::PlayerKind kind);
std::unique_ptr<WaveAudioEngine> deferredWaveAudioEngine();

}  // namespace tamsel
