/*
 * Plays one sound file at a time through a media engine that the first playable request creates
 * and later requests reuse. m_playing is the state they share: play sets it, while stop and the
 * engine's ended and failed signals clear it.
 */
#include "dictionary/wordsoundplayer.h"

#include <QFileInfo>

#include "core/skin.h"
#include "platform/deferredmediaengines.h"
#include "platform/logger.h"

namespace tamsel {

MediaWordSoundPlayer::MediaWordSoundPlayer(QObject* parent) : QObject(parent) {}

MediaWordSoundPlayer::~MediaWordSoundPlayer() {
    stop();
}

void MediaWordSoundPlayer::play(const QString& nativePath) {
    if (nativePath.isEmpty()) return;
    if (!QFileInfo(nativePath).isFile()) {
        logInfo(QStringLiteral("dictionary: no sound %1 to play").arg(nativePath));
        return;
    }
    if (!m_player) {
        m_player = deferredMediaPlayerEngine(MediaServices::PlayerKind::Media);
        connect(m_player.get(), &MediaPlayerEngine::ended, this, [this] { m_playing = false; });
        connect(m_player.get(), &MediaPlayerEngine::failed, this, [this](const QString& reason) {
            m_playing = false;
            logWarning(QStringLiteral("dictionary: the word's sound cannot be played: ") + reason);
        });
    }
    m_player->setVolume(WaveVolumeFactor());
    // The same file name is reused for every word: unloaded first, it is read again.
    m_player->unload();
    // Set before load, because a failure reported during load clears the flag again and the line
    // below then skips play.
    m_playing = true;
    m_player->load(nativePath);
    if (m_playing) m_player->play();
}

bool MediaWordSoundPlayer::isPlaying() const {
    return m_playing;
}

void MediaWordSoundPlayer::stop() {
    m_playing = false;
    if (m_player) m_player->stop();
}

}  // namespace tamsel
