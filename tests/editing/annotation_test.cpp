// The learner's annotations in the page window: a tool arms a type, a drag on
// the canvas draws the box or line, each release rewrites ".var"; a right
// click opens the box dialog on the object; content objects stay as they are
// outside author mode. Also the box dialog and the dialog frame on their own.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "../viewer/formmainfixture.h"
#include "fakes/scriptedchoices.h"
#include "editing/editordialog.h"
#include "editing/formboxnew.h"
#include "editing/formmainediting.h"
#include "viewer/objectpainter.h"
#include "viewer/pagecanvas.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

class AnnotationTest : public FormMainFixture {
protected:
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        PageObject box;
        box.FileType = PFCon;
        box.Type = OTBox;
        box.Left = 400, box.Top = 300, box.Right = 500, box.bottom = 360;
        box.Font.FontSize = 8;
        writer.addMember("J5U01L01.Con", serializePageObjects({box}));
    }

    void SetUp() override {
        FormMainFixture::SetUp();
        openBookJ5(withPageEditing(appContext().dialogs()));
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
        ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* canvas = probeOf(m_form).pictureMain();
        QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void rightClick(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    void tool(int index) {
        PictureButton* b = probeOf(m_form).toolButtons()[index];
        if (b->width() < 2) b->resize(30, 30);  // the fixture's skin has no tool pictures
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    QVector<PageObject> learnerFile() { return parsePageObjects(readAll(userFile("J5U01L01.var"))); }
    // Acts on the box dialog once it shows.
    void onDialog(std::function<void(FormBoxNew&)> act) {
        QTimer::singleShot(0, m_form, [this, act] {
            auto* d = qobject_cast<FormBoxNew*>(pageEditing(probeOf(m_form).editing()).dialogs().current());
            ASSERT_NE(d, nullptr);
            act(*d);
        });
    }
    static QRect rectOf(const PageObject& o) {
        return QRect(QPoint(o.Left, o.Top), QPoint(o.Right, o.bottom));
    }
};

TEST_F(AnnotationTest, ARectangleDraggedUpAndLeftIsSavedWithTheScrollOffsets) {
    probeOf(m_form).vScroll()->setValue(30);
    tool(4);
    EXPECT_EQ(probeOf(m_form).toolButtons()[4]->value(), 1);
    drag({200, 100}, {150, 80});
    EXPECT_EQ(probeOf(m_form).toolButtons()[4]->value(), 0);  // the press released the tool
    const QVector<PageObject> saved = learnerFile();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].Type, OTBox);
    EXPECT_EQ(saved[0].FileType, PFVar);
    EXPECT_EQ(rectOf(saved[0]), QRect(QPoint(150, 110), QPoint(200, 130)));
    EXPECT_EQ(saved[0].Font.FontSize, 8);
    // add mode ended with the release: the next press draws nothing
    drag({300, 300}, {350, 350});
    EXPECT_EQ(learnerFile().size(), 1);
}

// Every change of a drawn box is one edit of the page's document, told once
// with the object it changed: the box goes onto the end of the list, each
// move of the drag replaces it, and the page is composed for each of them.
TEST_F(AnnotationTest, ADrawnBoxIsOneInsertThenOneReplacePerMoveEachComposedOnce) {
    PageDocument& document = m_form->document();
    QStringList changes;
    QObject::connect(&document, &PageDocument::objectsChanged, m_form, [&](ObjectsChange c) {
        const char* kinds[] = {"inserted", "replaced", "removed", "edited", "loaded"};
        changes << QStringLiteral("%1 %2+%3").arg(kinds[int(c.kind)]).arg(c.first).arg(c.count);
    });
    tool(4);
    drag({200, 100}, {260, 150});
    ASSERT_EQ(document.objects().size(), 2);
    EXPECT_EQ(rectOf(document.objects()[1]), QRect(QPoint(200, 100), QPoint(260, 150)));
    // the press inserts the box at index 1 (the content box is 0); the two
    // moves with the button down resize it
    ASSERT_GE(changes.size(), 3) << changes.join(", ").toStdString();
    EXPECT_EQ(changes.mid(0, 3), (QStringList{"inserted 1+1", "replaced 1+1", "replaced 1+1"}))
        << changes.join(", ").toStdString();

    // Dragged by the learner, the box is replaced once per move of the
    // pointer, and the release saves where it ended.
    changes.clear();
    drag({230, 125}, {280, 145});
    EXPECT_EQ(changes, (QStringList{"replaced 1+1", "replaced 1+1"}));
    EXPECT_EQ(rectOf(document.objects()[1]), QRect(QPoint(250, 120), QPoint(310, 170)));
    ASSERT_EQ(learnerFile().size(), 1);
    EXPECT_EQ(rectOf(learnerFile()[0]), QRect(QPoint(250, 120), QPoint(310, 170)));
}

// With the answers shown, taking a tool lifts Show Answer: the page is read
// again with the learner's layers, each object once and no answer-key object,
// and what is drawn then goes into the learner's file.
class AnswerToolTest : public AnnotationTest {
protected:
    void SetUp() override {
        edition().gHasAnswerCheck = true;
        AnnotationTest::SetUp();
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        AnnotationTest::addObjectMembers(writer);
        FormMainFixture::addObjectMembers(writer);  // the lesson pages' answer keys
    }
};

TEST_F(AnswerToolTest, ATakenToolLiftsShowAnswerAndThePageHoldsEachObjectOnce) {
    PictureButton* show = probeOf(m_form).showAnswerButton();
    ASSERT_TRUE(show && show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    const PageDocument& document = m_form->document();
    auto count = [&document](int fileType) {
        return std::count_if(document.objects().begin(), document.objects().end(),
                             [fileType](const PageObject& o) { return o.FileType == fileType; });
    };
    ASSERT_EQ(count(PFCan), 1) << "the key's box shows with the answers";
    tool(4);
    EXPECT_EQ(show->value(), 0);
    EXPECT_EQ(count(PFCan), 0);
    EXPECT_EQ(count(PFCon), 1) << "the content box once, not again on top";
    EXPECT_EQ(document.objects().size(), 1);
    // what the learner draws now is theirs (".var"), not the answer key's
    drag({200, 100}, {260, 150});
    const QVector<PageObject> saved = learnerFile();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].FileType, PFVar);
}

TEST_F(AnnotationTest, ALineKeepsItsStartAndEveryReleaseRewritesTheFile) {
    tool(5);
    drag({200, 100}, {150, 80});
    QVector<PageObject> saved = learnerFile();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].Type, otline);
    EXPECT_EQ(QPoint(saved[0].Left, saved[0].Top), QPoint(200, 100));
    EXPECT_EQ(QPoint(saved[0].Right, saved[0].bottom), QPoint(150, 80));
    // a drag of the line's end point moves that end; the release saves it
    drag({150, 80}, {120, 60});
    saved = learnerFile();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QPoint(saved[0].Right, saved[0].bottom), QPoint(120, 60));
    EXPECT_EQ(QPoint(saved[0].Left, saved[0].Top), QPoint(200, 100));
}

// Lines drawn and moved with the tool, the page left and shown again after
// each change: the page always shows every line as QPainter draws it over the
// page's picture, whatever stamps or parsed layers were kept from the visit
// before (a line's end moved, a second line of the same extent elsewhere).
TEST_F(AnnotationTest, LinesChangedBetweenVisitsAreShownAsTheyAreNow) {
    auto revisit = [this] {
        for (const int page : {1, 0}) {
            PictureButton* b = probeOf(m_form).pageButtons()[page];
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        }
        ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    };
    // The part of the page around the lines (the content box is elsewhere).
    const QRect area(60, 20, 300, 200);
    auto expectShownAsDrawn = [&](const char* step) {
        const PageCanvas& canvas = std::as_const(probeOf(m_form).canvas());
        QImage expected = canvas.pagePicture().convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&expected);
            for (const PageObject& o : learnerFile()) {
                p.setPen(QPen(windowsColor(o.Color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawLine(o.Left, o.Top, o.Right, o.bottom);
                p.drawEllipse(QPoint(o.Left, o.Top), 1, 1);
                p.drawEllipse(QPoint(o.Right, o.bottom), 1, 1);
            }
        }
        EXPECT_EQ(canvas.buffer().copy(area), expected.copy(area)) << step;
    };
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    tool(5);
    drag({200, 100}, {150, 80});
    revisit();
    expectShownAsDrawn("drawn");
    drag({150, 80}, {120, 60});  // the end moved
    ASSERT_EQ(learnerFile().size(), 1);
    revisit();
    expectShownAsDrawn("end moved");
    tool(5);
    drag({300, 200}, {220, 160});  // the same extent elsewhere
    ASSERT_EQ(learnerFile().size(), 2);
    revisit();
    expectShownAsDrawn("second line");
    revisit();
    expectShownAsDrawn("shown again unchanged");
}

TEST_F(AnnotationTest, ALeftEdgeDraggedAcrossTheRightSwapsThem) {
    tool(4);
    drag({100, 100}, {200, 160});
    drag({100, 130}, {250, 130});  // the left edge, 150 to the right
    const QVector<PageObject> saved = learnerFile();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(rectOf(saved[0]), QRect(QPoint(200, 100), QPoint(250, 160)));
}

TEST_F(AnnotationTest, ContentObjectsAreNeitherResizedNorDeletedNorWrittenOutsideAuthorMode) {
    const int content = 0;
    ASSERT_EQ(probeOf(m_form).pageObjects()[content].FileType, PFCon);
    drag({400, 330}, {300, 330});  // its left edge
    EXPECT_EQ(rectOf(probeOf(m_form).pageObjects()[content]), QRect(QPoint(400, 300), QPoint(500, 360)));
    rightClick({450, 330});  // a learner edits only their own objects
    EXPECT_EQ(pageEditing(probeOf(m_form).editing()).dialogs().current(), nullptr);
    EXPECT_EQ(probeOf(m_form).pageObjects().size(), 1);
    EXPECT_FALSE(QFile::exists(m_program + "Res/UNI/J5U01L01.Con"));
}

TEST_F(AnnotationTest, RightClickOpensTheBoxDialogOkStoresCancelKeepsButSetsTheDefault) {
    tool(4);
    drag({100, 100}, {200, 160});
    onDialog([](FormBoxNew& d) {
        EXPECT_EQ(d.tag(), "OLD");
        EXPECT_FALSE(d.button(1)->isEnabled());  // no fill for a box
        d.selectSample(2);
        d.ok();
    });
    rightClick({200, 130});
    ASSERT_EQ(learnerFile().size(), 1);
    EXPECT_EQ(learnerFile()[0].Font.FontSize, 29);

    onDialog([](FormBoxNew& d) {
        d.selectSample(3);
        QTest::keyClick(&d, Qt::Key_F4);  // closes without writing
    });
    rightClick({200, 130});
    EXPECT_EQ(learnerFile()[0].Font.FontSize, 29);
    EXPECT_EQ(probeOf(m_form).defaultObjects()[OTBox].Font.FontSize, 29);

    // the next box takes the edited look
    tool(4);
    drag({300, 100}, {350, 150});
    ASSERT_EQ(learnerFile().size(), 2);
    EXPECT_EQ(learnerFile()[1].Font.FontSize, 29);

    // Delete removes it from the file
    onDialog([](FormBoxNew& d) { emit d.button(4)->Click(); });
    rightClick({350, 125});
    ASSERT_EQ(learnerFile().size(), 1);
}

TEST(BoxDialogModelTest, WhatTheDialogShowsAndWhatOkWrites) {
    const struct {
        const char* what;
        int type;
        int code;
        int16_t solid;
        bool design;
        int selected;
        bool fill, solidVisible;
        int16_t codeAfterOk, solidAfterOk;
    } cases[] = {
        {"a line of code 29", otline, 29, 0, false, 2, false, false, 29, 0},
        {"a box keeps no fill", OTBox, 8, -1, true, 0, false, false, 8, 0},
        {"a learner's marker keeps its Solid", otshape, 16, -1, false, 1, true, false, 16, -1},
        {"an author's marker", otshape, 60, 0, true, 3, true, true, 60, 0},
        {"a code without a sample stores -1", OTBox, 12, 0, false, -1, false, false, -1, 0},
    };
    for (const auto& c : cases) {
        PageObject o;
        o.Type = uint8_t(c.type);
        o.Font.FontSize = int16_t(c.code);
        o.Solid = c.solid;
        o.Color = 0x123456;
        o.BackColor = 0x00FFFF;
        o.Lock = -1;
        const BoxDialogModel m = BoxDialogModel::open(o, c.design);
        EXPECT_EQ(m.selected, c.selected) << c.what;
        EXPECT_EQ(m.fillEnabled, c.fill) << c.what;
        EXPECT_EQ(m.solidVisible, c.solidVisible) << c.what;
        m.applyOk(o);
        EXPECT_EQ(o.Font.FontSize, c.codeAfterOk) << c.what;
        EXPECT_EQ(o.Solid, c.solidAfterOk) << c.what;
        EXPECT_EQ(o.Lock, 0) << c.what;  // OK clears the delete mark
        EXPECT_EQ(o.Color, 0x123456) << c.what;
        EXPECT_EQ(o.BackColor, 0x00FFFF) << c.what;
    }
}

TEST(EditorDialogTest, ChoicesStartFromTheObjectAsShownAndADoubleClickIsOk) {
    PageObject o;
    o.Type = otshape;
    o.Color = 0x0000FF;  // red
    o.BackColor = 0x00FF00;
    o.Font.FontSize = 8;
    ScriptedChoices choices;
    choices.answers().color = QColor(0, 0, 255);
    FormBoxNew d(o, choices, false);
    QTimer::singleShot(0, &d, [&] {
        emit d.button(0)->Click();
        emit d.button(0)->Click();  // again: from the object, not the first pick
        emit d.button(1)->Click();
        QTest::mouseDClick(d.lineBar(3), Qt::LeftButton);
    });
    d.exec();
    ASSERT_EQ(choices.answers().colorStarts.size(), 3);
    EXPECT_EQ(choices.answers().colorStarts[0], QColor(255, 0, 0));
    EXPECT_EQ(choices.answers().colorStarts[1], QColor(255, 0, 0));
    EXPECT_EQ(choices.answers().colorStarts[2], QColor(0, 255, 0));
    EXPECT_EQ(o.Color, 0xFF0000);  // blue, red in the low byte
    EXPECT_EQ(o.BackColor, 0xFF0000);
    EXPECT_EQ(o.Font.FontSize, 60);
}

TEST(FormShapeTipTest, TheTipIsStoredAndSolidFollowsTheFillBox) {
    ScriptedChoices choices;
    const struct {
        const char* what;
        bool design;
        int16_t solid;
        const char* tip;
        const char* typed;
        int16_t solidAfter;
    } cases[] = {
        {"author, solid stays ticked", true, -1, "old tip", "", -1},
        {"learner, the hidden box keeps Solid", false, -1, "old tip", "", -1},
        {"a blank tip is stored, the object stays", true, 0, "old tip", "   ", 0},
    };
    for (const auto& c : cases) {
        PageObject o;
        o.Type = OTshapeTip;
        o.Font.FontSize = 16;
        o.Solid = c.solid;
        o.Text = QString::fromUtf8(c.tip);
        FormShapeTip d(o, choices, c.design);
        QTimer::singleShot(0, &d, [&] {
            EXPECT_EQ(d.tipBox()->text(), QString::fromUtf8(c.tip)) << c.what;
            EXPECT_TRUE(d.button(1)->isEnabled()) << c.what;  // a ShapeTip always has its fill
            EXPECT_EQ(d.solidBox()->isVisible(), c.design) << c.what;
            if (*c.typed) d.tipBox()->setText(QString::fromLatin1(c.typed));
            d.ok();
        });
        d.exec();
        EXPECT_EQ(o.Solid, c.solidAfter) << c.what;
        EXPECT_EQ(o.Lock, 0) << c.what;
        EXPECT_EQ(o.Font.FontSize, 16) << c.what;
        if (*c.typed) {
            EXPECT_TRUE(o.Text.startsWith(QLatin1String(c.typed))) << c.what;
        }
    }
}

TEST(EditorDialogTest, InsertTagsFontRoundingAndColours) {
    for (const char* tag : {"New", "new", "NEW"}) EXPECT_TRUE(EditorDialog::isInsertTag(tag)) << tag;
    for (const char* tag : {"", "OLD", "News"}) EXPECT_FALSE(EditorDialog::isInsertTag(tag)) << tag;
    const struct {
        double points;
        int16_t stored;
    } sizes[] = {{10.5, 10}, {11.5, 12}, {8.25, 8}, {9.75, 10}, {12.0, 12}};
    for (const auto& s : sizes) EXPECT_EQ(roundFontSize(s.points), s.stored) << s.points;
    QFont f("DejaVu Sans");
    f.setPointSizeF(11.5);
    f.setBold(true);
    ObjectFont stored;
    storeFont(stored, f);
    EXPECT_EQ(stored.FontSize, 12);
    EXPECT_EQ(stored.FontBold, -1);
    EXPECT_EQ(stored.FontItalic, 0);
    EXPECT_EQ(colorToWindows(colorFromWindows(0x00FFFF)), 0x00FFFF);
    EXPECT_EQ(colorFromWindows(0x0000FF), QColor(255, 0, 0));
}

}  // namespace
}  // namespace tamsel::test
