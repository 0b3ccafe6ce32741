// The say-the-sentence path's cost: one utterance of exactly two seconds
// (espeak-ng, padded with quiet to 2.0 s) recognised by SR on PocketSphinx with
// the grammar of a dialogue's lines, judged against the target and saved as
// the learner's padded recording. Reported as the real-time factor: the time
// from the utterance's first sample being fed (all of it at once, faster than
// speech) to the verdict, over the utterance's two seconds (below 1: faster than speech; the learner waits
// that share of what they said). Each run lasts a second at least; BENCH_RUNS runs give the factor's min,
// median and max.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "interleaved.h"

#include "core/fileservices.h"
#include "core/globals.h"
#include "media/pocketsphinxrecognizer.h"
#include "speech/pocketsphinxsource.h"
#include "speech/sr.h"

using namespace tamsel;

namespace {

constexpr double kUtteranceSeconds = 2.0;
const char* const kDialogue =
    "Good morning, Ben./Good morning, Anna. How are you?/I'm fine, thanks. Are you ready for the meeting?/"
    "Almost, I still have to print the report./Don't worry. It starts at ten./Great. Shall we get a coffee "
    "first?/";

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// "Good morning, Anna. How are you?" in exactly two seconds.
MonoClip twoSeconds() {
    const QString path = scratch().filePath(QStringLiteral("two.wav"));
    QProcess::execute(QStringLiteral("espeak-ng"),
                      {"-v", "en-us", "-s", "175", "-w", path, "good morning anna how are you"});
    MonoClip clip = AudioConverter::readMono(path).value_or(MonoClip{});
    clip.samples.resize(size_t(kUtteranceSeconds * clip.sampleRate), 0);
    return clip;
}

void BM_SaySentenceRealTimeFactor(benchmark::State& state) {
    startup().gTempFolder = toWindowsPath(scratch().path() + QLatin1Char('/'));
    PocketSphinxSource source({}, false);
    SR sr(&source);
    sr.TargetSentence = QStringLiteral("Good morning, Anna. How are you?");
    sr.SRWordCommands = QString::fromLatin1(kDialogue);
    sr.SaveAudioFile = true;
    sr.AddSilentToRecognizedSpeech = true;
    sr.RecordedWaveFileName = scratch().filePath(QStringLiteral("J5U01A06_1531.wav"));
    if (!sr.Init()) {
        state.SkipWithError("no acoustic model installed");
        return;
    }
    auto* rec = static_cast<PocketSphinxRecognizer*>(sr.recognizer());
    const MonoClip clip = twoSeconds();
    int recognised = 0, verdicts = 0;
    QObject::connect(&sr, &SR::PhraseRecognized, [&](const QString&) { ++recognised, ++verdicts; });
    QObject::connect(&sr, &SR::PhraseFalseRecognized, [&](const QString&) { ++verdicts; });
    double speech = 0;
    for (auto _ : state) {
        rec->feedClip(clip);
        rec->processPending();
        speech += kUtteranceSeconds;
    }
    state.counters["utterance_seconds"] = kUtteranceSeconds;
    state.counters["recognised_share"] = double(recognised) / double(state.iterations());
    state.counters["verdicts_per_utterance"] = double(verdicts) / double(state.iterations());
    state.counters["real_time_factor"] =
        benchmark::Counter(speech, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaySentenceRealTimeFactor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
