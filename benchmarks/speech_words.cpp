// Which sentences the say-the-sentence window accepts, per level, on human
// recordings and on espeak-ng voices, clean and with white noise at 10 dB:
// the right sentence, a sentence with one word changed, another sentence,
// and noise alone. Beside the program, the engine's own batch decoder
// (batchdecoder.h) on the same audio with the same grammar; its words count
// when they occur in the target, as the program judges a recognised phrase.
//
// The program is SR on PocketSphinx, set up as the say-the-sentence window
// sets it at each level, fed the clip as from a microphone:
// - Level 1: the grammar holds the target only, and a refusal still counts
//   when the last hypothesis was the whole target;
// - Level 2: the grammar holds the target only;
// - Level 3: the grammar holds every sentence of the set.
// Input sets:
// - "human": alsa-utils' recordings of a person saying the names of the
//   loudspeakers ("Front left", "Rear center", ...), each target judged
//   against every recording: a name differing in one word is a one-word
//   change ("Front right" for "Front left"), in two another sentence; its
//   "Noise.wav" is the noise. Left out when the package is not installed.
// - "espeak": the sample role play's lines by espeak-ng voices of four
//   accents; each line has a version with one word changed, and the next
//   line is the other sentence; the noise is sox's pink noise.
// - "unseen": the same, by voices none of the word check's rules was set on
//   (kUnseenVoices: three English accents, New York and a woman's variant), judged
//   only when BENCH_SETS names it; BENCH_VOICES=en-gb-x-rp,en-us+f2 gives others.
// - "testdata": pocketsphinx-testdata's recordings of people (cards, commands,
//   digits, a read book; tests/speech/testdatarecordings.h), each with its
//   transcript as the right sentence. The one-word changes are the same
//   recordings judged against a target with one content word changed ("Ten
//   of hearts." for the recording of "Ten of clubs."); that target stands in
//   the dialogue (Level 3's grammar, the rivals) in place of the sentence
//   said, as a page's dialogue would hold it. The next recording is the other
//   sentence; the noise is sox's pink noise. Left out when the package is not
//   installed.
// The clips get 0.6 s of quiet before and after. BENCH_SETS=human, espeak or
// testdata runs one set; --benchmark_filter picks levels and noise (the arguments are
// set/level/noise, 1000 for clean: BM_SentenceVerdicts/0/1/10 is the human
// set at Level 1 with noise at 10 dB; BENCH_NOISE_DB=15 mixes that cell's
// noise 15 dB below the speech instead). BENCH_THREADS=n judges the trials on
// n threads; each trial gets a recognizer of its own, as each say window makes
// one (BENCH_CARRY=1: one per thread for all its trials); BENCH_NO_BATCH=1 leaves the
// batch decoder out. BENCH_KINDS=0,1 judges only the right lines and the one-word
// changes (kinds 0 to 3: right, one word changed, other, noise), the rest
// counted as refused: a screening of one measure in half the time. BENCH_DIALOGUE=alone gives each target a dialogue of its
// own, as on a page with one sentence: no other line is a rival, and Level 3's
// grammar holds the target only. TAMSEL_RECOGNIZER_TRACE=1 prints every
// verdict's measures, with what the word check heard over each word's frames
// and how much better it fits them per frame ("gains"). The switches on the
// recognizer's settings (BENCH_DENOISE, BENCH_WORD_CHECK, BENCH_HISS, ...) are
// described in speechswitches.h.
// BENCH_SHIFT_SAMPLES=40 drops the clip's first 40 samples (at 16 kHz), so
// that the speech falls on the 10 ms frames at another phase.
// BM_RecognizerInit/0 and /3: what making a recognizer costs without and with
// the committee's three decoders.
// BM_NoiseSuppressorStream and BM_EndpointerStream: what cleaning the stream
// costs per second of audio, beside the endpointer's own pass.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include <unistd.h>

#include "batchdecoder.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "media/noisesuppressor.h"
#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxrecognizer.h"
#include "speech/pocketsphinxsource.h"
#include "speech/sr.h"
#include "speechclips.h"
#include "speechswitches.h"
#include "../tests/speech/testdatarecordings.h"

using namespace tamsel;

namespace {

constexpr double kQuietSeconds = 0.6;
constexpr int kSpeed = 150;
constexpr int kClean = 1000;  // no noise
constexpr const char* kAlsaSounds = "/usr/share/sounds/alsa";

// The sample role play's lines, each with one word changed.
const char* const kLines[][2] = {
    {"Good morning, Ben.", "Good morning, Anna."},
    {"Good morning, Anna. How are you?", "Good morning, Ben. How are you?"},
    {"I'm fine, thanks.", "I'm tired, thanks."},
    {"Are you ready for the meeting?", "Are you ready for the party?"},
    {"Almost - the \"report\" still has to be printed.", "Almost - the \"letter\" still has to be printed."},
    {"Don't worry. It starts at ten.", "Don't worry. It starts at nine."},
    {"Great. Shall we get a coffee first?", "Great. Shall we get a taxi first?"},
    {"Good idea. Let's go.", "Good idea. Let's eat."},
};
const char* const kAccents[] = {"en-us", "en-gb", "en-gb-scotland", "en-029"};
// Voices no rule of the word check was set on, for the "unseen" set (run only when asked).
const char* const kUnseenVoices[] = {"en-gb-x-rp", "en-gb-x-gbclan", "en-gb-x-gbcwmd", "en-us-nyc", "en-us+f4"};
const char* const kHumanNames[] = {"Front_Left", "Front_Right", "Front_Center", "Rear_Left",
                                   "Rear_Right", "Rear_Center", "Side_Left",    "Side_Right"};

enum Kind { Right, OneWord, Other, Noise, KindCount };
const char* const kKindNames[] = {"right", "one word changed", "other", "noise"};

struct Trial {
    int target;    // into the set's sentences
    QString clip;  // the clean clip
    Kind kind;
    QString changed;  // when set, the target in place of the set's sentence `target`, which is said
};

struct InputSet {
    QString name;
    QStringList sentences;  // the targets, as the page writes them
    QList<Trial> trials;
};

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

QString scratchFile(const QString& name) {
    return scratch().filePath(name);
}

bool wanted(const char* set) {
    const QString only = qEnvironmentVariable("BENCH_SETS");
    return only.isEmpty() || only.split(u',').contains(QLatin1String(set));
}

// A set left out of the default table: judged only when BENCH_SETS names it.
bool asked(const char* set) {
    return qEnvironmentVariable("BENCH_SETS").split(u',').contains(QLatin1String(set));
}

// A recording with quiet before and after it, as a 16-bit mono file.
QString padded(MonoClip clip, const QString& name) {
    const size_t quiet = size_t(kQuietSeconds * clip.sampleRate);
    clip.samples.insert(clip.samples.begin(), quiet, 0);
    clip.samples.insert(clip.samples.end(), quiet, 0);
    const QString path = scratchFile(name);
    bench::writeWav(clip, path);
    return path;
}

InputSet humanSet() {
    InputSet set{QStringLiteral("human"), {}, {}};
    if (!QFile::exists(QString::fromLatin1(kAlsaSounds) + QStringLiteral("/Front_Left.wav"))) return set;
    QList<QStringList> words;
    QStringList clips;
    for (const char* name : kHumanNames) {
        const QString file = QString::fromLatin1(name);
        QString sentence = file.toLower().replace(u'_', u' ');
        sentence[0] = sentence[0].toUpper();
        set.sentences << sentence;
        words << sentence.toLower().split(u' ');
        clips << padded(
            AudioConverter::readMono(QStringLiteral("%1/%2.wav").arg(QLatin1String(kAlsaSounds), file))
                .value_or(MonoClip{}),
            QStringLiteral("human_%1.wav").arg(file));
    }
    const QString noise =
        padded(AudioConverter::readMono(QString::fromLatin1(kAlsaSounds) + QStringLiteral("/Noise.wav"))
                   .value_or(MonoClip{}),
               QStringLiteral("human_noise.wav"));
    for (int t = 0; t < set.sentences.size(); ++t) {
        for (int s = 0; s < set.sentences.size(); ++s) {
            int differ = 0;
            for (int w = 0; w < words[t].size(); ++w) differ += words[t][w] != words[s][w];
            set.trials.append({t, clips[s], differ == 0 ? Right : differ == 1 ? OneWord : Other, {}});
        }
        set.trials.append({t, noise, Noise, {}});
    }
    return set;
}

// 2 s of sox's pink noise with quiet around it.
QString pinkNoise() {
    const QString noise = scratchFile(QStringLiteral("pink_noise.wav"));
    if (!QFile::exists(noise))
        QProcess::execute(
            QStringLiteral("sox"),
            {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", noise, "synth", "2", "pinknoise", "vol", "0.3",
             "pad", QString::number(kQuietSeconds), QString::number(kQuietSeconds)});
    return noise;
}

// The role play's lines by each of `voices`, in that order.
InputSet espeakSet(const QString& name, const QStringList& voices) {
    InputSet set{name, {}, {}};
    const int lines = int(std::size(kLines));
    for (const auto& line : kLines) set.sentences << QString::fromLatin1(line[0]);
    const QString noise = pinkNoise();
    for (const QString& accent : voices) {
        const auto clip = [accent](int line, int version) {
            const QString path =
                scratchFile(QStringLiteral("espeak_%1_%2_%3.wav").arg(accent).arg(line).arg(version));
            if (!QFile::exists(path))
                bench::speakTo(QString::fromLatin1(kLines[line][version]), accent, kSpeed, kQuietSeconds, path);
            return path;
        };
        for (int t = 0; t < lines; ++t) {
            set.trials.append({t, clip(t, 0), Right, {}});
            set.trials.append({t, clip(t, 1), OneWord, {}});
            set.trials.append({t, clip((t + 1) % lines, 0), Other, {}});
            set.trials.append({t, noise, Noise, {}});
        }
    }
    return set;
}

InputSet testdataSet() {
    InputSet set{QStringLiteral("testdata"), {}, {}};
    if (testdata::folder().isEmpty()) return set;
    const int count = int(std::size(testdata::kRecordings));
    QStringList clips;
    for (int i = 0; i < count; ++i) {
        const testdata::Recording& r = testdata::kRecordings[i];
        set.sentences << QString::fromLatin1(r.sentence);
        clips << padded(testdata::read(r), QStringLiteral("testdata_%1.wav").arg(i));
    }
    const QString noise = pinkNoise();
    for (int t = 0; t < count; ++t) {
        set.trials.append({t, clips[t], Right, {}});
        for (const char* changed : testdata::kRecordings[t].changed)
            if (*changed) set.trials.append({t, clips[t], OneWord, QString::fromLatin1(changed)});
        set.trials.append({t, clips[(t + 1) % count], Other, {}});
        set.trials.append({t, noise, Noise, {}});
    }
    return set;
}

const QList<InputSet>& inputSets() {
    static const QList<InputSet> sets = [] {
        QList<InputSet> out;
        if (wanted("human")) out << humanSet();
        QStringList accents;
        for (const char* accent : kAccents) accents << QString::fromLatin1(accent);
        if (wanted("espeak")) out << espeakSet(QStringLiteral("espeak"), accents);
        if (wanted("testdata")) out << testdataSet();
        // BENCH_SETS=unseen: the same lines by voices the word check's rules were never
        // tuned on (BENCH_VOICES=en-us+f2,en-gb-x-rp: others in their place).
        if (asked("unseen")) {
            QStringList voices = qEnvironmentVariable("BENCH_VOICES").split(u',', Qt::SkipEmptyParts);
            if (voices.isEmpty())
                for (const char* voice : kUnseenVoices) voices << QString::fromLatin1(voice);
            out << espeakSet(QStringLiteral("unseen"), voices);
        }
        return out;
    }();
    return sets;
}

// The clip as the trial hears it: clean, or with noise at snr dB. With
// BENCH_SHIFT_SAMPLES=n the first n samples (at 16 kHz) of the clip itself are
// dropped, noise and all, so that its speech falls on the 10 ms frames at
// another phase; the quiet before it keeps its length.
QString heardClip(const QString& clean, int snr) {
    QString path = clean;
    if (snr != kClean) {
        path = clean.chopped(4) + QStringLiteral("_%1dB.wav").arg(snr);
        if (!QFile::exists(path)) bench::addNoise(clean, snr, path, scratch().path());
    }
    const int shift = qEnvironmentVariableIntValue("BENCH_SHIFT_SAMPLES");
    if (shift <= 0) return path;
    const QString shifted = path.chopped(4) + QStringLiteral("_shift%1.wav").arg(shift);
    if (!QFile::exists(shifted)) {
        MonoClip clip = AudioConverter::resample(AudioConverter::readMono(path).value_or(MonoClip{}),
                                                 SpeechEndpointer::kSampleRate);
        const auto quiet = qsizetype(kQuietSeconds * SpeechEndpointer::kSampleRate);
        if (clip.samples.size() > size_t(quiet + shift))
            clip.samples.erase(clip.samples.begin() + quiet, clip.samples.begin() + quiet + shift);
        bench::writeWav(clip, shifted);
    }
    return shifted;
}

struct Tally {
    int count[KindCount] = {};
    int program[KindCount] = {};
    int batch[KindCount] = {};
};

// The grammar's phrases as the window loads them (the grammar file's round trip).
QStringList windowPhrases(const QStringList& phrases) {
    QString list = phrases.join(QLatin1Char('/'));
    return CommandGrammar::phrasesFromXml(SR::grammarFileBytes(list, 21));
}

// What the program and the batch decoder made of one trial.
struct Verdict {
    bool program = false;
    bool batch = false;
};

// Judges every n-th trial from `first` on the calling thread, each with an SR
// and a recognizer of its own, with a batch decoder of the thread's own.
void judgeTrials(const InputSet& set, int level, int snr, int first, int step, QList<Verdict>* verdicts,
                 QString* error) {
    static std::mutex initLock;  // the window's grammar file is one per temporary folder
    PocketSphinxSource source({}, false);
    bench::BatchDecoder batch;
    const bool withBatch = !qEnvironmentVariableIsSet("BENCH_NO_BATCH");
    if (withBatch && !batch.init(Recognizer::installedModels().value(0))) {
        *error = QStringLiteral("no acoustic model installed");
        return;
    }
    // Each say window makes its own SR and so its own recognizer: decoders,
    // noise suppressor and endpointer start anew at each trial, and hear the
    // clip's quiet lead-in first, as the window hears the room before the
    // learner speaks. BENCH_CARRY=1 keeps one recognizer per thread instead,
    // carrying what it learned from one clip to the next.
    const bool carry = qEnvironmentVariableIsSet("BENCH_CARRY");
    std::unique_ptr<SR> kept;
    bool accepted = false;
    const bool trace = qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE");
    const bool alone = qEnvironmentVariable("BENCH_DIALOGUE") == QLatin1String("alone");
    // BENCH_KINDS=0,1: only the trials of those kinds (right, one word changed, other, noise)
    // are judged, the rest counted as refused (a screening of one measure).
    QList<int> kinds;
    for (const QString& k : qEnvironmentVariable("BENCH_KINDS").split(u',', Qt::SkipEmptyParts)) kinds << k.toInt();
    for (int i = first; i < set.trials.size(); i += step) {
        const Trial& trial = set.trials[i];
        if (!kinds.isEmpty() && !kinds.contains(int(trial.kind))) continue;
        if (!kept || !carry) {
            kept.reset();  // the window before closes first
            kept = std::make_unique<SR>(&source);
            QObject::connect(kept.get(), &SR::PhraseRecognized, [&](const QString&) { accepted = true; });
        }
        SR& sr = *kept;
        sr.JustRolePlay = level == 1;
        const QString path = heardClip(trial.clip, snr);
        // The dialogue: the set's sentences, the trial's target in place of the one said.
        QStringList commands = set.sentences;
        if (!trial.changed.isEmpty()) commands = testdata::dialogue(trial.target, trial.changed);
        const QString target = NormalizePhraseText(commands[trial.target]);  // as the window takes it
        if (alone) commands = QStringList{commands[trial.target]};
        sr.SRWordCommands = level == 3 ? commands.join(QLatin1Char('/')) + QLatin1Char('/') : QString();
        sr.SRRivalCommands = commands.join(QLatin1Char('/'));  // as a dialogue's lines
        sr.TargetSentence = target;
        {
            std::lock_guard<std::mutex> lock(initLock);
            if (!sr.Init()) {
                *error = QStringLiteral("the recognizer does not start");
                return;
            }
        }
        auto* rec = static_cast<PocketSphinxRecognizer*>(sr.recognizer());
        {
            PocketSphinxRecognizer::Settings settings = rec->settings();
            applyBenchSwitches(settings, trace);
            rec->setSettings(settings);
            // The phrases' checks with the rivals asked for.
            if (qEnvironmentVariableIsSet("BENCH_WORD_CHECK")) rec->setPhrases(rec->grammar().phrases);
        }
        RecognitionResult last;
        QObject traced;
        QObject::connect(rec, &Recognizer::recognized, &traced,
                         [&](const RecognitionResult& r) { last = r; });
        QObject::connect(rec, &Recognizer::falseRecognition, &traced,
                         [&](const RecognitionResult& r) { last = r; });
        accepted = false;
        QElapsedTimer judged;
        judged.start();
        rec->feedFile(path);
        rec->processPending();
        const qint64 judgedMs = judged.elapsed();
        Verdict v;
        v.program = accepted;
        QString decoded;
        if (withBatch) {
            batch.setPhrases(windowPhrases(level == 3 ? commands : QStringList{target}));
            decoded = batch.decodeFile(path);
            v.batch = !decoded.isEmpty() && CommandGrammar::spokenForm(target).contains(decoded);
        }
        (*verdicts)[i] = v;
        QStringList margins;
        for (const auto& [word, margin] : last.wordMargins)
            margins << QStringLiteral("%1=%2").arg(word).arg(margin, 0, 'f', 1);
        QStringList gains;
        for (const auto& [word, gain] : last.wordCheckGains)
            gains << QStringLiteral("%1=%2").arg(word).arg(gain, 0, 'f', 1);
        QStringList phones;
        for (const PhoneMargin& p : last.phoneMargins)
            phones << QStringLiteral("%1/%2>%3:%4:%5").arg(p.word, p.phone, p.heard).arg(p.frames).arg(p.margin, 0, 'f', 0);
        QStringList syllables;
        for (const WordSyllables& w : last.wordSyllables) {
            QString gaps;
            for (const NucleusGap& g : w.gaps)
                gaps += QStringLiteral("|%1,%2,%3,%4,%5,%6,%7,%8")
                            .arg(g.bandDip, 0, 'f', 1).arg(g.lowDip, 0, 'f', 1).arg(g.voicing, 0, 'f', 2)
                            .arg(g.peakVoicing, 0, 'f', 2).arg(g.peakHighShare, 0, 'f', 1)
                            .arg(g.spectralDistance, 0, 'f', 1).arg(g.afterStart).arg(g.beforeEnd);
            if (w.hiss != WordSyllables::kNotMeasured) gaps += QStringLiteral("~%1").arg(w.hiss, 0, 'f', 1);
            if (w.closure.closed != StopClosure::kNotMeasured)
                gaps += QStringLiteral("^%1,%2,%3,%4")
                            .arg(w.closure.closed)
                            .arg(w.closure.unvoiced)
                            .arg(w.closure.frames)
                            .arg(w.closure.dip, 0, 'f', 1);
            syllables << QStringLiteral("%1:%2-%3/%4,%5:%6%7")
                             .arg(w.word).arg(w.fewest).arg(w.most).arg(w.nuclei).arg(w.nuclei3).arg(w.frames).arg(gaps);
        }
        if (trace)
            std::printf(
                "  L%d %s %s for \"%s\": program %s \"%s\" [%s] margin %.1f outside %.1f word %.1f, "
                "batch \"%s\" words {%s} unheard {%s} in %lld ms check \"%s\" gains {%s} votes {%s} "
                "phones {%s} syllables {%s}\n",
                level, kKindNames[trial.kind], qPrintable(QFileInfo(path).fileName()), qPrintable(target),
                accepted ? "accepts" : "refuses", qPrintable(last.text), qPrintable(last.rejection),
                last.phoneLoopMargin, last.outsideMargin, last.worstWordMargin, qPrintable(decoded),
                qPrintable(margins.join(u' ')), qPrintable(last.unheardWords.join(u' ')), judgedMs,
                qPrintable(last.wordCheckPath), qPrintable(gains.join(u' ')),
                qPrintable(last.wordCheckVotes.join(u' ')), qPrintable(phones.join(u' ')),
                qPrintable(syllables.join(u' ')));
    }
}

void BM_SentenceVerdicts(benchmark::State& state) {
    const int setIndex = int(state.range(0));
    const int level = int(state.range(1));
    // BENCH_NOISE_DB=15: the noisy cells at that level instead of 10 dB.
    const int snr = state.range(2) == 10 && qEnvironmentVariableIsSet("BENCH_NOISE_DB")
                        ? qEnvironmentVariableIntValue("BENCH_NOISE_DB")
                        : int(state.range(2));
    if (setIndex >= inputSets().size() || inputSets()[setIndex].trials.isEmpty()) {
        state.SkipWithError("the input set is not there (its package not installed, or left out)");
        return;
    }
    const InputSet& set = inputSets()[setIndex];
    startup().gTempFolder = toWindowsPath(scratch().path() + QLatin1Char('/'));
    // The noisy clips are made before the threads share them.
    for (const Trial& trial : set.trials) heardClip(trial.clip, snr);
    const int threads = std::max(1, qEnvironmentVariableIntValue("BENCH_THREADS"));
    Tally t;
    for (auto _ : state) {
        t = {};
        QList<Verdict> verdicts(set.trials.size());
        QStringList errors(threads);
        QList<QThread*> workers;
        for (int w = 0; w < threads; ++w) {
            workers << QThread::create(
                [&, w] { judgeTrials(set, level, snr, w, threads, &verdicts, &errors[w]); });
            workers.back()->start();
        }
        for (QThread* worker : workers) {
            worker->wait();
            delete worker;
        }
        for (const QString& error : errors) {
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
        for (int i = 0; i < set.trials.size(); ++i) {
            const Kind kind = set.trials[i].kind;
            ++t.count[kind];
            t.program[kind] += verdicts[i].program;
            t.batch[kind] += verdicts[i].batch;
        }
    }
    QString row =
        QStringLiteral("| %1 | %2 | %3 |")
            .arg(set.name, snr == kClean ? QStringLiteral("clean") : QStringLiteral("%1 dB").arg(snr))
            .arg(level);
    for (int k = 0; k < KindCount; ++k) {
        row += QStringLiteral(" %1/%3 | %2/%3 |").arg(t.program[k]).arg(t.batch[k]).arg(t.count[k]);
        state.counters[QStringLiteral("%1_program").arg(k).toStdString()] =
            double(t.program[k]) / std::max(t.count[k], 1);
    }
    std::printf("%s\n", qPrintable(row));
    std::fflush(stdout);
}
BENCHMARK(BM_SentenceVerdicts)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3}, {kClean, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// What making a recognizer costs (the say window makes one when it opens),
// with the word check's committee of that many decoders and without.
void BM_RecognizerInit(benchmark::State& state) {
    const AcousticModel model = Recognizer::installedModels().value(0);
    for (auto _ : state) {
        PocketSphinxRecognizer recognizer;
        PocketSphinxRecognizer::Settings settings = recognizer.settings();
        settings.loudCheckPhases = int(state.range(0));
        recognizer.setSettings(settings);
        if (!recognizer.init(model)) {
            state.SkipWithError("no acoustic model installed");
            return;
        }
    }
}
BENCHMARK(BM_RecognizerInit)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the noise suppressor costs the stream: the set's first clip with
// white noise at 10 dB, fed in the microphone's 10 ms steps; beside it the
// endpointer, which every step already passes through. Counter: microseconds
// per second of audio.
void streamCost(benchmark::State& state, bool suppress) {
    if (inputSets().isEmpty() || inputSets()[0].trials.isEmpty()) {
        state.SkipWithError("no input set");
        return;
    }
    const MonoClip clip =
        AudioConverter::resample(AudioConverter::readMono(heardClip(inputSets()[0].trials[0].clip, 10))
                                     .value_or(MonoClip{}),
                                 SpeechEndpointer::kSampleRate);
    const size_t step = SpeechEndpointer::kFrameSamples;
    for (auto _ : state) {
        NoiseSuppressor suppressor(NoiseSuppression{}.suppressDb);
        SpeechEndpointer endpointer;
        for (size_t at = 0; at + step <= clip.samples.size(); at += step) {
            if (suppress)
                suppressor.feed(clip.samples.data() + at, step);
            else
                benchmark::DoNotOptimize(endpointer.feed(clip.samples.data() + at, step));
        }
        benchmark::DoNotOptimize(suppressor.frames());
    }
    const double seconds = double(clip.samples.size()) / SpeechEndpointer::kSampleRate;
    state.counters["us_per_audio_s"] = benchmark::Counter(
        seconds * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_NoiseSuppressorStream(benchmark::State& state) { streamCost(state, true); }
void BM_EndpointerStream(benchmark::State& state) { streamCost(state, false); }
BENCHMARK(BM_NoiseSuppressorStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndpointerStream)->Unit(benchmark::kMillisecond);

// What the second pair of decoders for speech in loud noise costs to make
// (loudnoisedecoders.h: the grammar's, with a page's lines loaded, and the
// loop's), each set kept, as a say window keeps its own. Counter: the
// resident memory each set adds (kB).
long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
void BM_LoudNoiseDecodersMade(benchmark::State& state) {
    const AcousticModel model = Recognizer::installedModels().value(0);
    const QStringList lines{QStringLiteral("Good morning, Ben."), QStringLiteral("I'm fine, thanks."),
                            QStringLiteral("Don't worry. It starts at ten.")};
    std::vector<std::unique_ptr<LoudNoiseDecoders>> kept;
    const long before = residentKb();
    for (auto _ : state) {
        kept.push_back(std::make_unique<LoudNoiseDecoders>());
        if (!kept.back()->make(model, true, EngineNoiseRemovalOff::GrammarAndLoop) ||
            !kept.back()->grammar(lines, 0)) {
            state.SkipWithError("the decoders cannot be made");
            return;
        }
    }
    state.counters["resident_kB_each"] = double(residentKb() - before) / double(state.iterations());
}
BENCHMARK(BM_LoudNoiseDecodersMade)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    QCoreApplication app(argc, argv);
    std::printf(
        "| set | noise | level | right, program | right, batch | one word changed, program | one word "
        "changed, batch | other, program | other, batch | noise, program | noise, batch |\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
