#pragma once
// A media player engine for tests: no sound, no picture, a manual clock.
// Files open at once with the duration given (setDuration) or, when none is
// given, fail; advance() moves a play on and reports ended() at the end.
#include <QHash>
#include <QSize>

#include "platform/mediaplayercontrol.h"

namespace tamsel {

class FakeMediaPlayerEngine : public MediaPlayerEngine {
    Q_OBJECT
public:
    void setDuration(const QString& nativePath, qint64 ms) { m_durations.insert(nativePath, ms); }
    void advance(qint64 ms);

    void load(const QString& nativePath) override;
    void unload() override;
    void play() override { m_playing = m_loaded; }
    void pause() override { m_playing = false; }
    void stop() override;
    qint64 positionMs() const override { return m_position; }
    void setPositionMs(qint64 ms) override;
    qint64 durationMs() const override { return m_duration; }
    void setVolume(double factor) override { m_volume = factor; }
    void setMuted(bool on) override { m_muted = on; }
    void setVideoOutput(QObject*) override {}
    QSize nativeSize() const override { return {}; }

    bool isPlaying() const { return m_playing; }
    double volume() const { return m_volume; }
    QString loadedFile() const { return m_file; }

private:
    QHash<QString, qint64> m_durations;
    QString m_file;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    bool m_loaded = false;
    bool m_playing = false;
    double m_volume = 1.0;
    bool m_muted = false;
};

}  // namespace tamsel
