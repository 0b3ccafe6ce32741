// The hover feedback and the pointer's hover scan against a fake page:
// labels, tips, word meanings, cursors and handles.
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "testsupport.h"
#include "viewer/hoverfeedback.h"
#include "viewer/objectactions.h"
#include "viewer/objectpainter.h"
#include "viewer/pagehost.h"
#include "viewer/pagepointer.h"
#include "viewer/pagepopups.h"
#include "viewer/worddictionary.h"

namespace tamsel::test {
namespace {

// Stands in for the page view: tests set and read the objects, scroll values and viewport as plain
// members. Cursor changes, saves and messages are recorded, while refreshes, hover strips and page
// opening do nothing.
class FakeHost : public PageHost {
public:
    QVector<PageObject> list;
    QImage view = solidImage(400, 300, Qt::white);
    ScrollState h, v;
    CanvasCursor cursor = CanvasCursor::Default;
    int saves = 0;
    bool showAnswer = false;
    QStringList messages;

    const QVector<PageObject>& objects() const override { return list; }
    void replaceObject(int i, const PageObject& o) override { list[i] = o; }
    void replaceRange(int first, const QVector<PageObject>& objects) override {
        // Overwrites in place without growing the list, so first plus the number of new objects
        // must not pass list.size().
        std::copy(objects.begin(), objects.end(), list.begin() + first);
    }
    void insertObjects(int at, const QVector<PageObject>& objects) override {
        for (int k = 0; k < objects.size(); ++k) list.insert(at + k, objects[k]);
    }
    void removeObject(int i) override { list.remove(i); }
    QImage& viewport() override { return view; }
    void viewportChanged() override {}
    QSize bufferSize() const override { return {800, 1000}; }
    void refreshViewport() override {}
    ScrollState horizontalScroll() const override { return h; }
    ScrollState verticalScroll() const override { return v; }
    void setScrollValues(int hv, int vv) override { h.value = hv, v.value = vv; }
    void setCanvasCursor(CanvasCursor c) override { cursor = c; }
    void startHoverStrip(const PageObject&) override {}
    void stopHoverStrip() override {}
    bool translateDown() const override { return true; }
    bool showAnswerDown() const override { return showAnswer; }
    void saveObjects() override { ++saves; }
    void showMessage(const QString& text) override { messages << text; }
    void openPage(const QString&, int, int) override {}
};

// Answers a word with a text built from it and keeps the words in the order asked, so a test can
// check the exact spelling that arrived. record is written unconditionally and must not be null.
class RecordingDictionary : public WordDictionary {
public:
    QStringList asked;
    QString GetWordMeaning(const QString& word, int32_t* record) override {
        asked << word;
        *record = 7;
        return "meaning of " + word;
    }
    bool HasWordPronunciation(const QString&) override { return false; }
};

PageObject obj(int type, QRect r, const QString& text = {}) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = uint8_t(type);
    // QRect::right() is left + width - 1, so the + 1 makes Right equal left + width: {200, 100,
    // 60, 40} gives Right 260 and bottom 140.
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Text = text;
    return o;
}

// Wires the painter, actions, hover feedback and pointer around the fake page. Members are built
// in the order declared, whatever the initialiser list says, so m_canvas must stay above m_label,
// which takes it as parent.
class HoverTest : public ::testing::Test {
protected:
    HoverTest()
        : m_painter([](const QString&) { return QImage(); }, [this] { return m_context; }),
          m_actions(m_host, m_painter, m_popups, {}),
          m_label(new QLabel(&m_canvas)),
          m_hover(m_host, m_painter, m_actions, m_popups, m_dictionary, m_label),
          m_pointer(m_host, m_painter, m_actions, m_hover, m_popups, &m_canvas) {
        m_canvas.resize(400, 300);
        m_context.releaseVersion = 2;
    }

    FakeHost m_host;
    // The painter gets this through a lambda that returns it when called, so a test can still
    // change it after the fixture has been built.
    DrawingContext m_context;
    ObjectPainter m_painter;
    PagePopups m_popups;
    ObjectActions m_actions;
    RecordingDictionary m_dictionary;
    QWidget m_canvas;
    // Owned by m_canvas, its Qt parent, so it needs no delete. m_hover is declared later and is
    // therefore destroyed before the canvas takes the label with it.
    QLabel* m_label;
    HoverFeedback m_hover;
    PagePointer m_pointer;
};

TEST(MeaningLabelTest, AboveTheObjectElseBelowAndKeptInsideTheCanvas) {
    const struct {
        QRect object;
        // Scroll offsets, taken off the object's place: in the last row (300, 300) becomes (200,
        // 250), and a label 30 high above it starts at 220.
        int h, v;
        QPoint expected;
    } cases[] = {
        {{100, 200, 50, 20}, 0, 0, {100, 170}},  // above
        {{100, 20, 50, 20}, 0, 0, {100, 40}},    // no room above: below
        {{380, 200, 50, 20}, 0, 0, {300, 170}},  // ends at the right edge
        {{300, 300, 50, 20}, 100, 50, {200, 220}},
    };
    for (const auto& c : cases) {
        const PageObject o = obj(OTshapeTip, c.object);
        // The label is 100 by 30 in a canvas 400 wide. Above means top - 30: 200 gives 170, but 20
        // would give -10, so the label goes to the object's bottom, 40. From 380 it would end at
        // 480, so it is pulled back to 300.
        EXPECT_EQ(placeMeaningLabel(o, {100, 30}, c.h, c.v, 400), c.expected)
            << c.object.x() << "," << c.object.y();
    }
}

TEST(HoverTextTest, GeometryAndTranslationTexts) {
    EXPECT_EQ(objectGeometryText(obj(OTBox, {10, 20, 100, 50})),
              "Left: \t 10\r\nTop: \t 20\r\nWidth: \t 100\r\nheight: \t 50\r\n");
    EXPECT_EQ(objectGeometryText(obj(OTBox, {-5, 20, 10, 10})).left(11), "Left: \t-5\r\n");
    // The two strings differ in their first letter only, Persian keheh against Arabic kaf. The
    // text before the // must come back with kaf, without the blank in front and the line break
    // behind.
    const QString keheh = QString(QChar(0x06A9)) + QChar(0x062A) + QChar(0x0627) + QChar(0x0628);
    const QString kaf = QString(QChar(0x0643)) + QChar(0x062A) + QChar(0x0627) + QChar(0x0628);
    EXPECT_EQ(scriptLineTranslation(" " + keheh + "\r\n //a book", false), kaf);
    // With true the apostrophe is dropped, with false it stays; a text without // comes back
    // whole.
    EXPECT_EQ(scriptLineTranslation("it's//", true), "its");
    EXPECT_EQ(scriptLineTranslation("it's", false), "it's");
}

TEST(TranslateButtonTest, ShowsWhenAScriptLineHasATranslation) {
    PageObject line = obj(OTSoundHyperlink, {0, 0, 10, 10}, "  //Maria works here.");
    line.Associate = OTScript;
    PageObject link = obj(OTSoundHyperlink, {0, 0, 10, 10}, "a sound link, not a line");
    EXPECT_FALSE(IsThereisAnyTranslation({line, link}, 500)) << "nothing before the //";
    line.Text = "ماریا//Maria works here.";
    EXPECT_TRUE(IsThereisAnyTranslation({link, line}, 500));
    EXPECT_FALSE(IsThereisAnyTranslation({line}, 0)) << "the edition has no translate button";
    EXPECT_FALSE(IsThereisAnyTranslation({}, 500));
}

TEST_F(HoverTest, WordLineMeaningStripsQuotesFromACopyOnly) {
    m_context.windowRow = pageWindowRowFor(10, 1, false);
    PageObject word = obj(OTSoundHyperlink, {50, 100, 80, 20}, "word");
    word.Associate = OTScript;
    word.Solid = -1;
    word.BackColor = 0;
    word.PicID = "don't*stop";
    m_host.list = {word};
    int16_t hovered = -1;
    // MouseOver writes the new index back through hovered, here from -1 (no object) to 0, so the
    // caller must keep the variable between calls.
    m_hover.MouseOver(0, hovered, 0);
    EXPECT_EQ(hovered, 0);
    // The quote is dropped and the star becomes a blank. Comparing the whole list also proves that
    // there was a single look-up.
    EXPECT_EQ(m_dictionary.asked, QStringList{"dont stop"});
    EXPECT_EQ(m_host.list[0].PicID, word.PicID) << "the stored object keeps its name";
    EXPECT_EQ(m_label->text(), "meaning of dont stop");
    // isHidden() rather than isVisible(): the canvas is never shown, so its child would count as
    // not visible even after show().
    EXPECT_FALSE(m_label->isHidden());
    m_hover.MouseOver(-1, hovered, 0);
    EXPECT_TRUE(m_label->isHidden());
    EXPECT_EQ(hovered, -1);
}

TEST_F(HoverTest, TipsShowAndGoWithThePointer) {
    PageObject tip = obj(OTshapeTip, {50, 100, 40, 40}, "a round tip");
    // The label shows only what follows the colon.
    PageObject box = obj(OTCheckBox, {150, 100, 20, 20}, "Exercise1:tick the true ones");
    PageObject shape = obj(otshape, {250, 100, 40, 40});
    m_host.list = {tip, box, shape};
    const struct {
        QPoint at;
        const char* label;  // nullptr: hidden
    } steps[] = {{{70, 120}, "a round tip"},
                 {{160, 110}, "tick the true ones"},
                 {{270, 120}, nullptr},
                 {{380, 280}, nullptr}};
    for (const auto& s : steps) {
        // One pointer takes the steps in turn with no button held, so the check box's tip is still
        // up when the pointer reaches the shape, which must take it down.
        m_pointer.move(0, 0, s.at.x(), s.at.y());
        if (s.label) {
            EXPECT_FALSE(m_label->isHidden()) << s.label;
            EXPECT_EQ(m_label->text(), s.label);
        } else {
            EXPECT_TRUE(m_label->isHidden()) << s.at.x();
        }
    }
}

TEST_F(HoverTest, CursorsAndHandlesFollowTheObjectUnderThePointer) {
    PageObject line = obj(otline, {0, 0, 1, 1});
    // Set directly because obj() would give bottom 21 for a height of 1. The line is flat at y 20,
    // so (70, 22) still counts as on it and (70, 24) does not.
    line.Left = 20, line.Top = 20, line.Right = 120, line.bottom = 20;
    PageObject script = obj(OTSoundHyperlink, {20, 100, 100, 30}, "line");
    script.Associate = OTScript;
    script.PicID = "J5U01A01.wav";
    PageObject box = obj(OTBox, {200, 100, 60, 40});
    m_host.list = {line, script, box};
    const struct {
        QPoint at;
        CanvasCursor cursor;
        int code;
    } cases[] = {
        {{21, 21}, CanvasCursor::Cross, HandleLineEnd},
        {{70, 22}, CanvasCursor::Default, HandleInside},
        {{70, 24}, CanvasCursor::Default, HandleNone},
        {{60, 115}, CanvasCursor::Link, HandleLink},
        {{120, 130},
         CanvasCursor::SizeDiagonal,
         HandleCorner},  // a script line's corner, even for the learner
        {{20, 115}, CanvasCursor::SizeDiagonal, HandleCorner},  // its edges keep the cursor as it was
        {{200, 120}, CanvasCursor::SizeHorizontal, HandleLeft},
        {{230, 100}, CanvasCursor::SizeVertical, HandleTop},
        {{260, 120}, CanvasCursor::SizeHorizontal, HandleRight},
        {{230, 140}, CanvasCursor::SizeVertical, HandleBottom},
        {{230, 120}, CanvasCursor::Default, HandleInside},
    };
    for (const auto& c : cases) {
        // Pointer and host carry over from row to row: (20, 115), on the script line's left edge,
        // expects the cursor and code that (120, 130) left just before, so those rows must stay in
        // this order.
        m_pointer.move(0, 0, c.at.x(), c.at.y());
        EXPECT_EQ(int(m_host.cursor), int(c.cursor)) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(m_pointer.resizeDirection(), c.code) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(HoverTest, PressesGoToTheFirstObjectThatTakesThem) {
    // two overlapping boxes: the earlier one's action ends in the common way
    // (result 0), so the later one, drawn on top, gets the press too and a drag moves it
    m_host.list = {obj(OTBox, {100, 100, 50, 50}), obj(OTBox, {120, 120, 50, 50})};
    m_host.v = {0, 0, 500, true};
    m_pointer.press(1, 0, 130, 130);
    EXPECT_EQ(m_pointer.currentObject(), 1);
    EXPECT_TRUE(m_pointer.clickHandled());
    EXPECT_FALSE(m_pointer.pagePanArmed());
    m_pointer.move(1, 0, 140, 135);
    // The drag is (10, 5) from the press: Left goes from 120 to 130 and Right from 170 to 180, so
    // the width stays 50.
    EXPECT_EQ(m_host.list[1].Left, 130);
    EXPECT_EQ(m_host.list[1].Right, 180) << "a box moves whole";
    EXPECT_EQ(m_host.list[0].Left, 100);
    m_pointer.release();
    EXPECT_EQ(m_host.saves, 1);
    EXPECT_FALSE(m_pointer.clickHandled());
    // an armed tool cannot insert over an object
    m_pointer.setAddModeArmed(true);
    m_pointer.press(1, 0, 130, 130);
    EXPECT_EQ(m_host.messages, QStringList{"You can't insert on Objects, try somewhere else!"});
    m_pointer.release();
    // a learner's press on a script line without a sound is swallowed
    PageObject silent = obj(OTSoundHyperlink, {300, 10, 50, 20});
    silent.Associate = OTScript;
    m_host.list = {silent};
    m_pointer.press(1, 0, 310, 15);
    // Both flags stay false: the press does not count as handled, nor does it fall through to the
    // page and start a pan.
    EXPECT_FALSE(m_pointer.pagePanArmed());
    EXPECT_FALSE(m_pointer.clickHandled());
    m_pointer.release();
    // the right button on the empty page arms nothing; the left one a pan
    m_pointer.press(2, 0, 10, 250);
    EXPECT_FALSE(m_pointer.pagePanArmed());
    m_pointer.press(1, 0, 10, 250);
    EXPECT_TRUE(m_pointer.pagePanArmed());
    m_pointer.move(1, 0, 10, 200);
    // Dragging up from y 250 to 200 raises the scroll value by the same 50, from 0.
    EXPECT_EQ(m_host.v.value, 50);
}

}  // namespace
}  // namespace tamsel::test
