// The page window driven as a learner drives it, offscreen, on a small book J5.
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "controls/scrollbar.h"
#include "core/courseplace.h"
#include "core/appcontext.h"
#include "core/plainmessage.h"
#include "formmainfixture.h"
#include "viewer/pageobjecttable.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

class FormMainTest : public FormMainFixture {
protected:
    // The page and row that the viewport's top-left pixel shows.
    QString shownPage() const {
        const QRgb px = probeOf(m_form).pictureMain()->viewport().pixel(0, 0);
        for (const FixturePage& p : kFixturePages)
            if (qBlue(px) == p.blue) return QString::fromLatin1(p.name);
        return {};
    }
    int shownRow() const {
        const QRgb px = probeOf(m_form).pictureMain()->viewport().pixel(0, 0);
        return qRed(px) + 256 * qGreen(px);
    }
    void click(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    PictureButton* tabCaptioned(const QString& caption) const {
        for (PictureButton* t : probeOf(m_form).tabs())
            if (!t->isHidden() && t->caption() == caption) return t;
        return nullptr;
    }
    void wheel(int angle) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(probeOf(m_form).pictureMain(), &e);
    }
};

TEST_F(FormMainTest, OpensOnTheStartPageInTheWideLayout) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    EXPECT_EQ(m_launcherUnloaded, 1);
    EXPECT_EQ(m_form->size(), QSize(1024, 768));
    EXPECT_EQ(probeOf(m_form).pictureMain()->size(), QSize(908, 562));
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5UAAq01");
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit Page");
    EXPECT_EQ(visibleCaptions(probeOf(m_form).tabs()), QStringList{"Start"});
    EXPECT_EQ(visibleCaptions(probeOf(m_form).pageButtons()), QStringList{"1"});
    EXPECT_EQ(probeOf(m_form).canvas().size(), QSize(908, 562));
    EXPECT_EQ(shownPage(), "J5UAAq01");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    // the start page has no answer key
    EXPECT_TRUE(m_form->findChild<PictureButton*>("CheckCorrectAnswer_0")->isHidden());
}

// With the black background on (the option absent) the window fills the
// screen and the skin, page canvas included, sits in its middle.
TEST_F(FormMainTest, BlackBackgroundCentresTheSkinOnTheScreen) {
    WriteBoolOption("OptionBlackBack", false);
    openBookJ5();
    ASSERT_TRUE(m_form);
    const QRect screen = m_form->screen()->geometry();
    const QPoint shift((screen.width() - 1024) / 2, (screen.height() - 768) / 2);
    EXPECT_EQ(m_form->size(), screen.size());
    QLabel* background = m_form->findChild<QLabel*>("PictureBackground");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->geometry(), QRect(shift, QSize(1024, 768)));
    EXPECT_EQ(probeOf(m_form).pictureMain()->pos() - background->pos(), QPoint(37, 104));
    EXPECT_EQ(m_form->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(FormMainTest, NextUnitShowsUnitOneWithItsTabsAndPageButtons) {
    openBookJ5();
    click(probeOf(m_form).unitNavigator(2));
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit 01");
    // parts with pages in unit 01, in the part table's order
    EXPECT_EQ(visibleCaptions(probeOf(m_form).tabs()), (QStringList{"Lesson1", "Review", "Work Book"}));
    EXPECT_EQ(visibleCaptions(probeOf(m_form).pageButtons()), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    EXPECT_EQ(shownPage(), "J5U01L01");
    EXPECT_FALSE(m_form->findChild<PictureButton*>("CheckCorrectAnswer_0")->isHidden());
    // tabs and buttons of later layouts keep the edition's gap of 5 pixels
    PictureButton* t0 = probeOf(m_form).tabs()[0];
    PictureButton* t1 = probeOf(m_form).tabs()[1];
    EXPECT_EQ(t1->x(), t0->x() + t0->width() + 5);

    click(tabCaptioned("Work Book"));
    EXPECT_EQ(visibleCaptions(probeOf(m_form).pageButtons()), (QStringList{"1", "2"}));
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01W01");
    EXPECT_EQ(shownPage(), "J5U01W01");
    EXPECT_TRUE(m_form->findChild<PictureButton*>("CheckCorrectAnswer_0")->isHidden());

    click(probeOf(m_form).pageButtons()[1]);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01W02");
    EXPECT_EQ(shownPage(), "J5U01W02");
    EXPECT_EQ(probeOf(m_form).pageButtons()[1]->value(), 1);
    EXPECT_EQ(probeOf(m_form).pageButtons()[0]->value(), 0);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// The learner's place is the open window's session's: it opens at the
// book's start and follows the learner's clicks.
TEST_F(FormMainTest, ThePlaceIsTheSessionsWhileTheWindowIsOpen) {
    openBookJ5();
    EXPECT_EQ(m_form->session().place(), (CoursePlace{"UAA", 0, 0}));
    click(probeOf(m_form).unitNavigator(2));
    click(tabCaptioned("Work Book"));
    click(probeOf(m_form).pageButtons()[1]);
    EXPECT_EQ(m_form->session().place().unitCode, "U01");
    EXPECT_EQ(m_form->session().place().pageNumber, 1);
    EXPECT_EQ(shownPage(), "J5U01W02");
}

TEST_F(FormMainTest, HistoryGoesBackAndForwardAndANewPageCutsTheForwardEntries) {
    openBookJ5();
    click(probeOf(m_form).unitNavigator(2));  // J5U01L1
    click(probeOf(m_form).pageButtons()[1]);  // J5U01L2
    click(tabCaptioned("Review"));            // J5U01R1
    EXPECT_EQ(probeOf(m_form).history().tags(), (QStringList{"J5UAAq1", "J5U01L1", "J5U01L2", "J5U01R1"}));
    probeOf(m_form).CmdPrev_Click();
    probeOf(m_form).CmdPrev_Click();
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    EXPECT_EQ(shownPage(), "J5U01L01");
    probeOf(m_form).CmdNext_Click();
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L02");
    EXPECT_EQ(probeOf(m_form).history().position(), 2);
    probeOf(m_form).CmdPrev_Click();
    click(probeOf(m_form).pageButtons()[2]);  // J5U01L3: the forward entries go
    EXPECT_EQ(probeOf(m_form).history().tags(), (QStringList{"J5UAAq1", "J5U01L1", "J5U01L3"}));
    EXPECT_FALSE(probeOf(m_form).history().canGoForward());
    probeOf(m_form).CmdNext_Click();  // nothing ahead
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L03");
    // back to the first entry, and no further
    probeOf(m_form).CmdPrev_Click();
    probeOf(m_form).CmdPrev_Click();
    probeOf(m_form).CmdPrev_Click();
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5UAAq01");
    EXPECT_EQ(probeOf(m_form).history().position(), 0);
}

TEST_F(FormMainTest, UnitNavigatorStopsAtTheBooksEnds) {
    openBookJ5();
    click(probeOf(m_form).unitNavigator(2));
    ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    const int entries = int(probeOf(m_form).history().tags().size());
    click(probeOf(m_form).unitNavigator(0));  // previous from the first unit: nothing
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    EXPECT_EQ(probeOf(m_form).history().tags().size(), entries);

    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U15L1", 0, 0, true);
    ASSERT_EQ(probeOf(m_form).unitCaption()->text(), "Unit 15");
    const int atLast = int(probeOf(m_form).history().tags().size());
    click(probeOf(m_form).unitNavigator(2));  // next from the last unit: nothing
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U15L01");
    EXPECT_EQ(probeOf(m_form).history().tags().size(), atLast);

    click(probeOf(m_form).unitNavigator(1));  // the book's start unit
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5UAAq01");
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit Page");
}

TEST_F(FormMainTest, TallPageScrollsByItsBarAndByTheWheelInStepsOfFifty) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    SkinScrollBar* v = probeOf(m_form).vScroll();
    ASSERT_EQ(v->Max(), 1300 - 562);
    ASSERT_TRUE(v->isEnabled());
    EXPECT_FALSE(probeOf(m_form).hScroll()->isEnabled());

    wheel(120);  // up at the top: the bar holds
    EXPECT_EQ(v->Value(), 0);
    wheel(-120);
    EXPECT_EQ(v->Value(), 50);
    EXPECT_EQ(shownRow(), 50);
    wheel(-120);
    EXPECT_EQ(v->Value(), 100);
    EXPECT_EQ(shownRow(), 100);
    wheel(120);
    EXPECT_EQ(shownRow(), 50);
    for (int i = 0; i < 30; ++i) wheel(-120);
    EXPECT_EQ(v->Value(), v->Max());
    EXPECT_EQ(shownRow(), v->Max());

    // the bar's upper button moves the page back up and the viewport follows
    const int before = v->Value();
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, 5));
    EXPECT_LT(v->Value(), before);
    EXPECT_EQ(shownRow(), v->Value());
    // a click on the track near the top drags the page to its top
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->buttonSize() + 2));
    EXPECT_EQ(shownRow(), v->Value());
    EXPECT_LT(v->Value(), 50);
}

TEST_F(FormMainTest, PagesSmallerThanTheCanvasDoNotScroll) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L3", 0, 0, true);  // 600 x 400
    EXPECT_EQ(probeOf(m_form).vScroll()->Max(), 0);
    EXPECT_FALSE(probeOf(m_form).vScroll()->isEnabled());
    EXPECT_EQ(probeOf(m_form).hScroll()->Max(), 0);
    wheel(-120);
    EXPECT_EQ(probeOf(m_form).vScroll()->Value(), 0);
    EXPECT_EQ(shownRow(), 0);
    // beyond the page the canvas shows paper white, never stale pixels
    EXPECT_EQ(probeOf(m_form).pictureMain()->viewport().pixel(700, 500), qRgb(255, 255, 255));

    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L2", 0, 0, true);  // 1400 x 562: wide only
    EXPECT_EQ(probeOf(m_form).hScroll()->Max(), 1400 - 908);
    EXPECT_TRUE(probeOf(m_form).hScroll()->isEnabled());
    EXPECT_FALSE(probeOf(m_form).vScroll()->isEnabled());
}

// Whole notches only, as the wheel notifier counts them.
TEST_F(FormMainTest, WheelMovesOneStepPerWholeNotch) {
    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);  // 908 x 1300
    SkinScrollBar* v = probeOf(m_form).vScroll();
    const struct {
        int angle;
        int value;
    } steps[] = {{-240, 100}, {-60, 100}, {60, 100}, {-120, 150}, {240, 50}, {360, 0}};
    for (const auto& s : steps) {
        wheel(s.angle);
        EXPECT_EQ(v->Value(), s.value) << s.angle;
        EXPECT_EQ(shownRow(), s.value) << s.angle;
    }
}

// A unit without pages: its message box shows no tab of the unit before.
TEST_F(FormMainTest, EmptyUnitsMessageShowsNoOldTabs) {
    openBookJ5();
    click(probeOf(m_form).unitNavigator(2));  // unit 01: three tabs
    ASSERT_EQ(visibleCaptions(probeOf(m_form).tabs()).size(), 3);
    QStringList tabsBehindMessage;
    scripted::messageBox().show = [this, &tabsBehindMessage](const MessageRequest& r) {
        m_messages << r.text;
        QVector<PictureButton*> all;
        for (PictureButton* b : m_form->findChildren<PictureButton*>())
            if (QStringList{"Lesson1", "Review", "Work Book", "Start"}.contains(b->caption())) all << b;
        tabsBehindMessage = visibleCaptions(all);
        MessageButtonPressed(0, false, r.optionName);
    };
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U07L1", 0, 0, true);
    EXPECT_EQ(m_messages, QStringList{"Invalid Path Or File Not Found"});
    EXPECT_TRUE(tabsBehindMessage.isEmpty()) << tabsBehindMessage.join('|').toStdString();
}

// The unit buttons pass over units 03 to 14, which have no pages.
TEST_F(FormMainTest, UnitButtonsReachOnlyUnitsWithPages) {
    openBookJ5();
    click(probeOf(m_form).unitNavigator(2));
    click(probeOf(m_form).unitNavigator(2));
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit 02");
    click(probeOf(m_form).unitNavigator(2));
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit 15");
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U15L01");
    click(probeOf(m_form).unitNavigator(0));
    EXPECT_EQ(probeOf(m_form).unitCaption()->text(), "Unit 02");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// A learner file that cannot be written is left as it is: the learner gets the
// skinned warning, the author the plain box.
TEST_F(FormMainTest, ReadOnlyPageFileIsKeptAndReported) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    const QString path = userFile("J5UAAq01.var");
    m_dir.write("program/Res/default/J5UAAq01.var", QByteArray());
    QFile::setPermissions(path, QFile::ReadOwner);
    QStringList plain;
    scripted::plainMessages().answer = [&](const PlainMessage& m) {
        plain << m.text;
        return kPlainOk;
    };

    probeOf(m_form).SaveObjects2File();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("File Is Readonly and can't be save!"));
    EXPECT_TRUE(plain.isEmpty());

    edition().gDesignMode = true;
    probeOf(m_form).SaveObjects2File();
    EXPECT_EQ(plain, QStringList{"File Is Readonly and can't be save!"});
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_EQ(test::readAll(path), QByteArray());
    scripted::plainMessages().answer = {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FormMainTest, ExitAndF4HandBackToTheLauncher) {
    struct Case {
        const char* name;
        bool byKey;
    };
    for (const Case& c : {Case{"exit button", false}, Case{"F4", true}}) {
        m_launcherShown = 0;
        openBookJ5();
        QPointer<FormMain> form = m_form;
        if (c.byKey)
            QTest::keyClick(form, Qt::Key_F4);
        else
            click(form->findChild<PictureButton*>("ButtonControl_0"));
        EXPECT_EQ(m_launcherShown, 1) << c.name;
        EXPECT_FALSE(form && form->isVisible()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form) << c.name << ": the closed window is deleted";
        // the learner's defaults are written when the window goes
        EXPECT_EQ(QFileInfo(userFile("param1.def")).size(), 37320) << c.name;
        QFile::remove(userFile("param1.def"));
    }
}

// The learner's files of a page, written from a table as the developer tool
// writes them, come back byte for byte when the window loads and saves the page.
TEST_F(FormMainTest, TableToFileToWindowAndBackIsByteExact) {
    const QString table =
        QString::fromUtf8(
            "# the learner's own objects and answers of J5U01L01\n"
            "FileType=2\tType=4 (Check "
            "Mark)\tLeft=10\tTop=20\tRight=40\tbottom=50\tText=ü\tFontName=Wingdings\t"
            "FontSize=20\tColor=255\tBackColor=-1\n"
            "FileType=2\tType=3 (Memo)\tLeft=300\tTop=400\tRight=420\tbottom=460\t"
            "Text=remember  \\0\\0tab\\there\tPicID=\\0\\0\tBackColor=8454143\tReserved=") +
        QString(56, '7') +
        QString::fromUtf8(
            "\nFileType=4\tType=18 (TextBox)\tLeft=100\tTop=100\tRight=200\tbottom=122\tText=سلام//at eight\t"
            "FontName=Arial\tFontBold=-1\tExtra=3\n");
    QVector<PageObject> all;
    QString error;
    ASSERT_TRUE(pageObjectsFromTable(table, &all, &error)) << error.toStdString();
    ASSERT_EQ(all.size(), 3);
    QVector<PageObject> own{all[0], all[1]}, answers{all[2]};
    const QByteArray varBytes = serializePageObjects(own);
    const QByteArray cavBytes = serializePageObjects(answers);
    m_dir.write("program/Res/default/J5U01L01.var", varBytes);
    m_dir.write("program/Res/default/J5U01L01.Cav", cavBytes);
    // the table the tool prints from the file reads back to the same records
    QVector<PageObject> again;
    ASSERT_TRUE(pageObjectsFromTable(pageObjectsToTable(parsePageObjects(varBytes)), &again));
    EXPECT_EQ(serializePageObjects(again), varBytes);

    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    ASSERT_EQ(probeOf(m_form).pageObjects().size(), 3);  // no content file; own objects, then answers
    EXPECT_EQ(trimmed(probeOf(m_form).pageObjects()[2].Text), QString::fromUtf8("سلام//at eight"));
    QFile::remove(userFile("J5U01L01.var"));
    QFile::remove(userFile("J5U01L01.Cav"));
    // Drawing sizes a check mark to its sign: its Right and bottom are all that change.
    const PageObject& mark = probeOf(m_form).pageObjects()[0];
    own[0].Right = mark.Right;
    own[0].bottom = mark.bottom;
    probeOf(m_form).SaveObjects2File();
    EXPECT_EQ(readAll(userFile("J5U01L01.var")), serializePageObjects(own));
    EXPECT_EQ(readAll(userFile("J5U01L01.Cav")), cavBytes);
}

}  // namespace
}  // namespace tamsel::test

namespace tamsel::test {
namespace {

// A window built ahead, before the learner picked a book, is opened on the
// book as a fresh window would be: the translate button goes where the book's
// table puts it (edition 10's books move it); any other change of the skin
// since it was built leaves it unfit, and a fresh window is opened instead.
TEST_F(FormMainTest, AWindowBuiltAheadTakesTheBooksTranslatePlaceAndNoOtherSkin) {
    edition().gTranslateButtonPos = {0, 0};  // no translate button before the book
    QPointer<FormMain> ahead = new FormMain(appContext());
    ahead->prepare();
    ahead->prepareFirstPaint();
    ASSERT_FALSE(probeOf(ahead).translateButton()->isVisibleTo(ahead));

    edition().gTranslateButtonPos = {642, 40};  // the book's place
    EXPECT_TRUE(ahead->fitsRunningCourse());
    edition().gUseFlashButtons = true;  // another skin: the tools and Print go
    EXPECT_FALSE(ahead->fitsRunningCourse());
    edition().gUseFlashButtons = false;

    openBookJ5();
    ASSERT_TRUE(m_form);
    const QRect freshPlace = probeOf(m_form).translateButton()->geometry();
    // (the page's translations show or hide it)
    const bool freshShown = probeOf(m_form).translateButton()->isVisibleTo(m_form);
    m_form->close();
    delete m_form.data();

    const BookTable& table = bookTableFenwhistle();
    BookServices services;
    services.locateMedia = [](int) { return 0; };
    ASSERT_EQ(openBook(table, *bookFor(table, 12), services), BookOutcome::OpenPageWindow);
    m_form = FormMain::openOnCurrentCourse(ahead.data(), 0);
    EXPECT_EQ(freshPlace.topLeft(), QPoint(642, 40));
    EXPECT_EQ(probeOf(m_form).translateButton()->geometry(), freshPlace);
    EXPECT_EQ(probeOf(m_form).translateButton()->isVisibleTo(m_form), freshShown);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5UAAq01");
}

}  // namespace
}  // namespace tamsel::test
