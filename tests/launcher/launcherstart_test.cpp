// The start's last steps (playback option, user folders, leftovers, shaping
// tables) wait until the launcher the start showed is painted. A learner who
// clicks a book the moment the launcher appears still gets a finished start
// before the book opens; without input the steps run right after the paint.
#include <QPointer>
#include <QTest>

#include "controls/picturebutton.h"
#include "core/courseoptions.h"
#include "core/startup.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

class LauncherStart : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        // The start procedure's last step: the launcher, not waited for.
        test::startSteps().edition = [](int16_t) { ShowFormSelectBook(); };
        test::startSteps().meaningTexts = [] {};
        // The work after the steps knows whether input is waiting for them.
        test::startSteps().shapingTables = [this] {
            m_order << "start finished";
            AfterStartup([this] { m_order << (StartFinishingForInput() ? "for input" : "not for input"); });
        };
        m_windows->onPageWindow = [this] { m_order << "page window"; };
    }
    void TearDown() override {
        FinishStartup();
        LauncherFixture::TearDown();
    }

    QStringList m_order;
};

TEST_F(LauncherStart, AClickTheMomentTheLauncherShowsFinishesTheStartBeforeTheBookOpens) {
    Main();
    QPointer<FormSelectBook> form = currentLauncher();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(m_order.isEmpty()) << "the last steps wait for the launcher's first paint";

    QTest::mouseClick(form->button(12), Qt::LeftButton);  // "Upper Intermediate"
    EXPECT_EQ(m_order, (QStringList{"start finished", "for input", "page window"}));
    EXPECT_FALSE(StartFinishingForInput()) << "only while the start finishes";
    EXPECT_EQ(edition().gEditionCode, "J5");
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_plain.isEmpty());
    FinishStartup();  // nothing is left to run twice
    EXPECT_EQ(m_order.count("start finished"), 1);
}

TEST_F(LauncherStart, AKeyTheMomentTheLauncherShowsFinishesTheStartFirst) {
    m_answers = {kResultCancel};  // the exit question, answered "stay"
    Main();
    QPointer<FormSelectBook> form = currentLauncher();
    ASSERT_TRUE(form);
    QTest::keyClick(form, Qt::Key_F4, Qt::AltModifier);
    ASSERT_FALSE(m_messages.isEmpty());
    EXPECT_EQ(m_order.mid(0, 2), (QStringList{"start finished", "for input"}));
    EXPECT_EQ(m_quitStatus, -1);
}

TEST_F(LauncherStart, WithoutInputTheStartFinishesRightAfterTheLaunchersFirstPaint) {
    Main();
    QPointer<FormSelectBook> form = currentLauncher();
    ASSERT_TRUE(form);
    struct PaintSeen : QObject {
        QStringList& order;
        explicit PaintSeen(QStringList& o) : order(o) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !order.contains("launcher painted"))
                order << "launcher painted";
            return false;
        }
    } seen(m_order);
    form->installEventFilter(&seen);
    QTRY_VERIFY_WITH_TIMEOUT(m_order.contains("start finished"), 5000);
    form->removeEventFilter(&seen);
    EXPECT_EQ(m_order, (QStringList{"launcher painted", "start finished", "not for input"}));
}

}  // namespace
}  // namespace tamsel::test
