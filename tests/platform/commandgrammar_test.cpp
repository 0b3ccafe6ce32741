// The command grammar: words as the dictionary spells them, the phrases of a
// grammar file in the course program's layout, the JSGF text, the spelling
// rules for words missing from the dictionary, and the scripted recognizer
// that the windows' tests use.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "fakerecognizer.h"
#include "platform/commandgrammar.h"
#include "media/lettertosound.h"

using namespace tamsel;

namespace {

TEST(CommandGrammar, WordsAsTheDictionarySpellsThem) {
    const struct {
        const char* phrase;
        QStringList words;
    } cases[] = {
        {"Good morning!", {"good", "morning"}},
        {"  How   are you? ", {"how", "are", "you"}},
        {"Salt & pepper", {"salt", "and", "pepper"}},
        {"Don't say 'never'", {"don't", "say", "never"}},
        {"well-known \"famous\" (person)", {"well", "known", "famous", "person"}},
        {"Room 42b", {"room", "four", "two", "b"}},
        {"?! ...", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandGrammar::wordsOf(c.phrase), c.words) << c.phrase;
}

TEST(CommandGrammar, PhrasesFromTheCourseProgramsGrammarFile) {
    // As the program writes it: blank lines between lines, "MAX =" with its
    // blank, an empty alternative, and an escaped ampersand.
    const QByteArray file =
        "<GRAMMAR LANGID=\"409;9\"><DEFINE>\r\n\r\n"
        "<ID NAME=\"Thenumber1\" VAL=\"1\"/>\r\n\r\n<ID NAME=\"Thenumber2\" VAL=\"2\"/>\r\n\r\n"
        "<ID NAME=\"Thenumber3\" VAL=\"3\"/>\r\n\r\n</DEFINE>\r\n\r\n"
        "<RULE ID=\"Thenumber1\" TOPLEVEL=\"ACTIVE\"><P  MAX =\"2\">+Good +morning</P>  </RULE>\r\n\r\n"
        "<RULE ID=\"Thenumber2\" TOPLEVEL=\"ACTIVE\"><P  MAX =\"1\">+</P>  </RULE>\r\n\r\n"
        "<RULE ID=\"Thenumber3\" TOPLEVEL=\"ACTIVE\"><P PRON =\"Salt &amp; pepper\" MAX =\"3\">"
        "+Salt +&amp; +pepper</P>  </RULE>\r\n\r\n</GRAMMAR>\r\n";
    QString error;
    EXPECT_EQ(CommandGrammar::phrasesFromXml(file, &error),
              QStringList({"Good morning", "", "Salt & pepper"}));
    EXPECT_TRUE(error.isEmpty());

    // An unescaped ampersand makes the file unreadable: the reason is given.
    EXPECT_TRUE(
        CommandGrammar::phrasesFromXml("<GRAMMAR><RULE><P>+Salt +& +pepper</P></RULE></GRAMMAR>", &error)
            .isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // A file in the ANSI code page still reads.
    EXPECT_EQ(CommandGrammar::phrasesFromXml("<GRAMMAR><RULE><P>+Caf\xe9</P></RULE></GRAMMAR>"),
              QStringList({QString::fromUtf8("Caf\u00e9")}));
}

TEST(CommandGrammar, JsgfHoldsOneAlternativePerPhrase) {
    EXPECT_EQ(CommandGrammar::jsgf({{"good", "morning"}, {}, {"hello"}}),
              QByteArray("#JSGF V1.0;\ngrammar commands;\npublic <command> = good morning | hello;\n"));
    EXPECT_TRUE(CommandGrammar::jsgf({{}, {}}).isEmpty());
}

TEST(LetterToSound, GuessesFromLetterGroups) {
    const struct {
        const char* word;
        const char* phones;
    } cases[] = {
        {"zorbak", "Z AO R B AE K"},
        {"shelley", "SH EH L EY"},
        {"knight", "N AY T"},
        {"cinema", "S IH N EH M AE"},
        {"blake", "B L AE K"},
        {"abba", "AE B AE"},
        {"x", "K S"},
        {"'", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(guessPronunciation(c.word), c.phones) << c.word;
}

TEST(FakeRecognizer, RaisesOneEventPerUtteranceWhileListening) {
    test::FakeRecognizer fake;
    QSignalSpy recognized(&fake, &Recognizer::recognized);
    QSignalSpy refused(&fake, &Recognizer::falseRecognition);
    fake.setPhrases({"Good morning", "How are you?"});
    EXPECT_TRUE(fake.say("good MORNING "));
    EXPECT_TRUE(fake.say("Goodbye"));
    ASSERT_EQ(recognized.size(), 1);
    const auto heard = recognized.first().first().value<RecognitionResult>();
    EXPECT_EQ(heard.text, "Good morning");
    EXPECT_EQ(heard.phraseIndex, 0);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().first().value<RecognitionResult>().text.isEmpty());

    fake.setListening(false);
    EXPECT_FALSE(fake.say("Good morning"));
    EXPECT_FALSE(fake.sayHypothesis("Good"));
    EXPECT_EQ(recognized.size(), 1);
    EXPECT_EQ(fake.grammarLoads(), 1);
    EXPECT_NEAR(test::FakeRecognizer::toneClip(2.0).seconds(), 2.0, 1e-9);
}

}  // namespace
