#pragma once
// What the windows ask of the media module (libtamsel-media.so: Qt
// Multimedia, the sound server's client, libsndfile, libsamplerate, speexdsp
// and the speech engine), loaded the first time a window plays, records,
// converts or listens, never for a window's first paint. The module's code
// binds to the program's own (the logger, the option the microphone choice
// reads, the engines' base classes): the windows module keeps those symbols
// for it. A module that is missing or broken is named in the reason, and
// each caller reports it as its own failure (a sound that cannot be opened,
// a recognizer that cannot start).
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;
class QWidget;

namespace tamsel {

struct AcousticModel;
class MediaPlayerEngine;
struct MonoClip;
class Recognizer;
class WaveAudioEngine;
struct WaveData;

// An input the sound server lists.
struct AudioInputInfo {
    QByteArray id;  // empty: the desktop's default input
    QString description;
};

// An input opened for its level: 16-bit samples come on device().
class LevelInput {
public:
    virtual ~LevelInput() = default;  // stops the input
    virtual QIODevice* device() const = 0;
};

class MediaServices {
public:
    enum class PlayerKind {
        Media,  // movies, the page's second back-end's files (Qt Multimedia)
        Sound,  // a sound file the program reads itself, played as a wave
    };
    virtual std::unique_ptr<MediaPlayerEngine> mediaPlayerEngine(PlayerKind kind) = 0;
    virtual std::unique_ptr<WaveAudioEngine> waveAudioEngine() = 0;

    // A video widget for a movie window, its picture stretched to fill it:
    // the one the last movie left (its renderer ready at once), else a new one.
    virtual QWidget* takeVideoWidget(QWidget* parent) = 0;
    // A new one, likewise stretched.
    virtual QWidget* newVideoWidget(QWidget* parent) = 0;
    // Whether the widget's renderer is ready (its first frame shows at once).
    virtual bool videoReady(QWidget* video) = 0;

    // The speech engine on the model (null: the first installed one), null
    // with *error when it cannot be loaded.
    virtual std::unique_ptr<Recognizer> recognizer(const AcousticModel* model, QString* error) = 0;
    // Lets a recognizer of this module listen on the recording input; false
    // with *error when it cannot be opened.
    virtual bool listenOnMicrophone(Recognizer& recognizer, QString* error) = 0;

    // The inputs, the desktop's default first (its id empty).
    virtual QList<AudioInputInfo> audioInputs() = 0;
    // The recording input opened (*description names it); null when there
    // is none (*description empty) or it cannot be opened.
    virtual std::unique_ptr<LevelInput> openLevelInput(QString* description) = 0;

    // AudioConverter's and WaveData's readers and writers.
    virtual int convertToWav(const QString& input, const QString& output, int targetRate) = 0;
    virtual std::optional<MonoClip> readMono(const QString& path, QString* error) = 0;
    virtual MonoClip resample(const MonoClip& clip, int targetRate) = 0;
    virtual QByteArray wavBytes(const MonoClip& clip) = 0;
    virtual bool loadWave(WaveData& wave, const QString& nativePath, QString* error) = 0;
    virtual QByteArray encodeWave(const WaveData& wave, QString* error) = 0;

protected:
    ~MediaServices() = default;
};

// The media module's services, the module loaded on the first call (on the
// window thread); null with *reason set when it cannot be loaded.
MediaServices* mediaServices(QString* reason);
// The reason a caller reports when the module cannot be loaded.
QString mediaModuleMessage(const QString& reason);

}  // namespace tamsel

// The module's entry, named so the loader finds it (linked into the program
// in the builds that take no modules).
extern "C" tamsel::MediaServices* tamselMediaServices();
