// The launcher window of other editions than the sample's: the header-bar
// editions' forced user choice through real button presses, one launcher
// however often it is asked for, the calendar message, buttons without a
// book, and the disabled books of edition 10's pack 1.
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "controls/picturebutton.h"
#include "launcher/editionvariants.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

class EditionWindow : public LauncherFixture {
protected:
    FormSelectBook* start(int editionId, int pack) {
        EXPECT_TRUE(applyEditionVariant(editionId, pack));
        edition().gRunFromCd = false;  // the content is where it is: no disc prompt
        return showFreshLauncher();
    }
    void press(FormSelectBook* form, int index) {
        ASSERT_NE(form->button(index), nullptr);
        form->pushButton(index);
    }
};

TEST_F(EditionWindow, FirstBookOfARunOpensTheUsersWindowOnce) {
    for (int ed : {22, 23, 24, 25, 26}) {
        SCOPED_TRACE(ed);
        resetGlobalState();
        m_windows->usersShown = 0;
        m_pageWindowOpened = 0;
        press(start(ed, 0), 0);  // closed at once, nobody logged in
        EXPECT_EQ(m_windows->usersShown, 1);
        EXPECT_EQ(m_pageWindowOpened, 1);
        flushDeletes();
        press(start(ed, 0), 1);
        EXPECT_EQ(m_windows->usersShown, 1);
        EXPECT_EQ(m_pageWindowOpened, 2);
        flushDeletes();
    }
}

TEST_F(EditionWindow, OneLauncherHoweverOftenItIsShown) {
    ASSERT_TRUE(applyEditionVariant(22, 0));
    m_windows->showLauncher();
    m_windows->showLauncher();  // the start procedure and the splash both ask
    flushDeletes();
    int launchers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FormSelectBook*>(w); f && !f->isUnloading()) ++launchers;
    EXPECT_EQ(launchers, 1);
}

TEST_F(EditionWindow, CalendarIsNotActiveYet) {
    for (const auto& [ed, pack] : {std::pair{22, 0}, std::pair{10, 6}, std::pair{26, 0}}) {
        m_messages.clear();
        FormSelectBook* form = start(ed, pack);
        press(form, 11);
        EXPECT_EQ(m_messages, QStringList{"It's not active in this version!"}) << ed;
        EXPECT_EQ(m_pageWindowOpened, 0);
        form->unloadLater();
        flushDeletes();
    }
}

TEST_F(EditionWindow, ButtonsWithoutABookDoNothing) {
    for (const auto& [ed, index] :
         {std::pair{11, 0}, std::pair{18, 11}, std::pair{19, 0}, std::pair{20, 0}}) {
        resetGlobalState();
        FormSelectBook* form = start(ed, 0);
        const QString code = edition().gEditionCode;
        press(form, index);
        EXPECT_EQ(m_pageWindowOpened, 0) << ed;
        EXPECT_EQ(course().gUnitCount, 0) << ed;
        EXPECT_EQ(edition().gEditionCode, code) << ed;
        EXPECT_FALSE(form->isUnloading()) << ed;
        form->unloadLater();
        flushDeletes();
    }
}

TEST_F(EditionWindow, PackOneShowsItsLastBooksDisabled) {
    FormSelectBook* form = start(10, 1);
    EXPECT_TRUE(form->button(1)->isEnabled());
    EXPECT_FALSE(form->button(2)->isEnabled());
    EXPECT_FALSE(form->button(3)->isEnabled());
    EXPECT_TRUE(form->button(2)->isVisibleTo(form));
    QTest::mouseClick(form->button(2), Qt::LeftButton);
    EXPECT_EQ(m_pageWindowOpened, 0);
}

}  // namespace
}  // namespace tamsel::test

namespace tamsel::test {
namespace {

QString runDevTool(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TAMSEL_LOG_FILE", "");
    p.setProcessEnvironment(env);
    p.start(QString(TAMSEL_BINARY_DIR) + "/bin/tamsel-dev", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The developer tool's dumps of any edition and pack: the pack series' third
// quarter button of pack 7, and the layout of a pack with disabled books.
TEST(EditionDevTool, BookAndLayoutDumpsOfAnyEditionAndPack) {
    if (!QFile::exists(QString(TAMSEL_BINARY_DIR) + "/bin/tamsel-dev"))
        GTEST_SKIP() << "tamsel-dev not built";
    const QString book = runDevTool({"launcher-book", "--edition", "10", "--pack", "7", "--press", "2"});
    EXPECT_TRUE(
        book.startsWith("member ButtonClickMorrowgate3Ravelin\n"
                        "press 2: book -> page window (users window shown 1 times)\n"
                        "code D1\n"
                        "widths 2,2,1,2,1,1,3\n"
                        "units 12 first 09\n"
                        "unit UCC part 1 page 1\n"
                        "book UCC archive Index3.idx joined3.dlx\n"
                        "parts 13\n"))
        << qPrintable(book);
    const QString layout = runDevTool({"launcher-layout", "--edition", "10", "--pack", "1", "--fitted"});
    EXPECT_TRUE(layout.contains("\nmember setPicturesToControlsMorrowgate3\n")) << qPrintable(layout);
    EXPECT_TRUE(layout.contains("\n2 shown-disabled 37,461 ")) << qPrintable(layout);
    const QString list = runDevTool({"launcher-layout", "--list"});
    EXPECT_EQ(list.count('\n'), int(launcherVariants().size()));
}

}  // namespace
}  // namespace tamsel::test
