// The help viewer on a help picture whose rows carry their own numbers.
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>

#include "controls/scrollbar.h"
#include "launcher/formchoosedir.h"
#include "launcher/formhelp.h"
#include "launcher/launcheractions.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

using HelpViewer = LauncherFixture;

// The row of the help picture shown in the viewport's top line.
int shownRow(FormHelp& help) {
    const QImage shot = help.pictureMain()->grab().toImage();
    const QRgb c = shot.pixel(10, 0);
    return qRed(c) + 256 * qGreen(c);
}

FormHelp* openHelp(FormSelectBook& launcher, const char* name, QList<QPointer<QWidget>>& modals) {
    showHelpPicture(launcher, name);
    return modals.isEmpty() ? nullptr : qobject_cast<FormHelp*>(modals.last().data());
}

TEST_F(HelpViewer, ShowsDocumnetAndScrollsFiftyRowsANotch) {
    FormHelp* help = openHelp(*showFreshLauncher(), "Documnet", m_modals);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->size(), QSize(800, 600));
    EXPECT_EQ(help->vScroll()->Max(), 1400 - 566);
    EXPECT_EQ(shownRow(*help), 0);

    // Three wheel notches toward the learner, as the window receives them.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(QPointF(100, 100), help->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(help, &wheel);
    }
    EXPECT_EQ(help->vScroll()->Value(), 150);
    EXPECT_EQ(shownRow(*help), 150);

    // One notch away, then a fast two-notch move away: never past the top.
    help->wheelScroll(1);
    EXPECT_EQ(shownRow(*help), 100);
    help->wheelScroll(2);
    EXPECT_EQ(shownRow(*help), 0);
    help->wheelScroll(5);
    EXPECT_EQ(help->vScroll()->Value(), 0);
}

// A click on an arrow of the bar moves as far as a wheel notch.
TEST_F(HelpViewer, ArrowClicksScrollFiftyRows) {
    FormHelp* help = openHelp(*showFreshLauncher(), "Documnet", m_modals);
    ASSERT_NE(help, nullptr);
    SkinScrollBar* bar = help->vScroll();
    const QPoint next(bar->width() / 2, bar->height() - bar->width() / 2);
    const QPoint previous(bar->width() / 2, bar->width() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, next);
    EXPECT_EQ(bar->Value(), 50);
    QTest::mouseClick(bar, Qt::LeftButton, {}, next);
    EXPECT_EQ(shownRow(*help), 100);
    QTest::mouseClick(bar, Qt::LeftButton, {}, previous);
    EXPECT_EQ(bar->Value(), 50);
}

TEST_F(HelpViewer, DragPushesThePictureAndStaysInRange) {
    FormHelp* help = openHelp(*showFreshLauncher(), "Documnet", m_modals);
    ASSERT_NE(help, nullptr);
    QWidget* view = help->pictureMain();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(view, QPoint(100, 260));
    EXPECT_EQ(help->vScroll()->Value(), 40);  // pointer 40 up: 40 rows further down
    EXPECT_EQ(shownRow(*help), 40);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 260));
    // Pushing up again and again never goes past the bottom of the picture.
    for (int i = 0; i < 4; ++i) {
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 560));
        QTest::mouseMove(view, QPoint(100, -300));  // outside: counted as row 0
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 0));
    }
    EXPECT_EQ(help->vScroll()->Value(), 1400 - 566);
    QTest::mouseMove(view, QPoint(100, 300));
    EXPECT_EQ(help->vScroll()->Value(), 1400 - 566);  // released: no more drag
}

// The sample course's own help pictures: scrolled to the end, the viewport
// shows the end of the text, not a blank stretch of page below it.
TEST_F(HelpViewer, TheSamplesHelpPicturesEndAtTheirText) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString sample = test::sharedSample(&error);
    ASSERT_FALSE(sample.isEmpty()) << error.toStdString();
    FreePictureLibrary();
    ASSERT_TRUE(LoadPictureLibrary(sample + "/program/Res/dll/Halbrek3.dll"));
    for (const char* name : {"Documnet", "Products"}) {
        SCOPED_TRACE(name);
        FormHelp* help = openHelp(*showFreshLauncher(), name, m_modals);
        ASSERT_NE(help, nullptr);
        QWidget* view = help->pictureMain();
        // Push the page up until it stops.
        for (int i = 0; i < 20; ++i) {
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 560));
            QTest::mouseMove(view, QPoint(300, 0));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 0));
        }
        EXPECT_EQ(help->vScroll()->Value(), help->vScroll()->Max());
        // The longest run of rows of one colour in the last viewport.
        const QImage shot = view->grab().toImage();
        int longest = 0, run = 0;
        for (int y = 0; y < shot.height(); ++y) {
            bool plain = true;
            for (int x = 0; x < shot.width() && plain; ++x) plain = shot.pixel(x, y) == shot.pixel(0, y);
            run = plain ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 120);
        help->close();
    }
}

TEST_F(HelpViewer, SecondShowWithoutANameIsEmptyAndF4Closes) {
    FormHelp* first = openHelp(*showFreshLauncher(), "Products", m_modals);
    ASSERT_NE(first, nullptr);
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_TRUE(first->isVisible());
    QTest::keyClick(first, Qt::Key_F4);
    flushDeletes();
    EXPECT_FALSE(m_modals.last());

    auto* second = new FormHelp;
    second->load({});  // no name handed over
    EXPECT_TRUE(second->pictureMain()->helpPicture().isNull());
    second->vScroll()->setValue(100);
    EXPECT_EQ(second->pictureMain()->topRow(), 0);
    delete second;
}

TEST_F(HelpViewer, FolderChooserOkAndCancel) {
    const QString folder = m_dir.path() + "/Course/CD1";
    QDir().mkpath(folder);
    QDir().mkpath(folder + "/Sub");
    FormChooseDir chooser;
    QStringList chosen;
    QObject::connect(&chooser, &FormChooseDir::chosen, [&](const QString& f) { chosen << f; });
    chooser.load(folder);
    EXPECT_EQ(chooser.openFolder(), QDir::cleanPath(folder));
    EXPECT_TRUE(chooser.folderList()->findItems("Sub", Qt::MatchExactly).size() == 1);
    chooser.pressOk();
    EXPECT_EQ(chosen, QStringList{QDir::cleanPath(folder)});

    FormChooseDir again;
    QObject::connect(&again, &FormChooseDir::chosen, [&](const QString& f) { chosen << f; });
    again.load(m_dir.path() + "/missing");  // a folder that is gone is skipped
    EXPECT_FALSE(again.openFolder().isEmpty());
    again.pressCancel();
    EXPECT_EQ(chosen, (QStringList{QDir::cleanPath(folder), QString()}));
}

}  // namespace
}  // namespace tamsel::test
