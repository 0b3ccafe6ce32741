#pragma once
// The wave-audio device the page sounds, model lines and recordings go
// through: one open wave file driven by text commands ("Open", "Play",
// "Pause", "Stop", "Seek", "Prev", "Record", "Save", "Close", any case), with
// From and To in milliseconds, Wait, Notify, the mode codes the windows read
// (524 not open, 525 stopped, 526 playing, 527 recording, 528 seeking, 529
// paused), Position and Length in ms and a periodic StatusUpdate while it
// plays or records (and once more when a play ends). The sound itself comes from a WaveAudioEngine:
// QtWaveAudioEngine plays and records through Qt Multimedia, and
// FakeWaveAudioEngine runs on a manual clock for tests.
//
// Invariants:
// - From and To belong to the next Play, Record or Seek only and are cleared
//   by it; Wait and Notify stay as set.
// - A Play given with Notify on ends in exactly one Done: 1 (played to its
//   end), 2 (superseded by another Play or Record), 4 (aborted by Stop, Seek,
//   Prev, Pause-then-Close or Close) or 8 (it could not start).
// - Wait makes Play return when the play is over, running a local event loop
//   (never a sleep); the loop also ends when the device is stopped, paused,
//   closed or destroyed.
// - A recording stays in memory until Save writes it over the opened file in
//   that file's own format (atomically); Close without Save keeps the file.
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace tamsel {

// What a device needs of the sound system; ms throughout.
class WaveAudioEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Reads the whole file; false with a reason when it cannot.
    virtual bool load(const QString& nativePath, QString* error) = 0;
    virtual void unload() = 0;
    virtual qint64 lengthMs() const = 0;
    virtual qint64 positionMs() const = 0;
    // Plays from `fromMs` and stops by itself at `toMs` (finished() then).
    virtual void play(qint64 fromMs, qint64 toMs) = 0;
    // Stops playing or recording where it is; the position stays.
    virtual void halt() = 0;
    virtual void setPosition(qint64 ms) = 0;
    // Records from `fromMs` on; the take replaces what followed (a shorter
    // re-recording keeps no tail of the old one). False when there is no input.
    virtual bool record(qint64 fromMs) = 0;
    // Writes the data (recording included) to the file in its format.
    virtual bool save(const QString& nativePath, QString* error) = 0;
    // 0..1, this program's own output level.
    virtual void setVolume(double factor) = 0;
    virtual bool isPlaying() const = 0;

signals:
    void finished();
};

class WaveAudioDevice : public QObject {
    Q_OBJECT
public:
    enum Mode {
        ModeNotOpen = 524,
        ModeStop = 525,
        ModePlay = 526,
        ModeRecord = 527,
        ModeSeek = 528,
        ModePause = 529
    };
    enum NotifyCode { NotifySuccessful = 1, NotifySuperseded = 2, NotifyAborted = 4, NotifyFailure = 8 };

    // Takes the engine; the Qt one when none is given.
    explicit WaveAudioDevice(std::unique_ptr<WaveAudioEngine> engine = nullptr, QObject* parent = nullptr);
    ~WaveAudioDevice() override;

    QString DeviceType() const { return m_deviceType; }
    void setDeviceType(const QString& type) { m_deviceType = type; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& nativePath) { m_fileName = nativePath; }
    void setFrom(qint64 ms) { m_from = ms; }
    void setTo(qint64 ms) { m_to = ms; }
    // The last To given (the sound click reads it back as its listening start).
    qint64 To() const { return m_lastTo; }
    bool Wait() const { return m_wait; }
    void setWait(bool on) { m_wait = on; }
    bool Notify() const { return m_notify; }
    void setNotify(bool on) { m_notify = on; }
    bool Shareable() const { return m_shareable; }
    void setShareable(bool on) { m_shareable = on; }
    // The StatusUpdate interval in ms (100 by default); 0 turns it off.
    void setUpdateInterval(int ms);

    // Runs one command; unknown commands and failures are logged, set Error
    // and leave the device as it was.
    void setCommand(const QString& command);
    QString Error() const { return m_error; }

    int Mode() const { return m_mode; }
    qint64 Position() const;
    qint64 Length() const;
    void setVolume(double factor);
    WaveAudioEngine& engine() { return *m_engine; }

signals:
    void StatusUpdate();
    void Done(int notifyCode);
    void ModeChanged(int mode);
    // "Prev" brought the position back to the start.
    void Rewound();

private:
    void open();
    void play();
    void pause();
    void stop(int notifyCode);
    void seek();
    void record();
    void save();
    void close();
    void onFinished();
    void setMode(int mode);
    void completePending(int code);
    void fail(const QString& what);

    std::unique_ptr<WaveAudioEngine> m_engine;
    QString m_deviceType;
    QString m_fileName;
    QString m_openFile;
    std::optional<qint64> m_from;
    std::optional<qint64> m_to;
    qint64 m_lastTo = 0;
    bool m_wait = false;
    bool m_notify = false;
    bool m_shareable = false;
    bool m_pendingNotify = false;
    int m_mode = ModeNotOpen;
    double m_volume = 1.0;
    QString m_error;
    QTimer m_status;
};

}  // namespace tamsel
