// The edition-21 skin run as the window's load runs it, without widgets.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "core/globals.h"
#include "launcher/launcherdump.h"
#include "launcher/launcherlayout.h"

namespace tamsel {
namespace {

// Checks what computeLayout makes of a launcher skin: which buttons show, where they stand, and
// which pictures and tooltips they carry. Each PackCase feeds one run of the parameterised test,
// which computes the layout for that pack and mode and compares it with the case. The remaining
// tests cover picture names, relative placing on a small hand-made layout, the text dump and the
// choice of layout by edition. Every test computes its own result, so they share no state and can
// run in any order.
struct PackCase {
    int pack;
    bool designMode;
    std::set<int> visible;
    std::map<int, QPoint> places;  // places that tell the pack apart
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "pack " << c.pack << (c.designMode ? " in author mode" : "");
}

class FenwhistleLayout : public ::testing::TestWithParam<PackCase> {};

TEST_P(FenwhistleLayout, ShowsThePacksBooksAtTheirPlaces) {
    const PackCase& c = GetParam();
    const LayoutResult r = computeLayout(layoutFenwhistle(), c.pack, c.designMode, false);
    // Stops the test on a wrong count, because the checks below index the elements directly, up to
    // 16.
    ASSERT_EQ(r.elements.size(), 17);
    std::set<int> shown;
    for (const ElementState& e : r.elements) {
        // An element's distance from the start of the array must equal its own index; the lookups
        // by button number below rely on this.
        EXPECT_EQ(e.index, &e - r.elements.data());
        if (e.visible) shown.insert(e.index);
    }
    // Comparing whole sets catches a button shown by mistake as well as one that is missing.
    EXPECT_EQ(shown, c.visible);
    for (const auto& [index, pos] : c.places) EXPECT_EQ(r.elements[index].pos, pos) << "button " << index;
    // The fixed column and the header row never move.
    EXPECT_EQ(r.elements[4].pos, QPoint(503, 289));
    EXPECT_EQ(r.elements[5].pos, QPoint(503, 346));
    EXPECT_EQ(r.elements[14].pos, QPoint(503, 403));
    EXPECT_EQ(r.elements[6].pos, QPoint(503, 461));
    EXPECT_EQ(r.elements[7].pos, QPoint(503, 518));
    EXPECT_EQ(r.elements[10].pos, QPoint(77, 0));
    EXPECT_EQ(r.elements[8].pos, QPoint(750, 0));
    EXPECT_EQ(r.elements[9].pos, QPoint(770, 0));
}

// Button 0 stays hidden even in the full layout.
const std::set<int> kAllButZero = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// In the learner cases the books form a column at x = 37 on the same rows as the fixed column at x
// = 503: 289, 346, 403 and 461. Pack 200 fills all four rows, while packs 300 and 100 begin at
// 346. A book can change rows between packs: button 15 stands at 403 in pack 200 and at 461 in
// pack 100.
INSTANTIATE_TEST_SUITE_P(
    Packs, FenwhistleLayout,
    ::testing::Values(PackCase{300,
                               false,
                               {4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16},
                               {{12, {37, 346}}, {13, {37, 403}}, {16, {37, 461}}}},
                      PackCase{200,
                               false,
                               {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16},
                               {{3, {37, 289}}, {11, {37, 346}}, {15, {37, 403}}, {16, {37, 461}}}},
                      PackCase{100,
                               false,
                               {1, 2, 4, 5, 6, 7, 8, 9, 10, 14, 15},
                               {{1, {37, 346}}, {2, {37, 403}}, {15, {37, 461}}}},
                      // Author mode and unknown packs show the full layout; button 15 was
                      // never placed and stands where button 0 stood when it was loaded.
                      PackCase{300,
                               true,
                               kAllButZero,
                               {{15, {229, 66}}, {12, {237, 500}}, {16, {230, 130}}, {3, {237, 337}}}},
                      PackCase{0, false, kAllButZero, {{15, {229, 66}}, {13, {237, 560}}, {11, {237, 420}}}}),
    [](const ::testing::TestParamInfo<PackCase>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores. Pack 300 appears
        // twice, so the suffix keeps Pack300 and Pack300AuthorMode apart.
        return "Pack" + std::to_string(info.param.pack) + (info.param.designMode ? "AuthorMode" : "");
    });

TEST(FenwhistleLayoutPictures, NamesTooltipsAndClearedHeaderHovers) {
    const LayoutResult r = computeLayout(layoutFenwhistle(), 300, false, true);
    EXPECT_EQ(r.member, "setPicturesToControlsFenwhistle");
    EXPECT_EQ(r.background, "FirstPage_Background");
    EXPECT_FALSE(r.backgroundInBox);  // black background off: the window's own picture
    EXPECT_TRUE(computeLayout(layoutFenwhistle(), 300, false, false).backgroundInBox);

    // A button without any picture still keeps its element and its tooltip, so the numbering after
    // it does not shift.
    const ElementState& zero = r.elements[0];
    EXPECT_TRUE(zero.up.isEmpty() && zero.move.isEmpty() && zero.down.isEmpty());
    EXPECT_EQ(zero.tooltip, "Intro");

    // An empty move name alone does not tell a cleared hover picture from one that was never set,
    // as button 0 shows; moveCleared records the difference.
    const ElementState& min = r.elements[8];
    EXPECT_EQ(min.up, "FirstPage_min_button_Up");
    EXPECT_EQ(min.down, "FirstPage_min_button_Down");
    EXPECT_TRUE(min.move.isEmpty());
    EXPECT_TRUE(min.moveCleared);
    EXPECT_TRUE(r.elements[9].moveCleared);
    EXPECT_FALSE(r.elements[7].moveCleared);

    // Picture names do not always follow the button's index: 12 uses Button_12, but 14 uses
    // Button_8 and 16 uses Button_15. Renumbering either side alone would put the wrong picture on
    // a book.
    EXPECT_EQ(r.elements[12].up, "Button_12_Up");
    EXPECT_EQ(r.elements[12].tooltip, "Upper Intermediate");
    EXPECT_EQ(r.elements[14].up, "Button_8_Up");
    EXPECT_EQ(r.elements[14].tooltip, "Products");
    EXPECT_EQ(r.elements[16].move, "Button_15_Move");
    EXPECT_EQ(r.elements[16].tooltip, "Video Book - Intermediate/Upper-Intermediate");
    EXPECT_EQ(r.elements[6].tooltip, kMakerWebAddress);
    EXPECT_EQ(r.elements[4].up, "FirstPage_About_up");
    EXPECT_EQ(r.elements[10].down, "FirstPage_selectuser_Down");
}

// A relative place is measured from the referenced button's picture; an
// element listed out of order is skipped, not created at the wrong index.
TEST(LayoutEngine, RelativePlacesAndOutOfOrderElements) {
    // Button 1 stands right of button 0 with a gap of 30 and a drop of 5: x = 10 + 100 + 30 = 140
    // and y = 20 + 5 = 25. The entry numbered 3 comes where index 2 is due, so it is left out and
    // two elements remain.
    static constexpr LayoutElement elements[] = {
        {0, PictureRef{"Zero"}, kNoPicture, kNoPicture, kNoPicture, fixedAt(10, 20), "zero"},
        {1, PictureRef{"One"}, kNoPicture, kNoPicture, kNoPicture, {PlaceKind::RightOf, 30, 5, 0}, "one"},
        {3, PictureRef{"Three"}, kNoPicture, kNoPicture, kNoPicture, fixedAt(1, 1), "three"},
    };
    // Hiding button 0 must not disturb button 1, which is still measured from its place and width.
    static constexpr int hidden[] = {0};
    static constexpr LauncherLayout layout{"test", "Bg", true,    elements, hidden,
                                           false,  {},   nullptr, false,    nullptr};
    // The two sizes differ on purpose: measuring from any picture other than Zero would give x =
    // 10 + 50 + 30 = 90.
    const LayoutResult r = computeLayout(layout, 0, false, true, [](const QString& name) {
        return name == "Zero" ? QSize(100, 40) : QSize(50, 50);
    });
    ASSERT_EQ(r.elements.size(), 2);
    EXPECT_EQ(r.elements[1].pos, QPoint(140, 25));
    EXPECT_FALSE(r.elements[0].visible);
    EXPECT_TRUE(r.elements[1].visible);
    EXPECT_TRUE(r.backgroundInBox);  // members that read no option always use the box
}

TEST(LayoutDump, ListsEveryButtonOnItsOwnLine) {
    const QString text = dumpLayout(computeLayout(layoutFenwhistle(), 300, false, false));
    EXPECT_TRUE(text.contains("member setPicturesToControlsFenwhistle\n"));
    EXPECT_TRUE(text.contains("background FirstPage_Background in box\n"));
    // The whole line is matched, so the order of the fields and the dash for an absent picture are
    // part of the format.
    EXPECT_TRUE(
        text.contains("12 shown 37,346 tip=\"Upper Intermediate\" up=Button_12_Up move=Button_12_Move "
                      "down=Button_12_Down disable=-\n"));
    EXPECT_TRUE(text.contains("8 shown 750,0 tip=\"Min\" up=FirstPage_min_button_Up move=(cleared)"));
    // A hidden button is still listed with its place; 15 is not among this pack's books and keeps
    // the position it was loaded with.
    EXPECT_TRUE(text.contains("15 hidden 229,66"));
}

TEST(LayoutChoice, EditionTwentyOneHasItsSkinOthersNoneYet) {
    // Compares addresses, so the lookup must return the shared layout itself and not an equal
    // copy. An edition without a layout gives a null pointer, which a caller has to check before
    // use.
    EXPECT_EQ(launcherLayoutFor(edition(), 21), &layoutFenwhistle());
    EXPECT_EQ(launcherLayoutFor(edition(), 99), nullptr);
}

}  // namespace
}  // namespace tamsel
