// SR: the grammar file it writes, its judging of scripted utterances, the
// saved and padded recording, the missing-model path, and real recognition
// with the installed en-us model on sentences spoken by espeak-ng.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtEndian>

#include "platform/commandgrammar.h"
#include "platform/logger.h"
#include "media/pocketsphinxrecognizer.h"
#include "speech/pocketsphinxsource.h"
#include "speech/sr.h"
#include "speechfixture.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

class SRTest : public SpeechTest {
protected:
    struct Heard {
        QStringList recognized, refused;
    };
    void listen(SR& sr, Heard& heard) {
        QObject::connect(&sr, &SR::PhraseRecognized, [&heard](const QString& p) { heard.recognized << p; });
        QObject::connect(&sr, &SR::PhraseFalseRecognized, [&heard](const QString& p) { heard.refused << p; });
    }
};

TEST_F(SRTest, GrammarFileOfTheWorkedExampleIsExact) {
    QString list = QStringLiteral("  Good morning/Hello ");
    const QByteArray bytes = SR::grammarFileBytes(list, 21);
    EXPECT_EQ(list, QStringLiteral("Good morning/Hello/"));
    const QByteArray expected =
        "<GRAMMAR LANGID=\"409;9\"><DEFINE>\r\n\r\n"
        "<ID NAME=\"Thenumber1\" VAL=\"1\"/>\r\n\r\n"
        "<ID NAME=\"Thenumber2\" VAL=\"2\"/>\r\n\r\n"
        "</DEFINE>\r\n\r\n"
        "<RULE ID=\"Thenumber1\" TOPLEVEL=\"ACTIVE\"><P  MAX =\"2\">+Good +morning</P>  </RULE>\r\n\r\n"
        "<RULE ID=\"Thenumber2\" TOPLEVEL=\"ACTIVE\"><P  MAX =\"1\">+Hello</P>  </RULE>\r\n\r\n"
        "</GRAMMAR>\r\n";
    EXPECT_EQ(bytes, expected);
    QString again = QStringLiteral("Good morning/Hello");
    EXPECT_TRUE(SR::grammarFileBytes(again, 22).contains("<P  PRON =\"Good morning\" MAX =\"2\">"));
}

TEST_F(SRTest, GrammarAlternativesAndSignsStayLoadable) {
    struct Case {
        const char* list;
        QStringList rules;  // word lists in order
        QStringList phrases;
    } cases[] = {
        {"", {">+</P>"}, {""}},
        {"a//b", {">+a</P>", ">+</P>", ">+b</P>"}, {"a", "", "b"}},
        {"a/b/", {">+a</P>", ">+b</P>"}, {"a", "b"}},
        {"Hi/ Hello", {"MAX =\"1\">+Hi</P>", "MAX =\"2\">+ +Hello</P>"}, {"Hi", "Hello"}},
        {"Well-known \"Ben\" (again)", {"MAX =\"4\">+Well +known +Ben +again</P>"}, {"Well known Ben again"}},
        // "&" and "<" would make the file unreadable.
        {"Salt & pepper/a <b> c",
         {">+Salt +&amp; +pepper</P>", ">+a +&lt;b&gt; +c</P>"},
         {"Salt & pepper", "a <b> c"}},
        // Control characters would too: a tab parts words, the others go.
        {"Good\x07 mor\x01ning\x1b/Fine\tthanks\x7f",
         {"MAX =\"2\">+Good +morning</P>", "MAX =\"2\">+Fine +thanks</P>"},
         {"Good morning", "Fine thanks"}},
    };
    for (const Case& c : cases) {
        QString list = QString::fromUtf8(c.list);
        const QByteArray bytes = SR::grammarFileBytes(list, 21);
        for (const QString& rule : c.rules)
            EXPECT_TRUE(bytes.contains(rule.toUtf8())) << c.list << " " << bytes.constData();
        EXPECT_EQ(bytes.count("<RULE "), c.rules.size()) << c.list;
        QString error;
        EXPECT_EQ(CommandGrammar::phrasesFromXml(bytes, &error), c.phrases) << c.list;
        EXPECT_TRUE(error.isEmpty()) << c.list << error.toStdString();
    }
    EXPECT_EQ(SR::getWordCount(QStringLiteral("a  b")), 3);
    EXPECT_EQ(SR::getWordCount(QString()), 1);
}

TEST_F(SRTest, InitWritesTheGrammarFileAndLoadsItsPhrases) {
    SR sr(&source);
    sr.TargetSentence = QStringLiteral("Good morning");
    ASSERT_TRUE(sr.Init());
    EXPECT_EQ(sr.TargetSentence, QStringLiteral("Good morning/"));
    EXPECT_TRUE(readAll(tempFile(QStringLiteral("temp1.xml"))).contains("+Good +morning"));
    EXPECT_EQ(source.last->phrases(), QStringList{QStringLiteral("Good morning")});
    EXPECT_TRUE(source.last->isListening());
    sr.SRWordCommands = QStringLiteral("Good morning/See you later");
    ASSERT_TRUE(sr.Init());
    EXPECT_EQ(source.made, 1) << "a second Init keeps its recognizer";
    EXPECT_EQ(source.last->phrases(), (QStringList{"Good morning", "See you later"}));
    sr.setDisableMic(true);
    EXPECT_FALSE(source.last->isListening());
    EXPECT_FALSE(source.last->say(QStringLiteral("Good morning")));
    sr.setDisableMic(false);
    EXPECT_TRUE(source.last->isListening());
}

TEST_F(SRTest, WithoutATemporaryFolderNoGrammarFileIsWrittenAnywhere) {
    // The working folder is a folder of the test's own, so a stray file shows.
    const QString work = m_dir.file(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const QString log = m_dir.file(QStringLiteral("tamsel.log"));
    const QString previousLog = logFilePath();
    setLogFilePath(log);
    startup().gTempFolder.clear();
    SR sr(&source);
    sr.TargetSentence = QStringLiteral("Good morning");
    QString list = QStringLiteral("Good morning");
    EXPECT_FALSE(sr.makeGrammarFile(list));
    // Listening still works from the grammar held in memory.
    ASSERT_TRUE(sr.Init());
    EXPECT_EQ(source.last->phrases(), QStringList{QStringLiteral("Good morning")});
    setLogFilePath(previousLog);
    QDir::setCurrent(previous);
    EXPECT_TRUE(QDir(work).isEmpty()) << QDir(work).entryList(QDir::Files).join(u' ').toStdString();
    EXPECT_TRUE(readAll(log).contains(" error tamsel.speech: the recognition grammar is not written"))
        << readAll(log).constData();
}

TEST_F(SRTest, JudgingTable) {
    struct Case {
        const char* target;
        const char* said;  // recognised by the engine
        bool voiceCommand;
        bool counts;
    } cases[] = {
        {"Good morning, Ben.", "Good morning", false, true},
        {"Good morning", "good", false, true},  // containment, not equality
        {"Good morning", "morning good", false, false},
        {"(Good) morning", "good morning", false, true},
        {"Good morning", "See you later", false, false},
        {"Good morning", "See you later", true, true},
        {"Good morning", "", false, false},  // an empty text is in every sentence: refused
        // A quote removed from the sentence leaves two blanks; the phrase has one.
        {"print the  report  notes.", "print the report notes", false, true},
        // Hyphens and signs apart: the grammar says "well known" for "well-known".
        {"It is well-known.", "It is well known", false, true},
        {"Good morning, Ben.", "Good morning Ben", false, true},
    };
    for (const Case& c : cases) {
        SR sr(&source);
        sr.TargetSentence = QString::fromUtf8(c.target);
        sr.VoiceCommand = c.voiceCommand;
        ASSERT_TRUE(sr.Init());
        Heard heard;
        listen(sr, heard);
        source.last->sayRecognized(QString::fromUtf8(c.said));
        EXPECT_EQ(heard.recognized.size() + heard.refused.size(), 1) << c.target << "/" << c.said;
        EXPECT_EQ(heard.recognized.size(), c.counts ? 1 : 0) << c.target << "/" << c.said;
    }
}

TEST_F(SRTest, LenientLevelCountsARefusalWhoseHypothesisWasTheTarget) {
    // Hypotheses are spelt without the sentence's signs; a refusal that fit
    // no phrase at all carries no text, and the hypothesis is judged instead.
    struct Case {
        const char* target;
        bool justRolePlay;
        const char* hypothesis;
        const char* refused;  // the refusal's text
        bool counts;
    } cases[] = {{"Good morning", true, "good morning", "Good morning", true},
                 {"Good morning", true, "good evening", "Good morning", false},
                 {"Good morning", false, "good morning", "Good morning", false},
                 {"Good morning", true, "", "Good morning", false},
                 {"Good morning, Ben.", true, "Good morning Ben", "Good morning, Ben.", true},
                 {"Good morning, Ben.", true, "Good morning Ben", "", true},
                 {"Are you ready?", true, "Are you ready", "", true},
                 {"Salt & pepper, Zorbak!", true, "salt and pepper Zorbak", "", true},
                 {"Good morning, Ben.", true, "Good morning", "", false},
                 {"Good morning, Ben.", false, "Good morning Ben", "", false}};
    for (const Case& c : cases) {
        SR sr(&source);
        sr.TargetSentence = QString::fromUtf8(c.target);
        ASSERT_TRUE(sr.Init());
        sr.JustRolePlay = c.justRolePlay;  // read when the refusal arrives
        Heard heard;
        listen(sr, heard);
        if (*c.hypothesis) source.last->sayHypothesis(QString::fromUtf8(c.hypothesis));
        source.last->sayFalse(QString::fromUtf8(c.refused));
        EXPECT_EQ(heard.recognized.size(), c.counts ? 1 : 0) << c.target << " / " << c.hypothesis;
        EXPECT_EQ(heard.refused.size(), c.counts ? 0 : 1) << c.target << " / " << c.hypothesis;
    }
}

TEST_F(SRTest, EveryRecognitionIsSavedPaddedWithHalfASecondOfSilence) {
    SR sr(&source);
    sr.TargetSentence = QStringLiteral("Good morning");
    sr.SaveAudioFile = true;
    sr.AddSilentToRecognizedSpeech = true;
    sr.RecordedWaveFileName = userFile(QStringLiteral("dlg01_12500.wav"));
    ASSERT_TRUE(sr.Init());
    source.last->sayFalse(QStringLiteral("Good evening"), FakeRecognizer::toneClip(1.0));
    EXPECT_FALSE(QFile::exists(sr.RecordedWaveFileName)) << "a refusal that is not re-judged writes nothing";
    // Saved before the judging: a recognised text that is judged wrong is kept too.
    source.last->sayRecognized(QStringLiteral("See you"), FakeRecognizer::toneClip(1.0));
    const QByteArray wav = readAll(sr.RecordedWaveFileName);
    ASSERT_GT(wav.size(), 44);
    constexpr int kPad = 44100;  // 500 ms at 44,100 Hz, 16-bit mono
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    EXPECT_EQ(wav.size(), 44 + 2 * kPad + 2 * 44100);
    EXPECT_EQ(wav.mid(44, kPad), QByteArray(kPad, '\0'));
    EXPECT_EQ(wav.right(kPad), QByteArray(kPad, '\0'));
    EXPECT_NE(wav.mid(44 + kPad, 200), QByteArray(200, '\0'));
}

TEST_F(SRTest, AddSilentSoundFileFollowsTheFilesOwnRate) {
    MonoClip clip = FakeRecognizer::toneClip(0.5);
    clip = AudioConverter::resample(clip, 22050);
    clip.sampleRate = 22050;
    const QString path = userFile(QStringLiteral("x.wav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AudioConverter::wavBytes(clip));
    f.close();
    const qint64 before = QFileInfo(path).size();
    ASSERT_TRUE(SR::AddSilentSoundFile(path, 500));
    const QByteArray wav = readAll(path);
    EXPECT_EQ(wav.size(), before + 2 * 22050);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    EXPECT_EQ(wav.mid(44, 22050), QByteArray(22050, '\0'));
    const QString notWave = userFile(QStringLiteral("n.wav"));
    QFile g(notWave);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("not a wave at all, only text");
    g.close();
    EXPECT_FALSE(SR::AddSilentSoundFile(notWave, 500));
    EXPECT_EQ(readAll(notWave), QByteArray("not a wave at all, only text"));
    // A damaged byte rate would ask for gigabytes of silence: the file stays as it is.
    for (quint32 byteRate : {0xCFA1AC44u, 0x7FFFFFFFu, 44101u}) {
        QByteArray damaged = AudioConverter::wavBytes(clip);
        qToLittleEndian(byteRate, damaged.data() + 28);
        const QString path = userFile(QStringLiteral("damaged.wav"));
        QFile d(path);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(damaged);
        d.close();
        EXPECT_FALSE(SR::AddSilentSoundFile(path, 500)) << byteRate;
        EXPECT_EQ(readAll(path), damaged) << byteRate;
    }
}

TEST_F(SRTest, WithoutAnAcousticModelInitFailsAndSaysSoOnce) {
    PocketSphinxSource none(m_dir.file(QStringLiteral("no-models")), false);
    SR first(&none);
    first.TargetSentence = QStringLiteral("Good morning");
    EXPECT_FALSE(first.Init());
    SR second(&none);
    EXPECT_FALSE(second.Init());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("pocketsphinx-en-us")));
}

// --- Real recognition ------------------------------------------------------------------------

class SRRealTest : public SRTest {
protected:
    void SetUp() override {
        SRTest::SetUp();
        if (Recognizer::installedModels().isEmpty()) GTEST_SKIP() << "no acoustic model installed";
        ASSERT_FALSE(QStandardPaths::findExecutable("espeak-ng").isEmpty()) << "espeak-ng is needed";
    }
    QString speak(const QString& text) {
        const QString path = m_dir.file(QStringLiteral("s%1.wav").arg(++m_count));
        QProcess::execute(QStringLiteral("espeak-ng"), {"-v", "en-us", "-s", "140", "-w", path, text});
        return path;
    }
    // Feeds a file and waits for its end; the verdicts land in heard.
    void say(SR& sr, const QString& text) {
        auto* rec = static_cast<PocketSphinxRecognizer*>(sr.recognizer());
        QSignalSpy done(rec, &PocketSphinxRecognizer::inputFinished);
        ASSERT_TRUE(rec->feedFile(speak(text)));
        ASSERT_TRUE(done.wait(30000));
    }
    int m_count = 0;
};

TEST_F(SRRealTest, FourPhraseGrammarJudgesSpokenSentences) {
    PocketSphinxSource real({}, false);
    for (int run = 0; run < 2; ++run) {
        SR sr(&real);
        sr.TargetSentence = QStringLiteral("Good morning");
        sr.SRWordCommands =
            QStringLiteral("Good morning/See you later/Thank you very much/Salt & pepper for Zorbak");
        ASSERT_TRUE(sr.Init());
        EXPECT_TRUE(sr.grammarReport().phrases.contains(QStringLiteral("Salt & pepper for Zorbak")));
        EXPECT_TRUE(sr.grammarReport().guessedWords.contains(QStringLiteral("zorbak"), Qt::CaseInsensitive));
        Heard heard;
        listen(sr, heard);
        say(sr, QStringLiteral("good morning"));
        EXPECT_EQ(heard.recognized, QStringList{QStringLiteral("Good morning")}) << "run " << run;
        say(sr, QStringLiteral("see you later"));                  // in the grammar, not the target
        say(sr, QStringLiteral("the weather is terrible today"));  // outside the grammar
        EXPECT_EQ(heard.recognized.size(), 1) << "run " << run;
        EXPECT_EQ(heard.refused.size(), 2) << "run " << run;
        if (heard.refused.size() == 2) {
            EXPECT_EQ(heard.refused[0], QStringLiteral("See you later"));
        }
    }
}

}  // namespace

namespace {

// A refused utterance of the target still counts at the lenient level when
// the engine's last hypothesis was the whole sentence: real speech of lines
// that end in signs, which hypotheses never spell. Another sentence that
// begins like the target is not counted by a guess the grammar forced.
TEST_F(SRRealTest, LenientLevelCountsARefusedPunctuatedLineWhoseHypothesisWasTheLine) {
    PocketSphinxSource real({}, false);
    const struct {
        const char* target;
        const char* said;
        bool counts;
    } cases[] = {{"Good morning, Ben.", "good morning ben", true},
                 {"Are you ready?", "are you ready", true},
                 {"Good morning, Ben.", "see you later", false},
                 // The grammar forces "Good morning, Ben." onto its first
                 // words; the rest shows it was another sentence.
                 {"Good morning, Ben.", "good morning anna how are you", false}};
    for (const auto& c : cases) {
        SR sr(&real);
        sr.TargetSentence = QString::fromLatin1(c.target);
        sr.SRWordCommands = QStringLiteral("Good morning, Ben./Are you ready?/See you later.");
        sr.JustRolePlay = true;
        ASSERT_TRUE(sr.Init());
        // The recognizer refuses every utterance here, as it refuses a
        // learner's in a noisy room: only the last hypothesis can count it.
        auto* rec = static_cast<PocketSphinxRecognizer*>(sr.recognizer());
        PocketSphinxRecognizer::Settings refuseAll = rec->settings();
        refuseAll.maxPhoneLoopMargin = -1000;
        rec->setSettings(refuseAll);
        Heard heard;
        listen(sr, heard);
        QStringList hypotheses;
        QObject::connect(&sr, &SR::Hypothesis, [&](const QString& h) { hypotheses << h; });
        say(sr, QString::fromLatin1(c.said));
        EXPECT_EQ(heard.recognized.size(), c.counts ? 1 : 0)
            << c.said << " for " << c.target << ", hypotheses " << hypotheses.join(u'|').toStdString();
        EXPECT_EQ(heard.refused.size(), c.counts ? 0 : 1) << c.said << " for " << c.target;
    }
}

}  // namespace
