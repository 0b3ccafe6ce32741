// The media module (libtamsel-media.so): the sound and movie engines, the
// microphone, the sound files' readers and writers and the speech engine,
// with Qt Multimedia, the sound server's client, libsndfile, libsamplerate
// and speexdsp. The windows reach it through MediaServices alone.
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QVideoSink>
#include <QVideoWidget>

#include "media/audioconverter.h"
#include "media/audioinputs.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/qtmediaplayerengine.h"
#include "media/qtwaveaudioengine.h"
#include "media/soundmediaplayerengine.h"
#include "media/wavedata.h"
#include "platform/mediaservices.h"

namespace tamsel {
namespace {

class MicrophoneLevelInput final : public LevelInput {
public:
    MicrophoneLevelInput(QAudioSource* source, QIODevice* device) : m_source(source), m_device(device) {}
    // The source has no parent that would delete it, so this destructor is where it is given up.
    // The device came from the source's start() and must not be used after this object is gone.
    ~MicrophoneLevelInput() override { retireAudioSource(m_source); }
    QIODevice* device() const override { return m_device; }

private:
    QAudioSource* m_source;
    QIODevice* m_device;
};

// Both ways of getting a video widget pass through here, so the picture fills the whole widget
// whatever its shape. The same pointer comes back as a plain QWidget, so ownership is not touched.
QWidget* stretched(QVideoWidget* video) {
    video->setAspectRatioMode(Qt::IgnoreAspectRatio);
    return video;
}

class MediaModule final : public MediaServices {
public:
    std::unique_ptr<MediaPlayerEngine> mediaPlayerEngine(PlayerKind kind) override {
        if (kind == PlayerKind::Sound) return std::make_unique<SoundMediaPlayerEngine>();
        return std::make_unique<QtMediaPlayerEngine>();
    }
    std::unique_ptr<WaveAudioEngine> waveAudioEngine() override {
        return std::make_unique<QtWaveAudioEngine>();
    }

    QWidget* takeVideoWidget(QWidget* parent) override {
        return stretched(QtMediaPlayerEngine::takeVideoWidget(parent));
    }
    QWidget* newVideoWidget(QWidget* parent) override { return stretched(new QVideoWidget(parent)); }
    bool videoReady(QWidget* video) override {
        // The cast gives null for a null pointer and for a widget of another class, so both are
        // answered with false instead of being dereferenced.
        auto* widget = qobject_cast<QVideoWidget*>(video);
        return widget && widget->videoSink()->rhi();
    }

    std::unique_ptr<Recognizer> recognizer(const AcousticModel* model, QString* error) override {
        auto recognizer = std::make_unique<PocketSphinxRecognizer>();
        // A null model means the engine's default one.
        if (model ? recognizer->init(*model) : recognizer->initDefault()) return recognizer;
        // The text has to be copied now, since the failed recognizer is destroyed on return.
        if (error) *error = recognizer->errorText();
        return nullptr;
    }
    bool listenOnMicrophone(Recognizer& recognizer, QString* error) override {
        // The interface accepts any Recognizer, but useMicrophone() belongs to this engine's
        // class. The cast tells the two failures apart: a foreign recognizer, or one that could
        // not open the input.
        auto* engine = qobject_cast<PocketSphinxRecognizer*>(&recognizer);
        if (engine && engine->useMicrophone()) return true;
        if (error)
            *error = engine ? engine->errorText() : QStringLiteral("not a recognizer of the speech engine");
        return false;
    }

    QList<AudioInputInfo> audioInputs() override {
        const QAudioDevice desktop = desktopDefaultInput();
        // The first entry stands for the desktop's default and has an empty id. It is there even
        // when no input exists, with an empty description, so the list is never empty. The default
        // device can appear again below under its own id.
        QList<AudioInputInfo> inputs{{QByteArray(), desktop.isNull() ? QString() : desktop.description()}};
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            inputs.append({device.id(), device.description()});
        return inputs;
    }
    std::unique_ptr<LevelInput> openLevelInput(QString* description) override {
        const QAudioDevice input = recordingInput();
        *description = input.isNull() ? QString() : input.description();
        if (input.isNull()) return nullptr;
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        // 16 kHz mono is the first choice. Otherwise the device's preferred rate and channel count
        // stand, so a reader may get, say, 48000 Hz stereo.
        if (!input.isFormatSupported(format)) format = input.preferredFormat();
        // The samples are 16-bit whichever format was chosen, so a preferred float format is
        // overridden here.
        if (format.sampleFormat() != QAudioFormat::Int16) format.setSampleFormat(QAudioFormat::Int16);
        auto* source = new QAudioSource(input, format);  // never a child: see retireAudioSource()
        QIODevice* device = source->start();
        // Until the wrapper below is made nobody owns the source, so a failed start has to retire
        // it here.
        if (!device || source->error() != QAudio::NoError) {
            retireAudioSource(source);
            return nullptr;
        }
        return std::make_unique<MicrophoneLevelInput>(source, device);
    }

    int convertToWav(const QString& input, const QString& output, int targetRate) override {
        return MediaAudioConverter::convertToWav(input, output, targetRate);
    }
    std::optional<MonoClip> readMono(const QString& path, QString* error) override {
        return MediaAudioConverter::readMono(path, error);
    }
    MonoClip resample(const MonoClip& clip, int targetRate) override {
        return MediaAudioConverter::resample(clip, targetRate);
    }
    QByteArray wavBytes(const MonoClip& clip) override { return MediaAudioConverter::wavBytes(clip); }
    bool loadWave(WaveData& wave, const QString& nativePath, QString* error) override {
        // Loading into a separate file object leaves the caller's wave as it was when the load
        // fails. Then just the WaveData part is moved over.
        WaveFile file;
        if (!file.load(nativePath, error)) return false;
        wave = std::move(static_cast<WaveData&>(file));
        return true;
    }
    QByteArray encodeWave(const WaveData& wave, QString* error) override {
        WaveFile file;
        // encode() belongs to WaveFile, so the data is copied into one and the caller's wave stays
        // unchanged.
        static_cast<WaveData&>(file) = wave;
        return file.encode(error);
    }
};

}  // namespace
}  // namespace tamsel

// C linkage gives the symbol an unmangled name to look it up by, and the visibility attribute
// exports it even when the library hides its symbols by default. The object is made on the first
// call and shared by later ones; callers must not delete it.
extern "C" __attribute__((visibility("default"))) tamsel::MediaServices* tamselMediaServices() {
    static tamsel::MediaModule services;
    return &services;
}
