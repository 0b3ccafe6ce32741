// Edition constants: edition 21's values, the table of every edition and the
// small procedures derived from them.
#include <QWidget>
#include <gtest/gtest.h>

#include "core/editionconstants.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/editiontraits.h"

using namespace tamsel;

// Edition 21 is applied without a pack argument, yet its gPack21 comes out as 300, so the defaults
// checked here are those of one particular build of the edition.
TEST(EditionTable, Edition21FillsItsConstants) {
    ASSERT_TRUE(applyEditionConstants(21));
    const EditionConstants& e = edition();
    EXPECT_EQ(startup().gEditionId, 21);
    EXPECT_EQ(e.gResourceDll, "Halbrek3.dll");
    EXPECT_EQ(e.gEditionCode, "J1");
    EXPECT_EQ(e.gProductId, 67);
    EXPECT_EQ(e.gReleaseVersion, 2);
    EXPECT_FALSE(e.gDesignMode);
    EXPECT_FALSE(e.gDebugMode);
    EXPECT_TRUE(e.gRunFromCd);
    EXPECT_TRUE(e.gInvertedClips);
    EXPECT_TRUE(e.gUseFullDictionary);
    EXPECT_TRUE(e.gHasWordSounds);
    EXPECT_FALSE(e.gHasAnswerCheck);
    EXPECT_FALSE(e.gHasSpeechReco);
    EXPECT_TRUE(e.gProgressFile.isEmpty());
    EXPECT_EQ(e.gWideScreen, 1);
    EXPECT_EQ(e.gPack21, 300);
    EXPECT_EQ(e.gCheckAnswerButtonPos.Left, 700);
    EXPECT_EQ(e.gCheckAnswerButtonPos.Top, 57);
    EXPECT_EQ(e.gUnitNavigatorPos.Left, 531);
    EXPECT_EQ(e.gUnitNavigatorPos.Top, 65);
    EXPECT_EQ(e.gTranslateButtonPos.Left, 0);  // no translate button
    // EditionKey takes no argument: it reads the edition from startup() and the pack from
    // edition(), both filled by the call above, and joins "21" and "300".
    EXPECT_EQ(EditionKey(), "21300");
    const EditionRow* row = editionRow(21);
    // A null row has to stop the test here, because the lines below read through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->labelPrefix, "Fenwhistle");
    EXPECT_STREQ(row->discNames, "Fenwhistle5 Or Fenwhistle6");
    EXPECT_TRUE(row->widthCheck);
    EXPECT_TRUE(row->setupKitCheck);
    EXPECT_FALSE(row->installsDehFont);
}

// The feature-flag columns, checked edition by edition against the lists of
// editions where each flag is true.
TEST(EditionTable, FlagsOfEveryEditionMatchTheirLists) {
    auto in = [](int id, std::initializer_list<int> list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (int id = 1; id <= 26; ++id) {
        // The constants are global, so without this reset a value left by the edition before could
        // make the next one pass.
        resetGlobalState();
        ASSERT_TRUE(applyEditionConstants(id)) << id;
        const EditionConstants& e = edition();
        // Edition 10's flags depend on its pack. The lists below name 10 outright for some flags
        // and add it through this switch for others; gDesignMode, for instance, is true here but
        // false for pack 4 in the next test.
        const bool ravelin = id == 10;  // edition 10 runs pack 6 by default
        SCOPED_TRACE(id);
        EXPECT_EQ(e.gDesignMode, in(id, {20, 22, 23, 24, 26}) || ravelin);
        // Running from the CD and design mode exclude each other in all 26 editions, so a new
        // edition row has to set the two as opposites.
        EXPECT_EQ(e.gRunFromCd, !e.gDesignMode);
        EXPECT_EQ(e.gInvertedClips, in(id, {2, 4, 7, 10, 15, 16, 17, 19, 20, 21, 22, 23, 24, 26}));
        EXPECT_EQ(e.gHasWordSounds, in(id, {5, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 26}));
        EXPECT_EQ(e.gUseFullDictionary, in(id, {5, 10, 14, 17, 19, 20, 21, 22, 23, 24, 25, 26}));
        EXPECT_EQ(e.gHasAnswerCheck, in(id, {11, 20, 22, 23, 24, 25, 26}) || ravelin);
        EXPECT_EQ(e.gHasSpeechReco, in(id, {24, 26}) || ravelin);
        EXPECT_EQ(e.gNewSkinStyle, (in(id, {22, 23, 24, 25, 26}) || ravelin) ? 1 : 0);
        EXPECT_EQ(e.gAnswerTextColor, (in(id, {24, 25, 26}) || ravelin) ? 0xFF0000 : 0);
        EXPECT_EQ(e.gTabsTwoRows, in(id, {9, 18}));
        EXPECT_EQ(e.gTabsPerRow, in(id, {9, 18}) ? 8 : 0);
        EXPECT_EQ(e.gProgressFile.isEmpty(), !in(id, {10, 24, 26}));
        EXPECT_FALSE(e.gEditionCode.isEmpty());
        EXPECT_TRUE(e.gResourceDll.endsWith(".dll"));
        EXPECT_GT(e.gCheckAnswerButtonPos.Left, 0);
    }
}

// Edition 10 has a row for each pack, so the pack argument changes the library, the edition code
// and the progress file. A number outside the table, 27 as an edition or 12 as a pack, is refused.
TEST(EditionTable, Edition10PacksAndUnknownEditions) {
    ASSERT_TRUE(applyEditionConstants(10, 4));
    EXPECT_FALSE(edition().gUseFullDictionary);
    EXPECT_FALSE(edition().gDesignMode);
    EXPECT_EQ(edition().gResourceDll, "Morrowgate3Kestrelvane.dll");
    resetGlobalState();
    ASSERT_TRUE(applyEditionConstants(10, 8));
    EXPECT_EQ(edition().gEditionCode, "D2");
    EXPECT_EQ(edition().gProgressFile, "Book2.xml");
    EXPECT_TRUE(editionTraits().packSeries);
    // The Ravelin product numbers differ from each other and from every other product.
    QList<int> products;
    // Edition 10 is asked for packs 1 to 9 and the other editions for pack 0. A null row adds
    // nothing, and packs 1 to 3 of edition 10 are left out, so numbers they share with other rows
    // do not count.
    for (int id = 1; id <= 26; ++id)
        for (int pack : id == 10 ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} : QList<int>{0})
            if (const EditionRow* r = editionRow(id, pack); r && !(id == 10 && pack <= 3))
                products << r->productId;
    // Exactly one: a count of 0 would mean a missing row, and 2 a number used by two products.
    for (int p = 90; p <= 93; ++p) EXPECT_EQ(products.count(p), 1) << p;

    // Edition 10's values from above must be gone first, or the empty edition code checked below
    // could not show that a refused call fills in nothing.
    resetGlobalState();
    EXPECT_FALSE(applyEditionConstants(27));
    EXPECT_FALSE(applyEditionConstants(10, 12));
    EXPECT_TRUE(edition().gEditionCode.isEmpty());
    // No edition is applied at this point, so these keys come from the table alone: 21 with 300,
    // 26 with no suffix, and 2 with 200, which reads "2200".
    EXPECT_EQ(defaultEditionKey(21), "21300");
    EXPECT_EQ(defaultEditionKey(26), "26");
    EXPECT_EQ(defaultEditionKey(2), "2200");
}

TEST(EditionConstants, PackSuffixAndEditionKey) {
    struct Case {
        int edition;
        int pack;
        const char* suffix;
    };
    // The same number can count differently by edition: 1000 adds nothing in edition 26 but is
    // spelled out in 24. In edition 2, pack 100 gives the bare key "2" and pack 200 gives "2200".
    const Case cases[] = {
        {21, 300, "300"}, {2, 100, ""}, {2, 200, "200"}, {26, 1000, ""}, {24, 1000, "1000"},
        {10, 6, "6"},     {15, 3, "3"}, {7, 10, "10"},   {16, 10, "10"}, {5, 0, ""},
    };
    for (const Case& c : cases) {
        resetGlobalState();
        EditionConstants& e = edition();
        // All the pack fields get the same value, so a case does not depend on which one its
        // edition reads. The pairing of edition and field is checked in
        // ChoosingABuildSetsItsEditionsPackGlobal.
        e.gPack2 = e.gPack7 = e.gPack10 = e.gPack15 = e.gPack16 = e.gPack21 = e.gPack24 = e.gPack26 =
            static_cast<int16_t>(c.pack);
        // GetPackSuffix is told the edition but EditionKey looks it up here, so both must be given
        // the same one.
        startup().gEditionId = static_cast<int16_t>(c.edition);
        EXPECT_EQ(GetPackSuffix(c.edition), c.suffix) << c.edition;
        EXPECT_EQ(EditionKey(), QString::number(c.edition) + c.suffix);
    }
}

// Edition 11 also carries a pack number of 6 or more in gPack10, yet it is no pack series: the
// number counts only together with edition 10.
TEST(EditionConstants, RavelinPackNeedsEdition10) {
    applyEditionConstants(11);
    EXPECT_EQ(edition().gPack10, 7);
    EXPECT_FALSE(editionTraits().packSeries);
    for (int pack = 1; pack <= 9; ++pack) {
        resetGlobalState();
        applyEditionConstants(10, pack);
        EXPECT_EQ(editionTraits().packSeries, pack >= 6) << pack;
        // The call names only the edition, so the count follows the pack applied just before: two
        // discs for packs 1 to 3, one for packs 4 to 9.
        EXPECT_EQ(GetEditionCdCount(10), (pack == 4 || pack == 5 || pack >= 6) ? 1 : 2) << pack;
    }
}

TEST(EditionConstants, BookLetterCdCountAndSelector) {
    // This reads the book code as it stands before the test sets one, so it has to come ahead of
    // the assignments.
    EXPECT_EQ(GetBookLetter(), "A");
    course().gBookCode = "J";
    EXPECT_EQ(GetBookLetter(), "");
    course().gBookCode = "JB2";
    // The letter is the second character of the code: "JB2" gives "B", while "J" is too short and
    // gives empty text.
    EXPECT_EQ(GetBookLetter(), "B");

    EXPECT_EQ(GetEditionCdCount(21), 2);
    EXPECT_EQ(GetEditionCdCount(22), 0);
    EXPECT_EQ(GetEditionCdCount(2), 1);
    EXPECT_EQ(GetEditionCdCount(0), 0);

    // The selector's order is not the edition order: index 1 is edition 10 and index 17 is edition
    // 4. Valid indexes run from 0 to 23; one on either side gives 0, which is no edition.
    EXPECT_EQ(EditionFromSelectorIndex(0), 1);
    EXPECT_EQ(EditionFromSelectorIndex(1), 10);
    EXPECT_EQ(EditionFromSelectorIndex(17), 4);
    EXPECT_EQ(EditionFromSelectorIndex(20), 21);
    EXPECT_EQ(EditionFromSelectorIndex(23), 24);
    EXPECT_EQ(EditionFromSelectorIndex(24), 0);
    EXPECT_EQ(EditionFromSelectorIndex(-1), 0);
}

TEST(EditionConstants, CaptionByEditionAndPack) {
    struct Case {
        int edition;
        int pack;
        const char* caption;  // empty: unchanged
    };
    const Case cases[] = {{21, 0, "Fenwhistle"},
                          {8, 0, "Advanced Quorvin English"},
                          {10, 2, "Quorvin Morrowgate"},
                          {10, 7, "Ravelin English2"},
                          {10, 4, ""},
                          {10, 5, ""},
                          {22, 0, ""},
                          {25, 0, ""},
                          {26, 0, ""},
                          {24, 0, "Glimmerford"}};
    for (const Case& c : cases) {
        resetGlobalState();
        applyEditionConstants(c.edition, c.pack);
        QWidget w;
        // A known title first, so that a caption left alone can be told from one set to empty
        // text.
        w.setWindowTitle("before");
        SetEditionCaption(&w);
        // The first character of an empty caption is the closing NUL, which counts as false, so
        // such a case expects "before".
        EXPECT_EQ(w.windowTitle(), *c.caption ? QString(c.caption) : QString("before"))
            << c.edition << c.pack;
    }
    SetEditionCaption(nullptr);  // no window: nothing to do
}

// Choosing a build sets the pack global its edition's builds are told apart
// by: some only when a pack is given, the firm's sub-code always, edition
// 10's never (its constants do); the running build is matched on that global.
TEST(EditionTraits, ChoosingABuildSetsItsEditionsPackGlobal) {
    // The member pointer names the one field a case may change, so a single loop can check all
    // five. For pack 0, editions 2 and 21 keep the old value, while editions 5 and 19 store the 0.
    const struct {
        int edition, pack;
        int16_t EditionConstants::*global;  // null: no global changes
        int expected;
    } cases[] = {
        {2, 200, &EditionConstants::gPack2, 200},   {2, 0, &EditionConstants::gPack2, 77},
        {5, 5, &EditionConstants::gPack10, 5},      {5, 0, &EditionConstants::gPack10, 0},
        {19, 0, &EditionConstants::gPack10, 0},     {7, 30, &EditionConstants::gPack7, 30},
        {15, 2, &EditionConstants::gPack15, 2},     {21, 0, &EditionConstants::gPack21, 77},
        {21, 300, &EditionConstants::gPack21, 300}, {10, 6, nullptr, 0},
        {22, 3, nullptr, 0},
    };
    for (const auto& c : cases) {
        resetGlobalState();
        EditionConstants e;
        // No case passes 77 as its pack, so a field still holding it was not written.
        e.gPack2 = e.gPack7 = e.gPack10 = e.gPack15 = e.gPack21 = 77;
        setEditionPack(e, c.edition, c.pack);
        // With {5, 5}, gPack10 must read 5 and the other four 77. A null member pointer equals
        // none of the five, so there all of them must still be 77.
        for (auto global : {&EditionConstants::gPack2, &EditionConstants::gPack7, &EditionConstants::gPack10,
                            &EditionConstants::gPack15, &EditionConstants::gPack21})
            EXPECT_EQ(e.*global, global == c.global ? c.expected : 77) << c.edition << "/" << c.pack;
        if (c.global) {
            EXPECT_EQ(editionPack(e, c.edition), c.expected) << c.edition;
            // runningBuildIs looks at the global state, so the local constants and the edition
            // number both have to be put there first.
            edition() = e;
            startup().gEditionId = int16_t(c.edition);
            EXPECT_TRUE(runningBuildIs({int16_t(c.edition)}));
            EXPECT_TRUE(runningBuildIs({int16_t(c.edition), int16_t(c.expected), int16_t(c.expected)}));
            EXPECT_FALSE(runningBuildIs({int16_t(c.edition), 1000, 1000}));
            EXPECT_FALSE(runningBuildIs({int16_t(c.edition + 1)}));
        } else {
            // Edition 10 reports gPack10 just as it stood, since choosing a build does not write
            // it; edition 22 has no pack field here and reports 0.
            EXPECT_EQ(editionPack(e, c.edition), c.edition == 10 ? 77 : 0) << c.edition;
        }
    }
}
