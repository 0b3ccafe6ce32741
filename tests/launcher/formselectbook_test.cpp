// The launcher window of edition 21, pack 300, driven through its buttons,
// keys and window close, with outside windows recorded by the fixture.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <set>

#include "controls/picturebutton.h"
#include "core/courseplace.h"
#include "core/appcontext.h"
#include "core/options.h"
#include "core/stringtable.h"
#include "launcher/headerfaces.h"
#include "launcher/launcherdump.h"
#include "launcher/launcheractions.h"
#include "launcherfixture.h"
#include "platform/shell.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

using LauncherWindow = LauncherFixture;

// Clicks through a real launcher window and compares its layout and the program's shared state
// with fixed expectations. expectPack300 checks the visible buttons against a table of skin
// positions, moved by the skin's offset on the black screen. The other tests set the answers in
// m_answers before a click, then read what the fixture recorded: messages, modal windows, page
// window openings and the quit status. A closed launcher is deleted later, so flushDeletes() must
// come before a check that it is gone.
struct Place {
    int index;
    QPoint pos;
};
// The pack-300 table: exactly these buttons show, at these places in the skin.
const Place kPack300[] = {{4, {503, 289}}, {5, {503, 346}},  {6, {503, 461}}, {7, {503, 518}},
                          {8, {750, 0}},   {9, {770, 0}},    {10, {77, 0}},   {12, {37, 346}},
                          {13, {37, 403}}, {14, {503, 403}}, {16, {37, 461}}};

// The table holds positions inside the 800 by 600 skin; shift is zero in the fitted window and the
// skin's corner on the black screen. With a shift of 112,84 button 13 moves from 37,403 to
// 149,487.
void expectPack300(FormSelectBook& form, QPoint shift) {
    ASSERT_EQ(form.buttonCount(), 17);
    std::set<int> shown;
    // isVisibleTo() asks about the button relative to the form, so the answer does not depend on
    // whether the form itself is on screen.
    for (int i = 0; i < form.buttonCount(); ++i)
        if (form.button(i)->isVisibleTo(&form)) shown.insert(i);
    std::set<int> expected;
    for (const Place& p : kPack300) {
        expected.insert(p.index);
        EXPECT_EQ(form.button(p.index)->pos(), p.pos + shift) << "button " << p.index;
    }
    // Comparing whole sets catches a button that shows without being in the table as well as one
    // that is missing.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(form.button(12)->size(), QSize(220, 48));  // sized by its up picture
    EXPECT_EQ(form.button(12)->toolTip(), "Upper Intermediate");
    EXPECT_FALSE(form.cmdEnglish()->isVisibleTo(&form));
    EXPECT_TRUE(form.cmdSettings()->isVisibleTo(&form));
    EXPECT_EQ(form.cmdSettings()->pos(), QPoint(172, 0) + shift);
    EXPECT_FALSE(form.cmdEncode()->isVisibleTo(&form));
}

TEST_F(LauncherWindow, FittedWindowWhenTheBlackBackgroundIsOff) {
    // True turns the black background off, despite the option's name. It is written before the
    // launcher is loaded, so that loading finds it.
    WriteBoolOption("OptionBlackBack", true);
    FormSelectBook* form = showFreshLauncher();
    const QRect screen = form->screen()->geometry();
    EXPECT_FALSE(form->blackScreen());
    EXPECT_EQ(form->size(), QSize(800, 600));
    // The window is centred; on a 1024 by 768 screen this gives 112,84.
    EXPECT_EQ(form->pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
    EXPECT_FALSE(form->pictureBackground()->isVisibleTo(form));
    expectPack300(*form, QPoint(0, 0));
    const QString dump = dumpLayout(*form);
    EXPECT_TRUE(dump.contains("background FirstPage_Background in window\n"));
    EXPECT_TRUE(dump.contains("12 shown 37,346 220x48 tip=\"Upper Intermediate\" up=Button_12_Up"));
}

TEST_F(LauncherWindow, BlackScreenShiftsTheSkinToTheCentre) {
    FormSelectBook* form = showFreshLauncher();  // option absent: black screen
    const QRect screen = form->screen()->geometry();
    const QPoint shift((screen.width() - 800) / 2, (screen.height() - 600) / 2);
    EXPECT_TRUE(form->blackScreen());
    EXPECT_EQ(form->geometry(), screen);
    EXPECT_EQ(form->skinOffset(), shift);
    EXPECT_EQ(form->pictureBackground()->geometry(), QRect(shift, QSize(800, 600)));
    expectPack300(*form, shift);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::black));

    // What is painted: black around the skin, the skin, each face over it.
    const QImage shot = form->grab().toImage();
    // On a screen no larger than the skin there is no margin, and the pixel would lie outside the
    // image.
    if (shift.x() > 0 && shift.y() > 0) {
        EXPECT_EQ(QColor(shot.pixel(shift - QPoint(1, 1))), QColor(Qt::black));
    }
    // The point 400,250 is clear of the buttons: button 12 ends at x 257, and the right column
    // starts at x 503.
    EXPECT_EQ(QColor(shot.pixel(shift + QPoint(400, 250))), QColor(20, 50, 90));
    EXPECT_EQ(QColor(shot.pixel(form->button(12)->geometry().center())), QColor(40, 80, 120));
    const QRect settings = form->cmdSettings()->geometry();
    const QImage face = settingsButtonFace(HeaderFace::Up);
    // The sizes must agree first, as copy() takes exactly the button's area. The face is converted
    // because QImage's comparison also compares the format.
    ASSERT_EQ(settings.size(), face.size());
    EXPECT_EQ(shot.copy(settings), face.convertToFormat(shot.format()));
}

// The launcher's places on the screen size the program is tried on
// (1024 x 768): the developer tool is run on such an offscreen screen.
TEST_F(LauncherWindow, DevToolDumpOnA1024By768Screen) {
    const QString tool = QString(TAMSEL_BINARY_DIR) + "/bin/tamsel-dev";
    if (!QFile::exists(tool)) GTEST_SKIP() << "tamsel-dev not built";
    const QString config =
        m_dir.write("screen.json", R"({"screens":[{"name":"s","x":0,"y":0,"width":1024,"height":768,)"
                                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    // A process of its own is needed because Qt picks its platform and screens at startup, so this
    // test's own screen can't be changed.
    auto run = [&](QStringList args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("TAMSEL_LOG_FILE", "");
        p.setProcessEnvironment(env);
        p.start(tool, QStringList{"launcher-layout", "--library", m_dir.file("Halbrek3.dll")} + args);
        // If the tool does not start or takes over 30 seconds, the output lacks the expected lines
        // and the checks below report it.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString fitted = run({"--fitted"});
    // The corner is half of what is left over: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_TRUE(fitted.contains("window 112,84 800x600 fitted\n")) << qPrintable(fitted);
    // Positions in the fitted window stay those of the skin. The leading line break ties the
    // number to the start of a line, so 13 can't match the tail of another number.
    EXPECT_TRUE(fitted.contains("\n13 shown 37,403 ")) << qPrintable(fitted);
    const QString black = run({});
    EXPECT_TRUE(black.contains("window 0,0 1024x768 black-screen\n")) << qPrintable(black);
    EXPECT_TRUE(black.contains("background FirstPage_Background in box at 112,84\n"));
    EXPECT_TRUE(black.contains("\n13 shown 149,487 ")) << qPrintable(black);
    // Button 9 sits at 770,0 in the skin: 770 + 112 = 882 and 0 + 84 = 84.
    EXPECT_TRUE(black.contains("\n9 shown 882,84 ")) << qPrintable(black);
}

TEST_F(LauncherWindow, UpperIntermediateOpensThePageWindowAndTheLauncherGoes) {
    QPointer<FormSelectBook> form = showFreshLauncher();
    // The callback runs while the click is still being handled, so its checks see the state at the
    // moment the page window opens. The launcher is held by a QPointer, which can be tested even
    // if the object is gone.
    m_windows->onPageWindow = [this, form] {
        ++m_pageWindowOpened;
        // The page window reads a complete state: rows first, then the window.
        EXPECT_EQ(course().gLessonParts.value(9).Letter, "K cancel");
        EXPECT_TRUE(form && form->isVisible());
    };
    QTest::mouseClick(form->button(12), Qt::LeftButton);
    EXPECT_EQ(m_pageWindowOpened, 1);
    EXPECT_TRUE(m_messages.isEmpty());  // the disc is in the drive
    EXPECT_EQ(edition().gEditionCode, "J5");
    EXPECT_EQ(edition().gContentRoot, m_dir.path() + "/cd/");
    EXPECT_EQ(course().gUnitCount, 15);
    EXPECT_EQ(course().gFirstUnit, "01");
    // The launcher hands the book's start to the page window.
    EXPECT_EQ(m_windows->openedAt, (CoursePlace{"UAA", 0, 0}));
    EXPECT_EQ(course().gLessonPartCount, 11);
    // The launcher is hidden at once but deleted later, as its own click handler is still running
    // when the page window opens.
    ASSERT_TRUE(form);  // still there until its handler has returned
    EXPECT_FALSE(form->isVisible());
    flushDeletes();
    EXPECT_FALSE(form);
    // No launcher may stay registered once the old one is deleted, or later code would reach a
    // dead window.
    EXPECT_EQ(currentLauncher(), nullptr);

    // The page window's Exit shows a freshly loaded launcher.
    FormSelectBook* again = showFreshLauncher();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->buttonCount(), 17);
    EXPECT_EQ(edition().gEditionCode, "J5");  // the last book's state stays
}

TEST_F(LauncherWindow, NoDiscInCdModeAsksAndCancelKeepsTheLauncher) {
    // With no volumes, CD mode on and design mode off, the book's disc can't be found and the
    // question must come.
    test::setFakeVolumes({});
    edition().gRunFromCd = true;
    edition().gDesignMode = false;
    // The answer is queued before the click, because the question is asked while the click is
    // handled.
    m_answers = {kResultCancel};
    QPointer<FormSelectBook> form = showFreshLauncher();
    QTest::mouseClick(form->button(12), Qt::LeftButton);
    EXPECT_EQ(m_messages.join('|').toStdString(), "Please Insert CD Labeled: Fenwhistle5");
    EXPECT_EQ(m_pageWindowOpened, 0);
    flushDeletes();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(currentLauncher(), form.data());

    // Pressing the book again asks again; with the disc inserted it opens.
    m_answers = {kResultOk};
    // The first look at the drives finds nothing, so the question appears; after OK the second
    // look finds the disc. The counter lives in the lambda, which is why it is mutable.
    scripted::desktop().mounted = [this, asked = 0]() mutable {
        return ++asked > 1 ? QList<VolumeInfo>{{m_dir.path() + "/cd/", "FENWHISTLE5", "/dev/sr0", true, true}}
                           : QList<VolumeInfo>{};
    };
    QTest::mouseClick(form->button(12), Qt::LeftButton);
    // One question from the cancelled try and one from this one.
    EXPECT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_pageWindowOpened, 1);
    EXPECT_EQ(edition().gContentRoot, m_dir.path() + "/cd/");
}

// Every way of leaving asks the same question; Cancel keeps the launcher.
TEST_F(LauncherWindow, ExitQuestionFromEveryExit) {
    const QString question = "Are you sure you want to exit?";
    // Guards the text that is compared for each way below: if the string table changes, the test
    // stops here.
    ASSERT_EQ(LoadResString(147), question);
    struct Way {
        const char* name;
        std::function<void(FormSelectBook&)> press;
    };
    const Way ways[] = {
        {"header Exit", [](FormSelectBook& f) { QTest::mouseClick(f.button(9), Qt::LeftButton); }},
        {"body Exit", [](FormSelectBook& f) { QTest::mouseClick(f.button(7), Qt::LeftButton); }},
        {"Alt+F4 key", [](FormSelectBook& f) { QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier); }},
        {"window close",
         [](FormSelectBook& f) {
             f.close();
             // Lets anything the close has posted run before the messages are read.
             QCoreApplication::processEvents();
         }},
    };
    for (const Way& way : ways) {
        m_messages.clear();
        m_answers = {kResultCancel};
        // Each way starts from a fresh launcher with empty messages, so one round can't pass on
        // the question of the round before.
        QPointer<FormSelectBook> form = showFreshLauncher();
        way.press(*form);
        EXPECT_EQ(m_messages.join('|').toStdString(), question.toStdString()) << way.name;
        flushDeletes();
        ASSERT_TRUE(form) << way.name;
        EXPECT_TRUE(form->isVisible()) << way.name;
        // Still the value that means no quit was asked for; after OK below it is 0.
        EXPECT_EQ(m_quitStatus, -1) << way.name;
        // Cancel must leave the picture library loaded, since the launcher stays on screen and
        // still uses it.
        EXPECT_NE(ResourceLibrary(), nullptr) << way.name;
    }

    m_answers = {kResultOk};
    // Takes the launcher that survived the last cancelled round.
    QPointer<FormSelectBook> form = currentLauncher();
    QTest::mouseClick(form->button(9), Qt::LeftButton);
    EXPECT_EQ(m_quitStatus, 0);
    EXPECT_EQ(ResourceLibrary(), nullptr);  // the picture library was freed
    flushDeletes();
    EXPECT_FALSE(form);
}

// The launcher can go while its exit question is open; OK still ends the run.
TEST_F(LauncherWindow, ExitQuestionOutlivesItsLauncher) {
    QPointer<FormSelectBook> form = showFreshLauncher();
    // Stands in for the message box: it deletes the launcher first and only then presses OK. The
    // index of OK depends on the buttons of the question, so it is looked up among the four.
    scripted::messageBox().show = [&](const MessageRequest& r) {
        delete form.data();
        for (int i = 0; i < 4; ++i)
            if (MessageResultForIndex(i) == kResultOk) {
                MessageButtonPressed(i, false, r.optionName);
                break;
            }
    };
    // Called directly, not through a click, so no event is being delivered to the launcher when it
    // is deleted. The exit code must not use the launcher once the question is showing.
    runLauncherExit(*form);
    EXPECT_FALSE(form);
    EXPECT_EQ(m_quitStatus, 0);
    EXPECT_EQ(ResourceLibrary(), nullptr);
}

TEST_F(LauncherWindow, OtherButtons) {
    QStringList opened;
    scripted::desktop().browser = [&](const QString& url) {
        opened << url;
        return true;
    };
    FormSelectBook* form = showFreshLauncher();

    QTest::mouseClick(form->button(6), Qt::LeftButton);  // web site
    EXPECT_EQ(opened, QStringList{"http://www.fenwhistle-english.example/"});

    QTest::mouseClick(form->button(4), Qt::LeftButton);  // About
    // Checked with ASSERT, because the lines below index the list.
    ASSERT_EQ(m_modals.size(), 1);
    EXPECT_EQ(m_modals[0]->objectName(), "FormAbout");
    EXPECT_EQ(m_modals[0]->size(), QSize(520, 360));
    QTest::mouseClick(m_modals[0], Qt::LeftButton, {}, QPoint(10, 10));  // any click closes it
    flushDeletes();
    // The closed window stays in the list as a null pointer, so the help window below becomes
    // entry 1 and the size 2.
    EXPECT_FALSE(m_modals[0]);

    QTest::mouseClick(form->button(14), Qt::LeftButton);  // product help
    ASSERT_EQ(m_modals.size(), 2);
    EXPECT_EQ(m_modals[1]->objectName(), "FormHelp");

    QTest::mouseClick(form->button(10), Qt::LeftButton);  // Users: nothing yet
    QTest::mouseClick(form->button(8), Qt::LeftButton);   // Minimize
    EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(m_messages.isEmpty());
    // The stub refers to the local list above, so it is taken out before that list goes.
    scripted::desktop().browser = {};
}

// Without a web browser the click says so instead of doing nothing.
TEST_F(LauncherWindow, WebSiteWithoutABrowserSaysSo) {
    // Returning false reports that no browser could be started.
    scripted::desktop().browser = [](const QString&) { return false; };
    FormSelectBook* form = showFreshLauncher();
    QTest::mouseClick(form->button(6), Qt::LeftButton);  // web site
    scripted::desktop().browser = {};
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("No web browser could be started")) << m_messages[0].toStdString();
    // The message includes the address, so the user can still open it by hand.
    EXPECT_TRUE(m_messages[0].contains("http://www.fenwhistle-english.example/"));
}

TEST_F(LauncherWindow, CreditBoxOnCtrlAltClickAndNoDragOnTheBlackScreen) {
    FormSelectBook* form = showFreshLauncher();
    const QPoint before = form->pos();
    QTest::mousePress(form, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 5));
    QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(5, 5));
    // The skin picture is a widget of its own on the black screen, so the same click is tried on
    // it too; each of the two presses must bring up one box.
    QTest::mousePress(form->pictureBackground(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier,
                      QPoint(50, 50));
    QTest::mouseRelease(form->pictureBackground(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(m_plain.size(), 2);
    // A plain press is what would begin a drag, but on the black screen the window fills the
    // screen and must stay where it is.
    QTest::mousePress(form, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->isDragging());
    EXPECT_EQ(form->pos(), before);
}

}  // namespace
}  // namespace tamsel::test
