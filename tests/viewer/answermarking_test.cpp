// Answer normalisation, the correct beginning, and whole-page marking
// against a key, without a window.
#include <gtest/gtest.h>

#include "viewer/answermarking.h"

namespace tamsel {
namespace {

// Each row sends two texts through SetAnswer under the same rules and compares the results, so the
// normalised form itself is not fixed here. With both options off, case, brackets, commas, hyphens
// and question marks make no difference, and six spaces count as one. Apostrophes and exclamation
// marks still count. A tab is dropped, not turned into a space, which is why "a\tb" equals "ab".
TEST(AnswerMarking, SetAnswerFollowsTheTwoOptions) {
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive, writingRule;
        bool equal;
    };
    const Case cases[] = {
        {"(a) b", "a b", false, false, true},
        {"a,b", "a b", false, false, true},
        {"Hello", "HELLO", false, false, true},
        {"dont", "don't", false, false, false},
        {"wow!", "wow", false, false, false},
        {"Hello", "hello", true, false, false},
        {"a,b", "a b", false, true, false},
        {"  go \r\n", "go", false, false, true},
        {"a      b", "a b", false, false, true},
        {"a\tb", "ab", false, false, true},
        {"well - done?", "well done", false, false, true},
    };
    for (const Case& c : cases) {
        // The initialiser goes by position: case sensitivity first, writing rule second. Both are
        // bools, so a swap would still compile.
        const AnswerRules rules{c.caseSensitive, c.writingRule};
        EXPECT_EQ(SetAnswer(c.a, rules) == SetAnswer(c.b, rules), c.equal) << c.a << " / " << c.b;
    }
}

// The result is cut from the learner's text and keeps its letters: "gOEs now" against "goes" gives
// "gOEs". For "gone", "goes" already fails at its third letter, so "go" is the longest match. A
// key with no "/" at all is still compared, as "Eighty" shows.
TEST(AnswerMarking, CorrectBeginningIsTheLongestMatchingStart) {
    EXPECT_EQ(getcorrectAnswerPart("gone", "go/goes/"), "go");
    EXPECT_EQ(getcorrectAnswerPart("gOEs now", "go/goes/"), "gOEs");
    EXPECT_EQ(getcorrectAnswerPart("eight", "Eighty"), "eight");
    EXPECT_EQ(getcorrectAnswerPart("xyz", "abc"), "");
    // Alternatives not followed by "/" are not looked at.
    EXPECT_EQ(getcorrectAnswerPart("house", "car/house"), "");
}

// The exercise tag travels in PicID and comes back as the Key of the exercise's result. The
// default tag puts the boxes of a test into one exercise.
PageObject box(const QString& text, int left, int top, const QString& exercise = "<L1><Exercise1>") {
    PageObject o;
    o.FileType = PFCan;
    o.Type = OTTextbox;
    o.Left = left, o.Top = top, o.Right = left + 100, o.bottom = top + 20;
    o.Text = text;
    o.PicID = exercise;
    return o;
}

// A check box keeps its group name in Text, where an answer box keeps its accepted answers. Solid
// is -1 when ticked and 0 when not.
PageObject check(const QString& group, bool ticked, int left, int top,
                 const QString& exercise = "<L1><Exercise2>") {
    PageObject o = box(group, left, top, exercise);
    o.Type = OTCheckBox;
    o.Solid = ticked ? -1 : 0;
    return o;
}

// Works on a copy of the key object, so place, type and exercise agree with the key. The text
// replaces only that of an answer box; a check box keeps its group name, so callers can pass {}
// for it.
PageObject learnerOf(PageObject key, const QString& text, bool ticked = false) {
    key.FileType = PFCav;
    key.Text = key.Type == OTTextbox ? text : key.Text;
    key.Solid = ticked ? -1 : 0;
    return key;
}

// Every box gets a mark, the unanswered one too: 4 right, 2 wrong and 1 unanswered make 7. An
// empty answer is right for "blank//a rule" but unanswered for "eight".
TEST(AnswerMarking, AnswerBoxesAreMarkedAndCounted) {
    const QVector<PageObject> key{box("go/goes", 100, 10),        box("go/goes", 100, 40),
                                  box("go/goes", 100, 70),        box("(a) b", 100, 100),
                                  box("blank//a rule", 100, 130), box("eight", 100, 160),
                                  box("eight", 100, 190)};
    const QVector<PageObject> learner{learnerOf(key[0], "goes"),  learnerOf(key[1], "gone"),
                                      learnerOf(key[2], "GO"),    learnerOf(key[3], "a b"),
                                      learnerOf(key[4], ""),      learnerOf(key[5], ""),
                                      learnerOf(key[6], "eighty")};
    const PageMarking m = markAnswers(key, learner, {}, 20);
    // ASSERT ends the test here if the size differs, before the indexing below could run past the
    // end.
    ASSERT_EQ(m.results.size(), 1);
    EXPECT_EQ(m.results[0].Key, "<L1><Exercise1>");
    EXPECT_EQ(m.results[0].Correct, 4);     // goes, GO, a b, blank
    EXPECT_EQ(m.results[0].Wrong, 2);       // gone, eighty
    EXPECT_EQ(m.results[0].Unanswered, 1);  // the empty answer to "eight"
    ASSERT_EQ(m.marks.size(), 7);
    EXPECT_EQ(m.marks[0].picture, kAnswerTrue);
    EXPECT_EQ(m.marks[1].picture, kAnswerFalse);
    // The last argument of markAnswers, 20, is taken off the box's left edge: 100 - 20 = 80. The
    // top stays as it is.
    EXPECT_EQ(m.marks[1].x, 80);
    EXPECT_EQ(m.marks[1].y, 40);
    // The wrong box shows its correct beginning in red; a right one keeps its text, green.
    EXPECT_EQ(m.boxes[1].Text, "go");
    EXPECT_EQ(m.boxes[1].Color, 255);
    EXPECT_EQ(m.boxes[0].Text, "goes");
    EXPECT_EQ(m.boxes[0].Color, 65280);
    EXPECT_EQ(m.boxes[6].Text, "eight");
}

// A group is judged as one answer, so the seven boxes give four marks. In g1 the needed box is
// ticked and the extra tick does not count against the learner; in g2 only the wrong box is
// ticked.
TEST(AnswerMarking, CheckBoxesSingleAndGrouped) {
    const QVector<PageObject> key{
        check("single", false, 300, 10),  // left unticked where the key is unticked: right
        check("g1", true, 300, 40),      check("g1", false, 300, 60),   // learner ticks both: right
        check("g2", true, 300, 90),      check("g2", false, 320, 110),  // learner ticks the wrong one
        check("g3", true, 300, 140),     check("g3", false, 300, 160),  // nothing ticked
    };
    QVector<PageObject> learner;
    // One entry for each key box, in the same order; the loop below pairs them by index.
    const bool ticks[] = {false, true, true, false, true, false, false};
    for (int i = 0; i < key.size(); ++i) learner << learnerOf(key[i], {}, ticks[i]);
    const PageMarking m = markAnswers(key, learner, {}, 20);
    ASSERT_EQ(m.results.size(), 1);
    EXPECT_EQ(m.results[0].Correct, 2);
    EXPECT_EQ(m.results[0].Wrong, 1);
    EXPECT_EQ(m.results[0].Unanswered, 1);
    ASSERT_EQ(m.marks.size(), 4);  // one per single box or group
    // For g2 this is 320 - 20 = 300, from its second box.
    EXPECT_EQ(m.marks[2].x, 300);  // the largest Left of the group, less the mark
    // The tops of g2 are 90 and 110, so the mark sits at (90 + 110) / 2 = 100.
    EXPECT_EQ(m.marks[2].y, 100);  // the members' mean top
}

// The answer box's text equals the group's name, yet it must not join the group: two marks come
// out, one for the group and one for the box. The boxes list holds just the answer box, in green
// because its text is right.
TEST(AnswerMarking, AnAnswerBoxNamedLikeAGroupStaysAnAnswerBox) {
    const QVector<PageObject> key{check("colours", true, 300, 10), check("colours", false, 300, 30),
                                  box("colours", 100, 60)};
    const QVector<PageObject> learner{learnerOf(key[0], {}, true), learnerOf(key[1], {}, false),
                                      learnerOf(key[2], "colours")};
    const PageMarking m = markAnswers(key, learner, {}, 20);
    ASSERT_EQ(m.marks.size(), 2);
    ASSERT_EQ(m.boxes.size(), 1);
    EXPECT_EQ(m.boxes[0].Color, 65280);
}

// Boxes of Exercise1 stand on both sides of the one of Exercise2. They still add up in one result,
// placed where Exercise1 was first met.
TEST(AnswerMarking, ExercisesAreCountedApartInTheOrderMet) {
    const QVector<PageObject> key{box("a", 0, 0, "<L2><Exercise1>"), box("b", 0, 30, "<L2><Exercise2>"),
                                  box("c", 0, 60, "<L2><Exercise1>")};
    const QVector<PageObject> learner{learnerOf(key[0], "a"), learnerOf(key[1], "x"), learnerOf(key[2], "c")};
    const PageMarking m = markAnswers(key, learner, {}, 20);
    ASSERT_EQ(m.results.size(), 2);
    EXPECT_EQ(m.results[0].Key, "<L2><Exercise1>");
    EXPECT_EQ(m.results[0].Correct, 2);
    EXPECT_EQ(m.results[1].Wrong, 1);
}

// With no key object to pair with, each answer is compared with an empty text. The empty answer
// therefore counts as right, not as unanswered.
TEST(AnswerMarking, AMissingKeyComparesWithNothing) {
    const QVector<PageObject> learner{learnerOf(box("", 0, 0), "something"), learnerOf(box("", 0, 30), "")};
    const PageMarking m = markAnswers({}, learner, {}, 20);
    ASSERT_EQ(m.results.size(), 1);
    EXPECT_EQ(m.results[0].Wrong, 1);
    EXPECT_EQ(m.results[0].Correct, 1);  // empty equals the empty key
}

}  // namespace
}  // namespace tamsel
