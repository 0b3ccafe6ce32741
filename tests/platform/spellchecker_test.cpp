// The spell checker layer on Hunspell's en_US dictionary: suggestions and the
// right-or-wrong test, punctuation set aside and put back, words without a
// letter, and a missing dictionary.
#include <gtest/gtest.h>

#include "platform/spellchecker.h"

namespace tamsel::test {
namespace {

TEST(WordCoreTest, PunctuationAroundTheWordIsSetAside) {
    const struct {
        const char* word;
        const char *before, *core, *after;
    } cases[] = {
        {"teh,", "", "teh", ","},   {"(wrold)", "(", "wrold", ")"},
        {"don't", "", "don't", ""}, {"\"Hello!\"", "\"", "Hello", "!\""},
        {"--", "--", "", ""},       {"e.g.", "", "e.g", "."},
    };
    for (const auto& c : cases) {
        const WordCore w = WordCore::split(QString::fromUtf8(c.word));
        EXPECT_EQ(w.before, QString::fromUtf8(c.before)) << c.word;
        EXPECT_EQ(w.core, QString::fromUtf8(c.core)) << c.word;
        EXPECT_EQ(w.after, QString::fromUtf8(c.after)) << c.word;
    }
}

class HunspellTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (HunspellSpellChecker::findDictionary("en_US").isEmpty())
            GTEST_SKIP() << "no en_US dictionary (package hunspell-en-us)";
    }
    HunspellSpellChecker m_checker;
};

TEST_F(HunspellTest, SuggestionsComeFromTheDictionaryWithThePunctuationPutBack) {
    ASSERT_TRUE(m_checker.isOpen());
    EXPECT_TRUE(m_checker.isCorrect("cat"));
    EXPECT_TRUE(m_checker.isCorrect("Cat."));
    EXPECT_TRUE(m_checker.suggestions("cat").isEmpty());
    EXPECT_FALSE(m_checker.isCorrect("recieve"));
    EXPECT_TRUE(m_checker.suggestions("recieve").contains("receive"));
    EXPECT_TRUE(m_checker.suggestions("teh,").contains("the,"));
    // The alternatives of an answer key are checked one by one.
    EXPECT_TRUE(m_checker.isCorrect("goes/went//gone"));
    EXPECT_TRUE(m_checker.suggestions("goes//recieve").contains("goes//receive"));
    // Numbers and signs are never questioned.
    for (const char* w : {"1995", "--", "3.5"}) EXPECT_TRUE(m_checker.isCorrect(w)) << w;
}

TEST(HunspellMissingTest, AMissingDictionaryLetsEveryWordPass) {
    HunspellSpellChecker checker("xx_XX", "/nonexistent");
    EXPECT_FALSE(checker.isOpen());
    EXPECT_TRUE(checker.isCorrect("wrold"));
    EXPECT_TRUE(checker.suggestions("wrold").isEmpty());
}

}  // namespace
}  // namespace tamsel::test
