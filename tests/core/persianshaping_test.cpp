// Shaping rules, table loading and wrapping of Persian text for the legacy
// font families, against the program's own tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/appcontext.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/persiandraw.h"
#include "core/persianshaping.h"
#include "core/persianwrap.h"
#include "core/shapingtabledata.h"
#include "platform/codec1256.h"
#include "testsupport.h"

namespace tamsel {
namespace {

// A letter's shape depends on its neighbours: standing alone, joined to the one before, to the one
// after, or to both.
enum Form { Iso, Fin, Ini, Med };

// Glyph codes of a family, looked up in the loaded tables.
struct Glyphs {
    ShapingFamily family;
    // Finds the glyph code the way the tables store it: the letter's Windows-1256 byte gives its
    // position p in the letter list, and the form lists run the opposite way, so p = 0 reads entry
    // 35 and p = 5 reads entry 30. The letter must be in that list.
    QChar form(Form f, QChar letter) const {
        const ShapingTables& t = startup().gShapingTables;
        unsigned char b = 0;
        encode1256Char(letter, &b);
        const int p = t.letters.indexOf(char(b));
        EXPECT_GE(p, 0) << "not a shaped letter";
        const ShapingFamilyForms& fm = t.families[int(family)];
        const QByteArray& list = f == Iso   ? fm.isolated
                                 : f == Fin ? fm.final
                                 : f == Ini ? fm.initial
                                            : fm.medial;
        // Without uchar, codes above 127 would turn negative where char is signed. The result
        // holds the raw code as one character up to U+00FF, which is how shaped strings carry
        // their glyphs.
        return QChar(uchar(list.at(35 - p)));
    }
    // These return QString rather than QChar so that + joins them into the expected strings.
    QString iso(QChar c) const { return form(Iso, c); }
    QString fin(QChar c) const { return form(Fin, c); }
    QString ini(QChar c) const { return form(Ini, c); }
    QString med(QChar c) const { return form(Med, c); }
    // Special glyphs of the family, counted from 1: fam(1) reads entry 0. The cases below use 1
    // and 2 for lam-alef standing alone and joined, and 13 and 14 for the guillemets.
    QString fam(int n) const {
        return QChar(uchar(startup().gShapingTables.families[int(family)].glyphs.at(n - 1)));
    }
};

class PersianShaping : public ::testing::Test {
protected:
    void SetUp() override { startup().gShapingTables = defaultShapingTables(); }
    // Holds only the family and looks the tables up at each call, so it can be built before
    // SetUp() has filled them.
    Glyphs flash{ShapingFamily::Flash};
};

// Letters used below.
const QChar beh(0x0628), heh(0x0647), dal(0x062F), waw(0x0648), alef(0x0627), lam(0x0644), seen(0x0633),
    meem(0x0645), noon(0x0646), yeh(0x06CC), reh(0x0631), jeem(0x062C), zain(0x0632);

// Expected strings are put together from the loaded tables instead of fixed codes, so they stay
// right if the codes change. The last check also spells the family "flash" and "FLASH", which
// shows that its case does not matter.
TEST_F(PersianShaping, JoiningFormsWordOrderAndSpecialCharacters) {
    const Glyphs& g = flash;
    struct Case {
        const char* name;
        QString line;
        QString expected;
    };
    // Read each expected string from its right end: for beh, heh the beh comes first in its
    // initial form at the right, and heh closes the word at the left in its final form. Dal, waw
    // and alef join only to the letter before them, so whatever follows starts afresh.
    const Case cases[] = {
        {"start and end", QString() + beh + heh, g.fin(heh) + g.ini(beh)},
        {"middle", QString() + beh + beh + beh, g.fin(beh) + g.med(beh) + g.ini(beh)},
        {"non-joining pair", QString() + dal + waw, g.iso(waw) + g.iso(dal)},
        {"joins into a non-joining letter", QString() + beh + dal, g.fin(dal) + g.ini(beh)},
        {"nothing joins after alef", QString() + dal + alef + beh, g.iso(beh) + g.iso(alef) + g.iso(dal)},
        {"two words", QString() + beh + heh + ' ' + dal + waw,
         g.iso(waw) + g.iso(dal) + ' ' + g.fin(heh) + g.ini(beh)},
        {"lam-alef at a word start", QString() + lam + alef, g.fam(1)},
        {"lam-alef after a joining letter", QString() + beh + lam + alef, g.fam(2) + g.ini(beh)},
        {"lam-alef after a non-joining letter", QString() + dal + lam + alef, g.fam(1) + g.iso(dal)},
        {"keheh shaped as kaf", QString(QChar(0x06A9)) + beh, g.fin(beh) + g.ini(QChar(0x0643))},
        {"two English words swap, each spelled forwards", "hello world", "world hello"},
        {"Latin inside Persian", QString("ab ") + meem + noon, g.fin(noon) + g.ini(meem) + " ab"},
        {"digits keep their order", QString() + seen + alef + lam + " 1384",
         "1384 " + g.iso(lam) + g.fin(alef) + g.ini(seen)},
        {"mirror pair swaps", QString("(") + beh + heh + ")", "(" + g.fin(heh) + g.ini(beh) + ")"},
        {"guillemets", QString(QChar(0xAB)) + beh + heh + QChar(0xBB),
         g.fam(13) + g.fin(heh) + g.ini(beh) + g.fam(14)},
        {"zero width non-joiner breaks the join", QString() + meem + yeh + QChar(0x200C) + reh + waw + dal,
         g.iso(dal) + g.iso(waw) + g.iso(reh) + g.fam(7) + g.fin(yeh) + g.ini(meem)},
        {"hamza", QString() + jeem + zain + QChar(0x0621), g.fam(15) + g.fin(zain) + g.ini(jeem)},
        {"tatweel becomes the family's code", QString() + beh + QChar(0x0640) + heh,
         g.fin(heh) + "_" + g.ini(beh)},
        {"question marks and comma", QString(QChar(0x061F)) + QChar(0x060C) + "?",
         g.fam(5) + g.fam(4) + g.fam(3)},
        {"fatha, fathatan, multiply, tab", QString(QChar(0x064E)) + QChar(0x064B) + QChar(0xD7) + "\t",
         QString(" *") + QChar(200) + QChar(180)},
        {"dollar and plus pass through", QString("$") + beh + heh + "$+",
         "+$" + g.fin(heh) + g.ini(beh) + "$"},
    };
    // In the marks case the input order is fatha, fathatan, multiply, tab; reversed, the tab
    // becomes a blank, multiply a "*", and the two marks codes 200 and 180. In the question mark
    // case, "?" takes glyph 5 and U+061F glyph 3, so the Latin and the Persian sign stay apart.
    for (const Case& c : cases) {
        EXPECT_EQ(ShapePersianText(c.line, "Flash", true), c.expected) << c.name;
    }
    // KEHEH and KAF give the same glyphs.
    EXPECT_EQ(ShapePersianText(QString(QChar(0x06A9)) + beh, "flash", true),
              ShapePersianText(QString(QChar(0x0643)) + beh, "FLASH", true));
}

TEST_F(PersianShaping, FamiliesModesAndBlankLines) {
    const QString word = QString() + beh + heh;
    struct Case {
        QString line, family;
        bool mode;
        QString expected;
    };
    // An empty family name means no shaping and returns the line, but a name that is not
    // recognised returns nothing at all. A caller that passes a wrong family therefore loses its
    // text.
    const Case cases[] = {
        {word, "Flash", false, word},  // mode off: unchanged
        {"   ", "Flash", true, ""},    // all blanks: empty
        {word, "", true, word},        // no family: unchanged
        {word, "Arial", true, ""},     // unknown family: empty
        {word, "Lohnegar", true, ""},  // only justification knows it
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapePersianText(c.line, c.family, c.mode), c.expected) << c.family.toStdString();
    // Each family has glyph codes of its own; Parwin draws ":" as "&".
    EXPECT_NE(ShapePersianText(word, "Vajeh", true), ShapePersianText(word, "Flash", true));
    EXPECT_NE(ShapePersianText(word, "Tarkib", true), ShapePersianText(word, "Parwin", true));
    EXPECT_EQ(ShapePersianText("a:b", "Parwin", true), "b&a");
    EXPECT_EQ(ShapePersianText("a:b", "Tarkib", true), "b:a");
    // fromLatin1 turns "\x83" into the single character U+0083, the same raw form in which shaping
    // returns its codes.
    const char* tatweel[][2] = {{"Vajeh", "\x83"}, {"Tarkib", "\x7f"}, {"Flash", "_"}, {"Parwin", "\x95"}};
    for (auto& t : tatweel)
        EXPECT_EQ(ShapePersianText(QString(QChar(0x0640)), t[0], true), QString::fromLatin1(t[1])) << t[0];
}

TEST_F(PersianShaping, LinesKeepBlankLines) {
    // Words swap within a line, but the lines keep their order from top to bottom. The empty line
    // in the middle and the break at the end must both survive, since callers split the result at
    // "\r\n" again.
    const QString text = QString("ab cd\r\n\r\n") + beh + heh + "\r\n";
    EXPECT_EQ(ShapePersianLines(text, "Flash", true),
              QString("cd ab\r\n\r\n") + flash.fin(heh) + flash.ini(beh) + "\r\n");
    EXPECT_EQ(ShapePersianLines("", "Flash", true), "");
}

TEST_F(PersianShaping, WithoutTablesTheLineComesBackReversedUnchanged) {
    startup().gShapingTables = ShapingTables{};
    // The expected text is a plain reversal: unlike with tables loaded, the brackets are not
    // swapped, so "[a.b]" becomes "]b.a[" and lam and alef stay separate. encode1256 followed by
    // fromLatin1 gives each letter its Windows-1256 byte as a character.
    const QString line = QString() + seen + lam + alef + meem + " [a.b]";
    // Letters and punctuation keep their codes; only the order is visual.
    EXPECT_EQ(ShapePersianText(line, "Flash", true),
              QString::fromLatin1(encode1256(QString("]b.a[ ") + meem + alef + lam + seen)));
}

TEST_F(PersianShaping, WordTakesOneFillerBetweenJoinedLetters) {
    const QChar tatweel(0x0640);
    struct Case {
        QString word, expected;
        bool inserted;
    };
    // The filler goes into the first pair that joins. In beh, lam, heh that is after beh. In lam,
    // alef, lam, heh the opening lam-alef is drawn as one glyph and alef does not join onwards, so
    // it goes between the last lam and heh.
    const Case cases[] = {
        {QString() + beh + lam + heh + ' ', QString() + beh + tatweel + lam + heh + ' ', true},
        {QString() + lam + alef + lam + heh + ' ', QString() + lam + alef + lam + tatweel + heh + ' ', true},
        {QString() + beh + heh, QString() + beh + heh, false},                          // too short
        {QString() + dal + waw + reh + ' ', QString() + dal + waw + reh + ' ', false},  // nothing joins
    };
    for (const Case& c : cases) {
        QString w = c.word;
        // Starts as the opposite of the expected value, so the check fails unless
        // ShapePersianWord() sets the flag in both outcomes.
        bool inserted = !c.inserted;
        ShapePersianWord(w, "Lohnegar", inserted);
        EXPECT_EQ(w, c.expected);
        EXPECT_EQ(inserted, c.inserted);
    }
    QString w = QString() + beh + lam + heh;
    // Starts true, so an unknown family has to clear it rather than leave it alone.
    bool inserted = true;
    ShapePersianWord(w, "Arial", inserted);
    EXPECT_FALSE(inserted);
}

TEST_F(PersianShaping, NotFoundTextsMatchTheTablesInUse) {
    BuildMeaningNotFoundTexts();
    // A reference, so the checks after the load see the new texts.
    const StartupState& s = startup();
    EXPECT_EQ(s.gMeaningNotFoundText.size(), 42);
    EXPECT_EQ(s.gMeaningNotFoundGlyphs.size(), 42);
    // The stored glyph text must be exactly what shaping gives for the Tarkib family, because a
    // miss is recognised by comparing strings.
    EXPECT_EQ(ShapePersianText(s.gMeaningNotFoundText, "Tarkib", true), s.gMeaningNotFoundGlyphs);

    // Tables with other glyph codes, as a real file would have: after loading
    // them the glyph text follows, so a dictionary miss still compares equal.
    QByteArray pool = defaultShapingCodePool();
    std::reverse(pool.begin(), pool.end());
    test::TempDir dir;
    const QString path = dir.write("CharMicrosoft.bin", serializeShapingTables(buildShapingTables(pool)));
    // Emptied first, so the tables in use afterwards can only have come from the file.
    startup().gShapingTables = ShapingTables{};
    // Copied by value, since the load replaces the text that s refers to.
    const QString before = s.gMeaningNotFoundGlyphs;
    ASSERT_TRUE(LoadShapingTablesFrom(path));
    EXPECT_NE(s.gMeaningNotFoundGlyphs, before);
    EXPECT_EQ(ShapePersianText(s.gMeaningNotFoundText, "Tarkib", true), s.gMeaningNotFoundGlyphs);
}

// Message boxes are answered by a script that notes their text in shown, so a test can count what
// the user would have seen.
class ShapingTablesFile : public ::testing::Test {
protected:
    void SetUp() override {
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            shown << m.text;
            return kPlainOk;
        };
    }
    // The answer captures this fixture, so it must be removed before the fixture is destroyed; a
    // later message would otherwise call into a dead object.
    void TearDown() override { scripted::plainMessages().answer = {}; }
    QStringList shown;
    test::TempDir dir;
};

TEST_F(ShapingTablesFile, LoadsOnceFromTheContentBinFolder) {
    const QByteArray record = serializeShapingTables(defaultShapingTables());
    ASSERT_EQ(record.size(), kShapingRecordSize);
    dir.write("123.TZH/Bin/charmicrosoft.bin", record);
    edition().gContentRoot = dir.path() + "/";
    LoadShapingTables();
    ASSERT_TRUE(startup().gShapingTables.isLoaded());
    // Writing the tables out again and comparing the bytes covers the whole record, not just the
    // fact that something was loaded.
    EXPECT_EQ(serializeShapingTables(startup().gShapingTables), record);
    // Later calls keep what was read, even when the file is gone.
    QFile::remove(dir.file("123.TZH/Bin/charmicrosoft.bin"));
    // The file is gone by now, so another attempt to read it would fail and leave a message in
    // shown.
    LoadShapingTables();
    EXPECT_TRUE(startup().gShapingTables.isLoaded());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ShapingTablesFile, MissingOrBrokenFilesAreRefusedAndReportedOnce) {
    const QByteArray good = serializeShapingTables(defaultShapingTables());
    QByteArray longVariable = good;
    // The sum adds up to byte 150, where the length is stored. It follows the record's layout: if
    // a field before it changes size, this must change too, or the case damages some other byte.
    longVariable[36 + 35 + 37 + 11 + 27 + 4] = char(200);  // special2 length far beyond the record
    struct Case {
        const char* name;
        QByteArray data;
        bool exists = true;
    };
    // The short file lacks a single byte. The last two cases have the full size, so a check of the
    // size alone would let them through; their content has to be examined.
    const Case cases[] = {
        {"missing", {}, false},
        {"empty", {}},
        {"short", good.left(kShapingRecordSize - 1)},
        {"variable text past the record", longVariable},
        {"all NUL letters", QByteArray(kShapingRecordSize, '\0')},
    };
    for (const Case& c : cases) {
        // The message is shown only once, so each case needs fresh global state; without it, cases
        // after the first would find shown empty.
        resetGlobalState();
        shown.clear();
        // The distance from the start of the array numbers the files t_0.bin to t_4.bin. It needs
        // c to be a reference into cases, not a copy.
        const QString path = dir.file(QString("t_%1.bin").arg(&c - cases));
        if (c.exists) dir.write(QFileInfo(path).fileName(), c.data);
        EXPECT_FALSE(LoadShapingTablesFrom(path)) << c.name;
        // The second attempt must fail as well, but without another message; the comparison with a
        // list of one text checks that.
        EXPECT_FALSE(LoadShapingTablesFrom(path)) << c.name;
        EXPECT_FALSE(startup().gShapingTables.isLoaded()) << c.name;
        EXPECT_EQ(shown, QStringList{"Error  CharMicrosoft.bin not Found"}) << c.name;
    }
    // In author mode nothing is shown.
    resetGlobalState();
    // State is reset here too: after an earlier report the silence would prove nothing about the
    // mode. The load still returns false.
    shown.clear();
    edition().gDesignMode = true;
    EXPECT_FALSE(LoadShapingTablesFrom(dir.file("none.bin")));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PersianShaping, WrapNeverBreaksDollarPhrasesAndReturnsSourceText) {
    QFont font("Flash");
    font.setPixelSize(20);
    const QString word = QString() + beh + heh + seen + alef;
    // The two blanks inside the phrase are the places where a plain wrap at spaces could break it.
    const QString phrase = "$" + word + " " + word + " " + word + "$";
    const QString text = word + " " + phrase + " " + word + " " + word;
    const PersianTextPainter measure(font, "Flash");
    // Wide enough for the whole phrase with 60 pixels to spare, so there is never a need to break
    // inside it.
    const int width = int(measure.width(ShapePersianText(phrase, "Flash", true))) + 60;
    const QString wrapped = WrapPersianText(font, text, width, "Flash", true, false);
    EXPECT_TRUE(wrapped.endsWith("\r\n"));
    // Breaks become blanks again, and simplified() evens out runs of blanks, so only lost, added
    // or shaped characters make a difference.
    QString rejoined = wrapped;
    rejoined.replace("\r\n", " ");
    EXPECT_EQ(rejoined.simplified(), text.simplified());  // unshaped, nothing lost
    int phraseLines = 0;
    for (const QString& line : wrapped.split("\r\n")) {
        if (line.contains('$')) {
            // A broken phrase would leave one dollar sign on each of two lines.
            EXPECT_EQ(line.count('$'), 2) << "phrase broken: " << line.toStdString();
            ++phraseLines;
        }
    }
    // Also fails if no line held a dollar sign, in which case the check in the loop would never
    // have run.
    EXPECT_EQ(phraseLines, 1);
}

TEST_F(PersianShaping, WrapPutsAnOverWideFirstWordOnItsOwnLine) {
    QFont font("Flash");
    font.setPixelSize(20);
    // Twelve letters without a blank, far wider than the 30 pixels allowed, so there is no place
    // to break.
    const QString longWord = QString(12, beh);
    const QString wrapped = WrapPersianText(font, longWord + " " + heh, 30, "Flash", true, false);
    const QStringList lines = wrapped.split("\r\n");
    // Must stop the test when it fails, because both lines are indexed below.
    ASSERT_GE(lines.size(), 2);
    // The word comes out whole, and no empty line is put before it.
    EXPECT_EQ(lines[0].trimmed(), longWord);
    EXPECT_EQ(lines[1].trimmed(), QString(heh));
}

}  // namespace
}  // namespace tamsel
