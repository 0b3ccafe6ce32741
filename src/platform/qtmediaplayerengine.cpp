#include "platform/qtmediaplayerengine.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QUrl>

#include "platform/qtwaveaudioengine.h"

namespace tamsel {

QtMediaPlayerEngine::QtMediaPlayerEngine() {
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::BufferedMedia:
                if (!m_announced) {
                    m_announced = true;
                    emit opened();
                }
                break;
            case QMediaPlayer::EndOfMedia:
                emit ended();
                break;
            case QMediaPlayer::InvalidMedia:
                emit failed(m_player.errorString());
                break;
            default:
                break;
        }
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError && !m_announced) emit failed(text);
    });
}

QtMediaPlayerEngine::~QtMediaPlayerEngine() {
    m_player.disconnect(this);
    m_player.stop();
}

void QtMediaPlayerEngine::attachOutputIfDevice() {
    if (m_output || !hasAudioOutputDevice()) return;
    m_output = new QAudioOutput(this);
    m_output->setVolume(float(m_volume));
    m_output->setMuted(m_muted);
    m_player.setAudioOutput(m_output);
}

void QtMediaPlayerEngine::load(const QString& nativePath) {
    attachOutputIfDevice();
    m_announced = false;
    m_player.setSource(QUrl::fromLocalFile(nativePath));
    if (m_player.mediaStatus() == QMediaPlayer::LoadedMedia && !m_announced) {
        m_announced = true;
        emit opened();
    }
}

void QtMediaPlayerEngine::unload() {
    m_announced = false;
    m_player.stop();
    m_player.setSource(QUrl());
}

void QtMediaPlayerEngine::stop() {
    m_player.stop();
    m_player.setPosition(0);
}

void QtMediaPlayerEngine::setVolume(double factor) {
    m_volume = factor;
    if (m_output) m_output->setVolume(float(factor));
}

void QtMediaPlayerEngine::setMuted(bool on) {
    m_muted = on;
    if (m_output) m_output->setMuted(on);
}

QSize QtMediaPlayerEngine::nativeSize() const {
    return m_player.metaData().value(QMediaMetaData::Resolution).toSize();
}

}  // namespace tamsel
