// The learner's wait after a spoken line: from the end of the speech to the
// recognizer's verdict, with the audio coming as a microphone brings it. A
// PulseAudio source stands for the microphone (see Microphone); a thread
// speaks a line said by espeak-ng into it in steps of 10 ms as time passes
// (0.8 s of quiet before, quiet after until the verdict is in), and the
// program's recognizer listens to that source as the speaking windows'
// recognizers listen to the desktop's microphone. The end of the speech is
// the moment the step holding the line's last loud frame was written (the
// player's own latency, up to 10 ms or so, is counted in the wait). The
// lines are a short and a long one of the sample's role play, at Level 1
// (the grammar holds the line alone, as the say window listens) and Level 3
// (every line of the dialogue), in four voices at two paces each; the
// dialogue's lines are the word check's rivals, as in the say window.
//
// Each line is said twice, in turns (which first alternates): to the
// recognizer as it is, and to the same with its setting that waits for the
// whole quiet before it decodes (Settings::endAtPause off: the counters
// starting "before_"), as
// every utterance did before a line whole at a pause was judged there. The
// "before" is that earlier behaviour but for one thing: its utterance keeps
// 0.2 s of the quiet where the earlier one kept all 0.8 s, so its decodes
// are a little shorter than they were.
//
// The floor, measured after each verdict in the same run: the decodes
// the verdict needs, by the engine's own decoders set up as the recognizer
// sets them up, of the utterance the recognizer judged, once it has all of
// it (EngineDecodes). It leaves out the microphone's own latency (the sound
// server and Qt's source hand audio on in steps) and the quiet that shows the
// speaker has finished, which no recognizer can skip: it is a lower bound.
//
// BENCH_NOISE_DB=10 puts white noise 10 dB below the line's loud frames in
// place of the quiet room; BENCH_BEFORE=loud makes the "before_" turns the
// recognizer without its loud-noise committee and quiet decoders (ending at
// the pause as well) instead of the one that waits out the whole quiet;
// BENCH_BEFORE=alike, the recognizer whose committee decodes do not give way
// to the others (Settings::loudCheckGiveWay 0).
//
// BENCH_AT_ONCE=1 feeds each line (the same audio, noise and turns) to the
// recognizer from memory as fast as it decodes, with no sound server and no
// wait or floor measured: verdicts that do not depend on how the decodes fall
// in time, each traced (BENCH_TRACE) with the word check's path, gains and
// votes, to find what refuses a line; BENCH_LEAD_ZEROS_MS=100 puts that much
// of a device's zeros before each line, as an idle source gives before the
// line reaches it.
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
#include <cmath>
#include <cstdio>
#include <atomic>
#include <random>
#include <thread>

#include "benchmain.h"
#include "enginedecodes.h"
#include "interleaved.h"
#include "platform/commandgrammar.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/speechendpointer.h"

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

// The microphone: a source of the sound server that a thread speaks into in
// steps of 10 ms. By default the monitor of a null sink, which a player
// (pacat, 10 ms of latency) plays the steps into: like a real microphone,
// it hands audio on in the steps its listener asks for (through a remap
// source: the program lists no monitors). With BENCH_PIPE_MIC
// set, a pipe source instead, as the figures before 2026-12 were measured:
// it holds a whole pipe buffer (128 ms at 16 kHz) before it hands anything
// on, which no sound card does.
struct Microphone {
    QTemporaryDir dir;
    QString module, remap;
    QAudioDevice device;
    FILE* player = nullptr;
    int fd = -1;
    bool open() {
        bool answers = false;
        if (!QStandardPaths::findExecutable("pactl").isEmpty()) pactl({"info"}, &answers);
        if (!answers) return false;
        const QString name = QStringLiteral("tamsel_bench_mic_%1").arg(getpid());
        const bool pipe = qEnvironmentVariableIsSet("BENCH_PIPE_MIC");
        const QString fifo = dir.filePath("mic.fifo");
        bool loaded = false;
        module = pipe ? pactl({"load-module", "module-pipe-source", "source_name=" + name, "file=" + fifo,
                               "format=s16le", "rate=16000", "channels=1"},
                              &loaded)
                      : pactl({"load-module", "module-null-sink", "sink_name=" + name, "format=s16le",
                               "rate=16000", "channels=1"},
                              &loaded);
        if (!loaded) return false;
        if (!pipe) {
            remap = pactl({"load-module", "module-remap-source", "source_name=" + name + "_in",
                           "master=" + name + ".monitor"},
                          &loaded);
            if (!loaded) return false;
        }
        const QByteArray source = (pipe ? name : name + "_in").toUtf8();
        QElapsedTimer waited;
        waited.start();
        while (device.isNull() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (const QAudioDevice& d : QMediaDevices::audioInputs())
                if (d.id() == source) device = d;
        }
        if (pipe) {
            // Read-write: the open does not wait for the server, which has the pipe open already.
            fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        } else {
            const QByteArray command =
                "pacat --playback --raw --format=s16le --rate=16000 --channels=1 "
                "--latency-msec=10 --device=" +
                name.toUtf8();
            player = ::popen(command.constData(), "w");
            if (player) fd = ::fileno(player);
            // The player's first writes pile up in front of its stream while
            // the stream starts: written at real pace from the start, every
            // line reached the recognizer 1 to 1.5 s late until the pauses
            // between lines had drained the pile (the first cell's waits fell
            // from 1.7 s to 0.2 s over its 16 hearings). A second of quiet
            // written at once, and played out, leaves the stream running with
            // nothing queued.
            if (fd >= 0) {
                const std::vector<int16_t> quiet(kRate, 0);
                if (::write(fd, quiet.data(), quiet.size() * 2) < 0) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            }
        }
        return !device.isNull() && fd >= 0;
    }
    ~Microphone() {
        if (player)
            ::pclose(player);
        else if (fd >= 0)
            ::close(fd);
        if (!remap.isEmpty()) pactl({"unload-module", remap});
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

// The level of white noise `belowDb` under the line's loud frames (within
// 35 dB of its loudest), as the sentence benchmark mixes it with sox.
double noiseRms(const Spoken& said, double belowDb) {
    double loudest = SpeechEndpointer::kMinFloorDb;
    for (size_t at = 0; at + kStep <= said.samples.size(); at += kStep)
        loudest = std::max(loudest, SpeechEndpointer::frameDb(said.samples.data() + at, kStep));
    double power = 0;
    size_t count = 0;
    for (size_t at = 0; at + kStep <= said.samples.size(); at += kStep) {
        if (SpeechEndpointer::frameDb(said.samples.data() + at, kStep) <= loudest - 35) continue;
        for (size_t i = at; i < at + kStep; ++i) power += double(said.samples[i]) * said.samples[i];
        count += kStep;
    }
    return count ? std::sqrt(power / double(count)) * std::pow(10.0, -belowDb / 20.0) : 0.0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A verdict's measures and what the word check heard: its path, its gains
// over each word, and each decode's vote in loud noise.
void traceCheck(const RecognitionResult& r, bool right) {
    QStringList gains;
    for (const auto& [word, gain] : r.wordCheckGains)
        gains << QStringLiteral("%1=%2").arg(word).arg(gain, 0, 'f', 1);
    std::fprintf(stderr,
                 "  %s \"%s\" [%s] margin %.1f outside %.1f word %.1f check \"%s\" gains {%s} "
                 "votes {%s} utterance %.2f s from %.2f s\n",
                 right ? "accepts" : "refuses", qPrintable(r.text), qPrintable(r.rejection),
                 r.phoneLoopMargin, r.outsideMargin, r.worstWordMargin, qPrintable(r.wordCheckPath),
                 qPrintable(gains.join(u' ')), qPrintable(r.wordCheckVotes.join(u' ')), r.audio.seconds(),
                 r.startSeconds);
}

// One line heard by a recognizer (the only one listening), written into the
// microphone at real pace.
struct Heard {
    bool verdict = false;
    bool accepted = false;
    double waitMs = 0;               // end of speech to verdict
    std::vector<int16_t> utterance;  // what the recognizer judged
};

Heard hear(PocketSphinxRecognizer& recognizer, Microphone& microphone, const std::vector<int16_t>& stream,
           size_t speechEnd) {
    Heard out;
    std::atomic<bool> done{false};
    std::atomic<int64_t> endWritten{0};  // steady clock, ns
    bench::Clock::time_point verdictAt;
    QEventLoop wait;
    QObject guard;
    const auto onVerdict = [&](const RecognitionResult& r, bool right) {
        if (out.verdict) return;
        verdictAt = bench::Clock::now();
        if (!right && qEnvironmentVariableIsSet("BENCH_TRACE")) {
            QStringList gaps;
            for (const WordSyllables& w : r.wordSyllables)
                for (const NucleusGap& g : w.gaps)
                    gaps << QStringLiteral("%1:%2/%3:%4|%5,%6,%7,%8,%9,%10")
                                .arg(w.word).arg(w.most).arg(w.nuclei).arg(w.frames).arg(g.bandDip, 0, 'f', 1)
                                .arg(g.lowDip, 0, 'f', 1).arg(g.voicing, 0, 'f', 2).arg(g.peakVoicing, 0, 'f', 2)
                                .arg(g.afterStart).arg(g.beforeEnd);
            std::fprintf(stderr, "refused \"%s\" [%s] gaps {%s}\n", qPrintable(r.text), qPrintable(r.rejection),
                         qPrintable(gaps.join(u' ')));
            traceCheck(r, right);
        }
        out.verdict = true;
        out.accepted = right;
        out.utterance = r.audio.samples;
        wait.quit();
    };
    QObject::connect(&recognizer, &Recognizer::recognized, &guard,
                     [&](const RecognitionResult& r) { onVerdict(r, true); });
    QObject::connect(&recognizer, &Recognizer::falseRecognition, &guard,
                     [&](const RecognitionResult& r) { onVerdict(r, false); });
    recognizer.setListening(true);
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
    if (!out.verdict) wait.exec();
    done = true;
    speaker.join();
    recognizer.setListening(false);
    if (out.verdict && endWritten != 0) {
        const bench::Clock::time_point end{bench::Clock::duration(endWritten.load())};
        out.waitMs = std::chrono::duration<double, std::milli>(verdictAt - end).count();
    } else {
        out.verdict = false;
    }
    return out;
}

// One line fed at once (BENCH_AT_ONCE): the first verdict, traced with what
// the word check heard.
Heard hearAtOnce(PocketSphinxRecognizer& recognizer, const std::vector<int16_t>& stream) {
    Heard out;
    QObject guard;
    const auto onVerdict = [&](const RecognitionResult& r, bool right) {
        if (out.verdict) return;
        if (qEnvironmentVariableIsSet("BENCH_TRACE")) traceCheck(r, right);
        out.verdict = true;
        out.accepted = right;
        out.utterance = r.audio.samples;
    };
    QObject::connect(&recognizer, &Recognizer::recognized, &guard,
                     [&](const RecognitionResult& r) { onVerdict(r, true); });
    QObject::connect(&recognizer, &Recognizer::falseRecognition, &guard,
                     [&](const RecognitionResult& r) { onVerdict(r, false); });
    recognizer.setListening(true);
    // BENCH_LEAD_ZEROS_MS: what a device gives before the line's first step reaches it.
    std::vector<int16_t> fed(size_t(qEnvironmentVariableIntValue("BENCH_LEAD_ZEROS_MS")) * kRate / 1000, 0);
    fed.insert(fed.end(), stream.begin(), stream.end());
    recognizer.feedClip(MonoClip{fed, kRate});
    recognizer.processPending();
    recognizer.setListening(false);
    return out;
}

// The figures of one way of ending an utterance.
struct Waits {
    std::vector<double> waits, floors;
    int accepted = 0, lines = 0;
    void report(benchmark::State& state, const std::string& prefix) const {
        if (waits.empty()) return;
        state.counters[prefix + "wait_min_ms"] = *std::min_element(waits.begin(), waits.end());
        state.counters[prefix + "wait_median_ms"] = median(waits);
        state.counters[prefix + "wait_max_ms"] = *std::max_element(waits.begin(), waits.end());
        state.counters[prefix + "floor_min_ms"] = *std::min_element(floors.begin(), floors.end());
        state.counters[prefix + "floor_median_ms"] = median(floors);
        state.counters[prefix + "floor_max_ms"] = *std::max_element(floors.begin(), floors.end());
        state.counters[prefix + "accepted"] = accepted;
        state.counters[prefix + "lines"] = lines;
    }
};

void BM_EndOfSpeechToVerdict(benchmark::State& state) {
    const bool strict = state.range(0) == 3;
    const QString line = kDialogue.value(int(state.range(1)));
    const bool atOnce = qEnvironmentVariableIsSet("BENCH_AT_ONCE");
    static Microphone microphone;
    static const bool micReady = atOnce || microphone.open();
    if (!micReady) {
        state.SkipWithError("no sound server, or no pipe source on it");
        return;
    }
    const QStringList phrases = strict ? kDialogue : QStringList{line};
    // The program as it is, and as it was before a line whole at a pause
    // was judged there (every utterance waited for the whole quiet): one
    // recognizer on the microphone (the sound server opens one stream of a
    // pipe source), its setting switched between the turns, so both meet the
    // same load.
    PocketSphinxRecognizer recognizer;
    bench::EngineDecodes floor;
    // The say window's rivals for the word check: the lines of the dialogue.
    recognizer.setRivalPhrases(kDialogue);
    if (!recognizer.initDefault() || !recognizer.setPhrases(phrases).ok() ||
        !floor.init(Recognizer::installedModels().value(0), recognizer.settings().scoreEverySenone, phrases,
                    kDialogue)) {
        state.SkipWithError("no acoustic model");
        return;
    }
    recognizer.setListening(false);
    if (!atOnce && !recognizer.useMicrophone(microphone.device)) {
        state.SkipWithError("the pipe source does not open");
        return;
    }
    PocketSphinxRecognizer::Settings asItIs = recognizer.settings();
    // BENCH_SYLLABLES=0: the words' syllable nuclei not judged (syllablenuclei.h).
    if (qEnvironmentVariableIsSet("BENCH_SYLLABLES"))
        asItIs.minSyllableFrames = qEnvironmentVariableIntValue("BENCH_SYLLABLES");
    PocketSphinxRecognizer::Settings waitsOut = asItIs;
    waitsOut.endAtPause = false;
    // BENCH_BEFORE=loud: the "before_" turns judge speech in loud noise as it
    // was judged before the word check's committee and the decoders without
    // the engine's noise removal (both ending at the pause).
    if (qEnvironmentVariable("BENCH_BEFORE") == QLatin1String("loud")) {
        waitsOut = asItIs;
        waitsOut.loudCheckPhases = 0;
        waitsOut.engineNoiseRemovalOff = EngineNoiseRemovalOff::None;
    }
    // BENCH_BEFORE=alike: the "before_" turns run the committee's decodes as
    // the others, without giving way to them (Settings::loudCheckGiveWay 0).
    if (qEnvironmentVariable("BENCH_BEFORE") == QLatin1String("alike")) {
        waitsOut = asItIs;
        waitsOut.loudCheckGiveWay = 0;
    }
    // BENCH_NOISE_DB=10: white noise that far below the line's loud frames
    // in place of the quiet room, before, under and after the line.
    const bool noisy = qEnvironmentVariableIsSet("BENCH_NOISE_DB");
    const double noiseDb = qEnvironmentVariableIntValue("BENCH_NOISE_DB");
    Waits afterWaits, beforeWaits;
    std::mt19937 hiss(3);
    std::uniform_int_distribution<int> faint(-24, 24);  // a quiet room, about -66 dB
    int turn = 0;
    for (auto _ : state) {
        for (const char* voice : kVoices) {
            for (int pace : kPaces) {
                const Spoken said = speak(CommandGrammar::spokenForm(line), voice, pace);
                std::vector<int16_t> stream(size_t(0.8 * kRate), 0);
                const size_t speechEnd = stream.size() + said.speechEnd;
                stream.insert(stream.end(), said.samples.begin(), said.samples.end());
                stream.resize(stream.size() + size_t(4 * kRate), 0);
                if (noisy) {
                    std::normal_distribution<double> white(0.0, noiseRms(said, noiseDb));
                    for (int16_t& s : stream)
                        s = int16_t(std::clamp(int(std::lround(s + white(hiss))), -32768, 32767));
                } else {
                    for (int16_t& s : stream) s = int16_t(std::clamp(s + faint(hiss), -32768, 32767));
                }
                // Each line said to both, which one first alternating.
                for (int k = 0; k < 2; ++k) {
                    const bool isAfter = (turn + k) % 2 == 0;
                    Waits& w = isAfter ? afterWaits : beforeWaits;
                    recognizer.setSettings(isAfter ? asItIs : waitsOut);
                    const Heard heard = atOnce ? hearAtOnce(recognizer, stream)
                                               : hear(recognizer, microphone, stream, speechEnd);
                    ++w.lines;
                    if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                        std::fprintf(stderr, "%s %d wpm %s: %s, %.0f ms, utterance %.2f s\n", voice, pace,
                                     isAfter ? "after" : "before",
                                     !heard.verdict   ? "no verdict"
                                     : heard.accepted ? "accepted"
                                                      : "refused",
                                     heard.waitMs, double(heard.utterance.size()) / kRate);
                    if (!heard.verdict) continue;
                    w.accepted += heard.accepted;
                    if (atOnce) continue;
                    w.waits.push_back(heard.waitMs);
                    const std::vector<int16_t> input =
                        SphinxDecoder::dithered(heard.utterance.data(), heard.utterance.size());
                    bool loopFound = false;
                    const auto start = bench::Clock::now();
                    floor.decode(input, &loopFound);
                    w.floors.push_back(bench::secondsSince(start) * 1000);
                }
                ++turn;
            }
        }
    }
    recognizer.stopMicrophone();
    if (atOnce) {
        state.counters["accepted"] = afterWaits.accepted;
        state.counters["lines"] = afterWaits.lines;
        state.counters["before_accepted"] = beforeWaits.accepted;
        state.counters["before_lines"] = beforeWaits.lines;
        return;
    }
    if (afterWaits.waits.empty()) {
        state.SkipWithError("no verdict");
        return;
    }
    bench::floorVerdict(state, "lower bound (no microphone latency, no end-of-speech quiet)");
    afterWaits.report(state, "");
    beforeWaits.report(state, "before_");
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
