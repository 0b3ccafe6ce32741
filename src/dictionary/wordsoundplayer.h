#pragma once
// How the dictionary plays a word's sound: asynchronously, never blocking a
// window; a new sound stops the one playing. The real player uses Qt
// Multimedia through the media module, loaded with the first sound (an audio
// output only when the system has a device); tests hand
// the windows a fake that records what was asked.
#include <QObject>
#include <QString>

#include <memory>

namespace tamsel {

class MediaPlayerEngine;

class WordSoundPlayer {
public:
    virtual ~WordSoundPlayer() = default;
    // Plays a WAV file (native path); an empty path plays nothing.
    virtual void play(const QString& nativePath) = 0;
    virtual void stop() = 0;
};

class MediaWordSoundPlayer : public QObject, public WordSoundPlayer {
    Q_OBJECT
public:
    explicit MediaWordSoundPlayer(QObject* parent = nullptr);
    ~MediaWordSoundPlayer() override;
    void play(const QString& nativePath) override;
    void stop() override;
    // True while a sound is playing (the developer tool reports it).
    bool isPlaying() const;

private:
    std::unique_ptr<MediaPlayerEngine> m_player;
    bool m_playing = false;
};

}  // namespace tamsel
