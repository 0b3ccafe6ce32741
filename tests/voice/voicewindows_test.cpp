// The pronunciation graph and the comparison window on fake devices and a
// scripted recognizer: the model drawn and charted at opening, a recognised
// utterance drawn and charted beside it, the temporary files removed, and the
// comparison's ten-second limit.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/fileservices.h"
#include "controls/picturebutton.h"
#include "core/globals.h"
#include "fakerecognizer.h"
#include "platform/fakewaveaudioengine.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "progress/chart.h"
#include "testsupport.h"
#include "voice/formcomparevoice.h"
#include "voice/formsentencepronounce.h"
#include "voicefixture.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

int colouredPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// A request for "Good morning" whose model is `model` at `rate` Hz, 16-bit,
// with the program's temporary folder in `dir`.
PronounceRequest modelRequest(TempDir& dir, const QVector<int16_t>& model, int rate) {
    startup().gTempFolder = toWindowsPath(dir.file("tmp")) + QLatin1Char('\\');
    QDir().mkpath(dir.file("tmp"));
    PronounceRequest request;
    request.sentenceText = "Good morning/";
    request.currentSoundFile = "model.wav";
    request.sentenceSoundFile = dir.write("model-source.wav", waveImage(samples16(model), rate, 16));
    return request;
}

TEST(FormSentencePronounce, DrawsTheModelThenEachRecognisedUtteranceAndCleansUp) {
    TempDir dir;
    QVector<int16_t> model = run(2000, 0);
    model += tone(16000, 16000, 20000, 300);
    const PronounceRequest request = modelRequest(dir, model, 16000);

    auto recognizer = std::make_unique<FakeRecognizer>();
    FakeRecognizer* fake = recognizer.get();
    auto form = std::make_unique<FormSentencePronounce>(request, std::move(recognizer),
                                                        std::make_unique<FakeWaveAudioEngine>());
    EXPECT_EQ(fake->phrases(), QStringList{"Good morning"});
    EXPECT_GT(colouredPixels(form->modelGraph(), qRgb(0, 255, 0)), 200);
    EXPECT_EQ(colouredPixels(form->learnerGraph(), qRgb(0, 0, 255)), 0);
    EXPECT_EQ(form->chart().columnCount(), 2);
    EXPECT_GT(form->chart().cell(2, 1), 1000);
    EXPECT_EQ(form->chart().cell(2, 2), 0);
    EXPECT_FALSE(form->chartShown());
    EXPECT_EQ(form->indicatorPicture(), "GraphGreenRec");
    // Playing the learner's utterance before any recognition does nothing.
    form->MyButtons_Click(FormSentencePronounce::PlayMine);
    EXPECT_EQ(form->player().Mode(), WaveAudioDevice::ModeNotOpen);

    ASSERT_TRUE(fake->say("good morning", FakeRecognizer::toneClip(1.0)));
    EXPECT_TRUE(QFile::exists(form->learnerFile()));
    EXPECT_GT(colouredPixels(form->learnerGraph(), qRgb(0, 0, 255)), 100);
    EXPECT_GT(form->chart().cell(2, 2), 0);
    fake->sayFalse("hello");
    EXPECT_EQ(form->indicatorPicture(), "GraphRedRec");

    // Playing the model mutes the recognizer until the play is done.
    form->MyButtons_Click(FormSentencePronounce::PlayModel);
    EXPECT_FALSE(fake->isListening());
    EXPECT_EQ(form->positionLine(1), 0);
    form->player().setCommand("Stop");
    form->player().setCommand("close");
    emit form->player().Done(1);
    EXPECT_TRUE(fake->isListening());
    EXPECT_EQ(form->positionLine(1), -1);

    const QStringList files{form->learnerFile(), form->convertedFile(), form->cutFile()};
    form->MyButtons_Click(FormSentencePronounce::GraphButton);
    EXPECT_TRUE(form->chartShown());
    form.reset();
    for (const QString& f : files) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

// A model whose header says one sample a second (a broken or hostile file)
// is refused by the conversion with its reason logged, and the window opens
// with the model's graph empty, as for any model it cannot convert.
TEST(FormSentencePronounce, AModelAtAFewHertzIsRefusedAndItsGraphStaysEmpty) {
    TempDir dir;
    const PronounceRequest request = modelRequest(dir, tone(32000, 16000, 8000, 300), 1);
    const QString previousLog = logFilePath();
    setLogFilePath(dir.file("tamsel.log"));
    {
        FormSentencePronounce form(request, std::make_unique<FakeRecognizer>(),
                                   std::make_unique<FakeWaveAudioEngine>());
        EXPECT_EQ(colouredPixels(form.modelGraph(), qRgb(0, 255, 0)), 0);
        EXPECT_FALSE(QFile::exists(form.convertedFile()));
        EXPECT_EQ(form.chart().cell(2, 1), 0);
    }
    setLogFilePath(previousLog);
    EXPECT_TRUE(QString::fromUtf8(readAll(dir.file("tamsel.log")))
                    .contains("was not converted: Invalid sample rate"));
}

// The Graph button's chart covers both wave boxes with their frames and
// captions (nothing of them shows around it) and names its two series; the
// two boxes are one width.
TEST(FormSentencePronounce, TheChartCoversBothWaveBoxesAndHasALegend) {
    TempDir dir;
    const PronounceRequest request = modelRequest(dir, tone(16000, 16000, 8000, 300), 16000);
    FormSentencePronounce form(request, std::make_unique<FakeRecognizer>(), std::make_unique<FakeWaveAudioEngine>());
    form.show();
    QWidget* model = form.graphBox(1);
    QWidget* learner = form.graphBox(2);
    EXPECT_EQ(model->width(), learner->width());
    PictureButton* graph = form.button(FormSentencePronounce::GraphButton);
    ASSERT_NE(graph, nullptr);
    if (graph->width() < 2) graph->resize(20, 20);  // a face the test library lacks
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(graph->width() / 2, graph->height() / 2));
    ASSERT_TRUE(form.chartShown());
    const QRect chart = form.chartView()->geometry();
    // The boxes, a frame of 2 pixels round each and a caption line above each.
    for (QWidget* box : {model, learner})
        EXPECT_TRUE(chart.contains(box->geometry().adjusted(-2, -16, 2, 2)));
    EXPECT_LT(chart.bottom(), graph->y()) << "the row of buttons stays clear";
    EXPECT_TRUE(form.chart().legendShown());
    EXPECT_EQ(form.chart().columnLabelAt(1), "Model");
    EXPECT_EQ(form.chart().columnLabelAt(2), "You");
    EXPECT_EQ(form.chart().categoryTitle(), "Time (50 ms steps)");
    EXPECT_EQ(form.chart().valueTitle(), "Loudness");
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(graph->width() / 2, graph->height() / 2));
    EXPECT_FALSE(form.chartShown());
}

TEST(FormCompareVoice, KeysTheSentenceAndStopsARecordingAtTenSeconds) {
    EXPECT_EQ(FormCompareVoice::sentenceKey(" Good-morning everyone.wav "), "Goodmorningeveryone");
    TempDir dir;
    startup().gTempFolder = toWindowsPath(dir.file("tmp")) + QLatin1Char('\\');
    QDir().mkpath(dir.file("tmp"));
    edition().gContentRoot = toWindowsPath(dir.path()) + QLatin1Char('\\');
    dir.write("123.tzh/Wav/sample22K8.wav", waveImage(QByteArray(), 22050, 8));
    dir.write("tmp/MyVoice.wav", "an old attempt");

    auto recorder = std::make_unique<FakeWaveAudioEngine>();
    FakeWaveAudioEngine* mic = recorder.get();
    FormCompareVoice form("Good-morning everyone.wav", std::move(recorder), std::make_unique<FakeWaveAudioEngine>());
    EXPECT_EQ(form.wordLabel(), "Good-morning everyone");
    EXPECT_FALSE(QFile::exists(form.learnerFile()));  // every opening drops the old attempt

    form.CmdRecord_Click();
    EXPECT_EQ(form.recordButton()->text(), "Stop");
    EXPECT_TRUE(form.recordTimer().isActive());
    EXPECT_EQ(form.recordTimer().interval(), 10000);
    mic->advance(10000);
    // The limit: the timer's own stop saves and plays the attempt back.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&form.recordTimer()), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(form.recordTimer().isActive());
    EXPECT_FALSE(form.recordButton()->isEnabled());
    const QByteArray saved = readAll(form.learnerFile());
    EXPECT_EQ(saved.size() - 44, 10 * 22050);  // the template's 8-bit format
    form.player().setCommand("Stop");
    emit form.player().Done(1);
    EXPECT_TRUE(form.recordButton()->isEnabled());
    EXPECT_EQ(form.recordButton()->text(), "Record");
}

}  // namespace
