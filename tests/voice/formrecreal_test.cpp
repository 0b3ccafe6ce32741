// The recording dialog on the real wave-audio device and the sound server
// ./test.sh starts (a null source and sink): a short recording is saved in
// the template's format and plays back to its end. Without devices the test
// says so and skips.
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../viewer/audiofixture.h"
#include "core/fileservices.h"
#include "media/qtwaveaudioengine.h"
#include "testsupport.h"
#include "voice/formrec.h"
#include "voice/wavegraph.h"
#include "voicefixture.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

TEST(FormRecRealDevice, AShortRecordingIsSavedAndPlaysBack) {
    if (!hasAudioInputDevice() || !hasAudioOutputDevice())
        GTEST_SKIP() << "no audio devices (start a sound server, as ./test.sh does, to run this)";
    TempDir dir;
    edition().gProgramFolder = toWindowsPath(dir.path()) + QLatin1Char('\\');
    startup().gUserName = QStringLiteral("default");
    appContext().options().setUseMediaPlayer(false);
    const QString file = dir.write("Res/default/J5U01L01R001.wav", waveImage(QByteArray(), 22050, 16));
    PageAudioDevices devices = PageAudioDevices::real();
    FakeBarView view;
    FakePage page;
    AudioBar bar(devices, view, page, appContext().options());
    PageObject object;
    object.Type = OTRecord;
    object.Text = QStringLiteral("J5U01L01R001");

    {
        FormRec form(bar, object);
        form.audioButtonsClick(FormRec::Record);
        ASSERT_EQ(form.device().Mode(), WaveAudioDevice::ModeRecord) << form.device().Error().toStdString();
        QTest::qWait(700);
        form.audioButtonsClick(FormRec::Stop);
        form.MyButtons_Click(FormRec::Save);
    }
    const QByteArray saved = readAll(file);
    const wavegraph::WaveHeader h = wavegraph::readHeader(saved);
    EXPECT_EQ(h.sampleRate, 22050);
    EXPECT_EQ(h.bitsPerSample, 16);
    const double seconds = double(saved.size() - 44) / (22050 * 2);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 3.0);

    FormRec form(bar, object);
    QSignalSpy done(&form.device(), &WaveAudioDevice::Done);
    form.device().setNotify(true);
    form.audioButtonsClick(FormRec::Play);
    EXPECT_EQ(form.device().Mode(), WaveAudioDevice::ModePlay);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.takeFirst().at(0).toInt(), WaveAudioDevice::NotifySuccessful);
    form.MyButtons_Click(FormRec::Cancel);
}

}  // namespace
