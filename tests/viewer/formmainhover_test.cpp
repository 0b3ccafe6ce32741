// The page window's pointer extras (page preview, unit help, hover strips),
// the unit-number box and the media check on every page change.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/options.h"
#include "formmainfixture.h"
#include "platform/volumes.h"
#include "viewer/pageanimation.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

class FormMainHoverTest : public FormMainFixture {
protected:
    void TearDown() override {
        scripted::desktop().pointer = {};
        scripted::desktop().mounted = {};
        FormMainFixture::TearDown();
    }
    // A pointer move in the middle of a widget, delivered to it directly.
    void moveOver(QWidget* w) {
        const QPointF local(w->width() / 2, w->height() / 2);
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QRgb previewPixel() const { return m_form->findChild<QLabel*>("Image1")->pixmap().toImage().pixel(0, 0); }
};

TEST_F(FormMainHoverTest, PagePreviewShowsTheHoveredPageShrunkAndGoesOnTheCanvas) {
    const struct {
        const char* percent;  // "PagePrevPrecent"; nullptr: missing
        int width;
    } cases[] = {{nullptr, 454}, {"100", 454}, {"75", 340}, {"50", 227},
                 {"25", 113},    {"0", 454},   {"33", 454}};
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    for (const auto& c : cases) {
        if (c.percent) WriteStringOption("PagePrevPrecent", c.percent);
        probeOf(m_form).SetPictureFarsi();
        moveOver(probeOf(m_form).pageButtons()[0]);  // J5U01L01, 908 x 1300
        ASSERT_FALSE(probeOf(m_form).pagePreview()->isHidden()) << (c.percent ? c.percent : "missing");
        EXPECT_EQ(probeOf(m_form).previewedPageButton(), 0);
        EXPECT_EQ(probeOf(m_form).pagePreview()->size(), QSize(c.width, 1300 * c.width / 908)) << c.percent;
        EXPECT_EQ(qBlue(previewPixel()), fixtureBlue("J5U01L01"));
    }
    // another button shows its own page; moving on the canvas hides the preview
    moveOver(probeOf(m_form).pageButtons()[1]);  // J5U01L02, 1400 x 562
    EXPECT_EQ(probeOf(m_form).previewedPageButton(), 1);
    EXPECT_EQ(qBlue(previewPixel()), fixtureBlue("J5U01L02"));
    EXPECT_EQ(probeOf(m_form).pagePreview()->height(), 562 * 454 / 908);
    moveOver(probeOf(m_form).pictureMain());
    EXPECT_TRUE(probeOf(m_form).pagePreview()->isHidden());
    EXPECT_EQ(probeOf(m_form).previewedPageButton(), -1);
    // the preview never overwrites the page being shown
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    EXPECT_EQ(qBlue(probeOf(m_form).canvas().buffer().pixel(0, 0)), fixtureBlue("J5U01L01"));

    WriteBoolOption("OptionPagePreview", true);  // switched off
    moveOver(probeOf(m_form).pageButtons()[2]);
    EXPECT_TRUE(probeOf(m_form).pagePreview()->isHidden());
}

// A click on a page button, then the pointer off along the header: a move
// over anything of the header that is not a control (the skin, its labels)
// takes the preview away, as a move over the page does.
TEST_F(FormMainHoverTest, PagePreviewGoesWhenThePointerLeavesAlongTheHeader) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    ASSERT_TRUE(m_form->isVisible());
    // The points of the header where no button lies: the window's own skin
    // or a label on it.
    QVector<QPoint> header;
    for (int x = 2; x < m_form->width(); x += 6) {
        QWidget* under = m_form->childAt(QPoint(x, 10));
        if (!qobject_cast<PictureButton*>(under)) header << QPoint(x, 10);
    }
    ASSERT_FALSE(header.isEmpty());
    bool overALabel = false;
    PictureButton* button = probeOf(m_form).pageButtons()[1];
    const QPoint middle(button->width() / 2, button->height() / 2);
    QTest::mouseMove(button, middle);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, middle);
    for (const QPoint& at : header) {
        overALabel |= qobject_cast<QLabel*>(m_form->childAt(at)) != nullptr;
        QTest::mouseMove(button, middle + QPoint(1, 0));
        QTest::mouseMove(button, middle);
        ASSERT_FALSE(probeOf(m_form).pagePreview()->isHidden());
        QTest::mouseMove(m_form, at);
        EXPECT_TRUE(probeOf(m_form).pagePreview()->isHidden())
            << at.x() << " "
            << (m_form->childAt(at) ? qPrintable(m_form->childAt(at)->objectName()) : "the window");
        EXPECT_EQ(probeOf(m_form).previewedPageButton(), -1);
    }
    EXPECT_TRUE(overALabel);
}

// One rule for the preview: it stays only while the pointer rests on a page
// button of the current row; every other move, any press, key or wheel turn,
// and every tab, page or unit change takes it away, whatever the learner's
// input was. Each case starts with page 2's preview up on unit 01.
TEST_F(FormMainHoverTest, PagePreviewGoesOnEveryInputButAPointerRestingOnAPageButton) {
    const auto middleOf = [](QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); };
    const struct {
        const char* path;
        std::function<void(FormMain*)> act;
        int previewed;  // the page button still previewed after it, -1 none
    } cases[] = {
        {"still on the button",
         [&](FormMain* f) {
             QTest::mouseMove(probeOf(f).pageButtons()[1],
                              middleOf(probeOf(f).pageButtons()[1]) + QPoint(1, 1));
         },
         1},
        {"onto page button 3",
         [&](FormMain* f) {
             QTest::mouseMove(probeOf(f).pageButtons()[2], middleOf(probeOf(f).pageButtons()[2]));
         },
         2},
        {"straight onto the Work Book tab",
         [&](FormMain* f) { QTest::mouseMove(probeOf(f).tabs()[2], middleOf(probeOf(f).tabs()[2])); }, -1},
        {"a click on the Work Book tab",
         [&](FormMain* f) {
             QTest::mouseClick(probeOf(f).tabs()[2], Qt::LeftButton, Qt::NoModifier,
                               middleOf(probeOf(f).tabs()[2]));
         },
         -1},
        {"onto the preview itself",
         [&](FormMain* f) {
             QLabel* box = probeOf(f).pagePreview();
             QTest::mouseMove(f, box->geometry().center());
         },
         -1},
        {"a click on page button 2",
         [&](FormMain* f) {
             QTest::mouseClick(probeOf(f).pageButtons()[1], Qt::LeftButton, Qt::NoModifier,
                               middleOf(probeOf(f).pageButtons()[1]));
         },
         -1},
        {"a key", [&](FormMain* f) { QTest::keyClick(f, Qt::Key_A); }, -1},
        {"a wheel turn on the page",
         [&](FormMain* f) {
             PageView* view = probeOf(f).pictureMain();
             QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(view, &wheel);
         },
         -1},
        {"the unit by the next-unit button",
         [&](FormMain* f) {
             QTest::mouseClick(probeOf(f).unitNavigator(2), Qt::LeftButton, Qt::NoModifier,
                               middleOf(probeOf(f).unitNavigator(2)));
         },
         -1},
        {"the book start by the Units button",
         [&](FormMain* f) {
             QTest::mouseClick(probeOf(f).unitNavigator(1), Qt::LeftButton, Qt::NoModifier,
                               middleOf(probeOf(f).unitNavigator(1)));
         },
         -1},
        {"the unit by the previous-unit button",
         [&](FormMain* f) {
             QTest::mouseClick(probeOf(f).unitNavigator(0), Qt::LeftButton, Qt::NoModifier,
                               middleOf(probeOf(f).unitNavigator(0)));
         },
         -1},
    };
    openBookJ5();
    for (const auto& c : cases) {
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
        QApplication::processEvents();
        PictureButton* button = probeOf(m_form).pageButtons()[1];
        QTest::mouseMove(m_form, QPoint(2, m_form->height() - 2));
        QTest::mouseMove(button, middleOf(button));
        ASSERT_EQ(probeOf(m_form).previewedPageButton(), 1) << c.path;
        ASSERT_TRUE(probeOf(m_form).pagePreview()->isVisible()) << c.path;
        c.act(m_form);
        QApplication::processEvents();
        EXPECT_EQ(probeOf(m_form).previewedPageButton(), c.previewed) << c.path;
        EXPECT_EQ(probeOf(m_form).pagePreview()->isVisible(), c.previewed >= 0) << c.path;
    }
}

// The page buttons a page change leaves as they were are not drawn again,
// but a button still showing its hover face (the pointer went straight on to
// another button and clicked it) shows its plain face after the change.
TEST_F(FormMainHoverTest, APageChangeLeavesNoHoverFaceOnThePageButtons) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    const QVector<PictureButton*> buttons = probeOf(m_form).pageButtons();
    ASSERT_GE(buttons.size(), 3);
    // A hover face of one frame where the test skin gives none.
    for (PictureButton* b : buttons)
        if (b->pictureMove().isNull()) b->setPictureMove(solidImage(b->width(), b->height(), Qt::green));
    QVector<QImage> atStart;
    for (PictureButton* b : buttons) atStart << b->surface().copy();
    // The buttons' leave check asks where the pointer is: where the moves put
    // it, not wherever an earlier test left the screen's cursor.
    QPoint pointer;
    scripted::desktop().pointer = [&pointer] { return pointer; };
    auto pointAt = [&pointer](PictureButton* b) {
        const QPoint middle(b->width() / 2, b->height() / 2);
        pointer = b->mapToGlobal(middle);
        QTest::mouseMove(b, middle);
    };
    auto moveAndClick = [&pointAt](PictureButton* from, PictureButton* to) {
        pointAt(from);
        pointAt(to);
        QTest::mouseClick(to, Qt::LeftButton, Qt::NoModifier, QPoint(to->width() / 2, to->height() / 2));
    };

    // The pointer comes from elsewhere on the window (a move to where the
    // screen's cursor already is would be no move).
    QTest::mouseMove(m_form, QPoint(2, m_form->height() - 2));
    pointAt(buttons[1]);
    ASSERT_TRUE(buttons[1]->hoverShown());
    ASSERT_NE(buttons[1]->surface(), atStart[1]);
    moveAndClick(buttons[1], buttons[2]);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L03");
    EXPECT_FALSE(buttons[1]->hoverShown());
    EXPECT_EQ(buttons[1]->surface(), atStart[1]) << "the passed button keeps its hover face";
    EXPECT_TRUE(buttons[2]->pressedShown());
    EXPECT_FALSE(buttons[0]->pressedShown());

    // Back over the same button to the first page: every face is as at the start.
    moveAndClick(buttons[1], buttons[0]);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    for (int i = 1; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i]->hoverShown()) << i;
    for (int i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->surface(), atStart[i]) << i;
}

// The page's bars show their thumb only while there is something to scroll.
TEST_F(FormMainHoverTest, PageScrollBarsShowNoThumbOnAPageThatFits) {
    openBookJ5();
    auto redIn = [](SkinScrollBar* bar) {
        const QImage shot = bar->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red)) return true;
        return false;
    };
    probeOf(m_form).vScroll()->setThumbPic(solidImage(17, 40, Qt::red));
    probeOf(m_form).hScroll()->setThumbPic(solidImage(40, 17, Qt::red));
    const struct {
        const char* tag;
        bool vertical, horizontal;
    } pages[] = {{"J5U01L1", true, false},   // 908 x 1300
                 {"J5U01L3", false, false},  // 600 x 400
                 {"J5U01L2", false, true},   // 1400 x 562
                 {"J5U01L1", true, false}};
    for (const auto& page : pages) {
        probeOf(m_form).SetCurrentUnitLessonPartAndPage(page.tag, 0, 0, true);
        EXPECT_EQ(redIn(probeOf(m_form).vScroll()), page.vertical) << page.tag;
        EXPECT_EQ(redIn(probeOf(m_form).hScroll()), page.horizontal) << page.tag;
    }
}

TEST_F(FormMainHoverTest, UnitNavigatorHelpFollowsTheHelpSwitch) {
    openBookJ5();
    QLabel* help = probeOf(m_form).helpPicture();
    PictureButton* next = probeOf(m_form).unitNavigator(2);
    moveOver(next);
    ASSERT_FALSE(help->isHidden()) << "hover help is on in a fresh installation";
    EXPECT_EQ(help->size(), QSize(200, 80));
    EXPECT_EQ(help->pos(), QPoint((1024 - 200) / 2, (768 - 80) / 2));
    // the pointer leaves the button
    scripted::desktop().pointer = [] { return QPoint(-100, -100); };
    next->leavePollTick();
    EXPECT_TRUE(help->isHidden());
    EXPECT_TRUE(help->pixmap().isNull());

    // help switched off with the "Off" button: nothing shows
    QPointer<PictureButton> off = m_form->findChild<PictureButton*>("ButtonShowHelp_0");
    ASSERT_TRUE(off);
    QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(5, 5));
    moveOver(probeOf(m_form).unitNavigator(0));
    EXPECT_TRUE(help->isHidden());
}

TEST_F(FormMainHoverTest, UnitNumberBoxGoesToTheUnitTypedWithinTheBook) {
    const struct {
        const char* typed;
        const char* page;
        const char* shown;
    } cases[] = {{"99", "J5U15L01", "15"},
                 {"0", "J5U01L01", "01"},
                 {"2", "J5U02L01", "02"},
                 {"15", "J5U15L01", "15"},
                 {"x", "J5U01L01", "01"}};
    openBookJ5();
    QLineEdit* box = probeOf(m_form).unitNumberBox();
    for (const auto& c : cases) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        EXPECT_TRUE(box->text().isEmpty());
        box->setText(c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(probeOf(m_form).currentPageName(), c.page) << c.typed;
        EXPECT_EQ(box->text(), c.shown) << c.typed;
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), QString(c.page).mid(3, 2)) << "leaving shows the unit again";
    }
}

TEST(HoverStrip, FrameCountsTakeWholeFramesOnly) {
    TempDir dir;
    ASSERT_TRUE(tools::writePictureLibraryFile(dir.file("lib.dll"), pageWindowPictures()));
    ASSERT_TRUE(LoadPictureLibrary(dir.file("lib.dll")));
    const struct {
        const char *still, *strip;
        int count, width, height;
    } cases[] = {{"Sound_Icon", "Sound_Icon_Move", 3, 24, 24},   {"Eight_Icon", "Eight_Icon_Move", 8, 10, 10},
                 {"Uneven_Icon", "Uneven_Icon_Move", 2, 10, 24}, {"Sound_Icon", "Sound_Icon", 1, 24, 24},
                 {"Sound_Icon", "Missing", 0, -1, -1},           {"Missing", "Sound_Icon_Move", 0, -1, -1}};
    for (const auto& c : cases) {
        int16_t w = -1, h = -1;
        EXPECT_EQ(GetStripFrameCount(c.still, c.strip, &w, &h), c.count) << c.still << " " << c.strip;
        EXPECT_EQ(w, c.width) << c.strip;
        EXPECT_EQ(h, c.height) << c.strip;
    }
    FreePictureLibrary();
}

TEST_F(FormMainHoverTest, HoverStripPlaysItsFramesOnTheCanvasAtTheScrolledPlace) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    PageObject icon;
    icon.Left = 100, icon.Top = 300, icon.Right = 124, icon.bottom = 324;
    icon.PicID = "Sound_Icon";
    icon.PicMove = "Sound_Icon_Move";
    probeOf(m_form).startHoverAnimation(icon);
    EXPECT_TRUE(probeOf(m_form).hoverTimer().isActive());
    EXPECT_EQ(probeOf(m_form).hoverTimer().interval(), 50);
    const QImage& canvas = probeOf(m_form).pictureMain()->viewport();
    const QRgb frames[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (QRgb expected : frames) {
        probeOf(m_form).TimerMoveAnimate_Timer();
        EXPECT_EQ(canvas.pixel(100, 300), expected);
        EXPECT_EQ(canvas.pixel(123, 323), expected);
        EXPECT_NE(canvas.pixel(124, 300), expected) << "only the frame's own rectangle is drawn";
    }
    // the frames never reach the page buffer
    EXPECT_EQ(probeOf(m_form).canvas().buffer().pixel(100, 300), fixturePixel(300, fixtureBlue("J5U01L01")));
    // scrolled down by 50: the next frame lands 50 pixels higher
    probeOf(m_form).vScroll()->setValue(50);
    EXPECT_EQ(probeOf(m_form).pictureMain()->grab().toImage().pixel(100, 250),
              fixturePixel(300, fixtureBlue("J5U01L01")))
        << "a scroll shows the page";
    probeOf(m_form).TimerMoveAnimate_Timer();
    EXPECT_EQ(canvas.pixel(100, 250), qRgb(0, 255, 0));
    probeOf(m_form).stopHoverAnimation();
    EXPECT_FALSE(probeOf(m_form).hoverTimer().isActive());
}

TEST(HoverStrip, AShorterStripAfterALongerOneStaysWithinItsFrames) {
    TempDir dir;
    ASSERT_TRUE(tools::writePictureLibraryFile(dir.file("lib.dll"), pageWindowPictures()));
    ASSERT_TRUE(LoadPictureLibrary(dir.file("lib.dll")));
    QImage canvas(50, 50, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    PageObject eight, four;
    eight.PicID = "Eight_Icon", eight.PicMove = "Eight_Icon_Move";
    four.PicID = "Four_Icon", four.PicMove = "Four_Icon_Move";
    HoverStripAnimation animation;
    for (int i = 0; i < 6; ++i) animation.tick(canvas, eight, 0, 0);  // frames 0..5 drawn
    EXPECT_EQ(qRed(canvas.pixel(0, 0)), 60);
    QList<int> levels;
    for (int i = 0; i < 6; ++i) {
        animation.tick(canvas, four, 0, 0);
        levels << qRed(canvas.pixel(0, 0));
    }
    EXPECT_EQ(levels, (QList<int>{10, 20, 30, 40, 10, 20}));
    // a missing strip draws nothing and does not fail
    PageObject missing;
    missing.PicID = "Four_Icon", missing.PicMove = "Nothing";
    canvas.fill(Qt::black);
    animation.tick(canvas, missing, 0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    FreePictureLibrary();
}

TEST_F(FormMainHoverTest, TitleAnimationRunsElevenFramesPerUnitOpeningAndRepaintsDoNotRestartIt) {
    openBookJ5();
    EXPECT_EQ(probeOf(m_form).titleTimer().interval(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(probeOf(m_form).animationCounter(), 11, 3000);
    EXPECT_FALSE(probeOf(m_form).titleTimer().isActive());
    m_form->repaint();
    EXPECT_EQ(probeOf(m_form).animationCounter(), 11);
    EXPECT_FALSE(probeOf(m_form).titleTimer().isActive());
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    EXPECT_TRUE(probeOf(m_form).titleTimer().isActive());
    EXPECT_LT(probeOf(m_form).animationCounter(), 11);
}

TEST_F(FormMainHoverTest, EveryPageChangeAsksForTheCourseCdUntilItIsBack) {
    // content on CD: the disc labelled for J5 carries the same folders
    const VolumeInfo cd{m_cd, "Fenwhistle5", "/dev/sr0", true, true};
    test::setFakeVolumes({cd});
    edition().gRunFromCd = true;
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");

    // The learner took the disc out, and puts it back at the second prompt in
    // another drive: the page's picture comes from there.
    test::setFakeVolumes({});
    const QString drive = m_cd.chopped(1), otherDrive = drive + "-other-drive/";
    ASSERT_TRUE(QDir().rename(drive, otherDrive.chopped(1)));
    QList<int16_t> buttonSets;
    scripted::messageBox().show = [&](const MessageRequest& r) {
        buttonSets << r.buttons;
        if (buttonSets.size() == 2)
            test::setFakeVolumes({{otherDrive, "Fenwhistle5", "/dev/sr1", true, true}});
        MessageButtonPressed(0, false, r.optionName);
    };
    QTest::mouseClick(probeOf(m_form).pageButtons()[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(buttonSets, (QList<int16_t>{kButtonsOk, kButtonsOk}))
        << "OK only, asked until the disc is back";
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L02");
    EXPECT_EQ(qBlue(probeOf(m_form).canvas().buffer().pixel(0, 0)), fixtureBlue("J5U01L02"));
    ASSERT_TRUE(QDir().rename(otherDrive.chopped(1), drive));
}

}  // namespace
}  // namespace tamsel::test
