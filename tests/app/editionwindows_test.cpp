// The windows of editions 1 to 21 as the program selector starts them on the
// sample course, looked at with the edition walk's own checks: no control
// covers another, none lies outside its window, every printed caption
// stands out 3:1 from its face. Each case names the fault it once had.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "launcher/bookactions.h"
#include "movie/formhelpmovie.h"
#include "selectorstart.h"
#include "walkchecks.h"

namespace tamsel::test {
namespace {

using dev::checkFaceNames;
using dev::checkFaces;
using dev::checkWindow;

class EditionWindows : public SelectorStartTest {
protected:
    // The skins are made for a 1,024 x 768 screen (ctest runs this suite on one).
    void SetUp() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || screen->geometry().width() < 1024 || screen->geometry().height() < 768)
            GTEST_SKIP() << "needs a screen of 1024 x 768 at least";
        SelectorStartTest::SetUp();
    }
};

struct LauncherCase {
    int16_t edition;
    bool author;
    const char* fault;  // what the launcher showed before
};

const LauncherCase kLaunchers[] = {
    {2, false, "the header set's minimize and exit under the pack's own, 3 pixels apart"},
    {2, true, "the header set's minimize and exit under the pack's own, 3 pixels apart"},
    {4, false, "element 5 over element 0's last column; a second Exit beside About in the header's exit face"},
    {13, false, "books 2 and 3 below the window"},
    {3, true, "Encode Files over the Help button"},
};

TEST_F(EditionWindows, NoLauncherButtonCoversAnotherOrLeavesTheWindow) {
    for (const LauncherCase& c : kLaunchers) {
        SCOPED_TRACE(QStringLiteral("edition %1%2: %3")
                         .arg(c.edition)
                         .arg(QString::fromLatin1(c.author ? " (author)" : ""), QString::fromLatin1(c.fault))
                         .toStdString());
        FormSelectBook* launcher = startEdition(c.edition, c.author);
        ASSERT_TRUE(launcher) << "no launcher; messages: " << m_messages.join(" | ").toStdString();
        QApplication::processEvents();
        const QStringList faults =
            checkWindow(launcher, "the launcher") + checkFaces(launcher) + checkFaceNames(*launcher);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(" | ").toStdString();
        closeAll();
    }
}

struct PageCase {
    int16_t edition;
    bool wide;  // the edition's own layout
    bool author;
    const char* fault;
};

const PageCase kPages[] = {
    {4, false, false, "the unit navigator past the 800-wide skin's edge"},
    {7, false, true, "Next Unit under Show Answer"},
    {16, false, true, "Next Unit under Show Answer"},
    {21, true, false, "the white caption of the chosen tab on light gold (2.7:1)"},
};

TEST_F(EditionWindows, ThePageWindowsButtonsStayApartInsideAndReadable) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(QStringLiteral("edition %1%2: %3")
                         .arg(c.edition)
                         .arg(QString::fromLatin1(c.author ? " (author)" : ""), QString::fromLatin1(c.fault))
                         .toStdString());
        FormMain* page = openFirstBook(c.edition, c.wide, c.author);
        ASSERT_TRUE(page) << "no page window; messages: " << m_messages.join(" | ").toStdString();
        QApplication::processEvents();
        const QStringList faults = checkWindow(page, "the page window");
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        closeAll();
    }
}

// The help movie (edition 16's quick tour) closes with Esc, as every window
// the launcher opens does: the key goes where the window system sends it
// (the window's focus widget, else the window) the moment the window is
// shown, and a tour opened again right after closes the same way.
TEST_F(EditionWindows, TheHelpMovieClosesWithEsc) {
    FormSelectBook* launcher = startEdition(16, false);
    ASSERT_TRUE(launcher);
    const BookTable* table = bookTableFor(edition(), startup().gEditionId);
    ASSERT_TRUE(table);
    int tourIndex = -1;
    for (const ActionEntry& a : table->actions)
        if (a.action == LauncherAction::HelpMovie) tourIndex = a.index;
    ASSERT_GE(tourIndex, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first tour" : "second tour");
        PictureButton* tour = launcher->button(tourIndex);
        ASSERT_TRUE(tour && tour->isVisible());
        // The movie runs a loop of its own: it is looked for from the event loop.
        bool shown = false, closed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* movie = qobject_cast<FormHelpMovie*>(w); movie && movie->isVisible() && !shown) {
                    shown = true;
                    QWidget* target = movie->focusWidget() ? movie->focusWidget() : movie;
                    QTest::keyClick(target, Qt::Key_Escape);
                    closed = !movie->isVisible();
                    if (!closed) movie->close();  // so that its loop ends and the test with it
                }
        });
        watch.start(5);
        QTest::mouseClick(tour, Qt::LeftButton, Qt::NoModifier, tour->rect().center());
        (void)QTest::qWaitFor([&] { return shown; }, 15000);  // shown is asserted below
        watch.stop();
        ASSERT_TRUE(shown) << "no help movie; messages: " << m_messages.join(" | ").toStdString();
        EXPECT_TRUE(closed);
        // Gone (deleted) before the next round, as after a learner's Esc.
        EXPECT_TRUE(QTest::qWaitFor([] { return !visibleTopLevel<FormHelpMovie>(); }, 5000));
    }
    closeAll();
}

}  // namespace
}  // namespace tamsel::test
