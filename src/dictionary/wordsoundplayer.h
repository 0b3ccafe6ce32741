#pragma once
// How the dictionary plays a word's sound: asynchronously, never blocking a
// window; a new sound stops the one playing. The real player uses Qt
// Multimedia (an audio output only when the system has a device); tests hand
// the windows a fake that records what was asked.
#include <QObject>
#include <QString>

class QMediaPlayer;
class QAudioOutput;

namespace tamsel {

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
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

}  // namespace tamsel
