// The executable's start: the launcher is shown by a directory of its own and
// the rest of the program is loaded after the launcher's first paint (main()
// runs DeferredWindows, the start and AfterStartup in this order). The rest
// here records the windows it is asked for; it takes over the launcher on
// screen. A learner who clicks a book the moment the launcher shows gets the
// rest loaded first, and the book opens.
#include <QPointer>
#include <QTest>

#include "controls/picturebutton.h"
#include "core/startup.h"
#include "launcher/deferredwindows.h"
#include "launcherfixture.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

class DeferredStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(applyEditionConstants(21, 300));
        startup().gEditionId = 21;
        edition().gPack21 = 300;
        const QString lib = m_dir.file("Halbrek3.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, launcherPictures()));
        ASSERT_TRUE(LoadPictureLibrary(lib));
        scripted::messageBox().show = [this](const MessageRequest& r) { m_messages << r.text; };
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_messages << m.text;
            return kPlainOk;
        };
        test::setFakeVolumes({VolumeInfo{m_dir.path() + "/cd/", "Fenwhistle5", "/dev/sr0", true, true}});
        auto windows = std::make_unique<DeferredWindows>(appContext(), [this](LauncherWindows& owner) {
            m_order << "rest loaded";
            auto rest = std::make_unique<RecordingLauncherWindows>(appContext(), m_pageWindows, m_quitStatus);
            rest->shareLauncherWith(owner);
            rest->onPageWindow = [this] { m_order << "page window"; };
            m_rest = rest.get();
            return rest;
        });
        m_windows = windows.get();
        appContext().setWindows(std::move(windows));
        test::startSteps().edition = [](int16_t) { ShowFormSelectBook(); };
        test::startSteps().meaningTexts = [] {};
        test::startSteps().shapingTables = [this] { m_order << "start finished"; };
    }
    void TearDown() override {
        FinishStartup();
        if (FormSelectBook* f = m_windows->currentLauncher()) f->unloadLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted::messageBox().show = {};
        scripted::plainMessages().answer = {};
        scripted::desktop().mounted = {};
        FreePictureLibrary();
    }

    // What main() does.
    FormSelectBook* start() {
        Main();
        AfterStartup([this] { m_windows->loadRest(); });
        return m_windows->currentLauncher();
    }

    TempDir m_dir;
    DeferredWindows* m_windows = nullptr;
    RecordingLauncherWindows* m_rest = nullptr;
    QStringList m_order, m_messages;
    int m_pageWindows = 0;
    int m_quitStatus = -1;
};

TEST_F(DeferredStart, ABookClickedTheMomentTheLauncherShowsLoadsTheRestFirstAndOpens) {
    QPointer<FormSelectBook> form = start();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(m_order.isEmpty()) << "nothing of the rest before the launcher is painted";

    QTest::mouseClick(form->button(12), Qt::LeftButton);  // "Upper Intermediate"
    EXPECT_EQ(m_order, (QStringList{"start finished", "rest loaded", "page window"}));
    EXPECT_EQ(edition().gEditionCode, "J5");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    // The launcher went as the book opened, whichever directory was asked.
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(m_windows->currentLauncher(), nullptr);
    EXPECT_EQ(m_rest->currentLauncher(), nullptr);
}

TEST_F(DeferredStart, WithoutInputTheRestLoadsAfterTheFirstPaintAndTakesOverTheLauncher) {
    QPointer<FormSelectBook> form = start();
    ASSERT_TRUE(form);
    QTRY_VERIFY_WITH_TIMEOUT(m_windows->restLoaded(), 5000);
    EXPECT_EQ(m_order, (QStringList{"start finished", "rest loaded"}));
    // One launcher and one session between the two directories.
    EXPECT_EQ(m_rest->currentLauncher(), form.data());
    EXPECT_EQ(&m_rest->session(), &m_windows->session());
    appContext().windows().showLauncher();
    EXPECT_EQ(m_windows->currentLauncher(), form.data()) << "raised, not loaded again";

    // The rest answers for every window now, the launcher's own included.
    QTest::mouseClick(form->button(10), Qt::LeftButton);  // "Select User"
    EXPECT_EQ(m_rest->usersShown, 1);
    QTest::mouseClick(form->button(12), Qt::LeftButton);
    EXPECT_EQ(m_order.count("page window"), 1);
    EXPECT_EQ(m_order.count("rest loaded"), 1);
}

TEST_F(DeferredStart, AWindowOfTheRestAskedForBeforeThePaintLoadsItAtOnce) {
    ASSERT_TRUE(start());
    appContext().windows().showUsers();
    ASSERT_TRUE(m_rest);
    EXPECT_EQ(m_rest->usersShown, 1);
    FinishStartup();  // the load after the paint finds the rest there
    EXPECT_EQ(m_order.count("rest loaded"), 1);
}

}  // namespace
}  // namespace tamsel::test
