// The page window the program builds while its launcher waits for the
// learner: the launcher is shown through the program's window directory and
// book J5 is picked with a click on its launcher button, as a person does,
// before the window built ahead is ready, after it is ready, after the
// learner's options or the edition's picture library changed in between, and
// again after going back to the launcher. Each time the book opens on its
// first page, as a fresh window would show it, and no hidden window is left.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <functional>

#include "../launcher/launcherfixture.h"
#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "controls/scrollbar.h"
#include "core/courseoptions.h"
#include "launcher/deferredwindows.h"
#include "launcher/formselectbook.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

class PageWindowSpareTest : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        // The launcher's pictures beside the page window's, in the edition's library.
        QMap<QString, QImage> pictures = pageWindowPictures();
        pictures.insert(launcherPictures());
        ASSERT_TRUE(tools::writePictureLibraryFile(m_program + "Res/dll/Halbrek3.dll", pictures));
        ASSERT_TRUE(LoadPictureLibrary(m_program + "Res/dll/Halbrek3.dll"));
        wireWindows(appContext());
        // Messages recorded and answered, not shown.
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(0, false, r.optionName);
        };
    }
    void TearDown() override {
        // The page window the test opened closes while the program's windows
        // it uses are there, as in the program; then the window directory
        // goes, with its launcher and any window built ahead.
        if (m_form) {
            m_form->close();
            delete m_form.data();
        }
        appContext().setWindows(nullptr);
        FormMainFixture::TearDown();
    }

    // How long a wait for what the program does on its own (a paint, the
    // window built ahead, a close) may take before the test calls it lost: a
    // hang guard, not a timing (a loaded machine may take seconds for a
    // window's first paint into fresh memory or for the build ahead).
    static constexpr int kLostMs = 120000;

    static bool waitUntil(const std::function<bool()>& done, int ms = kLostMs) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // True once the window has had a paint event.
    static bool waitForPaint(QWidget* window) {
        struct Watch : QObject {
            bool painted = false;
            bool eventFilter(QObject*, QEvent* e) override {
                painted = painted || e->type() == QEvent::Paint;
                return false;
            }
        } watch;
        window->installEventFilter(&watch);
        const bool painted = waitUntil([&] { return watch.painted; });
        window->removeEventFilter(&watch);
        return painted;
    }
    static void runEventsFor(int ms) {
        waitUntil([] { return false; }, ms);
    }

    static QList<FormMain*> pageWindows(bool shown) {
        QList<FormMain*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<FormMain*>(w); form && form->isVisible() == shown) found << form;
        return found;
    }
    // The page window built ahead, once it is complete.
    static FormMain* readySpare() {
        const QList<FormMain*> hidden = pageWindows(false);
        return hidden.size() == 1 && hidden[0]->prepared() && !hidden[0]->loaded() ? hidden[0] : nullptr;
    }

    FormSelectBook* showLauncher() {
        appContext().windows().showLauncher();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* launcher = qobject_cast<FormSelectBook*>(w); launcher && launcher->isVisible())
                return launcher;
        return nullptr;
    }

    // A click on "Upper Intermediate" (book J5); the page window it opened.
    FormMain* clickBookJ5(FormSelectBook* launcher) {
        if (!launcher || !launcher->button(12)) return nullptr;
        QTest::mouseClick(launcher->button(12), Qt::LeftButton);
        const QList<FormMain*> shown = pageWindows(true);
        m_form = shown.size() == 1 ? shown[0] : nullptr;
        if (m_form) probeOf(m_form).setTransitionDelay(0);
        return m_form;
    }

    // A click on the book before the launcher had time to build a window ahead.
    FormMain* openFreshJ5() {
        FormMain* form = clickBookJ5(showLauncher());
        return form && !form->isHidden() ? form : nullptr;
    }
    void closePageWindow() {
        if (m_form) m_form->close();
        ASSERT_TRUE(waitUntil([&] { return m_form.isNull(); }));
    }

    // The book's first page as the window shows it.
    void expectFirstPageOfJ5(const char* step, FormMain* form) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(form);
        EXPECT_EQ(probeOf(form).currentPageName(), "J5UAAq01");
        EXPECT_EQ(qBlue(probeOf(form).pictureMain()->viewport().pixel(0, 0)), fixtureBlue("J5UAAq01"));
        EXPECT_EQ(form->windowTitle(), course().gBookTitle);
        EXPECT_EQ(probeOf(form).unitCaption()->text(), "Unit Page");
        EXPECT_EQ(visibleCaptions(probeOf(form).tabs()), QStringList{"Start"});
        EXPECT_EQ(probeOf(form).history().tags().size(), 1) << "a history of its own";
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    }

    // What a fresh window shows of the same book with the same options, for comparison.
    struct Look {
        QRect geometry;
        QRect page;
        QColor window;
        QImage viewport;
    };
    static Look lookOf(FormMain* form) {
        return {form->geometry(), probeOf(form).pictureMain()->geometry(),
                form->palette().color(QPalette::Window), probeOf(form).pictureMain()->viewport()};
    }
};

TEST_F(PageWindowSpareTest, AClickBeforeTheWindowIsBuiltAheadOpensTheBookOnItsFirstPage) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int fullPool = pool->maxThreadCount();
    FormSelectBook* launcher = showLauncher();
    ASSERT_TRUE(launcher);
    FormMain* form = clickBookJ5(launcher);
    ASSERT_TRUE(form) << "no page window shown";
    expectFirstPageOfJ5("opened at once", form);
    // Its fresh backing store is first painted with half the painter's
    // helper threads; the program has them all back once it has painted
    // (however long the paint takes: the test waits for it, not for a time).
    EXPECT_EQ(pool->maxThreadCount(), std::min(fullPool, std::max(2, fullPool / 2)));
    ASSERT_TRUE(waitForPaint(form)) << "the page window is never painted";
    EXPECT_TRUE(waitUntil([&] { return pool->maxThreadCount() == fullPool; }))
        << "after its paint the pool has " << pool->maxThreadCount() << " of " << fullPool << " threads";
    // The build that was waiting for the launcher's idle time never comes.
    runEventsFor(1500);
    EXPECT_TRUE(pageWindows(false).isEmpty()) << pageWindows(false).size() << " hidden page windows";
    ASSERT_EQ(pageWindows(true), QList<FormMain*>{form});
    expectFirstPageOfJ5("a while later", form);
}

// A click the instant the launcher has painted, while what its showing began
// still runs beside it (the skin's pictures on the picture library's thread
// from a library nothing was decoded from, the first page's picture on the
// decode worker from the click on): the book opens on the same pixels as
// after the launcher has waited and built the window ahead.
TEST_F(PageWindowSpareTest, AClickAtTheLaunchersFirstPaintShowsWhatALateClickShows) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "black background" : "fitted window");
        appContext().options().setBlackBackground(black);
        ASSERT_TRUE(LoadPictureLibrary(m_program + "Res/dll/Halbrek3.dll"));
        FormSelectBook* launcher = showLauncher();
        ASSERT_TRUE(launcher);
        ASSERT_TRUE(waitForPaint(launcher));
        FormMain* form = clickBookJ5(launcher);
        expectFirstPageOfJ5("clicked at the first paint", form);
        EXPECT_TRUE(pageWindows(false).isEmpty()) << "the build ahead is cancelled, not waited for";
        const Look early = lookOf(form);
        const QImage earlyPixels = form->grab().toImage();
        closePageWindow();

        launcher = showLauncher();
        ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
        const int fullPool = QThreadPool::globalInstance()->maxThreadCount();
        form = clickBookJ5(launcher);
        expectFirstPageOfJ5("clicked later", form);
        EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), fullPool) << "a store made ready ahead";
        EXPECT_EQ(form->geometry(), early.geometry);
        EXPECT_EQ(probeOf(form).pictureMain()->viewport(), early.viewport);
        EXPECT_EQ(form->grab().toImage(), earlyPixels) << "the same pixels";
        closePageWindow();
    }
}

// The executable shows the launcher before the rest of the program is loaded
// (main: a DeferredWindows, the rest taken over after the first paint): the
// rest builds the window ahead all the same.
TEST_F(PageWindowSpareTest, TheRestLoadedAfterTheLaunchersPaintBuildsTheWindowAheadToo) {
    auto deferred = std::make_unique<DeferredWindows>(
        appContext(), [](LauncherWindows& owner) { return makeWindowsAfterLauncher(appContext(), owner); });
    DeferredWindows* directory = deferred.get();
    appContext().setWindows(std::move(deferred));
    FormSelectBook* launcher = showLauncher();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(directory->loadRest());
    ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }))
        << "no window built while the launcher waits";
    QPointer<FormMain> spare = readySpare();
    FormMain* form = clickBookJ5(launcher);
    EXPECT_EQ(form, spare.data());
    expectFirstPageOfJ5("opened", form);
}

TEST_F(PageWindowSpareTest, TheBookOpensInTheWindowBuiltWhileTheLauncherWaitedAndAgainAfterExit) {
    FormSelectBook* launcher = showLauncher();
    ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
    QPointer<FormMain> spare = readySpare();
    FormMain* form = clickBookJ5(launcher);
    EXPECT_EQ(form, spare.data());
    expectFirstPageOfJ5("first open", form);
    EXPECT_TRUE(pageWindows(false).isEmpty());

    // The learner moves on, leaves with F4 and opens the book again.
    form->session().goTo("J5U01L1", 0, 300, true);
    ASSERT_EQ(probeOf(form).currentPageName(), "J5U01L01");
    QTest::keyClick(form, Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return m_form.isNull(); })) << "the page window closes";
    launcher = showLauncher();
    ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }))
        << "a window is built again while the launcher waits";
    spare = readySpare();
    form = clickBookJ5(launcher);
    EXPECT_EQ(form, spare.data());
    expectFirstPageOfJ5("opened again", form);
    EXPECT_EQ(probeOf(form).vScroll()->Value(), 0);
}

// The learner's background option is read on the click: a window built ahead
// for the other setting is not used, and the book opens as a fresh window would.
TEST_F(PageWindowSpareTest, TheBackgroundOptionChangedWhileTheLauncherWaitedHolds) {
    for (const bool black : {true, false}) {
        SCOPED_TRACE(black ? "black background turned on" : "black background turned off");
        appContext().options().setBlackBackground(black);
        FormMain* form = openFreshJ5();
        ASSERT_TRUE(form);
        const Look fresh = lookOf(form);
        closePageWindow();

        appContext().options().setBlackBackground(!black);
        FormSelectBook* launcher = showLauncher();
        ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
        appContext().options().setBlackBackground(black);
        form = clickBookJ5(launcher);
        expectFirstPageOfJ5("opened", form);
        EXPECT_TRUE(pageWindows(false).isEmpty()) << "the window built for the other setting is gone";
        const Look opened = lookOf(form);
        EXPECT_EQ(opened.geometry, fresh.geometry);
        EXPECT_EQ(opened.page, fresh.page);
        EXPECT_EQ(opened.window, fresh.window);
        EXPECT_EQ(opened.viewport, fresh.viewport);
        closePageWindow();
    }
}

// With the option as it was, the window built ahead opens as a fresh one would.
TEST_F(PageWindowSpareTest, TheWindowBuiltAheadLooksAsAFreshOne) {
    for (const bool black : {true, false}) {
        SCOPED_TRACE(black ? "black background" : "fitted window");
        appContext().options().setBlackBackground(black);
        FormMain* form = openFreshJ5();
        ASSERT_TRUE(form);
        const Look fresh = lookOf(form);
        const QImage freshPixels = form->grab().toImage();
        closePageWindow();

        FormSelectBook* launcher = showLauncher();
        ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
        QPointer<FormMain> spare = readySpare();
        form = clickBookJ5(launcher);
        ASSERT_EQ(form, spare.data());
        expectFirstPageOfJ5("opened", form);
        EXPECT_EQ(form->geometry(), fresh.geometry);
        EXPECT_EQ(probeOf(form).pictureMain()->geometry(), fresh.page);
        EXPECT_EQ(form->palette().color(QPalette::Window), fresh.window);
        EXPECT_EQ(form->grab().toImage(), freshPixels) << "the same pixels";
        closePageWindow();
    }
}

// Another picture library (an edition started anew) while the launcher
// waited: the window built on the old one is thrown away.
TEST_F(PageWindowSpareTest, AWindowBuiltOnAnotherPictureLibraryIsNotUsed) {
    FormSelectBook* launcher = showLauncher();
    ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
    QPointer<FormMain> spare = readySpare();
    QMap<QString, QImage> pictures = pageWindowPictures();
    pictures.insert(launcherPictures());
    pictures["Mainform_BackGroundBig"] = solidImage(1024, 768, QColor(200, 30, 30));
    ASSERT_TRUE(tools::writePictureLibraryFile(m_program + "Res/dll/Halbrek3.dll", pictures));
    ASSERT_TRUE(LoadPictureLibrary(m_program + "Res/dll/Halbrek3.dll"));
    FormMain* form = clickBookJ5(launcher);
    EXPECT_NE(form, spare.data());
    EXPECT_TRUE(spare.isNull()) << "the old window is deleted";
    expectFirstPageOfJ5("opened", form);
    EXPECT_EQ(form->grab().toImage().pixelColor(2, 2), QColor(200, 30, 30)) << "the new library's background";
}

// The window directory goes (the program ends) with a window built ahead: it goes too.
TEST_F(PageWindowSpareTest, TheWindowBuiltAheadGoesWithTheProgramsWindows) {
    showLauncher();
    ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
    QPointer<FormMain> spare = readySpare();
    appContext().setWindows(nullptr);
    EXPECT_TRUE(spare.isNull());
    QApplication::processEvents();
    EXPECT_TRUE(pageWindows(false).isEmpty());
}

// Outside author mode the author's Save button, ReadOnly box and file box
// are hidden: the window is first painted without them, and they come right
// after, hidden, in a window opened at once and in one built ahead.
TEST_F(PageWindowSpareTest, OutsideAuthorModeTheAuthorsHiddenBoxesComeAfterTheFirstPaint) {
    ASSERT_FALSE(edition().gDesignMode);
    struct FirstPaint : QObject {
        int painted = 0;
        bool boxesAtFirstPaint = false;
        bool eventFilter(QObject* watched, QEvent* e) override {
            auto* form = qobject_cast<FormMain*>(watched);
            if (form && e->type() == QEvent::Paint && painted++ == 0)
                boxesAtFirstPaint = form->findChild<QWidget*>("CheckReadonly") != nullptr;
            return false;
        }
    };
    const auto boxesOf = [](FormMain* form) {
        QList<QWidget*> boxes;
        for (const char* name : {"CheckReadonly", "CmdSave", "Text1"})
            if (QWidget* box = form->findChild<QWidget*>(name)) boxes << box;
        return boxes;
    };
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "built ahead" : "opened at once");
        FormSelectBook* launcher = showLauncher();
        ASSERT_TRUE(launcher);
        if (ahead) ASSERT_TRUE(waitUntil([] { return readySpare() != nullptr; }));
        FirstPaint watch;
        qApp->installEventFilter(&watch);
        FormMain* form = clickBookJ5(launcher);
        ASSERT_TRUE(form);
        const bool madeAll = waitUntil([&] { return watch.painted > 0 && boxesOf(form).size() == 3; });
        qApp->removeEventFilter(&watch);
        EXPECT_FALSE(watch.boxesAtFirstPaint) << "the first paint waited for the author's boxes";
        ASSERT_TRUE(madeAll) << boxesOf(form).size() << " of the three boxes after the first paint";
        for (QWidget* box : boxesOf(form)) EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
        EXPECT_FALSE(form->findChild<QCheckBox*>("CheckReadonly")->isChecked());
        closePageWindow();
    }
}

}  // namespace
}  // namespace tamsel::test
