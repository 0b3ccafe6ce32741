// The author's tools without the page window: the palette's insertions and
// their defaults, the properties window's changes to a select box's contents
// (and its hold on the box across deletions), the object grid's rows, the page
// maintenance commands.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "testsupport.h"
#include "editing/authorpalette.h"
#include "editing/editorchoices.h"
#include "editing/formcontrolprops.h"
#include "editing/formproperties.h"
#include "editing/pageeditor.h"
#include "viewer/pagefiles.h"
#include "viewer/pagehost.h"
#include "editing/pagemaintenance.h"
#include "editing/selectboxproperties.h"
#include "fakes/fakepagehost.h"

namespace tamsel::test {
namespace {

// The last four arguments are edges, not a size: object(kind, type, 10, 20, 60, 40) is 50 wide and
// 20 high. Fields not set here keep the values PageObject gives them.
PageObject object(int kind, int type, int l, int t, int r, int b) {
    PageObject o;
    o.FileType = uint8_t(kind);
    o.Type = uint8_t(type);
    o.Left = l, o.Top = t, o.Right = r, o.bottom = b;
    return o;
}

// A sound link whose Associate is OTScript, 300 wide and 30 high. Its start and end times travel
// as text in PicDown and PicMove, the two fields the script shift rewrites, so a test can also
// pass text that is no number.
PageObject scriptLine(int l, int t, const QString& start, const QString& end) {
    PageObject o = object(PFCon, OTSoundHyperlink, l, t, l + 300, t + 30);
    o.Associate = OTScript;
    o.PicDown = start;
    o.PicMove = end;
    return o;
}

// The page window's side, on page J5U01L04.
class Host : public test::FakeEditingHost {
public:
    Host() { name = "J5U01L04"; }
};

// Stands in for the page window: it gives scripted answers and records each request, so a test can
// check what the editor asked for without a real window.
class Window : public PageEditorWindow {
public:
    bool designMode() const override { return true; }
    QString recordingFolder() const override { return {}; }
    QString templateRecordingPath() const override { return {}; }
    // The text is recorded before the answer is given, so a test can check the wording and the
    // number of questions whether the answer is Yes or No.
    bool askYesNo(const QString& text) override {
        questions << text;
        return answer;
    }
    bool readOnlyTicked() const override { return readOnly; }
    void setReadOnlyTicked(bool ticked) override { readOnly = ticked; }
    void showSelectBoxProperties(int index) override { propertiesFor << index; }
    // Changes the working copy to a value no test object starts with; finding 999 in the page's
    // list later proves that the copy was written back.
    void showObjectProperties(PageObject& working) override {
        ++singleProperties;
        working.Left = 999;
    }

    void setRememberedFile(const QString& name) override { remembered = name; }

    bool answer = true, readOnly = false;
    QString remembered;
    QStringList questions;
    QList<int> propertiesFor;
    int singleProperties = 0;
};

// Stands in for the objects' dialogs, accepting each one and leaving typical input in the working
// copy.
class Dialogs : public ObjectDialogs {
public:
    // Returning true means the dialog was accepted. The 16 put in PicMove for a check box is what
    // the palette test later expects both as the field's text and as the box's width and height.
    bool showDialog(int type, PageObject& working, const QString& tag) override {
        shown << type;
        (void)tag;
        if (type == OTCheckBox) {
            working.Text = "3";
            working.Picmask = "2";
            working.PicMove = "16";
            working.PersonajID = 4;
        } else {
            working.Text = "answer";
        }
        return true;
    }
    QList<int> shown;
};

class AuthorToolsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. m_defaults and m_editor refer to the host,
    // window and dialogs, so those three must stay above them.
    Host m_host;
    Window m_window;
    Dialogs m_dialogs;
    QVector<PageObject>& m_defaults = m_host.defaults;  // the page's, set through the host
    PageEditor m_editor{m_host, m_window, m_dialogs};
};

// ------------------------------------------------------------- the palette

TEST_F(AuthorToolsTest, EveryPaletteTypeLandsWithItsDefaults) {
    struct Case {
        int palette;
        int type;
        int kind;
        const char* up;  // icon names; empty for the others
        const char* down;
        const char* move;
        int width, height;  // of drag objects; 0: set by the drawing
        int associate;
    };
    // Each row pairs a palette index with the object it must produce. Two rows share
    // OTSoundHyperlink and differ in Associate: palette 15 gives -1 and palette 13 gives OTScript.
    const Case cases[] = {
        {0, OTSound, PFCon, "Sound", "SoundDown", "soundMove", 0, 0, 0},
        {7, OTHyperlink, PFCon, "", "", "", 1, 1, 0},
        {11, OTMovie, PFCon, "Movie", "MovieDown", "MovieMove", 0, 0, 0},
        {12, OTMessage, PFCon, "Message", "MessageDown", "MessageMove", 0, 0, 0},
        {15, OTSoundHyperlink, PFCon, "", "", "", 120, 24, -1},
        {16, OTHyperlinkIcon, PFCon, "Answer1", "Answer1Down", "Answer1Move", 0, 0, 0},
        {13, OTSoundHyperlink, PFCon, "", "", "", 120, 24, OTScript},
        {14, OTRolePlay, PFCon, "Sound", "SoundDown", "soundMove", 0, 0, 0},
        {17, OTSelectMode, PFVar, "", "", "", 1, 1, 0},
        {18, OTTextbox, PFVar, "", "", "", -1, -1, 0},
        {19, OTCheckBox, PFVar, "", "", "16", 16, 16, 0},  // PicMove: the box size
        {20, OTMessageText, PFCon, "Message", "MessageDown", "MessageMove", 0, 0, 0},
        {21, OTshapeTip, PFCon, "", "", "", 1, 1, 0},
    };
    // The size of new sound links comes from this setting, not from the click, so it must be set
    // before the loop; the 120 by 24 in the table is this value.
    m_editor.setNewSoundLinkSize({120, 24});
    // Scroll values are added to the click: a click at 100, 50 with scroll 10, 20 must land at
    // 110, 70 on the page.
    m_host.h = 10, m_host.v = 20;
    // A button added to the palette without a row in the table stops the test here, so the table
    // stays complete.
    ASSERT_EQ(paletteButtons().size(), int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palette);
        // Emptied on each pass so that first() is the object just inserted and not one from an
        // earlier row.
        m_host.list.clear();
        // Inserting takes two steps: the click arms a type, which addObjectType() reports, and
        // InsertAnObject then places an object of the armed type.
        m_editor.CmdObject_Click(c.palette);
        EXPECT_EQ(m_editor.addObjectType(), c.type);
        m_editor.InsertAnObject(0, 100, 50, 0);
        ASSERT_FALSE(m_host.list.isEmpty());
        const PageObject& o = m_host.list.first();
        EXPECT_EQ(o.Type, c.type);
        EXPECT_EQ(o.FileType, c.kind);
        EXPECT_EQ(QPoint(o.Left, o.Top), QPoint(110, 70));
        // Both blanks and NUL characters are stripped before comparing, since text fields may be
        // padded to a fixed width with either one.
        EXPECT_EQ(trimmed(o.PicID).remove(QChar(0)), c.up);
        EXPECT_EQ(trimmed(o.PicDown).remove(QChar(0)), c.down);
        EXPECT_EQ(trimmed(o.PicMove).remove(QChar(0)), c.move);
        // Rows with 0 or -1 skip the size check; sizes are compared just for rows that give a
        // positive width.
        if (c.width > 0) {
            EXPECT_EQ(QSize(o.Right - o.Left, o.bottom - o.Top), QSize(c.width, c.height));
        }
        if (c.type == OTSoundHyperlink) {
            EXPECT_EQ(o.Associate, c.associate);
        }
        // An insertion also writes to the page's defaults, which are indexed by object type. Rows
        // without icon names have nothing to compare, and the movie row is left out of this check.
        if (*c.up && c.type != OTMovie) {
            EXPECT_EQ(trimmed(m_defaults[c.type].PicID), c.up) << "the names become the type's default";
        }
    }
    // The answer key takes the types that follow the tools while Show Answer is down.
    m_host.answerShown = true;
    m_host.list.clear();
    m_editor.CmdObject_Click(17);
    m_editor.InsertAnObject(0, 5, 5, 0);
    // The same palette index 17 gave PFVar in the table above; the answer key being shown is what
    // changes the kind.
    EXPECT_EQ(m_host.list.first().FileType, PFCan);
}

TEST_F(AuthorToolsTest, AReadOnlyPageAsksBeforeArmingExceptForTheSelectBox) {
    // Arms a movie first, so that the later check against OTSound starts from a known armed type.
    m_editor.CmdObject_Click(11);
    m_window.readOnly = true;
    m_window.answer = true;
    m_editor.CmdObject_Click(0);
    EXPECT_EQ(m_window.questions.size(), 1);
    EXPECT_FALSE(m_window.readOnly) << "Yes unticks the box";
    EXPECT_NE(m_editor.addObjectType(), OTSound) << "nothing armed: the button is clicked again";
    m_window.readOnly = true;
    m_window.questions.clear();
    // The page is read-only again, yet palette 17 arms at once and no question is recorded.
    m_editor.CmdObject_Click(17);
    EXPECT_TRUE(m_window.questions.isEmpty());
    EXPECT_EQ(m_editor.addObjectType(), OTSelectMode);
}

TEST_F(AuthorToolsTest, TheEditDispatchOpensThePropertiesWindowOnSelectBoxesAndSingleObjects) {
    // The box at 10..20 lies inside the select box, so the point 5, 5 hits the select box alone
    // while 15, 15 is within both.
    m_host.list = {object(PFVar, OTSelectMode, 0, 0, 100, 100), object(PFCon, OTBox, 10, 10, 20, 20)};
    // The select box's window is opened by its index in the list, and -1 comes back, unlike the 0
    // of the Shift case below.
    EXPECT_EQ(m_editor.EditAnObject(0, 5, 5, 0), -1);
    EXPECT_EQ(m_window.propertiesFor, QList<int>{0});
    // Shift: the window on the object alone, copied back; the scan goes on.
    EXPECT_EQ(m_editor.EditAnObject(1, 15, 15, 1), 0);
    EXPECT_EQ(m_window.singleProperties, 1);
    // 999 is the value the fake window put in its working copy, so the editor must have stored
    // that copy in the list.
    EXPECT_EQ(m_host.list[1].Left, 999);
    EXPECT_EQ(m_host.saves, 1);
}

TEST_F(AuthorToolsTest, TheEditOfAFileObjectHandsItsFileToTheRememberedFileBox) {
    m_host.list = {object(PFCon, OTSound, 0, 0, 20, 20), object(PFCon, OTSoundHyperlink, 0, 30, 90, 50),
                   object(PFCon, OTMessage, 0, 60, 20, 80)};
    // Two leading blanks plus padding up to the full field width: the remembered name must come
    // out with neither.
    m_host.list[0].Text = QString("  J5U01A04.wav").leftJustified(PageObject::kTextSize, ' ');
    m_host.list[1].Text = "J5U01A04.wav//Hello ";
    EXPECT_EQ(m_editor.EditAnObject(0, 5, 5, 0), -1);
    // The fake dialog overwrites the working text with "answer", yet the object's file name is
    // remembered, so the name must be taken from the text as it was before the dialog.
    EXPECT_EQ(m_window.remembered, "J5U01A04.wav");
    EXPECT_EQ(m_editor.EditAnObject(1, 5, 35, 0), -1);
    EXPECT_EQ(m_window.remembered, "J5U01A04.wav//Hello ") << "a sound link hands its whole text";
    // The message has no text of its own, and the "answer" its dialog supplies does not reach the
    // remembered box either.
    EXPECT_EQ(m_editor.EditAnObject(2, 5, 65, 0), -1);
    EXPECT_EQ(m_window.remembered, "J5U01A04.wav//Hello ") << "an empty text keeps what the box held";
    EXPECT_EQ(m_dialogs.shown, QList<int>({OTSound, OTSoundHyperlink, OTMessage}));
    // A role play hands its whole text (its dialog numbers the dialogue's lines itself).
    PageObject rolePlay = object(PFCon, OTRolePlay, 0, 90, 20, 110);
    rolePlay.Text = "D01.wav:Ali,Sara,";
    rolePlay.BackColor = -2;
    m_host.list.append(rolePlay);
    EXPECT_EQ(m_editor.EditAnObject(3, 5, 95, 0), -1);
    EXPECT_EQ(m_window.remembered, "D01.wav:Ali,Sara,");
}

TEST_F(AuthorToolsTest, ACtrlDragOfASelectBoxCarriesWhatIsInsideIt) {
    m_host.list = {object(PFVar, OTSelectMode, 0, 0, 100, 100), object(PFCon, OTBox, 10, 10, 20, 20),
                   object(PFCon, OTBox, 150, 10, 160, 20)};
    // previous point minus the current one: the pointer went 7 right and 3 up
    m_editor.selectBoxDragged(0, -7, 3);
    EXPECT_EQ(QRect(QPoint(m_host.list[1].Left, m_host.list[1].Top),
                    QPoint(m_host.list[1].Right, m_host.list[1].bottom)),
              QRect(QPoint(17, 7), QPoint(27, 17)));
    EXPECT_EQ(m_host.list[2].Left, 150) << "outside the box";
    EXPECT_EQ(m_host.list[0].Left, 0) << "the box itself moves by the pointer";
}

// ------------------------------------------------------------- properties

TEST(SelectBoxPropertiesTest, ChangesReachOnlyTheObjectsAndTypesTheirCodeNames) {
    struct Case {
        const char* what;
        int code;
        int value;
        const char* text;
        int type;
        int l, t, r, b;      // before
        int el, et, er, eb;  // after
    };
    // Setting one edge moves the opposite one along: aligning right edges at 300 puts the left of
    // a 50 wide object at 250. The move subtracts its offsets, value for x and text for y, so 5
    // and "-3" turn 10, 20 into 5, 23.
    const Case cases[] = {
        {"left keeps the width", PropLeft, 200, "", OTBox, 10, 20, 60, 40, 200, 20, 250, 40},
        {"top keeps the height", PropTop, 30, "", OTBox, 10, 20, 60, 40, 10, 30, 60, 50},
        {"width", PropWidth, 5, "", OTBox, 10, 20, 60, 40, 10, 20, 15, 40},
        {"height", PropHeight, 5, "", OTBox, 10, 20, 60, 40, 10, 20, 60, 25},
        {"align right edges", PropAlignRight, 300, "", OTBox, 10, 20, 60, 40, 250, 20, 300, 40},
        {"move by an offset", PropMoveBy, 5, "-3", OTBox, 10, 20, 60, 40, 5, 23, 55, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third object's left edge is 0, the same as the select box's. Touching the border
        // does not count as inside, so it must keep its place.
        QVector<PageObject> list{object(PFCon, OTSelectMode, 0, 0, 400, 400),
                                 object(PFCon, c.type, c.l, c.t, c.r, c.b),
                                 object(PFCon, c.type, 0, 50, 30, 60)};  // its corner lies on the border
        // The result is the number of objects changed: one, since the select box and the object on
        // its border don't count. The final argument matters for the font change, so an empty
        // object will do here.
        EXPECT_EQ(ChangeProperties(list, 0, c.code, c.value, c.text, PageObject()), 1);
        EXPECT_EQ(QRect(QPoint(list[1].Left, list[1].Top), QPoint(list[1].Right, list[1].bottom)),
                  QRect(QPoint(c.el, c.et), QPoint(c.er, c.eb)));
        EXPECT_EQ(list[2].Left, 0);
        EXPECT_EQ(list[0].Right, 400) << "the select box itself is never inside";
    }
}

TEST(SelectBoxPropertiesTest, ScriptTimesShiftAsSignedTextAndOtherTypesStayAsTheyWere) {
    // Two script lines are inside the select box, at indexes 1 and 3. The last one starts at 600,
    // below the box's bottom edge of 500.
    QVector<PageObject> list{object(PFCon, OTSelectMode, 0, 0, 900, 500), scriptLine(10, 10, "1000", "2400"),
                             object(PFCon, OTBox, 20, 60, 80, 90), scriptLine(10, 100, "x", "y"),
                             scriptLine(10, 600, "1000", "2400")};
    // Gives the plain box a number where a script line keeps its start; a shift that ignored the
    // type would turn it into 1250.
    list[2].PicDown = "1000";
    EXPECT_EQ(ChangeProperties(list, 0, PropShiftScript, 250, {}, PageObject()), 2);
    // A number that is not negative is written with a blank in the sign's place: 1000 + 250
    // becomes " 1250", with the leading blank as part of the stored text.
    EXPECT_EQ(list[1].PicDown, " 1250");
    EXPECT_EQ(list[1].PicMove, " 2650");
    EXPECT_EQ(list[2].PicDown, "1000") << "a box inside is untouched";
    EXPECT_EQ(list[3].PicDown, " 250") << "a start that is no number counts as 0";
    EXPECT_EQ(list[3].PicMove, "y") << "an end that is no number stays";
    EXPECT_EQ(list[4].PicDown, "1000") << "outside the box";
    ChangeProperties(list, 0, PropShiftScript, -2000, {}, PageObject());
    // 1250 - 2000 = -750; the minus sign takes the place of the blank.
    EXPECT_EQ(list[1].PicDown, "-750");
    // rotation and multiline name their types too
    list.append(object(PFCan, OTTextbox, 30, 30, 90, 50));
    list.append(object(PFCan, OTText, 30, 60, 90, 80));
    // Multiline sets Solid to -1 on the text box at index 5 and leaves the text at index 6 alone.
    // Rotation writes Point.X on the sound link and skips the text box.
    ChangeProperties(list, 0, PropMultiline, -1, {}, PageObject());
    ChangeProperties(list, 0, PropRotate, 45, {}, PageObject());
    EXPECT_EQ(list[5].Solid, -1);
    EXPECT_EQ(list[6].Solid, 0);
    EXPECT_EQ(list[1].Point.X, 45);
    EXPECT_EQ(list[5].Point.X, 0);
}

TEST(SelectBoxPropertiesTest, PicIdFontDeletionAndTheSample) {
    // Two objects lie inside the select box; the last one starts at 500, beyond its right edge of
    // 400, and must survive the deletion below.
    QVector<PageObject> list{object(PFCon, OTSelectMode, 0, 0, 400, 400),
                             object(PFCon, OTSound, 10, 10, 40, 40), object(PFCon, OTBox, 50, 50, 60, 60),
                             object(PFCon, OTBox, 500, 50, 560, 60)};
    // Set so that the sample can be told from a plain copy: the sample has this object's Left of
    // 10 but a Solid of 0.
    list[1].Solid = -1;
    PageObject working;
    ASSERT_TRUE(GetControlProperties(list, 0, working));
    EXPECT_EQ(working.Left, 10);
    EXPECT_EQ(working.Solid, 0);
    working.Font.FontName = "Tahoma";
    working.Font.FontSize = 14;
    // The font comes from the working object, not from the value or text arguments, which are
    // empty here.
    ChangeProperties(list, 0, PropFont, 0, {}, working);
    EXPECT_EQ(list[2].Font.FontName, "Tahoma");
    ChangeProperties(list, 0, PropPicID, 0, "Obj_Sound", working);
    // Picture names are stored padded with blanks to 25 characters, so comparisons against the
    // list need the same padding.
    EXPECT_EQ(list[1].PicID, QString("Obj_Sound").leftJustified(25, ' '));
    EXPECT_EQ(ChangeProperties(list, 0, PropPicID, 0, "..\\..\\x.wav", working), 0);
    EXPECT_EQ(list[1].PicID, QString("Obj_Sound").leftJustified(25, ' ')) << "a name with folders is refused";
    // Deletion removes the two objects inside, keeps the select box and closes the gaps, so the
    // object at 500 moves from index 3 to index 1. Indexes held from before the call are no longer
    // valid.
    EXPECT_EQ(ChangeProperties(list, 0, PropDelete, 0, {}, working), 2);
    ASSERT_EQ(list.size(), 2) << "deleted and compacted";
    EXPECT_EQ(list[1].Left, 500);
    EXPECT_FALSE(GetControlProperties(list, 0, working)) << "nothing left inside";
    EXPECT_EQ(ChangeProperties(list, 1, PropLeft, 5, {}, working), 0) << "index 1 is no select box";
}

TEST(SelectBoxPropertiesTest, TheHandleFollowsTheBoxThroughACompactionAndLetsGoWhenItIsGone) {
    QVector<PageObject> list{object(PFCon, OTBox, 0, 0, 5, 5), object(PFCon, OTSelectMode, 0, 0, 100, 100),
                             object(PFCon, OTSelectMode, 200, 0, 300, 100)};
    // An index goes stale as soon as an earlier object is removed. The handle is asked for the
    // current index on each use instead, and answers -1 when its box has gone.
    SelectBoxHandle handle = SelectBoxHandle::to(list, 1);
    ASSERT_TRUE(handle.isSet());
    list.remove(0);
    EXPECT_EQ(handle.find(list), 0);
    // Removes the handle's own box, so the other select box moves to index 0, the very place where
    // the handle last found its own.
    list.remove(0);
    EXPECT_EQ(handle.find(list), -1) << "the other select box at its place is not taken for it";
    // An index past the end of the list gives an unset handle.
    EXPECT_FALSE(SelectBoxHandle::to(list, 5).isSet());
}

TEST_F(AuthorToolsTest, ThePropertiesWindowActsOnItsOwnBoxAfterADeletionAndClosesWhenTheBoxIsGone) {
    m_host.list = {object(PFCon, OTBox, 600, 600, 610, 610), object(PFCon, OTSelectMode, 0, 0, 100, 100),
                   object(PFCon, OTBox, 10, 10, 60, 40), object(PFCon, OTSelectMode, 200, 0, 400, 100),
                   object(PFCon, OTBox, 210, 10, 260, 40)};
    PageObject working;
    FormProperties window(m_host, m_window, nullptr, working, appContext().dialogs(), nullptr);
    // The fields are filled from the object inside the box, whose edges 10 and 60 give a left of
    // 10 and a width of 50.
    window.showForSelectBox(1);
    EXPECT_EQ(window.box("TextBoxLeft")->text(), "10") << "filled from the sample";
    EXPECT_EQ(window.box("TextBoxWidth")->text(), "50");
    // Another object goes: the box now stands at index 0, and index 1 is the box inside.
    m_host.list.remove(0);
    // The leading number is taken and the letters after it are ignored, so this counts as 20. The
    // object keeps its width of 50, which puts its right edge at 70.
    window.box("TextBoxLeft")->setText("20abc");
    window.CmdChangeProp_Click(0);
    EXPECT_EQ(m_host.list[1].Left, 20);
    EXPECT_EQ(m_host.list[1].Right, 70);
    EXPECT_EQ(m_host.list[3].Left, 210) << "the other select box's contents are untouched";
    // "Delete" takes the window's own box away at once, and saves.
    window.CmdDelete_Click();
    ASSERT_EQ(m_host.list.size(), 3);
    EXPECT_EQ(m_host.list[0].Type, OTBox);
    EXPECT_EQ(m_host.list[1].Type, OTSelectMode);
    // One save after two commands: the deletion saved, while the change of the left edge did not.
    EXPECT_EQ(m_host.saves, 1);
    // A command of a window whose box is gone changes nothing and closes it.
    PageObject keep;
    FormProperties stale(m_host, m_window, nullptr, keep, appContext().dialogs(), nullptr);
    // After the deletion above, index 1 is the second select box, so this window is tied to that
    // one.
    stale.showForSelectBox(1);
    m_host.list.remove(1);
    // A copy by value; later changes to the host's list don't reach it, so it can serve as the
    // state to compare with.
    const QVector<PageObject> before = m_host.list;
    stale.box("TextBoxLeft")->setText("5");
    stale.CmdChangeProp_Click(0);
    EXPECT_EQ(m_host.list[0].Left, before[0].Left);
    EXPECT_EQ(m_host.list[1].Left, before[1].Left);
    EXPECT_FALSE(stale.isVisible());
}

TEST_F(AuthorToolsTest, TheWindowAsksBeforeShiftingScriptsAndDeletingTheContents) {
    m_host.list = {object(PFCon, OTSelectMode, 0, 0, 900, 500), scriptLine(10, 10, "1000", "2400")};
    PageObject working;
    FormProperties window(m_host, m_window, nullptr, working, appContext().dialogs(), nullptr);
    window.showForSelectBox(0);
    window.box("TextShiftScript")->setText("250");
    m_window.answer = false;
    // Button 10 applies the script shift. With the answer No the start time must stay at "1000",
    // although the question has been asked and recorded.
    window.CmdChangeProp_Click(10);
    EXPECT_EQ(m_host.list[1].PicDown, "1000");
    EXPECT_EQ(m_window.questions.last(), "Are you sure you want to shift all sound scripts 250 milliseconds");
    m_window.answer = true;
    window.CmdChangeProp_Click(10);
    EXPECT_EQ(m_host.list[1].PicDown, " 1250");
    // The answer is still Yes from above, so the contents go without further set-up and the select
    // box alone remains.
    window.CmdDeleteControls_Click();
    EXPECT_EQ(m_host.list.size(), 1);
    EXPECT_EQ(m_host.saves, 0) << "the next save writes it";
}

// ------------------------------------------------------------- the grid

TEST(ObjectGridTest, ThreeObjectsGiveFiveRowsAndThinObjectsAreStarred) {
    // Widths of 2, 45 and 1 pixels: the third object is below the limit and gets the star, while
    // the first, exactly 2 wide, does not.
    QVector<PageObject> list{object(PFCon, OTBox, 0, 0, 2, 2), object(PFVar, OTText, 5, 5, 50, 20),
                             object(PFCan, OTBox, 10, 10, 11, 40)};
    list[1].Text = QString("hi ").leftJustified(PageObject::kTextSize, QChar(0));
    list[1].Font.FontBold = -1;
    // Row 0 holds the headings, the object at index i is in row i + 1, and a blank row ends the
    // grid: 1 + 3 + 1 = 5.
    const QVector<QStringList> rows = objectGridRows(list);
    ASSERT_EQ(rows.size(), 5);
    for (const QStringList& row : rows) EXPECT_EQ(row.size(), FormControlProps::kColumns);
    EXPECT_EQ(rows[0][1], "File Type");
    EXPECT_EQ(rows[0][6], "bottom");
    EXPECT_EQ(rows[0][23], "Personaj ID");
    EXPECT_EQ(rows[1][0], "1") << "2 pixels wide";
    EXPECT_EQ(rows[3][0], "*3");
    EXPECT_EQ(rows[2][2], "Text");
    EXPECT_EQ(rows[2][7], "hi ") << "blanks kept, the NUL tail not shown";
    // Flags are numbers in the object but words in the grid: the -1 in FontBold reads "True", and
    // an unset flag reads "False".
    EXPECT_EQ(rows[2][14], "True");
    EXPECT_EQ(rows[2][15], "False");
    EXPECT_EQ(rows[3][1], "3");
    EXPECT_TRUE(rows[4].join(QString()).isEmpty());
}

TEST(ObjectGridTest, OutliningSubtractsTheScrollValues) {
    Host host;
    host.list = {object(PFCon, OTBox, 110, 220, 150, 260)};
    host.h = 100, host.v = 200;
    FormControlProps grid(host, nullptr, nullptr);
    grid.showObjects();
    // Grid row 1 is the object at index 0, because the headings take row 0. Its page position less
    // the scroll gives 110 - 100 = 10 and 220 - 200 = 20.
    EXPECT_EQ(grid.outlineRow(1), QRect(QPoint(10, 20), QPoint(50, 60)));
    EXPECT_EQ(host.outlines, QVector<QRect>{QRect(QPoint(10, 20), QPoint(50, 60))})
        << "outlined on the canvas";
}

// ------------------------------------------------------------- maintenance

TEST(PageMaintenanceTest, DelExtraControlsAsksForTinyObjectsAndCheckBoxesWithoutAGroup) {
    QVector<PageObject> list{object(PFCon, OTBox, 10, 10, 13, 13), object(PFCon, OTBox, 10, 10, 30, 30),
                             object(PFCon, OTCheckBox, 5, 5, 8, 8), object(PFCon, OTCheckBox, 5, 5, 25, 25)};
    // Gives this check box a group; being 20 by 20 as well, it meets neither condition and raises
    // no question.
    list[3].Text = "2";
    QStringList asked;
    const int marked = DelExtraControls(list, [&](const QString& text) {
        asked << text;
        // The text is appended before the size is read, so the first question sees a size of 1 and
        // gets No; later ones get Yes.
        return asked.size() != 1;  // No to the box
    });
    // The small check box accounts for two of the three questions, being both tiny and without a
    // group, yet it counts once in the result.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], "Do you want to delete this extra control?\nthe control type is:OTBox");
    EXPECT_TRUE(asked[1].endsWith("is:")) << "the check box has no constant name";
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(list[0].Lock, 0);
    // Yes sets Lock to -1, the delete mark; the object itself stays in the list after this call.
    EXPECT_EQ(list[2].Lock, -1);
    EXPECT_EQ(list[3].Lock, 0);
}

TEST(PageMaintenanceTest, TextToTextBoxChangesOnlyTheAnswerKeysTexts) {
    QVector<PageObject> list{object(PFCan, OTText, 10, 10, 80, 50), object(PFCon, OTText, 10, 10, 80, 50),
                             object(PFVar, OTText, 10, 10, 80, 50)};
    EXPECT_EQ(ConvertTextToTextbox(list, [](const QString&) { return false; }), 0);
    EXPECT_EQ(list[0].Type, OTText);
    // Each conversion is confirmed through the callback, and the result counts the texts changed:
    // one, as the other two are not of kind PFCan.
    EXPECT_EQ(ConvertTextToTextbox(list, [](const QString&) { return true; }), 1);
    EXPECT_EQ(list[0].Type, OTTextbox);
    EXPECT_EQ(list[0].Font.FontBold, -1);
    EXPECT_EQ(list[0].Font.FontSize, 12);
    // The height is reset along with the font: the top stays at 10 and the bottom goes from 50 to
    // 28, leaving 18 pixels.
    EXPECT_EQ(list[0].bottom, 28);
    EXPECT_EQ(list[1].Type, OTText);
    EXPECT_EQ(list[2].Type, OTText);
}

TEST(PageMaintenanceTest, DeleteSelectBoxHonoursOnlyTheDeleteMarkButAlwaysSaves) {
    Host host;
    host.list = {object(PFVar, OTSelectMode, 0, 0, 10, 10)};
    PageObject working;
    // The mark is read from the working object, not from the one in the list. Without it the box
    // stays, but the page is still saved.
    DeleteSelectBox(host, 0, working);
    EXPECT_EQ(host.list.size(), 1);
    EXPECT_EQ(host.saves, 1);
    working.Lock = -1;
    DeleteSelectBox(host, 0, working);
    EXPECT_TRUE(host.list.isEmpty());
    EXPECT_EQ(host.saves, 2);
    // The returned name keeps the constant's own spelling, lower case included; a type without a
    // listed name gives an empty string.
    EXPECT_EQ(GetObjectTypeConstName(otshape), "otshape");
    EXPECT_EQ(GetObjectTypeConstName(OTMessageText), "");
}

}  // namespace
}  // namespace tamsel::test
