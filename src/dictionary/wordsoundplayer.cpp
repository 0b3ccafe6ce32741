#include "dictionary/wordsoundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "core/skin.h"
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
        m_player = new QMediaPlayer(this);
        // Without a device the player still runs (on a fake sink); an output
        // is only attached where one exists.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            m_output = new QAudioOutput(this);
            m_player->setAudioOutput(m_output);
        }
    }
    if (m_output) m_output->setVolume(float(WaveVolumeFactor()));
    m_player->stop();
    // The same file name is reused for every word: force a reload.
    m_player->setSource(QUrl());
    m_player->setSource(QUrl::fromLocalFile(nativePath));
    m_player->play();
}

bool MediaWordSoundPlayer::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MediaWordSoundPlayer::stop() {
    if (m_player) m_player->stop();
}

}  // namespace tamsel
