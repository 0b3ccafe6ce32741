// Built with the sanitizers only (scripts/sanitize.sh): the media stack is
// started and a sound played through it, and the speech engine given a
// grammar, as the program does, so that the blocks GLib, GStreamer,
// PulseAudio and PocketSphinx keep for the process are made; with --plant,
// a string GLib hands to our code and one the speech engine hands to it are
// also kept and never freed. The leak checker, with scripts/lsan.supp, must
// pass the first run and report the two planted strings, and nothing else
// (scripts/leak-probe.sh runs both).
#include <glib.h>
#include <pocketsphinx.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <cstdio>
#include <cstring>

namespace {

// Where a planted string is kept until it is dropped (the pointer goes, the block stays).
char* volatile g_kept = nullptr;

// A name GLib made for us, taken and never given back with g_free.
__attribute__((noinline)) void plantGLibString() {
    g_kept = g_strdup("a name GLib made for us");
    std::printf("planted: %s\n", g_kept);
    g_kept = nullptr;
}

// The speech engine set up as the recognizer sets it up, with a grammar (the
// engine keeps what it parsed of it); with plant, a word's phones it hands
// us are never given back with ckd_free.
__attribute__((noinline)) void useSpeechEngine(bool plant) {
    const QByteArray model = QByteArray(TAMSEL_POCKETSPHINX_MODELDIR) + "/en-us";
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", (model + "/en-us").constData(), "-dict",
                    (model + "/cmudict-en-us.dict").constData(), "-logfn", "/dev/null", nullptr);
    ps_decoder_t* ps = config ? ps_init(config) : nullptr;
    if (config) cmd_ln_free_r(config);
    if (!ps) {
        std::printf("no speech engine\n");
        return;
    }
    ps_set_jsgf_string(ps, "probe", "#JSGF V1.0;\ngrammar probe;\npublic <s> = good morning | hello;\n");
    char* phones = ps_lookup_word(ps, "hello");
    std::printf("phones: %s\n", phones ? phones : "-");
    g_kept = phones;
    if (!plant) ckd_free(phones);
    g_kept = nullptr;
    ps_free(ps);
}

// A second of a quiet tone as a 16-bit mono WAV file.
void writeTone(const QString& path) {
    constexpr int kRate = 8000;
    QByteArray wav(44 + kRate * 2, '\0');
    char* h = wav.data();
    std::memcpy(h, "RIFF", 4);
    qToLittleEndian<quint32>(36 + kRate * 2, h + 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(1, h + 22);
    qToLittleEndian<quint32>(kRate, h + 24);
    qToLittleEndian<quint32>(kRate * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    std::memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(kRate * 2, h + 40);
    for (int i = 0; i < kRate; ++i)
        qToLittleEndian<qint16>(qint16((i % 40 < 20) ? 800 : -800), h + 44 + 2 * i);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(wav);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool plant = app.arguments().contains(QStringLiteral("--plant"));
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    writeTone(tone);
    {
        QMediaPlayer player;
        QAudioOutput* output = nullptr;
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            output = new QAudioOutput(&player);
            player.setAudioOutput(output);
        }
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) app.quit();
        });
        player.setSource(QUrl::fromLocalFile(tone));
        player.play();
        QTimer::singleShot(10000, &app, &QCoreApplication::quit);
        app.exec();
        std::printf("played to %lld ms\n", static_cast<long long>(player.position()));
    }
    useSpeechEngine(plant);
    if (plant) plantGLibString();
    return 0;
}
