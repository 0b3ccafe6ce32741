// Speech recognition and audio conversion costs. Recognition: one utterance
// recognised and judged by the program's recognizer, from its first sample
// to the verdict, against the decodes the verdict needs (the grammar's and
// the phone loop's side by side, then the phrase's word check on the loop's
// decoder) by the engine's own decoders set up as
// the recognizer sets them up, on the same utterance, measured in turn in
// every iteration (recognition_vs_decodes); the utterance is fed all at
// once, so the hypotheses decoded while it is heard count as well; the
// real-time factor of decoding a
// spoken sentence of about two seconds (decoding time over speech time), and
// the accuracy over espeak-ng voices for a grammar of six phrases plus
// sentences outside it; what scoring every senone costs (every_senone_cpu,
// every_senone_wall: with it against without, same utterances, in turn).
// Conversion: the time to convert a
// clip to a 16-bit mono WAV (into a file name that is free, as the graph
// window converts) against the floor of reading it with libsndfile alone,
// measured in turn in every iteration; the figure is ratio_to_read.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>

#include "enginedecodes.h"
#include "interleaved.h"
#include "platform/commandgrammar.h"
#include "media/pocketsphinxlibrary.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/recognizerdecoders.h"
#include "speech/sr.h"

using namespace tamsel;

namespace {

const QStringList kPhrases = {
    "Good morning", "How are you?", "See you later", "Thank you very much", "Nice to meet you, Zorbak",
    "Salt & pepper"};
const char* const kSaid[] = {
    "good morning",   "how are you", "see you later", "thank you very much", "nice to meet you, Zorbak",
    "salt and pepper"};
const char* const kOutside[] = {"the weather is terrible today", "open the window please",
                                "my brother plays football",     "one two three four five",
                                "where is the station",          "good evening",
                                "I would like a cup of tea",     "please close the door"};
const char* const kVoices[] = {"en-us", "en-us+f3", "en-us+m3", "en-us+f2", "en-us+m7"};
const int kSpeeds[] = {130, 160};

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

MonoClip speak(const QString& text, const QString& voice, int speed) {
    static int n = 0;
    const QString path = scratch().filePath(QStringLiteral("b%1.wav").arg(++n));
    QProcess::execute(QStringLiteral("espeak-ng"),
                      {"-v", voice, "-s", QString::number(speed), "-w", path, text});
    return AudioConverter::readMono(path).value_or(MonoClip{});
}

PocketSphinxRecognizer& recognizer() {
    static PocketSphinxRecognizer* r = [] {
        auto* rec = new PocketSphinxRecognizer;
        rec->initDefault();
        rec->setPhrases(kPhrases);
        return rec;
    }();
    return *r;
}

void BM_RecognitionRealTimeFactor(benchmark::State& state) {
    PocketSphinxRecognizer& rec = recognizer();
    MonoClip clip = speak("thank you very much", "en-us", 110);
    int heard = 0;
    QObject guard;
    QObject::connect(&rec, &Recognizer::recognized, &guard, [&](const RecognitionResult&) { ++heard; });
    double speech = 0;
    for (auto _ : state) {
        rec.feedClip(clip);
        rec.processPending();
        speech += clip.seconds();
    }
    state.counters["clip_seconds"] = clip.seconds();
    state.counters["recognised_share"] = double(heard) / double(state.iterations());
    state.counters["real_time_factor"] =
        benchmark::Counter(speech, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecognitionRealTimeFactor)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dialogue's lines as the grammar (every word in the model's dictionary, so
// the floor's grammar is the program's word for word) and one of them said.
const QStringList kDialogueLines = {"Good morning, Ben.",
                                    "Good morning, Anna. How are you?",
                                    "I'm fine, thanks. Are you ready for the meeting?",
                                    "Almost, I still have to print the report.",
                                    "Don't worry. It starts at ten.",
                                    "Great. Shall we get a coffee first?"};

void BM_RecognitionVsTwoDecodes(benchmark::State& state) {
    static PocketSphinxRecognizer* rec = [] {
        auto* r = new PocketSphinxRecognizer;
        if (r->initDefault()) r->setPhrases(kDialogueLines);
        return r;
    }();
    // The same recognizer without hypotheses, to show what they cost here.
    static PocketSphinxRecognizer* quiet = [] {
        auto* r = new PocketSphinxRecognizer;
        PocketSphinxRecognizer::Settings settings;
        settings.hypothesisIntervalMs = 0;
        r->setSettings(settings);
        if (r->initDefault()) r->setPhrases(kDialogueLines);
        return r;
    }();
    static bench::EngineDecodes floor;
    static const bool floorReady =
        floor.init(Recognizer::installedModels().value(0), rec->settings().scoreEverySenone, kDialogueLines);
    if (!rec->isReady() || !quiet->isReady() || !rec->grammar().guessedWords.isEmpty() || !floorReady) {
        state.SkipWithError("no acoustic model, or a word outside its dictionary");
        return;
    }
    // "Good morning, Anna. How are you?" in two seconds, as the speaking windows hear it.
    static const MonoClip clip = [] {
        MonoClip c = speak("good morning anna how are you", "en-us", 175);
        c.samples.resize(size_t(2 * c.sampleRate), 0);
        return AudioConverter::resample(c, 16000);
    }();
    QString heard, decoded;
    std::vector<int16_t> utterance;
    int hypotheses = 0;
    QObject guard;
    QObject::connect(rec, &Recognizer::recognized, &guard, [&](const RecognitionResult& r) {
        heard = r.text;
        utterance = r.audio.samples;
    });
    QObject::connect(rec, &Recognizer::hypothesis, &guard, [&](const QString&) { ++hypotheses; });
    QString heardQuietly;
    QObject::connect(quiet, &Recognizer::recognized, &guard,
                     [&](const RecognitionResult& r) { heardQuietly = r.text; });
    // Once before timing: the utterance the recognizer decodes, which the floor decodes too.
    rec->feedClip(clip);
    rec->processPending();
    quiet->feedClip(clip);
    quiet->processPending();
    const std::vector<int16_t> input = SphinxDecoder::dithered(utterance.data(), utterance.size());
    bool loopFound = false;
    floor.decode(input, &loopFound);
    hypotheses = 0;
    bench::Interleaved time, withoutHypotheses;
    for (auto _ : state) {
        heard.clear();
        heardQuietly.clear();
        auto start = bench::Clock::now();
        rec->feedClip(clip);
        rec->processPending();
        time.program += bench::secondsSince(start);
        start = bench::Clock::now();
        decoded = floor.decode(input, &loopFound);
        const double floorSeconds = bench::secondsSince(start);
        time.floor += floorSeconds;
        withoutHypotheses.floor += floorSeconds;
        start = bench::Clock::now();
        quiet->feedClip(clip);
        quiet->processPending();
        withoutHypotheses.program += bench::secondsSince(start);
    }
    if (heard != kDialogueLines[1] || heardQuietly != kDialogueLines[1] ||
        decoded != "good morning anna how are you" || !loopFound)
        state.SkipWithError(qPrintable(QStringLiteral("heard \"%1\", decoded \"%2\"").arg(heard, decoded)));
    time.report(state, "recognition_vs_decodes", "decodes_ms");
    withoutHypotheses.report(state, "no_hypotheses_vs_decodes", "decodes_ms");
    state.counters["utterance_s"] = double(utterance.size()) / 16000;
    state.counters["hypotheses_shown"] =
        double(hypotheses) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["load"] = bench::loadAverage();
    bench::floorVerdict(
        state, "honest (grammar and phone loop decodes side by side, set up as the recognizer does)");
}
BENCHMARK(BM_RecognitionVsTwoDecodes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(4)
    ->Apply(bench::spread);

// What scoring every senone costs: the recognizer as the program builds it
// (both decoders score every senone of every frame) against the same
// recognizer with the engine's default (only the senones its search has
// active), on the same utterances (the dialogue's lines), in turn in every
// iteration. No hypotheses: the figure is the final decodes of both decoders
// (the grammar's and the phone loop's, on two threads), as CPU time of the
// process (every_senone_cpu) and as the learner's wait (every_senone_wall).
void BM_EverySenoneCost(benchmark::State& state) {
    const auto make = [](bool every) {
        auto* r = new PocketSphinxRecognizer;
        PocketSphinxRecognizer::Settings settings;
        settings.hypothesisIntervalMs = 0;
        settings.scoreEverySenone = every;
        r->setSettings(settings);
        if (r->initDefault()) r->setPhrases(kDialogueLines);
        return r;
    };
    static PocketSphinxRecognizer* every = make(true);
    static PocketSphinxRecognizer* active = make(false);
    if (!every->isReady() || !active->isReady()) {
        state.SkipWithError("no acoustic model installed");
        return;
    }
    static const QList<MonoClip> clips = [] {
        QList<MonoClip> out;
        for (const QString& line : kDialogueLines) {
            MonoClip c = speak(CommandGrammar::spokenForm(line), "en-us", 150);
            c.samples.insert(c.samples.end(), size_t(c.sampleRate), int16_t(0));  // quiet that ends it
            out << AudioConverter::resample(c, 16000);
        }
        return out;
    }();
    int verdicts[2] = {0, 0};
    QObject guard;
    for (int i = 0; i < 2; ++i) {
        PocketSphinxRecognizer* r = i == 0 ? every : active;
        QObject::connect(r, &Recognizer::recognized, &guard, [&verdicts, i] { ++verdicts[i]; });
        QObject::connect(r, &Recognizer::falseRecognition, &guard, [&verdicts, i] { ++verdicts[i]; });
    }
    bench::Interleaved cpu, wall;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            PocketSphinxRecognizer* r = i == 0 ? every : active;
            const double cpu0 = bench::processCpuSeconds();
            const auto start = bench::Clock::now();
            for (const MonoClip& clip : clips) {
                r->feedClip(clip);
                r->processPending();
            }
            (i == 0 ? wall.program : wall.floor) += bench::secondsSince(start);
            (i == 0 ? cpu.program : cpu.floor) += bench::processCpuSeconds() - cpu0;
        }
    }
    if (verdicts[0] != verdicts[1] || verdicts[0] == 0)
        state.SkipWithError("the two recognizers gave different numbers of verdicts");
    cpu.report(state, "every_senone_cpu", "active_cpu_ms");
    wall.report(state, "every_senone_wall", "active_wall_ms");
    bench::floorVerdict(state, "honest (the same recognizer and utterances, scoring only active senones)");
}
BENCHMARK(BM_EverySenoneCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::spread);

void BM_RecognitionAccuracy(benchmark::State& state) {
    PocketSphinxRecognizer& rec = recognizer();
    for (auto _ : state) {
        int inside = 0, right = 0, wrong = 0, outside = 0, refusedOutside = 0;
        QString expected;
        int accepted = 0, correct = 0;
        QObject guard;
        QObject::connect(&rec, &Recognizer::recognized, &guard, [&](const RecognitionResult& r) {
            ++accepted;
            correct += r.text == expected;
            if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE"))
                qInfo("%s %s for %s: absorbed %.2f margin %.2f word %.2f",
                      r.text == expected ? "right" : "accepted", qPrintable(r.text), qPrintable(expected),
                      r.absorbedSpeech, r.phoneLoopMargin, r.worstWordMargin);
        });
        for (const char* voice : kVoices) {
            for (int speed : kSpeeds) {
                for (int i = 0; i < 6; ++i) {
                    expected = kPhrases[i];
                    accepted = correct = 0;
                    QObject refusal;
                    QObject::connect(&rec, &Recognizer::falseRecognition, &refusal,
                                     [&](const RecognitionResult& r) {
                                         if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE"))
                                             qInfo("refused %s (%s, %s %d): absorbed %.2f margin %.2f",
                                                   qPrintable(expected), qPrintable(r.rejection), voice,
                                                   speed, r.absorbedSpeech, r.phoneLoopMargin);
                                     });
                    rec.feedClip(speak(kSaid[i], voice, speed));
                    rec.processPending();
                    ++inside;
                    right += correct == 1 && accepted == 1;
                    wrong += accepted > correct;
                }
                for (const char* sentence : kOutside) {
                    expected = QString::fromLatin1(sentence);
                    accepted = 0;
                    rec.feedClip(speak(sentence, voice, speed));
                    rec.processPending();
                    ++outside;
                    refusedOutside += accepted == 0;
                }
            }
        }
        state.counters["phrases"] = inside;
        state.counters["recognised_right"] = double(right) / inside;
        state.counters["recognised_wrong"] = double(wrong) / inside;
        state.counters["outside"] = outside;
        state.counters["outside_refused"] = double(refusedOutside) / outside;
    }
}
BENCHMARK(BM_RecognitionAccuracy)->Iterations(1)->Unit(benchmark::kSecond);

// A ten-second clip in the benchmark's format, written once.
QString toneFile(int format, const char* name, int rate, int channels) {
    const QString path = scratch().filePath(QString::fromLatin1(name));
    if (QFile::exists(path)) return path;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> data(size_t(info.samplerate) * 10 * channels);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = 0.4f * float(std::sin(2 * M_PI * 440 * double(i / channels) / rate));
    sf_writef_float(f, data.data(), sf_count_t(data.size() / channels));
    sf_close(f);
    return path;
}

double readSeconds(const QString& path) {
    const auto start = bench::Clock::now();
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    std::vector<float> block(4096 * size_t(info.channels));
    while (sf_readf_float(f, block.data(), 4096) > 0) {
    }
    sf_close(f);
    return bench::secondsSince(start);
}

void BM_ConvertToWav(benchmark::State& state) {
    // The model clips the graph window meets: other widths, OGG, MP3, and
    // the old 8-bit 11,025 Hz mono recordings.
    const struct {
        int format;
        const char* name;
        int rate, channels;
    } clips[] = {{SF_FORMAT_WAV | SF_FORMAT_PCM_24, "tone24.wav", 44100, 2},
                 {SF_FORMAT_OGG | SF_FORMAT_VORBIS, "tone.ogg", 44100, 2},
                 {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "tone.mp3", 44100, 2},
                 {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, "tone_u8_11025.wav", 11025, 1}};
    const auto& clip = clips[state.range(0)];
    const char* const name = clip.name;
    const QString input = toneFile(clip.format, clip.name, clip.rate, clip.channels);
    const QString output = scratch().filePath("converted.wav");
    const int targetRate = int(state.range(1));
    bench::Interleaved time;
    for (auto _ : state) {
        time.floor += readSeconds(input);
        QFile::remove(output);  // as the graph window does before it converts
        const auto start = bench::Clock::now();
        if (AudioConverter::convertToWav(input, output, targetRate) != AudioConverter::NoError) {
            state.SkipWithError("the clip did not convert");
            break;
        }
        time.program += bench::secondsSince(start);
    }
    state.SetLabel(name);
    time.report(state, "ratio_to_read", "read_ms");
    bench::floorVerdict(state, "upper bound (reads the clip only: no resampling or writing)");
}
BENCHMARK(BM_ConvertToWav)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 16000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::spread);

// --- Every verdict the recognizer gives on a fixed set of utterances ------------------------------
// `bench_recognizer --verdicts OUT [--sounds DIR]` writes one line per event
// (hypotheses, verdicts with their measures) for the test sentences, the
// benchmark's voices and the sample course's dialogue lines (DIR: wave files
// extracted from the sample, fed whole), so a change to the recognizer can be
// checked against the verdicts and scores it gave before.

struct VerdictCase {
    QString name;
    QStringList phrases;
    QList<MonoClip> clips;
};

// The phrases as the speaking windows load them (the grammar file's round trip).
QStringList windowPhrases(const QStringList& lines) {
    QString list = lines.join(QLatin1Char('/')) + QLatin1Char('/');
    return CommandGrammar::phrasesFromXml(SR::grammarFileBytes(list, 21));
}

MonoClip spokenAt(const QString& text, const QString& voice, int speed = 0) {
    static int n = 0;
    const QString path = scratch().filePath(QStringLiteral("v%1.wav").arg(++n));
    QStringList args = {"-v", voice, "-w", path, text};
    if (speed > 0) args = QStringList{"-s", QString::number(speed)} + args;
    QProcess::execute(QStringLiteral("espeak-ng"), args);
    return AudioConverter::readMono(path).value_or(MonoClip{});
}

QList<VerdictCase> verdictCases(const QString& soundFolder) {
    QList<VerdictCase> cases;
    // The recognizer test's grammar and sentences, its voices and the benchmark's.
    const struct {
        const char* voice;
        int speed;
    } voices[] = {{"en-us", 140},    {"en-us+f3", 140}, {"en-us", 170},    {"en-us", 130},
                  {"en-us", 160},    {"en-us+f3", 130}, {"en-us+f3", 160}, {"en-us+m3", 130},
                  {"en-us+m3", 160}, {"en-us+f2", 130}, {"en-us+f2", 160}, {"en-us+m7", 130},
                  {"en-us+m7", 160}};
    QStringList sentences;
    for (const char* s : kSaid) sentences << QString::fromLatin1(s);
    for (const char* s : kOutside) sentences << QString::fromLatin1(s);
    for (const auto& v : voices)
        for (const QString& s : sentences)
            cases.append({QStringLiteral("%1 %2 / %3").arg(v.voice).arg(v.speed).arg(s),
                          kPhrases,
                          {spokenAt(s, v.voice, v.speed)}});
    MonoClip quiet;
    quiet.sampleRate = 22050;
    quiet.samples.assign(22050, 0);
    cases.append(
        {"stream",
         kPhrases,
         {spokenAt("good morning", "en-us", 140), quiet, spokenAt("open the window please", "en-us", 140),
          quiet, spokenAt("see you later", "en-us", 140)}});
    // The benchmark's utterance.
    MonoClip two = spokenAt("good morning anna how are you", "en-us", 175);
    two.samples.resize(size_t(2 * two.sampleRate), 0);
    cases.append({"two seconds", kDialogueLines, {two}});
    // The sample course's dialogues (J5U01L04, J5U01L06) and sounds, line by
    // line in the speaker's voice: against the dialogue, the line alone (the
    // say-the-sentence window) and the next line (a wrong line).
    const QList<QPair<QString, QString>> l04 = {
        {"en-us+f3", "Good morning, Ben. Are you ready for the meeting?"},
        {"en-gb", "Almost. I still have to print the report."},
        {"en-us+f3", "Don't worry. It starts at ten, so we have time."},
        {"en-gb", "Great. Shall we get a coffee first?"},
        {"en-us+f2", "Hello, you two! Can I join you?"},
        {"en-us+f3", "Of course, Clara. Let's go."}};
    const QList<QPair<QString, QString>> l06 = {
        {"en-us+f3", "Good morning, Ben."},
        {"en-us", "Good morning, Anna. How are you?"},
        {"en-us+f3", "I'm fine, thanks."},
        {"en-us+f3", "Are you ready for the meeting?"},
        {"en-us", "Almost - the \"report\" still has to be printed."},
        {"en-us+f3", "Don't worry. It starts at ten."},
        {"en-us", "Great. Shall we get a coffee first?"},
        {"en-us+f3", "Good idea. Let's go."}};
    const QList<QPair<QString, QString>> sounds = {
        {"en-us", "Unit one. Listen and repeat."},
        {"en-us", "Good morning. How are you today? I'm fine, thank you."}};
    for (const auto* dialogue : {&l04, &l06, &sounds}) {
        QStringList lines;
        for (const auto& l : *dialogue) lines << l.second;
        for (int i = 0; i < dialogue->size(); ++i) {
            QString said = (*dialogue)[i].second;
            said.replace(QLatin1Char('/'), QLatin1Char(' ')).remove(QLatin1Char('"'));
            const MonoClip clip = spokenAt(said, (*dialogue)[i].first);
            cases.append({QStringLiteral("dialogue / %1").arg(said), windowPhrases(lines), {clip}});
            cases.append({QStringLiteral("alone / %1").arg(said), windowPhrases({lines[i]}), {clip}});
            cases.append({QStringLiteral("next line / %1").arg(said),
                          windowPhrases({lines[(i + 1) % lines.size()]}),
                          {clip}});
        }
        if (!soundFolder.isEmpty() && dialogue != &sounds) {
            const QString wave = dialogue == &l04 ? "J5U01A04.wav" : "J5U01A06.wav";
            if (auto clip = AudioConverter::readMono(soundFolder + QLatin1Char('/') + wave))
                cases.append({QStringLiteral("sample sound %1").arg(wave), windowPhrases(lines), {*clip}});
        }
    }
    if (!soundFolder.isEmpty()) {
        for (int i = 0; i < sounds.size(); ++i) {
            const QString wave = QStringLiteral("J5U01A0%1.wav").arg(i + 1);
            if (auto clip = AudioConverter::readMono(soundFolder + QLatin1Char('/') + wave))
                cases.append({QStringLiteral("sample sound %1").arg(wave),
                              windowPhrases({sounds[i].second}),
                              {*clip}});
        }
    }
    return cases;
}

int writeVerdicts(const QString& out, const QString& soundFolder) {
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    PocketSphinxRecognizer rec;
    if (!rec.initDefault()) return 2;
    QTextStream s(&file);
    const auto line = [&](const QString& kind, const RecognitionResult& r) {
        s << "  " << kind << " \"" << r.text << "\" #" << r.phraseIndex << " [" << r.rejection
          << "] absorbed " << QString::number(r.absorbedSpeech, 'f', 6) << " margin "
          << QString::number(r.phoneLoopMargin, 'f', 6) << " word "
          << QString::number(r.worstWordMargin, 'f', 6) << " start "
          << QString::number(r.startSeconds, 'f', 3) << " samples " << r.audio.samples.size() << "\n";
    };
    QObject::connect(&rec, &Recognizer::recognized,
                     [&](const RecognitionResult& r) { line("recognised", r); });
    QObject::connect(&rec, &Recognizer::falseRecognition,
                     [&](const RecognitionResult& r) { line("refused", r); });
    QObject::connect(&rec, &Recognizer::hypothesis,
                     [&](const QString& h) { s << "  hypothesis " << h << "\n"; });
    for (const VerdictCase& c : verdictCases(soundFolder)) {
        s << c.name << " {" << c.phrases.join(QLatin1Char('|')) << "}\n";
        rec.setPhrases(c.phrases);
        for (const MonoClip& clip : c.clips) rec.feedClip(clip);
        rec.processPending();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--verdicts"))
        return writeVerdicts(args[2],
                             args.size() >= 5 && args[3] == QLatin1String("--sounds") ? args[4] : QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
