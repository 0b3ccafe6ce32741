// Recognition from a real input device: a PulseAudio pipe source stands for
// the microphone, fed with a sentence spoken by espeak-ng. Runs where an audio
// server answers (./test.sh starts one); skipped elsewhere.
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "platform/pocketsphinxrecognizer.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

QString pactl(const QStringList& arguments, bool* ok = nullptr) {
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    const bool done = p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok) *ok = done;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

TEST(RecognizerMicrophone, HearsAPhraseSpokenIntoTheInputDevice) {
    bool serverAnswers = false;
    if (!QStandardPaths::findExecutable("pactl").isEmpty()) pactl({"info"}, &serverAnswers);
    if (!serverAnswers) GTEST_SKIP() << "no audio server";

    test::TempDir dir;
    const QString fifo = dir.file("mic.fifo");  // the module makes the pipe
    const QString sourceName = QStringLiteral("tamsel_test_mic_%1").arg(getpid());
    bool loaded = false;
    const QString module = pactl({"load-module", "module-pipe-source", "source_name=" + sourceName,
                                  "file=" + fifo, "format=s16le", "rate=16000", "channels=1"},
                                 &loaded);
    ASSERT_TRUE(loaded);
    struct Unload {
        QString module;
        ~Unload() { pactl({"unload-module", module}); }
    } unload{module};

    QAudioDevice device;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QAudioDevice& d : QMediaDevices::audioInputs())
                if (d.id() == sourceName.toUtf8()) device = d;
            return !device.isNull();
        }(),
        5000);
    ASSERT_FALSE(device.isNull());

    PocketSphinxRecognizer recognizer;
    ASSERT_TRUE(recognizer.initDefault());
    recognizer.setPhrases({"Good morning", "See you later"});
    ASSERT_TRUE(recognizer.useMicrophone(device)) << recognizer.errorText().toStdString();
    QSignalSpy recognized(&recognizer, &Recognizer::recognized);

    const QString wav = dir.file("said.wav");
    QProcess::execute(QStringLiteral("espeak-ng"), {"-v", "en-us", "-s", "140", "-w", wav, "good morning"});
    const MonoClip said = AudioConverter::resample(*AudioConverter::readMono(wav), 16000);
    std::vector<int16_t> stream(16000, 0);
    stream.insert(stream.end(), said.samples.begin(), said.samples.end());
    stream.insert(stream.end(), 24000, 0);

    // The pipe holds less than the stream: write it from a thread, in real time.
    std::thread speaker([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (fd < 0) return;
        for (size_t at = 0; at < stream.size(); at += 1600) {
            const size_t n = std::min<size_t>(1600, stream.size() - at);
            if (::write(fd, stream.data() + at, n * 2) < 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::close(fd);
    });
    recognized.wait(15000);
    speaker.join();
    ASSERT_EQ(recognized.size(), 1);
    EXPECT_EQ(recognized.first().first().value<RecognitionResult>().text, "Good morning");
    recognizer.stopMicrophone();
}

}  // namespace
