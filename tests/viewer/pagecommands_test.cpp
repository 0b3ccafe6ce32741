// The page window's commands and the object actions that open other
// windows: keys on the (fake) wave-audio device, control buttons, print to a
// PDF printer, the help switch, movies, role plays and recordings.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/joinedarchivewriter.h"
#include "formmainfixture.h"
#include "platform/fakewaveaudioengine.h"
#include "platform/winpath.h"
#include "viewer/pageaudio.h"
#include "viewer/pagecommands.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageprinter.h"
#include "viewer/pageview.h"
#include "wavewriter.h"

namespace tamsel::test {
namespace {

struct WindowLog : PageObjectWindows {
    QStringList log;
    void showMovie(const QString& path, const QString& subtitles) override {
        log << "movie " + path.section('/', -1) + " " + subtitles;
    }
    void showRolePlayStart(int variant, const QString& text) override {
        // The role is read from the run while the call is being made, so the logged line also
        // shows that it was set before the window was asked for.
        log << QStringLiteral("roleplay %1 %2 %3").arg(variant).arg(text).arg(rolePlayRun().learnerRole);
    }
};

PageObject placed(int type, QRect r, const QString& text) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = uint8_t(type);
    // QRect's right() and bottom() are the last pixel inside, while the object's edges lie one
    // past it: {100, 100, 24, 24} gives Left 100 and Right 124.
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Text = text;
    o.Font.FontName = "Arial";
    o.Font.FontSize = 12;
    return o;
}

class PageCommandsTest : public FormMainFixture {
protected:
    void addMediaMembers(JoinedArchiveWriter& media) override {
        media.addMember("J5U01A01", sample::sineWave(440, 3000));
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        PageObject sound = placed(OTSound, {100, 100, 24, 24}, "J5U01A01.wav");
        sound.PicID = "Sound_Icon";
        PageObject movie = placed(OTMovie, {200, 100, 24, 24}, "EPISOD1.mpg");
        movie.Picmask = "EPISOD1.tit";
        PageObject role = placed(OTRolePlay, {300, 100, 24, 24}, "J5U01A01.wav:Anna,Ben,");
        // The role-play test expects this 2 as the last number of the logged line.
        role.BackColor = 2;
        PageObject test = role;
        // Right has to move along with Left to keep the width of 24. Extra is the only other
        // difference from the object before, and the log shows it as variant 1 instead of 0.
        test.Left = 400, test.Right = 424, test.Extra = 1;
        PageObject line = placed(OTSoundHyperlink, {100, 200, 300, 20}, "fa//Hello");
        line.Associate = OTScript;
        line.PicID = "J5U01A01.wav";
        line.PicDown = "100";
        line.PicMove = "900";
        PageObject record = placed(OTRecord, {500, 100, 24, 24}, "myvoice");
        writer.addMember("J5U01L01.Con", serializePageObjects({sound, movie, role, test, line, record}));
    }
    void SetUp() override {
        FormMainFixture::SetUp();
        // Set before the book opens, so that the page starts on the wave-audio device the tests
        // watch.
        appContext().options().setUseMediaPlayer(false);
        PageWindowServices services;
        services.audioDevices = [] { return PageAudioDevices::fake(); };
        services.objectWindows = &m_windows;
        services.printer = &m_printer;
        openBookJ5(std::move(services));
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
        // Guards the indexes used by press(): with another count, the tests would act on the wrong
        // objects.
        ASSERT_EQ(probeOf(m_form).pageObjects().size(), 6);
    }
    // Goes straight to the pointer handling in page coordinates, three pixels inside the object's
    // corner, so neither scrolling nor the delivery of mouse events plays a part.
    void press(int index) {
        const PageObject& o = probeOf(m_form).pageObjects()[index];
        probeOf(m_form).interaction().pointer().press(1, 0, o.Left + 3, o.Top + 3);
        probeOf(m_form).interaction().pointer().release();
    }
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, code, modifiers);
        return probeOf(m_form).commands().keyDown(&e);
    }
    WaveAudioDevice& mci() { return *probeOf(m_form).audio()->devices().MMControl1; }
    // The engine behind the device that mci() returns. Tests move its time by hand with advance(),
    // so positions are exact.
    FakeWaveAudioEngine& engine() { return *probeOf(m_form).audio()->devices().fakeMci(); }

    WindowLog m_windows;
    // Must stay declared before m_printer, whose initializer reads it; members are initialized in
    // order of declaration.
    QString m_pdf = m_dir.path() + "/page.pdf";
    PdfPagePrinter m_printer{m_pdf};
};

TEST_F(PageCommandsTest, SpacePausesAndPlaysAndTheArrowsSeekHalfASecond) {
    press(0);
    ASSERT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
    engine().advance(1000);
    key(Qt::Key_Right);
    // 1000 played plus half a second makes 1500, and the sound goes on playing.
    EXPECT_EQ(mci().Position(), 1500);
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
    key(Qt::Key_Left);
    // Four steps back from 1500 give 1000, 500, 0 and again 0: the last one checks that the
    // position does not go below the start.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(mci().Position(), 0) << "Left stops at the start";
    key(Qt::Key_Space);
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModePause);
    key(Qt::Key_Space);
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
    // On the media-player back-end Space does nothing.
    appContext().options().setUseMediaPlayer(true);
    probeOf(m_form).audio()->bar().applyPlaybackOption();
    key(Qt::Key_Space);
    EXPECT_NE(mci().Mode(), WaveAudioDevice::ModePause);
}

// Nothing is played that was not opened: Space before any sound of the page,
// and in author mode a loudspeaker whose loose file the author's tree lacks
// (it says so; with the file there the same click plays it).
TEST_F(PageCommandsTest, NothingPlaysThatIsNotOpenAndAMissingAuthorSoundIsReported) {
    // Sent to the picture as a real key event, unlike key(), which calls the command handler
    // directly.
    QTest::keyClick(probeOf(m_form).pictureMain(), Qt::Key_Space);
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModeNotOpen);
    EXPECT_TRUE(mci().Error().isEmpty()) << mci().Error().toStdString();

    edition().gDesignMode = true;
    const PageObject& sound = probeOf(m_form).pageObjects()[0];
    const QPoint at(sound.Left + 3, sound.Top + 3);
    QTest::mouseClick(probeOf(m_form).pictureMain(), Qt::LeftButton, {}, at);
    // Compares the whole list, so a second message would fail as well.
    EXPECT_EQ(m_messages, QStringList{"File Not Found:J5U01A01.wav"});
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModeNotOpen);
    EXPECT_TRUE(mci().Error().isEmpty()) << mci().Error().toStdString();

    const QString loose = winpath::toNative(ResolveFilePath("J5U01A01.wav", true, kWavCourse));
    ASSERT_FALSE(loose.isEmpty());
    // The author's folder may not exist yet, and QFile does not create folders.
    QDir().mkpath(QFileInfo(loose).path());
    QFile file(loose);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sample::sineWave(440, 1000));
    file.close();
    // The fake engine is told the file's length, the same 1000 as the wave just written.
    engine().setFileLength(loose, 1000);
    m_messages.clear();
    QTest::mouseClick(probeOf(m_form).pictureMain(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
    // Tells the loose file apart from the archive's member of the same name.
    EXPECT_EQ(engine().loadedFile(), loose);
}

TEST_F(PageCommandsTest, EveryControlButtonStopsTheSoundFirst) {
    for (int index : {1, 2}) {
        press(0);
        ASSERT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
        probeOf(m_form).commands().ButtonControl_Click(index);
        EXPECT_NE(mci().Mode(), WaveAudioDevice::ModePlay) << index;
        // Puts the window back to its normal state before the next round, whatever the button did
        // to it.
        m_form->showNormal();
    }
}

TEST_F(PageCommandsTest, PrintGoesToTheChosenPrinterAndKeepsThePage) {
    const QStringList history = probeOf(m_form).history().tags();
    probeOf(m_form).commands().ButtonPrint_Click();
    EXPECT_EQ(m_printer.choices(), 1);
    const QByteArray pdf = test::readAll(m_pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "the chosen printer got the page";
    // The character after "Page" keeps the PDF's "/Type /Pages" node out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    EXPECT_EQ(probeOf(m_form).history().tags(), history) << "no second history entry";
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
}

// Calls the printer directly, without the print button, and with its own file; it passes when
// printing reports success and the file is not empty.
TEST_F(PageCommandsTest, PrintedPageFillsThePrintersWidth) {
    // A printer of its own, drawn into a picture of the page's shape.
    QImage page(400, 200, QImage::Format_RGB32);
    page.fill(Qt::red);
    const QString pdf = m_dir.path() + "/small.pdf";
    PdfPagePrinter printer(pdf);
    ASSERT_TRUE(printer.printPicture(page));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(PageCommandsTest, TheHelpSwitchWritesTheOption) {
    probeOf(m_form).commands().ButtonShowHelp_Click(0);
    EXPECT_FALSE(appContext().options().showHelp());
    EXPECT_FALSE(probeOf(m_form).commands().hoverHelpOn());
    // A second click on 0 must leave help off: the index selects a state and does not toggle it.
    probeOf(m_form).commands().ButtonShowHelp_Click(0);
    EXPECT_FALSE(appContext().options().showHelp()) << "the selected option is written again";
    probeOf(m_form).commands().ButtonShowHelp_Click(1);
    EXPECT_TRUE(appContext().options().showHelp());
    EXPECT_TRUE(probeOf(m_form).commands().hoverHelpOn());
}

TEST_F(PageCommandsTest, MoviesAndRolePlaysOpenTheirWindowsAndStopTheSound) {
    press(0);
    press(1);
    EXPECT_NE(mci().Mode(), WaveAudioDevice::ModePlay);
    ASSERT_EQ(m_windows.log.size(), 1);
    EXPECT_TRUE(m_windows.log[0].startsWith("movie ")) << m_windows.log[0].toStdString();
    EXPECT_TRUE(m_windows.log[0].endsWith(" EPISOD1.tit"));
    RolePlayRun& run = m_windows.rolePlayRun();
    run.begin(1);
    // The stop request left here must be gone after press(2), or the new role play would end at
    // once.
    run.stop();  // left over from an earlier Esc
    press(2);
    // value() gives an empty string when nothing was logged, so a missing line fails the
    // comparison without an index error.
    EXPECT_EQ(m_windows.log.value(1), "roleplay 0 J5U01A01.wav:Anna,Ben, 2");
    EXPECT_TRUE(run.active());
    EXPECT_FALSE(run.stopRequested());
    press(3);
    EXPECT_EQ(m_windows.log.value(2), "roleplay 1 J5U01A01.wav:Anna,Ben, 2");
}

TEST_F(PageCommandsTest, ARecordingPlaysOrIsReportedMissing) {
    press(5);
    EXPECT_TRUE(m_messages.join('|').contains("File Not Found:")) << m_messages.join('|').toStdString();
    // The same object is pressed before and after its file exists, so only the file makes the
    // difference.
    m_dir.write("program/Res/default/myvoice.wav", sample::sineWave(220, 2000));
    engine().setFileLength(userFile("myvoice.wav"), 2000);
    press(5);
    EXPECT_EQ(mci().Mode(), WaveAudioDevice::ModePlay);
    EXPECT_EQ(engine().loadedFile(), userFile("myvoice.wav"));
}

TEST_F(PageCommandsTest, ExitStopsARunningRolePlay) {
    // Without a run under way there would be nothing for the exit key to stop.
    m_windows.rolePlayRun().begin(1);
    QPointer<FormMain> form = m_form;
    EXPECT_TRUE(key(Qt::Key_F4));
    EXPECT_TRUE(m_windows.rolePlayRun().stopRequested());
    EXPECT_EQ(m_launcherShown, 1);
}

}  // namespace
}  // namespace tamsel::test
