// The report's section tabs from the course's answer keys: which key files
// make an exercise page, and where the author's loose key is looked for.
#include <gtest/gtest.h>

#include "app/answerkeypages.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "testsupport.h"
#include "viewer/pageobject.h"

namespace tamsel::test {
namespace {

PageObject object(uint8_t type, const QString& picId = {}) {
    PageObject o;
    o.FileType = 3;
    o.Type = type;
    o.PicID = picId;
    return o;
}

TEST(AnswerKeyPages, ExercisePagesByTheirKeys) {
    const struct {
        const char* what;
        QVector<PageObject> objects;
        bool exercise;
    } cases[] = {
        {"a check box", {object(2), object(19)}, true},
        {"an answer box with a key", {object(18, "  k1 ")}, true},
        {"an answer box without a key", {object(18, "   ")}, false},
        {"texts and shapes only", {object(2), object(16)}, false},
        {"no records", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerKeyPages::holdsExercise(serializePageObjects(c.objects)), c.exercise) << c.what;
    // A key cut inside its only record holds nothing.
    EXPECT_FALSE(AnswerKeyPages::holdsExercise(serializePageObjects({object(19)}).left(600)));
}

TEST(AnswerKeyPages, AuthorModeReadsTheLooseKeyWithTwoDigitNames) {
    TempDir dir;
    ASSERT_TRUE(applyEditionConstants(21, 300));
    edition().gEditionCode = "J5";
    edition().gDesignMode = true;
    edition().gContentRoot = dir.path() + "/";
    EXPECT_EQ(AnswerKeyPages::answerKeyName(3, "L", 2), "J5U03L02.can");
    dir.write("123.tzh/UNI/J5U03L02.can", serializePageObjects({object(19)}));
    dir.write("123.tzh/UNI/J5U03L03.can", serializePageObjects({object(2)}));
    AnswerKeyPages pages;
    EXPECT_TRUE(pages.isExercisePage(3, "L", 2));
    EXPECT_FALSE(pages.isExercisePage(3, "L", 3));
    EXPECT_FALSE(pages.isExercisePage(3, "L", 4));  // no key at all
}

}  // namespace
}  // namespace tamsel::test
