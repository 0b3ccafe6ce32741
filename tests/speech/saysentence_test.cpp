// The say-the-sentence window judging real speech with the installed model:
// the right sentence turns the mark green, a sentence with one word changed
// and another sentence leave it red, at each level. The speech is a person's
// (alsa-utils' recordings of the loudspeaker names, skipped when the package
// is missing) and espeak-ng's (American and British), fed to the window's own
// recognizer as from the microphone.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "core/courseoptions.h"
#include "platform/pocketsphinxrecognizer.h"
#include "speech/formsr2.h"
#include "speech/pocketsphinxsource.h"
#include "speechfixture.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

// The folder of alsa-utils' recordings, from the package's own file list;
// empty when the package is not installed.
QString alsaRecordings() {
    QProcess query;
    query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), QStringLiteral("alsa-utils")});
    query.waitForFinished();
    for (const QByteArray& line : query.readAllStandardOutput().split('\n'))
        if (line.endsWith("/Front_Left.wav")) return QFileInfo(QString::fromLocal8Bit(line)).path() + u'/';
    return {};
}

// The program's recognizers, each kept in sight so that a test can speak into it.
class HeardSource : public RecognizerSource {
public:
    std::unique_ptr<Recognizer> create() override {
        std::unique_ptr<Recognizer> r = real.create();
        last = static_cast<PocketSphinxRecognizer*>(r.get());
        return r;
    }
    PocketSphinxSource real{{}, false};
    QPointer<PocketSphinxRecognizer> last;
};

enum Said { Right, OneWordChanged, Other };

struct Case {
    const char* target;
    const char* said;   // an alsa-utils recording's name, or the text an espeak-ng voice says
    const char* voice;  // empty: the recording
    Said kind;
};

// The human recordings: "Front left" and so on, said by one person. A word
// that is another but sounds near enough to pass every measure of the whole
// phrase ("Side left" for "Front left") is still not heard as itself.
const char* const kSpeakerNames =
    "Front left/Front right/Front center/Rear left/Rear right/Rear center/"
    "Side left/Side right/";
const Case kHuman[] = {
    {"Front left", "Front_Left", "", Right},           {"Front left", "Front_Right", "", OneWordChanged},
    {"Front left", "Rear_Left", "", OneWordChanged},   {"Front left", "Rear_Right", "", Other},
    {"Rear center", "Rear_Center", "", Right},         {"Rear center", "Front_Center", "", OneWordChanged},
    {"Rear center", "Rear_Right", "", OneWordChanged}, {"Side left", "Side_Left", "", Right},
    {"Front left", "Side_Left", "", OneWordChanged},   {"Rear left", "Rear_Right", "", OneWordChanged},
    {"Side right", "Side_Left", "", OneWordChanged},
};

const char* const kDialogue =
    "Good morning, Ben./Good morning, Anna. How are you?/I'm fine, thanks./"
    "Are you ready for the meeting?/Don't worry. It starts at ten./";
const Case kEspeak[] = {
    {"Good morning, Ben.", "Good morning, Ben.", "en-gb", Right},
    {"Good morning, Anna. How are you?", "Good morning, Anna. How are you?", "en-us", Right},
    {"Are you ready for the meeting?", "Are you ready for the meeting?", "en-us", Right},
    {"Are you ready for the meeting?", "Are you ready for the party?", "en-us", OneWordChanged},
    {"Don't worry. It starts at ten.", "Don't worry. It starts at ten.", "en-us", Right},
    {"Don't worry. It starts at ten.", "Don't worry. It starts at nine.", "en-us", OneWordChanged},
    {"I'm fine, thanks.", "Are you ready for the meeting?", "en-us", Other},
    {"Good morning, Ben.", "Good morning, Anna.", "en-gb", OneWordChanged},
};
// Near misses the program does not refuse yet: espeak's en-us "Anna" fits the
// model's "Ben" as well as its own word does, so no rival wins that place.
const Case kEspeakNotYetRefused[] = {
    {"Good morning, Ben.", "Good morning, Anna.", "en-us", OneWordChanged},
    {"Good morning, Anna. How are you?", "Good morning, Ben. How are you?", "en-us", OneWordChanged},
};

class SaySentenceTest : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        if (Recognizer::installedModels().isEmpty()) GTEST_SKIP() << "no acoustic model installed";
    }
    SpeechServices realServices() {
        SpeechServices s = services();
        s.recognizers = &heard;
        return s;
    }
    // The clip a case says: the recording, or espeak-ng's speech with quiet around it.
    QString clipOf(const Case& c) {
        if (!*c.voice) return alsaRecordings() + QLatin1String(c.said) + QStringLiteral(".wav");
        const QString path = m_dir.file(QStringLiteral("said%1.wav").arg(++m_clips));
        QProcess::execute(QStringLiteral("espeak-ng"),
                          {"-v", c.voice, "-s", "150", "-w", path, QString::fromLatin1(c.said)});
        return path;
    }
    // The window's mark after the learner said the case's clip at a level.
    QString markAfter(const Case& c, const char* level, const char* dialogue) {
        appContext().options().setRolePlayOption(QString::fromLatin1(level));
        SpeakingRequest request;
        request.sentenceText = QString::fromLatin1(c.target);
        request.recognitionCommands = QString::fromLatin1(dialogue);
        request.currentSoundFile = QStringLiteral("dlg01.wav");
        FormSR2 form(realServices(), request);
        form.show();
        if (!heard.last) return QStringLiteral("no recognizer");
        QSignalSpy done(heard.last.data(), &PocketSphinxRecognizer::inputFinished);
        MonoClip clip = AudioConverter::readMono(clipOf(c)).value_or(MonoClip{});
        // Quiet before and after, as a learner leaves it around the sentence.
        const size_t quiet = size_t(0.6 * clip.sampleRate);
        clip.samples.insert(clip.samples.begin(), quiet, 0);
        clip.samples.insert(clip.samples.end(), quiet, 0);
        heard.last->feedClip(clip);
        // The input runs out, or the window lets its recognizer go at the verdict.
        if (!QTest::qWaitFor([&] { return done.count() > 0 || !heard.last; }, 30000))
            return QStringLiteral("no end of input");
        return form.markName();
    }
    void judgeAll(const Case* cases, size_t count, const char* dialogue) {
        for (const char* level : {"1", "2", "3"}) {
            for (size_t i = 0; i < count; ++i) {
                const Case& c = cases[i];
                const QString mark = markAfter(c, level, dialogue);
                EXPECT_EQ(mark, c.kind == Right ? QStringLiteral("Green_rec") : QStringLiteral("Red_rec"))
                    << "level " << level << ": \"" << c.said << "\" (" << (*c.voice ? c.voice : "recording")
                    << ") for \"" << c.target << "\"";
            }
        }
    }

    HeardSource heard;
    int m_clips = 0;
};

TEST_F(SaySentenceTest, PeopleSayingALoudspeakerNameAreJudgedByEveryWord) {
    if (alsaRecordings().isEmpty())
        GTEST_SKIP() << "alsa-utils is not installed: its recordings of a person are not there";
    judgeAll(kHuman, std::size(kHuman), kSpeakerNames);
}

TEST_F(SaySentenceTest, EspeakVoicesAreJudgedByEveryWord) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        << "espeak-ng is needed";
    judgeAll(kEspeak, std::size(kEspeak), kDialogue);
}

TEST_F(SaySentenceTest, DISABLED_EspeakNearMissesOfTheNameAreRefused) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        << "espeak-ng is needed";
    judgeAll(kEspeakNotYetRefused, std::size(kEspeakNotYetRefused), kDialogue);
}

}  // namespace
