// Answer boxes, check boxes, the learner's answer file, Show Answer and
// marking, driven in the page window on book J5 as an answer-checking
// edition (and as edition 21 itself where it differs).
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "core/progressrecorder.h"
#include "viewer/objectpainter.h"
#include "formmainfixture.h"
#include "viewer/pageanswers.h"
#include "viewer/pagecanvas.h"
#include "viewer/pagecommands.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

struct FakeRecorder : ProgressRecorder {
    QVector<ExerciseResult> saved;
    QStringList reset;
    void SaveExerciseResults(const QVector<ExerciseResult>& results) override { saved += results; }
    void ResetExerciseResults(const QStringList& keys) override { reset += keys; }
    void SaveSoundClicked(const QString&) override {}
    void AddListenedTime(const QString&, int32_t) override {}
};

PageObject keyObject(uint8_t type, QRect r, const QString& text, const QString& exercise) {
    PageObject o;
    o.FileType = PFCan;
    o.Type = type;
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Text = text;
    o.PicID = exercise;
    o.Font.FontName = "Arial";
    o.Font.FontSize = 10;
    return o;
}

// J5U01L01's key: three boxes (two on one row, given right one first), a
// group of two check boxes and a single one; J5U01L02's key: one box.
QVector<PageObject> exerciseKey() {
    return {keyObject(OTTextbox, {100, 200, 150, 22}, "go/goes", "<L1><Exercise1>"),
            keyObject(OTTextbox, {300, 100, 150, 22}, "(a) b", "<L1><Exercise1>"),
            keyObject(OTTextbox, {100, 100, 150, 22}, "eight//at eight", "<L1><Exercise1>"),
            keyObject(OTCheckBox, {100, 300, 20, 20}, "group", "<L1><Exercise2>"),
            keyObject(OTCheckBox, {100, 330, 20, 20}, "group", "<L1><Exercise2>"),
            keyObject(OTCheckBox, {100, 360, 20, 20}, "alone", "<L1><Exercise2>")};
}

class AnswersTest : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        edition().gHasAnswerCheck = true;
        edition().gProgressRootTag = "Book";
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        QVector<PageObject> key = exerciseKey();
        key[3].Solid = -1;  // the group's first choice is the right one
        writer.addMember("J5U01L01.Can", serializePageObjects(key));
        writer.addMember("J5U01L02.Can",
                         serializePageObjects({keyObject(OTTextbox, {50, 50, 100, 22}, "x", "<L1><E3>")}));
        writer.addMember("J5U01L03.Con", serializePageObjects({keyObject(OTText, {5, 5, 10, 10}, "t", {})}));
    }

    FormMain* openOn(const QString& page) {
        PageWindowServices services;
        services.progress = &m_recorder;
        openBookJ5(std::move(services));
        probeOf(m_form).SetCurrentUnitLessonPartAndPage(page, 0, 0, true);
        return m_form;
    }
    int indexOf(uint8_t type, int left, int top) const {
        const QVector<PageObject>& list = probeOf(m_form).pageObjects();
        for (int i = 0; i < list.size(); ++i)
            if (list[i].FileType == PFCav && list[i].Type == type && list[i].Left == left &&
                list[i].Top == top)
                return i;
        return -1;
    }
    // A left press on the object, as the learner gives it.
    void press(int index) {
        const PageObject& o = probeOf(m_form).pageObjects()[index];
        const QPoint at(o.Left + 3 - probeOf(m_form).hScroll()->Value(),
                        o.Top + 3 - probeOf(m_form).vScroll()->Value());
        probeOf(m_form).interaction().pointer().press(1, 0, at.x(), at.y());
        probeOf(m_form).interaction().pointer().release();
    }
    void type(const QString& text) {
        QLineEdit* box = probeOf(m_form).answers().floatingBox();
        ASSERT_TRUE(box && box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void key(int code) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(probeOf(m_form).answers().floatingBox(), &e);
    }
    QVector<PageObject> learnerFile(const QString& page) const {
        return parsePageObjects(test::readAll(userFile(page + ".Cav")));
    }

    FakeRecorder m_recorder;
};

TEST_F(AnswersTest, TheAnswerFileIsMadeFromTheKeyAndEnterSavesTheTypedAnswer) {
    openOn("J5U01L01");
    QVector<PageObject> cav = learnerFile("J5U01L01");
    ASSERT_EQ(cav.size(), 6);
    EXPECT_TRUE(fieldText(cav[0].Text).isEmpty());
    EXPECT_EQ(cav[3].Solid, 0) << "the key's tick is not copied";
    press(indexOf(OTTextbox, 100, 200));
    type("  goes  ");
    key(Qt::Key_Return);
    EXPECT_FALSE(probeOf(m_form).answers().answerBoxOpen());
    cav = learnerFile("J5U01L01");
    EXPECT_EQ(trimmed(cav[0].Text), "goes");
    EXPECT_EQ(trimmed(probeOf(m_form).pageObjects()[indexOf(OTTextbox, 100, 200)].Text), "goes");
}

TEST_F(AnswersTest, AMultiLineBoxWrapsAndEnterStillCommits) {
    openOn("J5U01L01");
    const int lower = indexOf(OTTextbox, 100, 200);
    PageObject multiLine = probeOf(m_form).pageObjects()[lower];
    multiLine.Solid = -1;
    probeOf(m_form).document().replaceObject(lower, multiLine);
    press(lower);
    QPlainTextEdit* box = probeOf(m_form).answers().multiLineBox();
    ASSERT_TRUE(box && box->isVisibleTo(probeOf(m_form).pictureMain()));
    EXPECT_FALSE(probeOf(m_form).answers().floatingBox()->isVisibleTo(probeOf(m_form).pictureMain()));
    QTest::keyClicks(box, "she goes there");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_FALSE(probeOf(m_form).answers().answerBoxOpen());
    EXPECT_EQ(trimmed(learnerFile("J5U01L01")[0].Text), "she goes there");
}

TEST_F(AnswersTest, TabGoesInReadingOrderAndWraps) {
    openOn("J5U01L01");
    const int topLeft = indexOf(OTTextbox, 100, 100), topRight = indexOf(OTTextbox, 300, 100),
              lower = indexOf(OTTextbox, 100, 200);
    press(topLeft);
    type("eight");
    const int expected[] = {topRight, lower, topLeft};
    for (int next : expected) {
        key(Qt::Key_Tab);
        EXPECT_EQ(probeOf(m_form).answers().editedAnswerBox(), next);
    }
    EXPECT_EQ(trimmed(learnerFile("J5U01L01")[2].Text), "eight") << "Tab commits the box it leaves";
}

TEST_F(AnswersTest, ShowAnswerMarksThePageAndHandsTheResultsOn) {
    openOn("J5U01L01");
    const struct {
        int left, top;
        const char* answer;
    } answers[] = {{100, 200, "gone"}, {300, 100, "a b"}, {100, 100, ""}};
    for (const auto& a : answers) {
        press(indexOf(OTTextbox, a.left, a.top));
        type(a.answer);
        key(Qt::Key_Return);
    }
    press(indexOf(OTCheckBox, 100, 330));  // the wrong choice of the group
    press(indexOf(OTCheckBox, 100, 360));  // ticks the single box the key leaves empty
    PictureButton* show = probeOf(m_form).showAnswerButton();
    ASSERT_TRUE(show && show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(show->isButtonDown());
    ASSERT_EQ(m_recorder.saved.size(), 2);
    EXPECT_EQ(m_recorder.saved[0].Key, "<L1><Exercise1>");
    EXPECT_EQ(m_recorder.saved[0].Correct, 1);
    EXPECT_EQ(m_recorder.saved[0].Wrong, 1);
    EXPECT_EQ(m_recorder.saved[0].Unanswered, 1);
    EXPECT_EQ(m_recorder.saved[1].Wrong, 2);
    // The wrong answer "gone" shows its correct beginning "go" in red.
    const PageMarking& m = probeOf(m_form).answers().lastMarking();
    EXPECT_EQ(trimmed(m.boxes[0].Text), "go");
    EXPECT_EQ(m.boxes[0].Color, 255);
    // The key's objects are on the page now; the learner's file is as it was.
    int keys = 0;
    for (const PageObject& o : probeOf(m_form).pageObjects()) keys += o.FileType == PFCan;
    EXPECT_EQ(keys, 6);
    EXPECT_EQ(trimmed(learnerFile("J5U01L01")[0].Text), "gone");
    // While answers are shown a press opens no box.
    press(indexOf(OTTextbox, 100, 100));
    EXPECT_FALSE(probeOf(m_form).answers().answerBoxOpen());
}

TEST_F(AnswersTest, CheckBoxesOfAGroupAreOneChoiceAndASingleOneToggles) {
    openOn("J5U01L01");
    const int first = indexOf(OTCheckBox, 100, 300), second = indexOf(OTCheckBox, 100, 330),
              single = indexOf(OTCheckBox, 100, 360);
    press(first);
    press(second);
    press(second);
    EXPECT_EQ(probeOf(m_form).pageObjects()[first].Solid, 0);
    EXPECT_EQ(probeOf(m_form).pageObjects()[second].Solid, -1) << "a ticked member stays ticked";
    press(single);
    EXPECT_EQ(probeOf(m_form).pageObjects()[single].Solid, -1);
    press(single);
    EXPECT_EQ(probeOf(m_form).pageObjects()[single].Solid, 0);
    EXPECT_EQ(learnerFile("J5U01L01")[4].Solid, -1);
}

TEST_F(AnswersTest, TypedAnswersStayWithTheirPageThroughLinksScrollsAndExit) {
    struct Case {
        const char* name;
        std::function<void(FormMain&)> leave;
    };
    const Case cases[] = {
        {"page change",
         [](FormMain& f) { probeOf(f).SetCurrentUnitLessonPartAndPage("J5U01L02", 0, 0, true); }},
        {"page button", [](FormMain& f) { QTest::mouseClick(probeOf(f).pageButtons()[1], Qt::LeftButton); }},
        {"next unit", [](FormMain& f) { QTest::mouseClick(probeOf(f).unitNavigator(2), Qt::LeftButton); }},
        {"scroll", [](FormMain& f) { probeOf(f).vScroll()->setValue(40); }},
        {"F4",
         [](FormMain& f) {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
             QApplication::sendEvent(probeOf(f).answers().floatingBox(), &e);
         }},
        {"exit button", [](FormMain& f) { probeOf(f).commands().ButtonControl_Click(0); }},
    };
    for (const Case& c : cases) {
        QFile::remove(userFile("J5U01L01.Cav"));
        QFile::remove(userFile("J5U01L02.Cav"));
        QFile::remove(userFile("J5U02L01.Cav"));
        openOn("J5U01L01");
        press(indexOf(OTTextbox, 100, 200));
        type("goes");
        c.leave(*m_form);
        EXPECT_EQ(trimmed(learnerFile("J5U01L01")[0].Text), "goes") << c.name;
        for (const char* next : {"J5U01L02", "J5U02L01"})
            for (const PageObject& o : learnerFile(next))
                EXPECT_TRUE(fieldText(o.Text).isEmpty()) << c.name << ": nothing reaches " << next;
        if (m_form) {
            m_form->close();
            delete m_form.data();
        }
    }
}

TEST_F(AnswersTest, AStaleAnswerFileIsReplacedButAnUnreadableKeyKeepsIt) {
    // Answers to a key whose boxes stood elsewhere.
    QVector<PageObject> old = exerciseKey();
    for (PageObject& o : old) o.FileType = PFCav, o.Left += 7, o.Text = "old";
    m_dir.write("program/Res/default/J5U01L01.Cav", serializePageObjects(old));
    openOn("J5U01L01");
    EXPECT_TRUE(fieldText(learnerFile("J5U01L01")[0].Text).isEmpty());
    m_form->close();
    delete m_form.data();

    // The archive cannot be read: the learner's answers stay.
    m_dir.write("program/Res/default/J5U01L01.Cav", serializePageObjects(old));
    QFile::remove(m_program + "Res/UNI/index.COX");
    JoinedArchive::dropCachedIndexes();
    openOn("J5U01L01");
    EXPECT_EQ(trimmed(learnerFile("J5U01L01")[0].Text), "old");
}

TEST_F(AnswersTest, APageWithoutKeyLosesItsAnswerFileOnlyWhenTheKeyIsKnownAbsent) {
    m_dir.write("program/Res/default/J5U01L03.Cav", serializePageObjects({exerciseKey()[0]}));
    openOn("J5U01L03");
    EXPECT_FALSE(QFile::exists(userFile("J5U01L03.Cav")));
    EXPECT_FALSE(probeOf(m_form).showAnswerButton()->isVisible());
}

// The object-file archive packed again between two page changes (another
// key, no key, no index): each change checks the learner's answers against
// the archive as the disk holds it then, also though the change keeps the
// archive's index in memory from one change to the next.
TEST_F(AnswersTest, AnArchivePackedAgainBetweenTwoPageChangesIsWhatTheNextChangeChecksAgainst) {
    auto pack = [&](const QVector<PageObject>& secondPageKey) {
        JoinedWriterOptions options;
        options.inverted = true;
        options.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
        options.skipEmpty = true;
        JoinedArchiveWriter objects(options);
        objects.addMember("J5U01L01.Can", serializePageObjects(exerciseKey()));
        if (!secondPageKey.isEmpty()) objects.addMember("J5U01L02.Can", serializePageObjects(secondPageKey));
        ASSERT_TRUE(objects.write(m_program + "Res/UNI/index.COX", m_program + "Res/UNI/Joined.COD"));
    };
    // The second page again, through a click on the first page's button and one on its own.
    auto showSecondPage = [&] {
        for (int page : {0, 1}) {
            PictureButton* button = probeOf(m_form).pageButtons().value(page);
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
        }
        ASSERT_EQ(m_form->document().pageName(), "J5U01L02");
    };
    auto boxesAt = [&] {
        QList<int> lefts;
        for (const PageObject& o : learnerFile("J5U01L02")) lefts << o.Left;
        return lefts;
    };
    openOn("J5U01L01");
    showSecondPage();
    EXPECT_EQ(boxesAt(), QList<int>{50}) << "made from the key packed first";

    // Another key for the page: the learner's file is made again from it.
    pack({keyObject(OTTextbox, {70, 60, 100, 22}, "y", "<L1><E3>"),
          keyObject(OTTextbox, {70, 120, 100, 22}, "z", "<L1><E3>")});
    showSecondPage();
    EXPECT_EQ(boxesAt(), (QList<int>{70, 70}));
    EXPECT_TRUE(probeOf(m_form).showAnswerButton()->isVisible());

    // No key for the page any more: the learner's file goes.
    pack({});
    showSecondPage();
    EXPECT_FALSE(QFile::exists(userFile("J5U01L02.Cav")));
    EXPECT_FALSE(probeOf(m_form).showAnswerButton()->isVisible());

    // The key back, then the index gone: nothing is known of the key, so the
    // learner's file stays as it is.
    pack({keyObject(OTTextbox, {50, 50, 100, 22}, "x", "<L1><E3>")});
    showSecondPage();
    EXPECT_EQ(boxesAt(), QList<int>{50});
    QVector<PageObject> typed = learnerFile("J5U01L02");
    typed[0].Text = "typed";
    m_dir.write("program/Res/default/J5U01L02.Cav", serializePageObjects(typed));
    ASSERT_TRUE(QFile::remove(m_program + "Res/UNI/index.COX"));
    showSecondPage();
    ASSERT_EQ(learnerFile("J5U01L02").size(), 1);
    EXPECT_EQ(trimmed(learnerFile("J5U01L02")[0].Text), "typed");
}

// Edition 21 itself: no answer checking, so nothing is made, marked or typed.
// Show Answer writes each gap's first accepted answer into it and the pointer
// on a gap shows all of them; a learner's box only shows its text: a click
// opens nothing that would take the keyboard and then drop every key.
TEST_F(AnswersTest, Edition21ShowsTheKeyInTheGapsAndUnderThePointer) {
    edition().gHasAnswerCheck = false;
    edition().gProgressRootTag.clear();
    openOn("J5U01L01");
    EXPECT_FALSE(QFile::exists(userFile("J5U01L01.Cav")));
    PageView* view = probeOf(m_form).pictureMain();
    const QRect gap(100, 200, 150, 22);  // "go/goes", the page unscrolled
    ASSERT_EQ(probeOf(m_form).vScroll()->Value(), 0);
    const auto printedIn = [&](const QRect& r) {
        int changed = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                changed += view->viewport().pixel(x, y) != fixturePixel(y, fixtureBlue("J5U01L01"));
        return changed;
    };
    EXPECT_EQ(printedIn(gap), 0);
    PictureButton* show = probeOf(m_form).showAnswerButton();
    ASSERT_TRUE(show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    int keys = 0;
    for (const PageObject& o : probeOf(m_form).pageObjects()) keys += o.FileType == PFCan;
    EXPECT_EQ(keys, 6);
    EXPECT_GT(printedIn(gap), 20) << "the answer is written in the gap";
    EXPECT_TRUE(m_recorder.saved.isEmpty());
    EXPECT_TRUE(probeOf(m_form).answers().lastMarking().marks.isEmpty());
    QTest::mouseMove(view, gap.center());
    QLabel* label = probeOf(m_form).interaction().meaningLabel();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "go/goes");
    // Keys never reach a control of the window.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_TRUE(probeOf(m_form).commands().keyDown(&e));

    // Show Answer up again: the gaps are the page's own; a learner's box of
    // the default answers only shows.
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(printedIn(gap), 0);
    PageObject mine = keyObject(OTTextbox, {50, 50, 100, 22}, "mine", "<L1><E3>");
    mine.FileType = PFCav;
    m_dir.write("program/Res/default/J5U01L02.Cav", serializePageObjects({mine}));
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L02", 0, 0, true);
    ASSERT_GE(indexOf(OTTextbox, 50, 50), 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(probeOf(m_form).answers().answerBoxOpen());
    EXPECT_FALSE(probeOf(m_form).answers().boxesMade() &&
                 probeOf(m_form).answers().floatingBox()->isVisible());
}

TEST_F(AnswersTest, ClearEmptiesOnlyTheLearnersAnswersAndResetsTheirExercises) {
    openOn("J5U01L01");
    press(indexOf(OTTextbox, 100, 200));
    type("goes");
    key(Qt::Key_Return);
    // An author's key object on the page keeps its text.
    PageObject authored = exerciseKey()[0];
    probeOf(m_form).document().insertObjects(int(probeOf(m_form).pageObjects().size()), {authored});
    probeOf(m_form).commands().clearPage();
    EXPECT_TRUE(fieldText(learnerFile("J5U01L01")[0].Text).isEmpty());
    EXPECT_EQ(trimmed(probeOf(m_form).pageObjects().last().Text), "go/goes");
    EXPECT_EQ(m_recorder.reset, (QStringList{"<L1><Exercise1>", "<L1><Exercise2>"}));
}

// Each of the learner's edits is one change of the page's document, told
// once with the objects it touched, so the page is composed once for it: a
// gap typed in, a choice of a check box group, Show Answer, and a page change
// that makes the learner's answer file from the key on its way.
class AnswerEditsTest : public AnswersTest {
protected:
    void SetUp() override {
        AnswersTest::SetUp();
        edition().gAnswerTextColor = 255;  // red on the boxes' black: a typed answer shows in the page
        openOn("J5U01L01");
        QObject::connect(&m_form->document(), &PageDocument::objectsChanged, m_form, [this](ObjectsChange c) {
            static const char* const kinds[] = {"inserted", "replaced", "removed", "edited", "loaded"};
            m_changes << QStringLiteral("%1 %2+%3").arg(kinds[int(c.kind)]).arg(c.first).arg(c.count);
        });
    }
    // A left click where the learner sees the object.
    void click(int index) {
        const PageObject& o = probeOf(m_form).pageObjects()[index];
        const QPoint at(o.Left + 3 - probeOf(m_form).hScroll()->Value(),
                        o.Top + 3 - probeOf(m_form).vScroll()->Value());
        QTest::mouseClick(probeOf(m_form).pictureMain(), Qt::LeftButton, {}, at);
    }
    QImage composed(int index) const {
        const PageObject& o = probeOf(m_form).pageObjects()[index];
        return std::as_const(probeOf(m_form).canvas())
            .buffer()
            .copy(QRect(QPoint(o.Left, o.Top), QPoint(o.Right, o.bottom)));
    }
    QString loadedWhole() const {
        return QStringLiteral("loaded 0+%1").arg(probeOf(m_form).pageObjects().size());
    }

    QStringList m_changes;
};

TEST_F(AnswerEditsTest, AGapTypedInIsOneReplaceOfThatBoxWhenEnterCommitsIt) {
    const int gap = indexOf(OTTextbox, 100, 200);
    const QImage before = composed(gap);
    click(gap);
    QLineEdit* box = probeOf(m_form).answers().floatingBox();
    ASSERT_TRUE(box && box->isVisible());
    QTest::keyClicks(box, "goes");
    EXPECT_TRUE(m_changes.isEmpty()) << "typing changes the floating box, not the page";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(m_changes, QStringList{QStringLiteral("replaced %1+1").arg(gap)});
    EXPECT_EQ(trimmed(probeOf(m_form).pageObjects()[gap].Text), "goes");
    EXPECT_NE(composed(gap), before) << "the answer is drawn into the page";
    EXPECT_EQ(trimmed(learnerFile("J5U01L01")[0].Text), "goes");
}

TEST_F(AnswerEditsTest, ACheckBoxAndItsGroupChangeAsOneReplace) {
    const int first = indexOf(OTCheckBox, 100, 300), second = indexOf(OTCheckBox, 100, 330),
              single = indexOf(OTCheckBox, 100, 360);
    ASSERT_EQ(second, first + 1);
    click(second);
    EXPECT_EQ(m_changes, QStringList{QStringLiteral("replaced %1+2").arg(first)});
    EXPECT_EQ(probeOf(m_form).pageObjects()[second].Solid, -1);
    m_changes.clear();
    click(single);
    EXPECT_EQ(m_changes, QStringList{QStringLiteral("replaced %1+1").arg(single)});
    EXPECT_EQ(probeOf(m_form).pageObjects()[single].Solid, -1);
}

TEST_F(AnswerEditsTest, ShowAnswerDownAndUpIsOneLoadEach) {
    PictureButton* show = probeOf(m_form).showAnswerButton();
    ASSERT_TRUE(show && show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(show->isButtonDown());
    EXPECT_EQ(m_changes, QStringList{loadedWhole()});
    EXPECT_EQ(probeOf(m_form).pageLayers(), (QVector<int>{PFCon, PFCan, PFCav}));
    m_changes.clear();
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(show->isButtonDown());
    EXPECT_EQ(m_changes, QStringList{loadedWhole()});
    EXPECT_EQ(probeOf(m_form).pageLayers(), (QVector<int>{PFCon, PFVar, PFCav}));
}

TEST_F(AnswerEditsTest, APageChangeThatMakesTheAnswerFileIsOneLoad) {
    ASSERT_FALSE(QFile::exists(userFile("J5U01L02.Cav")));
    QTest::mouseClick(probeOf(m_form).pageButtons()[1], Qt::LeftButton);
    ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L02");
    EXPECT_EQ(m_changes, QStringList{loadedWhole()});
    EXPECT_EQ(indexOf(OTTextbox, 50, 50), probeOf(m_form).pageObjects().size() - 1)
        << "the answer made from the key is on the page";
    EXPECT_EQ(learnerFile("J5U01L02").size(), 1);
}

}  // namespace
}  // namespace tamsel::test
