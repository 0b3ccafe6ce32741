#pragma once
// The say-the-sentence window judging real speech with the installed model:
// a clip fed to the window's own recognizer as from the microphone, with
// quiet around it as a learner leaves it, and the mark the window shows.
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "core/courseoptions.h"
#include "platform/audioconverter.h"
#include "media/pocketsphinxrecognizer.h"
#include "speech/formsr2.h"
#include "speech/pocketsphinxsource.h"
#include "speechfixture.h"

namespace tamsel::test {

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

class SayWindowTest : public SpeechTest {
protected:
    static MonoClip withQuietAround(MonoClip clip) {
        const size_t quiet = size_t(0.6 * clip.sampleRate);
        clip.samples.insert(clip.samples.begin(), quiet, 0);
        clip.samples.insert(clip.samples.end(), quiet, 0);
        return clip;
    }
    void SetUp() override {
        SpeechTest::SetUp();
        if (Recognizer::installedModels().isEmpty()) GTEST_SKIP() << "no acoustic model installed";
    }
    SpeechServices realServices() {
        SpeechServices s = services();
        s.recognizers = &heard;
        return s;
    }
    // The window's mark after the learner said `clip` for `target` at a level
    // ("1", "2" or "3"), the page's dialogue being `dialogue` ("/" between lines).
    // withQuiet false: the clip brings the quiet around the sentence itself.
    QString markAfter(const QString& target, MonoClip clip, const char* level, const QString& dialogue,
                      bool withQuiet = true) {
        appContext().options().setRolePlayOption(QString::fromLatin1(level));
        SpeakingRequest request;
        request.sentenceText = target;
        request.recognitionCommands = dialogue;
        request.currentSoundFile = QStringLiteral("dlg01.wav");
        FormSR2 form(realServices(), request);
        form.show();
        if (!heard.last) return QStringLiteral("no recognizer");
        QSignalSpy done(heard.last.data(), &PocketSphinxRecognizer::inputFinished);
        lastRejection.clear();
        QObject::connect(heard.last.data(), &Recognizer::falseRecognition, &form,
                         [this](const RecognitionResult& r) { lastRejection = r.rejection; });
        // Quiet before and after, as a learner leaves it around the sentence.
        if (withQuiet) clip = withQuietAround(std::move(clip));
        heard.last->feedClip(clip);
        // The input runs out, or the window lets its recognizer go at the verdict.
        if (!QTest::qWaitFor([&] { return done.count() > 0 || !heard.last; }, 30000))
            return QStringLiteral("no end of input");
        return form.markName();
    }

    HeardSource heard;
    // Why the recognizer refused the last utterance markAfter fed it (empty: it did not).
    QString lastRejection;
};

}  // namespace tamsel::test
