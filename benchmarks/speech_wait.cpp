// The learner's wait after a spoken line: from the end of the speech to the
// recognizer's verdict, with the audio coming as a microphone brings it. A
// PulseAudio pipe source stands for the microphone; a thread writes a line
// said by espeak-ng into it in steps of 10 ms as time passes (0.8 s of quiet
// before, quiet after until the verdict is in), and the program's recognizer
// listens to that source as the speaking windows' recognizers listen to the
// desktop's microphone. The end of the speech is the moment the step holding
// the line's last loud frame was written. The lines are a short and a long
// one of the sample's role play, at Level 1 (the grammar holds the line
// alone, as the say window listens) and Level 3 (every line of the dialogue),
// in four voices at two paces each.
//
// The floor, measured after each verdict in the same run: the decodes
// the verdict needs, by the engine's own decoders set up as the recognizer
// sets them up, of the utterance the recognizer judged, once it has all of
// it (EngineDecodes). It leaves out the microphone's own latency (the sound
// server and Qt's source hand audio on in steps) and the quiet that shows the
// speaker has finished, which no recognizer can skip: it is a lower bound.
//
// Needs a PulseAudio server (see docs/benchmarks.md); reports the wait's and
// the floor's min/median/max in ms, and how many lines were accepted.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "benchmain.h"
#include "enginedecodes.h"
#include "interleaved.h"
#include "platform/commandgrammar.h"
#include "platform/pocketsphinxrecognizer.h"
#include "platform/speechendpointer.h"

using namespace tamsel;

namespace {

// The sample's role play, the line with alternatives left out.
const QStringList kDialogue = {"Good morning, Ben.",
                               "Good morning, Anna. How are you?",
                               "I'm fine, thanks.",
                               "Are you ready for the meeting?",
                               "Don't worry. It starts at ten.",
                               "Great. Shall we get a coffee first?",
                               "Good idea. Let's go."};
const char* const kVoices[] = {"en-us", "en-us+f3", "en-us+m3", "en-gb-x-rp"};
const int kPaces[] = {140, 175};
constexpr int kRate = SpeechEndpointer::kSampleRate;
constexpr int kStep = kRate / 100;  // 10 ms

QString pactl(const QStringList& arguments, bool* ok = nullptr) {
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    const bool done = p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok) *ok = done;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The microphone: a pipe source of the sound server, open for writing.
struct PipeMicrophone {
    QTemporaryDir dir;
    QString module;
    QAudioDevice device;
    int fd = -1;
    bool open() {
        bool answers = false;
        if (!QStandardPaths::findExecutable("pactl").isEmpty()) pactl({"info"}, &answers);
        if (!answers) return false;
        const QString name = QStringLiteral("tamsel_bench_mic_%1").arg(getpid());
        const QString fifo = dir.filePath("mic.fifo");
        bool loaded = false;
        module = pactl({"load-module", "module-pipe-source", "source_name=" + name, "file=" + fifo,
                        "format=s16le", "rate=16000", "channels=1"},
                       &loaded);
        if (!loaded) return false;
        QElapsedTimer waited;
        waited.start();
        while (device.isNull() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (const QAudioDevice& d : QMediaDevices::audioInputs())
                if (d.id() == name.toUtf8()) device = d;
        }
        // Read-write: the open does not wait for the server, which has the pipe open already.
        fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        return !device.isNull() && fd >= 0;
    }
    ~PipeMicrophone() {
        if (fd >= 0) ::close(fd);
        if (!module.isEmpty()) pactl({"unload-module", module});
    }
};

struct Spoken {
    std::vector<int16_t> samples;  // 16 kHz
    size_t speechEnd = 0;          // just past the last loud frame
};

Spoken speak(const QString& text, const char* voice, int pace) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("s%1.wav").arg(++n));
    QProcess::execute(QStringLiteral("espeak-ng"),
                      {"-v", voice, "-s", QString::number(pace), "-w", path, text});
    Spoken out;
    out.samples =
        AudioConverter::resample(AudioConverter::readMono(path).value_or(MonoClip{}), kRate).samples;
    // Loud: within 35 dB of the line's loudest frame.
    double loudest = SpeechEndpointer::kMinFloorDb;
    for (size_t at = 0; at + kStep <= out.samples.size(); at += kStep)
        loudest = std::max(loudest, SpeechEndpointer::frameDb(out.samples.data() + at, kStep));
    for (size_t at = 0; at + kStep <= out.samples.size(); at += kStep)
        if (SpeechEndpointer::frameDb(out.samples.data() + at, kStep) > loudest - 35)
            out.speechEnd = at + kStep;
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_EndOfSpeechToVerdict(benchmark::State& state) {
    const bool strict = state.range(0) == 3;
    const QString line = kDialogue.value(int(state.range(1)));
    static PipeMicrophone microphone;
    static const bool micReady = microphone.open();
    if (!micReady) {
        state.SkipWithError("no sound server, or no pipe source on it");
        return;
    }
    const QStringList phrases = strict ? kDialogue : QStringList{line};
    PocketSphinxRecognizer recognizer;
    bench::EngineDecodes floor;
    if (!recognizer.initDefault() || !recognizer.setPhrases(phrases).ok() ||
        !floor.init(Recognizer::installedModels().value(0), recognizer.settings().scoreEverySenone,
                    phrases)) {
        state.SkipWithError("no acoustic model");
        return;
    }
    if (!recognizer.useMicrophone(microphone.device)) {
        state.SkipWithError("the pipe source does not open");
        return;
    }
    std::vector<double> waits, floors;
    int accepted = 0, lines = 0;
    std::mt19937 hiss(3);
    std::uniform_int_distribution<int> faint(-24, 24);  // a quiet room, about -66 dB
    for (auto _ : state) {
        for (const char* voice : kVoices) {
            for (int pace : kPaces) {
                const Spoken said = speak(CommandGrammar::spokenForm(line), voice, pace);
                std::vector<int16_t> stream(size_t(0.8 * kRate), 0);
                const size_t speechEnd = stream.size() + said.speechEnd;
                stream.insert(stream.end(), said.samples.begin(), said.samples.end());
                stream.resize(stream.size() + size_t(4 * kRate), 0);
                for (int16_t& s : stream) s = int16_t(std::clamp(s + faint(hiss), -32768, 32767));

                std::atomic<bool> done{false};
                std::atomic<int64_t> endWritten{0};  // steady clock, ns
                bool verdict = false, recognized = false;
                bench::Clock::time_point verdictAt;
                std::vector<int16_t> heard;
                QEventLoop wait;
                QObject guard;
                const auto onVerdict = [&](const RecognitionResult& r, bool right) {
                    if (verdict) return;
                    verdictAt = bench::Clock::now();
                    verdict = true;
                    recognized = right;
                    heard = r.audio.samples;
                    wait.quit();
                };
                QObject::connect(&recognizer, &Recognizer::recognized, &guard,
                                 [&](const RecognitionResult& r) { onVerdict(r, true); });
                QObject::connect(&recognizer, &Recognizer::falseRecognition, &guard,
                                 [&](const RecognitionResult& r) { onVerdict(r, false); });
                std::thread speaker([&] {
                    const auto start = bench::Clock::now();
                    for (size_t at = 0, k = 0; at < stream.size() && !done; at += kStep, ++k) {
                        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * k));
                        if (::write(microphone.fd, stream.data() + at, kStep * 2) < 0) break;
                        if (at < speechEnd && at + kStep >= speechEnd)
                            endWritten = bench::Clock::now().time_since_epoch().count();
                    }
                });
                QTimer::singleShot(15000, &wait, &QEventLoop::quit);
                if (!verdict) wait.exec();
                done = true;
                speaker.join();
                ++lines;
                if (!verdict || endWritten == 0) continue;
                accepted += recognized;
                const bench::Clock::time_point end{bench::Clock::duration(endWritten.load())};
                waits.push_back(std::chrono::duration<double, std::milli>(verdictAt - end).count());
                const std::vector<int16_t> input = SphinxDecoder::dithered(heard.data(), heard.size());
                bool loopFound = false;
                const auto start = bench::Clock::now();
                floor.decode(input, &loopFound);
                floors.push_back(bench::secondsSince(start) * 1000);
            }
        }
    }
    recognizer.stopMicrophone();
    if (waits.empty()) {
        state.SkipWithError("no verdict");
        return;
    }
    bench::floorVerdict(state, "lower bound (no microphone latency, no end-of-speech quiet)");
    state.counters["wait_min_ms"] = *std::min_element(waits.begin(), waits.end());
    state.counters["wait_median_ms"] = median(waits);
    state.counters["wait_max_ms"] = *std::max_element(waits.begin(), waits.end());
    state.counters["floor_min_ms"] = *std::min_element(floors.begin(), floors.end());
    state.counters["floor_median_ms"] = median(floors);
    state.counters["floor_max_ms"] = *std::max_element(floors.begin(), floors.end());
    state.counters["accepted"] = accepted;
    state.counters["lines"] = lines;
    state.counters["load"] = bench::loadAverage();
}
// Level (1, 3) and line (0: "Good morning, Ben.", 1: "Good morning, Anna. How are you?").
BENCHMARK(BM_EndOfSpeechToVerdict)
    ->ArgNames({"level", "line"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWindowBenchmarks(argc, argv);
}
