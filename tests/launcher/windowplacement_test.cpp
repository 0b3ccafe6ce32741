// The launcher's About and Help windows when the edition's library lacks
// their pictures, opened by a click on the launcher's own buttons: each
// window stands whole on the screen at its skin's size, centred, names the
// pictures that are missing and closes with Esc.
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "controls/picturebutton.h"
#include "launcher/bookactions.h"
#include "launcher/formabout.h"
#include "launcher/formhelp.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

class WindowPlacement : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        QMap<QString, QImage> pictures = launcherPictures();
        for (const char* name : {"about_background", "Help_BackGround", "Documnet"}) pictures.remove(name);
        const QString lib = m_dir.file("Lacking.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, pictures));
        ASSERT_TRUE(LoadPictureLibrary(lib));
    }

    // Clicks the launcher's button of the action; the window it opens.
    QWidget* clickAction(LauncherAction action) {
        FormSelectBook* launcher = showFreshLauncher();
        const BookTable* table = bookTableFor(startup().gEditionId);
        if (!launcher || !table) return nullptr;
        for (int i = 0; i < 40; ++i) {
            PictureButton* b = launcher->button(i);
            if (!b || actionFor(*table, i) != action) continue;
            const int before = m_modals.size();
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
            return m_modals.size() > before ? m_modals.last().data() : nullptr;
        }
        return nullptr;
    }

    static QString note(QWidget* w) {
        auto* label = w->findChild<QLabel*>("MissingPictureNote");
        return label && label->isVisible() ? label->text() : QString();
    }
};

TEST_F(WindowPlacement, AWindowWithoutItsPicturesStandsCentredOnTheScreenAndSaysWhatIsMissing) {
    const struct {
        LauncherAction action;
        QSize size;
        QStringList missing;
    } cases[] = {
        {LauncherAction::About, {798, 598}, {"about_background"}},
        {LauncherAction::Help, {800, 600}, {"Help_BackGround", "Documnet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.action));
        QPointer<QWidget> window = clickAction(c.action);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        const QRect screen = window->screen()->geometry();
        EXPECT_EQ(window->size(), c.size.boundedTo(screen.size()));
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << window->x() << "," << window->y() << " " << window->width() << "x" << window->height();
        EXPECT_EQ(window->geometry().center(), screen.center());
        for (const QString& name : c.missing)
            EXPECT_TRUE(note(window).contains(QStringLiteral("\"%1\"").arg(name))) << name.toStdString();
        QTest::keyClick(window, Qt::Key_Escape);
        flushDeletes();
        EXPECT_FALSE(window && window->isVisible());
        if (FormSelectBook* f = currentLauncher()) f->unloadLater();
        flushDeletes();
    }
}

// With its pictures the window is the picture's size and names nothing.
TEST_F(WindowPlacement, AWindowWithItsPictureTakesItsSizeAndShowsNoNote) {
    ASSERT_TRUE(LoadPictureLibrary(m_dir.file("Halbrek3.dll")));
    QPointer<QWidget> about = clickAction(LauncherAction::About);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->size(), QSize(520, 360));
    EXPECT_EQ(about->geometry().center(), about->screen()->geometry().center());
    EXPECT_TRUE(note(about).isEmpty());
}

}  // namespace
}  // namespace tamsel::test
