// Speech verdicts in noise: how many right sentences the program accepts and
// how many wrong ones, clean and with white noise at 20, 10 and 5 dB, against
// the engine's own batch decoder on the same clips with the same grammar
// (batchdecoder.h: a fresh stream, the whole clip in one pass, with the same
// faint dither the program adds; its words count when they occur in the
// target, as the program judges a recognised phrase).
//
// The sentences are the sample role play's lines (page J5U01L06), spoken by
// five espeak-ng voices with 0.6 s of quiet before and after; sox mixes in
// white noise over the whole clip at the signal-to-noise ratio asked for (the
// speech's power taken over its loud frames). The program is SR on
// PocketSphinx, the say-the-sentence window's recognizer, fed the clip as
// from a microphone:
// - "dialogue": Level 3, the grammar holds every line; a right sentence is
//   the target line said, a wrong one the next line said for that target.
//   The batch decoder accepts when its words are the target's.
// - "alone": Level 1 (the default), the grammar holds the target only; a
//   wrong sentence is the next line. The batch decoder has no rejection and
//   takes nearly every wrong sentence for the target: the program's
//   rejection is what is measured there.
// Counters: right_program, right_batch, wrong_program, wrong_batch (shares)
// and the counts; each case also prints one table row. BENCH_VOICES=N uses
// the first N voices only; BENCH_SPEED=W has them speak W words a minute
// (150 unless told).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "batchdecoder.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxrecognizer.h"
#include "speech/pocketsphinxsource.h"
#include "speech/sr.h"
#include "speechclips.h"

using namespace tamsel;

namespace {

// The sample role play's lines as the page writes them.
const char* const kLines[] = {
    "Good morning, Ben.",
    "Good morning, Anna. How are you?",
    "I'm fine, thanks.",
    "Are you ready for the meeting?",
    "Almost - the \"report\" still has to be printed.",
    "Don't worry. It starts at ten.",
    "Great. Shall we get a coffee first?",
    "Good idea. Let's go.",
};
constexpr int kLineCount = int(std::size(kLines));
const char* const kVoices[] = {"en-us", "en-us+f3", "en-us+m3", "en-us+f2", "en-us+m7"};
constexpr int kDefaultSpeed = 150;
constexpr double kQuietSeconds = 0.6;
constexpr int kClean = 0;

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

int speed() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_SPEED", &ok);
    return ok && n > 0 ? n : kDefaultSpeed;
}

int voiceCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BENCH_VOICES", &ok);
    return ok && n > 0 ? std::min<int>(n, int(std::size(kVoices))) : int(std::size(kVoices));
}

// The line said by a voice, with quiet before and after (cached as a file).
QString cleanClip(int line, int voice) {
    const QString path = scratch().filePath(QStringLiteral("clean_%1_%2.wav").arg(line).arg(voice));
    if (!QFile::exists(path))
        bench::speakTo(QString::fromLatin1(kLines[line]), QString::fromLatin1(kVoices[voice]), speed(),
                       kQuietSeconds, path);
    return path;
}

// The clip with white noise mixed in by sox, snrDb below the speech.
QString noisyClip(int line, int voice, int snrDb) {
    const QString clean = cleanClip(line, voice);
    if (snrDb == kClean) return clean;
    const QString path =
        scratch().filePath(QStringLiteral("noisy_%1_%2_%3.wav").arg(line).arg(voice).arg(snrDb));
    if (!QFile::exists(path)) bench::addNoise(clean, snrDb, path, scratch().path());
    return path;
}

struct Tally {
    int right = 0, rightProgram = 0, rightBatch = 0;
    int wrong = 0, wrongProgram = 0, wrongBatch = 0;
};

// One grammar kind at one noise level.
void BM_VerdictsInNoise(benchmark::State& state) {
    const bool dialogue = state.range(0) == 0;
    const int snr = int(state.range(1));
    startup().gTempFolder = toWindowsPath(scratch().path() + QLatin1Char('/'));
    static PocketSphinxSource source({}, false);
    static bench::BatchDecoder batch;
    if (!batch.init(Recognizer::installedModels().value(0))) {
        state.SkipWithError("no acoustic model installed");
        return;
    }
    // The targets as the say-the-sentence window sets them, and the
    // dialogue's lines as its Level 3 grammar takes them.
    QStringList lines, commands;
    for (const char* l : kLines) {
        lines << NormalizePhraseText(QString::fromLatin1(l));
        commands << QString::fromLatin1(l);
    }
    // The grammar's phrases as the window loads them (the grammar file's round trip).
    const auto windowPhrases = [](const QStringList& phrases) {
        QString list = phrases.join(QLatin1Char('/'));
        return CommandGrammar::phrasesFromXml(SR::grammarFileBytes(list, 21));
    };
    SR sr(&source);
    sr.SRWordCommands = dialogue ? commands.join(QLatin1Char('/')) + QLatin1Char('/') : QString();
    sr.SRRivalCommands = commands.join(QLatin1Char('/'));  // the dialogue, as the window passes it
    sr.JustRolePlay = !dialogue;
    bool accepted = false;
    QObject::connect(&sr, &SR::PhraseRecognized, [&](const QString&) { accepted = true; });
    Tally t;
    for (auto _ : state) {
        t = {};
        for (int voice = 0; voice < voiceCount(); ++voice) {
            for (int target = 0; target < kLineCount; ++target) {
                if (dialogue)
                    batch.setPhrases(windowPhrases(commands));
                else
                    batch.setPhrases(windowPhrases({lines[target]}));
                const QString targetWords = CommandGrammar::spokenForm(lines[target]);
                for (const bool right : {true, false}) {
                    const int said = right ? target : (target + 1) % kLineCount;
                    const QString path = noisyClip(said, voice, snr);
                    sr.TargetSentence = lines[target];
                    if (!sr.Init()) {
                        state.SkipWithError("the recognizer does not start");
                        return;
                    }
                    auto* rec = static_cast<PocketSphinxRecognizer*>(sr.recognizer());
                    QObject trace;
                    if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE")) {
                        const auto show = [&, right, voice](const char* kind, const RecognitionResult& r) {
                            std::printf(
                                "  %s %s v%d %s: \"%s\" [%s] absorbed %.2f margin %.2f outside %.2f "
                                "word %.2f, %.2f s from %.2f s\n",
                                right ? "right" : "wrong", kind, voice, qPrintable(lines[target]),
                                qPrintable(r.text), qPrintable(r.rejection), r.absorbedSpeech,
                                r.phoneLoopMargin, r.outsideMargin, r.worstWordMargin, r.audio.seconds(),
                                r.startSeconds);
                        };
                        QObject::connect(rec, &Recognizer::recognized, &trace,
                                         [show](const RecognitionResult& r) { show("heard", r); });
                        QObject::connect(rec, &Recognizer::falseRecognition, &trace,
                                         [show](const RecognitionResult& r) { show("refused", r); });
                    }
                    accepted = false;
                    rec->feedFile(path);
                    rec->processPending();
                    // Its words are judged against the target as the program judges a phrase.
                    const QString decoded = batch.decodeFile(path);
                    const bool batchAccepts = !decoded.isEmpty() && targetWords.contains(decoded);
                    if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE"))
                        std::printf("  %s batch: \"%s\"\n", right ? "right" : "wrong", qPrintable(decoded));
                    if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE"))
                        std::printf("  VERDICT %s %s %d v%d t%d %s\n", dialogue ? "dialogue" : "alone",
                                    right ? "right" : "wrong", snr, voice, target,
                                    accepted ? "accepted" : "refused");
                    if (right) {
                        ++t.right;
                        t.rightProgram += accepted;
                        t.rightBatch += batchAccepts;
                    } else {
                        ++t.wrong;
                        t.wrongProgram += accepted;
                        t.wrongBatch += batchAccepts;
                    }
                }
            }
        }
    }
    state.counters["right"] = t.right;
    state.counters["right_program"] = double(t.rightProgram) / std::max(t.right, 1);
    state.counters["right_batch"] = double(t.rightBatch) / std::max(t.right, 1);
    state.counters["wrong"] = t.wrong;
    state.counters["wrong_program"] = double(t.wrongProgram) / std::max(t.wrong, 1);
    state.counters["wrong_batch"] = double(t.wrongBatch) / std::max(t.wrong, 1);
    std::printf("| %s | %s | %d/%d (%.0f %%) | %d/%d (%.0f %%) | %d/%d | %d/%d |\n",
                dialogue ? "dialogue" : "alone",
                snr == kClean ? "clean" : qPrintable(QStringLiteral("%1 dB").arg(snr)), t.rightProgram,
                t.right, 100.0 * t.rightProgram / std::max(t.right, 1), t.rightBatch, t.right,
                100.0 * t.rightBatch / std::max(t.right, 1), t.wrongProgram, t.wrong, t.wrongBatch, t.wrong);
    std::fflush(stdout);
}
BENCHMARK(BM_VerdictsInNoise)
    ->ArgsProduct({{0, 1}, {kClean, 20, 10, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    QCoreApplication app(argc, argv);
    std::printf("| grammar | noise | right, program | right, batch | wrong, program | wrong, batch |\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
