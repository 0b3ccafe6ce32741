// The program's window directory opens the speaking windows: the Sound
// Scripts menu's say-the-sentence window on its sentence, the
// recognizer choice and the microphone set-up of the settings.
#include <QPointer>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "speech/formrecoadvance.h"
#include "speech/formsr2.h"
#include "speech/microphonelevel.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

TEST(PageSpeechWiring, DirectoryOpensTheSpeakingWindows) {
    wireWindows(appContext());
    scripted::messageBox().show = [](const MessageRequest&) {};
    QStringList opened;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* say = qobject_cast<FormSR2*>(w)) opened << say->sentenceBox()->toPlainText();
        if (qobject_cast<FormRecoAdvance*>(w)) opened << QStringLiteral("choice");
        if (qobject_cast<MicrophoneLevelDialog*>(w)) opened << QStringLiteral("microphone");
        w->close();
    };
    SpeakingRequest sentence;
    sentence.sentenceText = QStringLiteral("Good morning");
    sentence.currentSoundFile = QStringLiteral("dlg01.wav");
    appContext().windows().showSpeaking(sentence);
    appContext().windows().showRecognizerChoice(nullptr);
    appContext().windows().showSpeechTraining(nullptr);
    EXPECT_EQ(opened, (QStringList{"Good morning", "choice", "microphone"}));
    // Without a page window a role play has no lines to play: nothing opens.
    appContext().windows().showRolePlay(QStringLiteral("dlg01.wav:Anna,Ben,"), 0);
    EXPECT_EQ(opened.size(), 3);
    scripted::modality().runner = {};
    scripted::messageBox().show = {};
}

}  // namespace
