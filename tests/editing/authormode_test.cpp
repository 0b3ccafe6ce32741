// The page window in author mode on the author's loose files: the panel and
// the author's commands show, the pages come from the content folder, a right
// click on a select box opens the properties window, a Ctrl-drag of the box
// carries what is inside it into the saved ".Con", and "Props" lists the
// page's objects.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "controls/scrollbar.h"
#include "core/plainmessage.h"
#include "../viewer/formmainfixture.h"
#include "editing/authorpalette.h"
#include "editing/formcontrolprops.h"
#include "editing/formmainediting.h"
#include "editing/formproperties.h"
#include "viewer/pageanswers.h"
#include "viewer/pageinteraction.h"
#include "viewer/pagepointer.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

PageObject contentObject(int type, int l, int t, int r, int b) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = uint8_t(type);
    o.Left = l, o.Top = t, o.Right = r, o.bottom = b;
    o.Font.FontSize = 8;
    return o;
}

class AuthorModeTest : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        // The author's loose copy: pictures in the content folder of the code,
        // object files in Res\UNI, as the program folder holds them in author mode.
        for (const FixturePage& p : kFixturePages)
            if (QString::fromLatin1(p.name).startsWith("J5UAA") ||
                QString::fromLatin1(p.name).startsWith("J5U01"))
                m_dir.write(QString("program/123.tzh/J5/%1.jpg").arg(p.name), fixturePageBitmap(p));
        m_objects = {contentObject(OTSelectMode, 100, 100, 400, 300),
                     contentObject(OTBox, 150, 150, 200, 200), contentObject(OTBox, 500, 150, 550, 200)};
        m_dir.write("program/Res/UNI/J5U01L01.Con", serializePageObjects(m_objects));
        edition().gDesignMode = true;
        edition().gContentRoot = m_program;
    }

    // J5U01L02 has no loose content file: its objects are the course's own.
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        writer.addMember("J5U01L02.Con", serializePageObjects({contentObject(OTBox, 120, 120, 180, 180),
                                                               contentObject(OTBox, 300, 120, 360, 180)}));
    }

    QVector<PageObject> savedContent(const char* page = "J5U01L01") const {
        return parsePageObjects(readAll(m_program + "Res/UNI/" + page + ".Con"));
    }

    static void click(QWidget* w) {
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }

    // A script line with its translation, on the page's objects.
    void addScriptLine() {
        PageObject line = contentObject(OTSoundHyperlink, 600, 400, 800, 440);
        line.Associate = OTScript;
        line.Text = "translation of the line//The line in English";
        line.PicID = "line1.wav";
        m_objects << line;
    }
    QVector<PageObject> m_objects;
};

TEST_F(AuthorModeTest, ThePanelShowsAndTheLoosePagesOpen) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    ASSERT_TRUE(form);
    EXPECT_EQ(probeOf(form).currentPageName(), "J5UAAq01");
    AuthorPalette* palette = pageEditing(probeOf(form).editing()).palette();
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->pos(), QPoint(30, 737));  // the bottom panel's lowest strip
    EXPECT_EQ(palette->button(17)->text(), "Select");
    EXPECT_TRUE(pageEditing(probeOf(form).editing()).propsButton()->isVisible());
    EXPECT_TRUE(pageEditing(probeOf(form).editing()).delExtraControlsButton()->isVisible());
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    EXPECT_EQ(probeOf(form).pageObjects().size(), 3) << "the select box loads in author mode";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join("; ").toStdString();
    // A palette click arms the select box, and the next drag draws it into the learner's layer.
    QTest::mouseClick(palette->button(17), Qt::LeftButton);
    PagePointer& pointer = probeOf(form).interaction().pointer();
    pointer.press(1, 0, 600, 400);
    pointer.move(1, 0, 700, 450);
    pointer.release();
    ASSERT_EQ(probeOf(form).pageObjects().size(), 4);
    EXPECT_EQ(probeOf(form).pageObjects()[3].Type, OTSelectMode);
    EXPECT_EQ(probeOf(form).pageObjects()[3].Right - probeOf(form).pageObjects()[3].Left, 100);
}

// The author's controls stand around the page: none covers the page (its
// title among it), the window's caption or another control, and each can
// be read on the skin under it.
TEST_F(AuthorModeTest, TheAuthorsControlsStandClearOfThePageAndOfEachOther) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    ASSERT_TRUE(form);
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    const QList<QWidget*> author = [&] {
        QList<QWidget*> found;
        for (const char* name : {"Picture1", "CmdPrev", "CmdNext", "Command2", "CmdDelCavFile",
                                 "CmdControlProps", "CmdDelExtraControls", "CheckReadonly",
                                 "TextVscrollValue", "LabelMeaning2", "CmdSave", "Text1"})
            found << form->findChild<QWidget*>(name);
        return found;
    }();
    const QRect window = form->rect();
    for (QWidget* w : author) {
        ASSERT_TRUE(w);
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(window.contains(w->geometry()));
    }
    // Every other control the window shows: the page with its bars, the
    // caption, tabs, page buttons, navigators, tools, audio and volume.
    QList<QWidget*> others;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || author.contains(w) || w->objectName() == "PictureBackground") continue;
        others << w;
    }
    ASSERT_GT(others.size(), 10);
    for (QWidget* w : author)
        for (QWidget* other : others)
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << w->objectName().toStdString() << " covers " << other->objectName().toStdString() << " at "
                << other->geometry().x() << "," << other->geometry().y();
    for (QWidget* w : author)
        for (QWidget* other : author) {
            if (w == other) continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << w->objectName().toStdString() << " and " << other->objectName().toStdString();
        }

    // The ReadOnly caption stands out from the skin behind it.
    auto* readOnly = form->findChild<QCheckBox*>("CheckReadonly");
    ASSERT_TRUE(readOnly);
    const QImage shot = form->grab(readOnly->geometry()).toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
    QRgb behind = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(behind)) behind = it.key();
    const int caption = readOnly->palette().color(QPalette::WindowText).lightness();
    EXPECT_GT(std::abs(caption - QColor(behind).lightness()), 100);
}

// Prev and Next walk the page history, "Check answer" marks the whole page,
// "Del Cav" deletes the page's answers file, and the scroll value and the
// hovered line's translation show beside the page: each by a real click.
TEST_F(AuthorModeTest, TheAuthorsPageCommandsAnswerARealClick) {
    PageObject box;
    box.FileType = PFCan;
    box.Type = OTTextbox;
    box.Left = 100, box.Top = 100, box.Right = 250, box.bottom = 122;
    box.Text = "goes";
    box.PicID = "<L1><Exercise1>";
    m_dir.write("program/Res/UNI/J5U01L01.Can", serializePageObjects({box}));
    PageObject answer = box;
    answer.FileType = PFCav;
    answer.Text = "went";
    m_dir.write("program/Res/default/J5U01L01.Cav", serializePageObjects({answer}));
    addScriptLine();
    m_dir.write("program/Res/UNI/J5U01L01.Con", serializePageObjects(m_objects));

    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    ASSERT_TRUE(form);
    auto button = [&](const char* name) { return form->findChild<QWidget*>(name); };
    auto click = [](QWidget* w) {
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    };
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L02", 0, 0, true);
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    click(button("CmdPrev"));
    EXPECT_EQ(probeOf(form).currentPageName(), "J5U01L02");
    click(button("CmdPrev"));
    EXPECT_EQ(probeOf(form).currentPageName(), "J5UAAq01");
    click(button("CmdNext"));
    click(button("CmdNext"));
    EXPECT_EQ(probeOf(form).currentPageName(), "J5U01L01");

    click(button("Command2"));
    const PageMarking& marking = probeOf(form).answers().lastMarking();
    ASSERT_EQ(marking.marks.size(), 1);
    ASSERT_EQ(marking.boxes.size(), 1);
    EXPECT_EQ(marking.boxes[0].Color, 255) << "the wrong answer in red";

    // A vertical scroll shows its value.
    probeOf(form).vScroll()->setValue(120);
    auto* scrollValue = form->findChild<QLineEdit*>("TextVscrollValue");
    ASSERT_TRUE(scrollValue);
    EXPECT_EQ(scrollValue->text(), "120");

    // The pointer on a script line: its plain translation shows beside the page.
    probeOf(form).vScroll()->setValue(0);
    QTest::mouseMove(probeOf(form).pictureMain(), QPoint(620, 420));
    QTest::mouseMove(probeOf(form).pictureMain(), QPoint(625, 425));
    auto* translation = form->findChild<QLineEdit*>("LabelMeaning2");
    ASSERT_TRUE(translation);
    EXPECT_TRUE(translation->isVisible());
    EXPECT_EQ(translation->text(), "translation of the line");

    ASSERT_TRUE(QFile::exists(userFile("J5U01L01.Cav")));
    click(button("CmdDelCavFile"));
    EXPECT_FALSE(QFile::exists(userFile("J5U01L01.Cav")));
    for (const PageObject& o : probeOf(form).pageObjects()) EXPECT_NE(o.FileType, PFCav);
}

TEST_F(AuthorModeTest, CtrlDraggingASelectBoxCarriesItsContentsIntoTheSavedContent) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    ASSERT_EQ(probeOf(form).pageObjects().size(), 3);
    const int h = probeOf(form).hScroll()->Value(), v = probeOf(form).vScroll()->Value();
    PagePointer& pointer = probeOf(form).interaction().pointer();
    pointer.press(1, 2, 110 - h, 105 - v);
    pointer.move(1, 2, 130 - h, 115 - v);
    pointer.release();
    const QVector<PageObject> saved = savedContent();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(QPoint(saved[0].Left, saved[0].Top), QPoint(120, 110)) << "the box";
    EXPECT_EQ(QPoint(saved[1].Left, saved[1].Top), QPoint(170, 160)) << "inside it";
    EXPECT_EQ(QPoint(saved[2].Left, saved[2].Top), QPoint(500, 150)) << "outside it";
}

TEST_F(AuthorModeTest, ARightClickOnASelectBoxOpensThePropertiesWindowAndPropsListsTheObjects) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    const int h = probeOf(form).hScroll()->Value(), v = probeOf(form).vScroll()->Value();
    PagePointer& pointer = probeOf(form).interaction().pointer();
    pointer.press(2, 0, 105 - h, 105 - v);
    pointer.release();
    FormProperties* window = pageEditing(probeOf(form).editing()).propertiesWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Properties");
    EXPECT_EQ(window->box("TextBoxLeft")->text(), "150") << "the sample is the first object inside";
    EXPECT_TRUE(window->ChangeProperties(PropLeft, 210));
    EXPECT_EQ(probeOf(form).pageObjects()[1].Left, 210);
    EXPECT_EQ(probeOf(form).pageObjects()[2].Left, 500);
    // A page change takes the box away: the window closes.
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L02", 0, 0, true);
    EXPECT_FALSE(pageEditing(probeOf(form).editing()).propertiesWindow() &&
                 pageEditing(probeOf(form).editing()).propertiesWindow()->isVisible());

    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    QTest::mouseClick(pageEditing(probeOf(form).editing()).propsButton(), Qt::LeftButton);
    FormControlProps* grid = pageEditing(probeOf(form).editing()).objectGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->grid()->rowCount(), 5);
    EXPECT_EQ(grid->grid()->item(1, 2)->text(), "Select");
    // The author clicks into the grid and leaves it with Esc.
    QTableWidget* table = grid->grid();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 2)).center());
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(grid->isVisible());
}

// The object grid stays on top of the page, but a right press on a script
// line's row opens the line's dialog with the grid out of its way; the grid
// comes back when the dialog closes.
TEST_F(AuthorModeTest, TheObjectGridStepsAsideForTheDialogItOpens) {
    addScriptLine();
    m_dir.write("program/Res/UNI/J5U01L01.Con", serializePageObjects(m_objects));
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    ASSERT_TRUE(form);
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    click(pageEditing(probeOf(form).editing()).propsButton());
    FormControlProps* grid = pageEditing(probeOf(form).editing()).objectGrid();
    ASSERT_TRUE(grid && grid->isVisible());
    EXPECT_TRUE(grid->windowFlags() & Qt::WindowStaysOnTopHint);
    QString dialog;
    bool gridShownOverDialog = true;
    QTimer::singleShot(200, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        dialog = QString::fromLatin1(modal->metaObject()->className());
        gridShownOverDialog = grid->isVisible();
        modal->close();
    });
    QTableWidget* table = grid->grid();
    const QRect row = table->visualItemRect(table->item(4, 1));
    QTest::mousePress(table->viewport(), Qt::RightButton, {}, row.center());
    QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_EQ(dialog, "tamsel::FormSoundScript");
    EXPECT_FALSE(gridShownOverDialog);
    QApplication::processEvents();
    EXPECT_TRUE(grid->isVisible()) << "back once the dialog closed";
}

TEST_F(AuthorModeTest, SaveLeavesTheContentReadOnlyAndTheBoxTickedAndGreen) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    QCheckBox* box = pageEditing(probeOf(form).editing()).readOnlyBox();
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_FALSE(box->isChecked());
    PageObject moved = probeOf(form).pageObjects()[2];
    moved.Left = 520;
    probeOf(form).document().replaceObject(2, moved);
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    const QString path = m_program + "Res/UNI/J5U01L01.Con";
    EXPECT_EQ(savedContent()[2].Left, 520);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_FALSE(QFile::permissions(path) & QFile::WriteOwner) << "the read-only attribute";

    // The saves that follow (Save again, an edit's mouse-up, the window's
    // close) skip the protected file without a word: the box says why.
    QStringList plain;
    scripted::plainMessages().answer = [&plain](const PlainMessage& m) {
        plain << m.text;
        return 1;
    };
    click(form->findChild<QWidget*>("CmdSave"));
    EXPECT_TRUE(box->isChecked());
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(plain.isEmpty()) << plain.join("; ").toStdString();
    EXPECT_FALSE(m_messages.join(" ").contains("Readonly")) << m_messages.join("; ").toStdString();
    scripted::plainMessages().answer = {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A page without a content file of the author's own opens with the course's
// objects, and Save (or the save after an edit) writes them all into the
// author's file: neither an empty list nor only the object just added.
TEST_F(AuthorModeTest, APageWithoutTheAuthorsOwnFileKeepsItsObjectsThroughSave) {
    FormMain* form = openBookJ5(withPageEditing(appContext().dialogs()));
    ASSERT_TRUE(form);
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
    const QString path = m_program + "Res/UNI/J5U01L02.Con";
    ASSERT_FALSE(QFile::exists(path));
    click(probeOf(form).pageButtons().value(1));
    ASSERT_EQ(probeOf(form).currentPageName(), "J5U01L02");
    int content = 0;
    for (const PageObject& o : probeOf(form).pageObjects()) content += o.FileType == PFCon;
    EXPECT_EQ(content, 2) << "the course's objects show";

    // A loudspeaker from the palette, then the page is left: its file holds
    // the course's objects and the new one.
    AuthorPalette* palette = pageEditing(probeOf(form).editing()).palette();
    ASSERT_TRUE(palette);
    click(palette->button(0));
    const int h = probeOf(form).hScroll()->Value(), v = probeOf(form).vScroll()->Value();
    QTest::mouseClick(probeOf(form).pictureMain(), Qt::LeftButton, {}, QPoint(500 - h, 300 - v));
    click(probeOf(form).pageButtons().value(0));
    ASSERT_EQ(probeOf(form).currentPageName(), "J5U01L01");
    QVector<PageObject> saved = savedContent("J5U01L02");
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].Left, 120);
    EXPECT_EQ(saved[1].Left, 300);
    EXPECT_EQ(saved[2].Type, OTSound);
    // Back on the page, Save keeps them all.
    click(probeOf(form).pageButtons().value(1));
    click(form->findChild<QWidget*>("CmdSave"));
    saved = savedContent("J5U01L02");
    EXPECT_EQ(saved.size(), 3);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace
}  // namespace tamsel::test
