// Real recognition with the installed en-us model on sentences spoken by
// espeak-ng at test time: phrases of a small grammar are recognised, speech
// outside it is refused, words missing from the dictionary and phrases with
// signs still load, and the utterance audio is saved with its silence.
#include <QProcess>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "media/pocketsphinxrecognizer.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

// The end of a decode, however slow the machine (the sanitizer build under
// load takes over 20 s for one clip); a decode that never ends still fails.
constexpr int kDecodeWaitMs = 300000;

bool waitForEnd(QSignalSpy& finished) {
    return QTest::qWaitFor([&] { return !finished.isEmpty(); }, kDecodeWaitMs);
}

// en-us voices at a moderate pace are recognised reliably by the en-us
// model; the British voices are not part of the set (see the report).
struct Voice {
    const char* name;
    int wordsPerMinute;
};
constexpr Voice kVoices[] = {{"en-us", 140}, {"en-us+f3", 140}, {"en-us", 170}};

const QStringList kPhrases = {
    "Good morning", "How are you?", "See you later", "Thank you very much", "Nice to meet you, Zorbak",
    "Salt & pepper"};

struct Events {
    QStringList recognized;
    QStringList refused;
    QStringList hypotheses;
    QList<RecognitionResult> results;
};

class RecognizerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        s_recognizer = new PocketSphinxRecognizer;
        s_ready = s_recognizer->initDefault();
        if (s_ready) s_report = s_recognizer->setPhrases(kPhrases);
    }
    static void TearDownTestSuite() {
        delete s_recognizer;
        delete s_dir;
        s_recognizer = nullptr;
        s_dir = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_ready) << s_recognizer->errorText().toStdString();
        ASSERT_FALSE(QStandardPaths::findExecutable("espeak-ng").isEmpty()) << "espeak-ng is needed";
        s_recognizer->setListening(true);
    }

    // Speaks a sentence into a WAV file (22,050 Hz from espeak-ng).
    static QString speak(const QString& text, const Voice& voice) {
        static int counter = 0;
        const QString path = s_dir->file(QStringLiteral("utt%1.wav").arg(++counter));
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"),
                     {"-v", voice.name, "-s", QString::number(voice.wordsPerMinute), "-w", path, text});
        espeak.waitForFinished(20000);
        return path;
    }

    // Feeds clips and collects what the recognizer reported until their end.
    static Events listen(const QList<MonoClip>& clips) {
        Events events;
        QObject guard;
        QObject::connect(s_recognizer, &Recognizer::recognized, &guard, [&](const RecognitionResult& r) {
            events.recognized << r.text;
            events.results << r;
        });
        QObject::connect(s_recognizer, &Recognizer::falseRecognition, &guard,
                         [&](const RecognitionResult& r) {
                             events.refused << r.text;
                             events.results << r;
                         });
        if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE")) {
            QObject::connect(s_recognizer, &Recognizer::recognized, &guard, [](const RecognitionResult& r) {
                qInfo("accepted %s absorbed %.2f margin %.2f", qPrintable(r.text), r.absorbedSpeech,
                      r.phoneLoopMargin);
            });
            QObject::connect(s_recognizer, &Recognizer::falseRecognition, &guard,
                             [](const RecognitionResult& r) {
                                 qInfo("refused %s absorbed %.2f margin %.2f (%s)", qPrintable(r.text),
                                       r.absorbedSpeech, r.phoneLoopMargin, qPrintable(r.rejection));
                             });
        }
        QObject::connect(s_recognizer, &Recognizer::hypothesis, &guard, [&](const QString& h) {
            events.hypotheses << h;
            if (qEnvironmentVariableIsSet("TAMSEL_RECOGNIZER_TRACE")) qInfo("hypothesis %s", qPrintable(h));
        });
        QSignalSpy finished(s_recognizer, &PocketSphinxRecognizer::inputFinished);
        for (const MonoClip& clip : clips) s_recognizer->feedClip(clip);
        EXPECT_TRUE(waitForEnd(finished));
        return events;
    }
    static Events listenTo(const QString& text, const Voice& voice) {
        const std::optional<MonoClip> clip = AudioConverter::readMono(speak(text, voice));
        EXPECT_TRUE(clip.has_value());
        return listen({clip.value_or(MonoClip{})});
    }

    static TempDir* s_dir;
    static PocketSphinxRecognizer* s_recognizer;
    static bool s_ready;
    static GrammarReport s_report;
};

TempDir* RecognizerTest::s_dir = nullptr;
PocketSphinxRecognizer* RecognizerTest::s_recognizer = nullptr;
bool RecognizerTest::s_ready = false;
GrammarReport RecognizerTest::s_report;

TEST_F(RecognizerTest, GrammarLoadsEveryPhraseAndGuessesTheUnknownName) {
    EXPECT_EQ(s_report.phrases,
              QStringList({"Good morning", "How are you?", "See you later", "Thank you very much",
                           "Nice to meet you, Zorbak", "Salt & pepper"}));
    EXPECT_EQ(s_report.guessedWords, QStringList({"zorbak"}));
    EXPECT_TRUE(s_report.droppedPhrases.isEmpty());
    EXPECT_TRUE(s_report.message().contains("zorbak"));
}

TEST_F(RecognizerTest, PhrasesOfTheGrammarAreRecognised) {
    const struct {
        const char* said;
        const char* phrase;
    } cases[] = {
        {"good morning", "Good morning"},
        {"how are you", "How are you?"},
        {"see you later", "See you later"},
        {"thank you very much", "Thank you very much"},
        {"nice to meet you, Zorbak", "Nice to meet you, Zorbak"},
        {"salt and pepper", "Salt & pepper"},
    };
    for (const Voice& voice : kVoices) {
        for (const auto& c : cases) {
            const Events e = listenTo(c.said, voice);
            EXPECT_EQ(e.recognized, QStringList({c.phrase}))
                << c.said << " / " << voice.name << " " << voice.wordsPerMinute;
            EXPECT_TRUE(e.refused.isEmpty()) << c.said << " / " << voice.name;
        }
    }
}

TEST_F(RecognizerTest, SpeechOutsideTheGrammarIsRefused) {
    // Refused reliably by every voice of the set. Near misses that are not
    // (a counted "one two three four five" heard as the phrase with the made-up
    // name, "good evening" as "Good morning") are in the benchmark's figures.
    const char* sentences[] = {"the weather is terrible today", "open the window please",
                               "my brother plays football", "where is the station",
                               "I would like a cup of tea"};
    for (const Voice& voice : kVoices) {
        for (const char* said : sentences) {
            const Events e = listenTo(said, voice);
            EXPECT_TRUE(e.recognized.isEmpty())
                << said << " / " << voice.name << " heard as " << e.recognized.join('|').toStdString();
            EXPECT_EQ(e.refused.size(), 1) << said << " / " << voice.name;
        }
    }
}

TEST_F(RecognizerTest, EveryUtteranceOfAStreamGivesOneEventInOrder) {
    const MonoClip first = *AudioConverter::readMono(speak("good morning", kVoices[0]));
    const MonoClip second = *AudioConverter::readMono(speak("open the window please", kVoices[0]));
    const MonoClip third = *AudioConverter::readMono(speak("see you later", kVoices[0]));
    MonoClip quiet;
    quiet.sampleRate = first.sampleRate;
    quiet.samples.assign(size_t(first.sampleRate), 0);
    const Events e = listen({first, quiet, second, quiet, third});
    ASSERT_EQ(e.results.size(), 3);
    EXPECT_EQ(e.results[0].text, "Good morning");
    EXPECT_TRUE(e.results[1].rejection.size() > 0);
    EXPECT_EQ(e.results[2].text, "See you later");
    EXPECT_LT(e.results[0].startSeconds, e.results[1].startSeconds);
    EXPECT_LT(e.results[1].startSeconds, e.results[2].startSeconds);
    // Hypotheses come from the grammar while the learner speaks, spelt as the phrases are.
    EXPECT_TRUE(e.hypotheses.contains("Good morning")) << e.hypotheses.join('|').toStdString();
    EXPECT_TRUE(e.hypotheses.contains("See you later")) << e.hypotheses.join('|').toStdString();
}

// Hypotheses are decoded on a thread of their own while audio keeps coming
// in; each utterance's hypotheses still reach the owner before its verdict,
// and none of them after it.
TEST_F(RecognizerTest, EachUtterancesHypothesesComeBeforeItsVerdict) {
    const MonoClip first = *AudioConverter::readMono(speak("good morning", kVoices[0]));
    const MonoClip second = *AudioConverter::readMono(speak("see you later", kVoices[0]));
    MonoClip quiet;
    quiet.sampleRate = first.sampleRate;
    quiet.samples.assign(size_t(first.sampleRate), 0);
    QStringList log;
    QObject guard;
    QObject::connect(s_recognizer, &Recognizer::hypothesis, &guard,
                     [&](const QString& h) { log << "h " + h; });
    QObject::connect(s_recognizer, &Recognizer::recognized, &guard,
                     [&](const RecognitionResult& r) { log << "v " + r.text; });
    QObject::connect(s_recognizer, &Recognizer::falseRecognition, &guard,
                     [&](const RecognitionResult& r) { log << "refused " + r.text; });
    QSignalSpy finished(s_recognizer, &PocketSphinxRecognizer::inputFinished);
    for (const MonoClip& clip : {first, quiet, second, quiet}) s_recognizer->feedClip(clip);
    ASSERT_TRUE(waitForEnd(finished));
    QTest::qWait(100);  // anything posted late would arrive now
    const qsizetype firstVerdict = log.indexOf("v Good morning");
    const qsizetype secondVerdict = log.indexOf("v See you later");
    ASSERT_GE(firstVerdict, 1) << log.join(" / ").toStdString();
    ASSERT_GT(secondVerdict, firstVerdict + 1) << log.join(" / ").toStdString();
    EXPECT_EQ(log.size(), secondVerdict + 1) << log.join(" / ").toStdString();
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (log[i].startsWith("h Good")) { EXPECT_LT(i, firstVerdict) << log.join(" / ").toStdString(); }
        if (log[i].startsWith("h See")) { EXPECT_GT(i, firstVerdict) << log.join(" / ").toStdString(); }
        if (i > 0) { EXPECT_NE(log[i], log[i - 1]) << "a hypothesis repeated"; }
    }
    EXPECT_TRUE(log.contains("h Good morning")) << log.join(" / ").toStdString();
    EXPECT_TRUE(log.contains("h See you later")) << log.join(" / ").toStdString();
}

// Muting from a hypothesis' handler (a window that stops listening as soon as
// the learner is heard) drops the utterance, though its decodes were under
// way on other threads: no verdict follows, nor any later hypothesis.
TEST_F(RecognizerTest, MutingFromAHypothesisDropsTheUtterance) {
    const MonoClip clip = *AudioConverter::readMono(speak("thank you very much", kVoices[0]));
    QStringList hypotheses;
    QObject guard;
    QObject::connect(s_recognizer, &Recognizer::hypothesis, &guard, [&](const QString& h) {
        hypotheses << h;
        s_recognizer->setListening(false);
    });
    QSignalSpy recognized(s_recognizer, &Recognizer::recognized);
    QSignalSpy refused(s_recognizer, &Recognizer::falseRecognition);
    QSignalSpy finished(s_recognizer, &PocketSphinxRecognizer::inputFinished);
    s_recognizer->feedClip(clip);
    ASSERT_TRUE(waitForEnd(finished));
    QTest::qWait(100);
    EXPECT_EQ(hypotheses.size(), 1) << hypotheses.join('|').toStdString();
    EXPECT_TRUE(recognized.isEmpty());
    EXPECT_TRUE(refused.isEmpty());
}

// An owner may delete its recognizer from a handler while the phone loop and
// the hypotheses are still being decoded: nothing is emitted afterwards and
// nothing is left running (the sanitizer build checks the memory).
TEST(RecognizerLifetime, DeletedFromAHandlerWhileDecodesRun) {
    TempDir dir;
    const QString path = dir.file("said.wav");
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {"-v", "en-us", "-s", "140", "-w", path, "good morning"});
    ASSERT_TRUE(espeak.waitForFinished(20000));
    const MonoClip clip = *AudioConverter::readMono(path);
    for (const bool atHypothesis : {true, false}) {
        auto* recognizer = new PocketSphinxRecognizer;
        ASSERT_TRUE(recognizer->initDefault());
        recognizer->setPhrases(kPhrases);
        QPointer<PocketSphinxRecognizer> alive(recognizer);
        int events = 0;
        const auto deleteIt = [&] {
            ++events;
            delete recognizer;
        };
        if (atHypothesis) {
            QObject::connect(recognizer, &Recognizer::hypothesis, deleteIt);
        } else {
            QObject::connect(recognizer, &Recognizer::recognized, deleteIt);
            QObject::connect(recognizer, &Recognizer::falseRecognition, deleteIt);
        }
        recognizer->feedClip(clip);
        recognizer->feedClip(clip);  // a second utterance queued behind the first
        QElapsedTimer waited;
        waited.start();
        while (alive && waited.elapsed() < 20000) QTest::qWait(10);
        EXPECT_FALSE(alive) << (atHypothesis ? "hypothesis" : "verdict");
        QTest::qWait(200);
        EXPECT_EQ(events, 1) << (atHypothesis ? "hypothesis" : "verdict");
    }
}

TEST_F(RecognizerTest, NothingIsHeardWhileListeningIsOff) {
    const MonoClip clip = *AudioConverter::readMono(speak("good morning", kVoices[0]));
    s_recognizer->setListening(false);
    Events e = listen({clip});
    EXPECT_TRUE(e.results.isEmpty());
    s_recognizer->setListening(true);
    // A file is heard as if it were said into the microphone.
    QSignalSpy recognized(s_recognizer, &Recognizer::recognized);
    QSignalSpy finished(s_recognizer, &PocketSphinxRecognizer::inputFinished);
    ASSERT_TRUE(s_recognizer->feedFile(speak("good morning", kVoices[1])));
    EXPECT_TRUE(waitForEnd(finished));
    ASSERT_EQ(recognized.size(), 1);
    EXPECT_EQ(recognized.first().first().value<RecognitionResult>().text, "Good morning");
    EXPECT_FALSE(s_recognizer->feedFile(s_dir->file("missing.wav")));
}

TEST_F(RecognizerTest, TheUtteranceIsSavedPaddedWithHalfASecondOfSilence) {
    const Events e = listenTo("good morning", kVoices[0]);
    ASSERT_EQ(e.results.size(), 1);
    const MonoClip& audio = e.results[0].audio;
    EXPECT_EQ(audio.sampleRate, 16000);
    EXPECT_GT(audio.seconds(), 0.8);
    const QString path = s_dir->file("said.wav");
    ASSERT_TRUE(Recognizer::saveAudio(audio, path, 500));
    const QByteArray wav = tamsel::test::readAll(path);
    ASSERT_GT(wav.size(), 44 + 2 * 44100);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(44, 44100), QByteArray(44100, '\0'));
    EXPECT_EQ(wav.right(44100), QByteArray(44100, '\0'));
    const qsizetype voiced = wav.size() - 44 - 2 * 44100;
    EXPECT_NEAR(double(voiced) / (2 * 44100), audio.seconds(), 0.01);
}

// The same utterance in a room with steady white noise (a fixed draw) of
// the given loudness in dB below full scale, with half a second of the room
// before and after it.
MonoClip inNoise(const MonoClip& speech, double noiseDb, unsigned seed) {
    MonoClip clip = AudioConverter::resample(speech, 16000);
    const size_t room = 8000;
    clip.samples.insert(clip.samples.begin(), room, 0);
    clip.samples.insert(clip.samples.end(), room, 0);
    std::minstd_rand draw(seed);
    std::normal_distribution<double> noise(0.0, 32768.0 * std::pow(10.0, noiseDb / 20.0));
    for (int16_t& s : clip.samples) s = int16_t(std::clamp(s + std::lround(noise(draw)), -32768L, 32767L));
    return clip;
}

// What the engine learns of the room from one utterance (its noise estimate)
// is not carried to the next: an utterance gets the verdict, and the very
// measures, it gets alone, whatever was said before it and in what noise.
TEST_F(RecognizerTest, AnUtterancesVerdictDoesNotDependOnTheOnesBefore) {
    const MonoClip target = inNoise(*AudioConverter::readMono(speak("see you later", kVoices[1])), -45, 1);
    QList<MonoClip> before;
    const char* others[] = {"open the window please", "good morning", "thank you very much"};
    for (int i = 0; i < 3; ++i)
        before << inNoise(*AudioConverter::readMono(speak(others[i], kVoices[0])), -35 + 5 * i, 2 + i);

    PocketSphinxRecognizer fresh;
    ASSERT_TRUE(fresh.initDefault());
    fresh.setPhrases(kPhrases);
    QList<RecognitionResult> alone;
    const auto collect = [](PocketSphinxRecognizer& r, QList<RecognitionResult>& into, QObject& guard) {
        QObject::connect(&r, &Recognizer::recognized, &guard,
                         [&into](const RecognitionResult& x) { into << x; });
        QObject::connect(&r, &Recognizer::falseRecognition, &guard,
                         [&into](const RecognitionResult& x) { into << x; });
    };
    QObject guard;
    collect(fresh, alone, guard);
    fresh.feedClip(target);
    fresh.processPending();
    ASSERT_EQ(alone.size(), 1);

    // The suite's recognizer has heard every test before this one; then the
    // run in other rooms, then the utterance.
    const Events run = listen(before);
    EXPECT_FALSE(run.results.isEmpty());
    const Events then = listen({target});
    ASSERT_EQ(then.results.size(), 1);
    const RecognitionResult& after = then.results[0];
    EXPECT_EQ(after.text, alone[0].text);
    EXPECT_EQ(after.rejection, alone[0].rejection);
    EXPECT_EQ(after.absorbedSpeech, alone[0].absorbedSpeech);
    EXPECT_EQ(after.phoneLoopMargin, alone[0].phoneLoopMargin);
    EXPECT_EQ(after.worstWordMargin, alone[0].worstWordMargin);
}

// An utterance is judged by how it sounds, not by the other phrases beside
// its own: "Good morning, Ben." gets the same measures, and so the same
// verdict, from a grammar of that line alone (the lenient level's) and from
// one of the whole dialogue (the strict level's).
TEST_F(RecognizerTest, AnUtterancesMeasuresDoNotDependOnTheGrammarsOtherPhrases) {
    const QStringList dialogue = {"Good morning, Ben.",
                                  "Good morning, Anna. How are you?",
                                  "I'm fine, thanks.",
                                  "Are you ready for the meeting?",
                                  "Almost, I still have to print the report notes.",
                                  "Don't worry. It starts at ten.",
                                  "Great. Shall we get a coffee first?",
                                  "Good idea. Let's go."};
    for (const Voice& voice : {Voice{"en-us", 150}, Voice{"en-us+f3", 150}, Voice{"en-us+m3", 150}}) {
        const MonoClip said = *AudioConverter::readMono(speak("Good morning, Ben.", voice));
        QList<RecognitionResult> results;
        for (const QStringList& phrases : {QStringList{dialogue.first()}, dialogue}) {
            PocketSphinxRecognizer r;
            ASSERT_TRUE(r.initDefault());
            r.setPhrases(phrases);
            QObject guard;
            const auto keep = [&results](const RecognitionResult& x) { results << x; };
            QObject::connect(&r, &Recognizer::recognized, &guard, keep);
            QObject::connect(&r, &Recognizer::falseRecognition, &guard, keep);
            r.feedClip(said);
            r.processPending();
        }
        ASSERT_EQ(results.size(), 2) << voice.name;
        const RecognitionResult &alone = results[0], &among = results[1];
        EXPECT_EQ(among.text, "Good morning, Ben.") << voice.name;
        EXPECT_EQ(among.rejection, alone.rejection) << voice.name;
        EXPECT_TRUE(among.rejection.isEmpty()) << voice.name << ": " << among.rejection.toStdString();
        EXPECT_NEAR(among.phoneLoopMargin, alone.phoneLoopMargin, 1.0) << voice.name;
        EXPECT_NEAR(among.worstWordMargin, alone.worstWordMargin, 2.0) << voice.name;
        EXPECT_NEAR(among.outsideMargin, alone.outsideMargin, 1.0) << voice.name;
    }
}

TEST(RecognizerSetup, PhrasesWithoutAnyUsableWordAreDroppedWithOneMessage) {
    PocketSphinxRecognizer recognizer;
    ASSERT_TRUE(recognizer.initDefault());
    const GrammarReport report =
        recognizer.setPhrases({"Hello", "?!", "", "Hello Qxzvbnm", QString::fromUtf8("Caf\u00e9 Zo\u00eb")});
    EXPECT_EQ(report.phrases,
              QStringList({"Hello", "Hello Qxzvbnm", QString::fromUtf8("Caf\u00e9 Zo\u00eb")}));
    EXPECT_EQ(report.droppedPhrases, QStringList({"?!", ""}));
    EXPECT_EQ(report.guessedWords,
              QStringList({"qxzvbnm", QString::fromUtf8("caf\u00e9"), QString::fromUtf8("zo\u00eb")}));
    EXPECT_TRUE(report.message().contains("left out"));

    const GrammarReport none = recognizer.setPhrases({"...", "--"});
    EXPECT_FALSE(none.ok());
}

TEST(RecognizerSetup, NoModelMeansNoRecognizerAndAClearReason) {
    TempDir empty;
    EXPECT_TRUE(Recognizer::installedModels(empty.path()).isEmpty());
    const QList<AcousticModel> models = Recognizer::installedModels();
    ASSERT_FALSE(models.isEmpty());
    EXPECT_EQ(models.first().name, "en-us");

    PocketSphinxRecognizer recognizer;
    EXPECT_FALSE(recognizer.init({"xx", empty.path(), empty.file("none.dict")}));
    EXPECT_FALSE(recognizer.isReady());
    EXPECT_FALSE(recognizer.errorText().isEmpty());
    const GrammarReport report = recognizer.setPhrases({"Good morning"});
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.droppedPhrases, QStringList({"Good morning"}));
}

}  // namespace
