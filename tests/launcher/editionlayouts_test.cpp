// The skins of every edition and pack, run without widgets: which buttons
// show, where, with which tooltip and up picture, as the editions' tables
// give them. Every picture is 120 x 40 here, so relative places are known.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "launcher/editionvariants.h"
#include "launcher/launcherdump.h"
#include "launcher/launcherlayout.h"

namespace tamsel {
namespace {

// A marker rather than an address: the test body looks for this text in a Spot's tooltip and puts
// kMakerWebAddress in its place. A row that expects a different address names it directly, as
// edition 10 pack 4 does with kKestrelvaneWebAddress, and that text is compared unchanged.
constexpr const char* WEB = "WEB";  // the maker's web address

// What one element should look like. A row lists a sample of its elements, so an element without a
// Spot is still covered by the count and by the hidden and disabled sets, but its place, tooltip
// and picture go unchecked.
struct Spot {
    // Used directly as the position in LayoutResult::elements, so it has to be below the row's
    // count.
    int index;
    int left, top;
    // A null QString compares equal to an empty one, so nullptr and "" accept the same results;
    // element 17 of edition 4 uses the second form.
    const char* tooltip;  // nullptr: none
    const char* up;       // nullptr: no picture
};

// One row of the tables below. run() reads only edition, pack and author; the other fields are
// expectations. The rows are filled by position, so a new field belongs at the end with a default
// value, otherwise the values of existing rows shift into the wrong fields.
struct LayoutCase {
    int edition, pack;
    // Goes both into the global design mode and into computeLayout. It can bring hidden elements
    // back: edition 7 pack 40 hides 0, 1 and 2 without it and nothing with it.
    bool author;
    // Tells which skin was picked. Packs of one edition may differ here, as edition 10 does
    // between packs 3, 4, 5 and 7.
    const char* member;
    const char* background;
    bool alwaysInBox;  // takes no notice of the black-background option
    // Counts hidden elements too: edition 7 has 11 elements in every pack, although three of them
    // are hidden in each row without author mode.
    int count;
    // The complete set, compared for equality, so the test fails both when a listed element shows
    // and when an unlisted one is hidden.
    std::set<int> hidden;
    // May be empty; the row then checks just the skin, background, count, hidden and disabled sets
    // and settings skin. The order does not matter, because each Spot carries its own index.
    std::vector<Spot> spots;
    // Also a complete set; left out, it demands that every element be enabled. Disabled is
    // separate from hidden: edition 10 pack 1 shows elements 2 and 3 but expects them disabled.
    std::set<int> disabled = {};
    // Checked in both directions, so a row that leaves it out expects the layout to have no
    // settings skin.
    bool settingsSkin = false;
    // Compared only when settingsSkin is true; otherwise its value has no effect.
    QPoint settings = {};
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LayoutCase. Without it a failing row would be printed as raw bytes instead of its edition and
// pack.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "edition " << c.edition << " pack " << c.pack << (c.author ? " author" : "");
}

// Expected places that depend on a neighbour's size are worked out from this. Element 5 of edition
// 4 stands right of element 0 at 31 + 120 = 151, and the second Tidemoor unit stands at 127 + 40 +
// 7 = 174. Another size here would make those rows wrong.
const QSize kPicture(120, 40);

// Brings the global edition into the state of one row, looks up the layout that state selects and
// computes it. The steps depend on one another through edition(), so their order matters.
LayoutResult run(const LayoutCase& c) {
    // The cases share the state behind edition(). Resetting it first keeps a row from depending on
    // whichever row ran before it.
    resetGlobalState();
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns a LayoutResult. A failure is recorded and the function
    // carries on.
    EXPECT_TRUE(applyEditionVariant(c.edition, c.pack));
    // Set after the variant has been applied, so the row's own value is in force for the lookup
    // and the computation that follow.
    edition().gDesignMode = c.author;
    // The edition number alone does not settle the layout: edition 10 passes 10 every time, yet
    // its packs lead to four different members. The pack has to be in edition() before this call.
    const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(c.edition));
    // Keeps a missing layout from being dereferenced below; the callers' own asserts on the result
    // then have to report it.
    if (!layout) return {};
    // packNumber is optional, and a layout without one is computed with pack 0. The row's pack is
    // not handed over directly; it takes effect through what applyEditionVariant left in
    // edition().
    const int pack = layout->packNumber ? layout->packNumber(edition()) : 0;
    // The callback stands in for the picture lookup and answers the same size for any name. No
    // picture files are needed, and places relative to another button become plain sums.
    return computeLayout(*layout, pack, c.author, true, [](const QString&) { return kPicture; });
}

// Holds no state of its own; it ties the row type to the test body, and the four INSTANTIATE
// blocks below supply the rows.
class EditionLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks the layout as a whole first, then the sampled elements. ASSERT is used where going on
// would be pointless or would index past the end, EXPECT elsewhere, so one run shows as many
// differences as possible.
TEST_P(EditionLayout, MatchesTheEditionsTable) {
    const LayoutCase& c = GetParam();
    const LayoutResult r = run(c);
    // Stops on the wrong skin, since every later comparison would then fail for the same reason
    // and hide the cause.
    ASSERT_EQ(r.member, c.member);
    EXPECT_EQ(r.background, c.background);
    EXPECT_EQ(r.backgroundInBox, c.alwaysInBox);  // the option says "window" here
    ASSERT_EQ(r.elements.size(), c.count);
    // Collecting the actual indices and comparing whole sets makes a failure print both lists at
    // once. The sets use the index stored in each element while the spots use the position in the
    // list, so the tables rely on the two numberings being the same.
    std::set<int> hidden, disabled;
    for (const ElementState& e : r.elements) {
        if (!e.visible) hidden.insert(e.index);
        if (!e.enabled) disabled.insert(e.index);
    }
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(disabled, c.disabled);
    for (const Spot& s : c.spots) {
        // Adds the element's number to any failure in this pass of the loop; the comparisons
        // themselves would not tell which Spot they belong to.
        SCOPED_TRACE("element " + std::to_string(s.index));
        // Guards the subscript below: an index beyond the list ends the test with a message
        // instead of reading outside it.
        ASSERT_LT(s.index, r.elements.size());
        const ElementState& e = r.elements[s.index];
        // Hidden elements are placed too, so a Spot may name one: edition 13 hides element 2 and
        // still expects it at 229, 885.
        EXPECT_EQ(e.pos, QPoint(s.left, s.top));
        // Three cases: no tooltip gives a null string, the marker gives the maker's address, and
        // anything else is taken literally. The null test comes first so that no string is built
        // from a null pointer before it is known to be one.
        const QString tip = !s.tooltip                  ? QString()
                            : QString(s.tooltip) == WEB ? QString(kMakerWebAddress)
                                                        : s.tooltip;
        EXPECT_EQ(e.tooltip, tip);
        EXPECT_EQ(e.up, s.up ? QString(s.up) : QString());
    }
    EXPECT_EQ(r.hasSettingsSkin, c.settingsSkin);
    // The picture and tooltip of the settings button are the same for all rows that have one, so
    // they are written here and a row gives just the place.
    if (c.settingsSkin) {
        EXPECT_EQ(r.settings.pos, c.settings);
        EXPECT_EQ(r.settings.up, "FirstPage_Settings_up");
        EXPECT_EQ(r.settings.tooltip, "Settings");
    }
}

// The header-bar places shared by editions 10 (pack 7), 24 and 26: four books
// down the left, the course buttons down the right, the bar's own buttons.
const std::vector<QPoint> kBooksLeftCourseRight = {{62, 59},   {62, 194}, {62, 332}, {62, 473},
                                                   {847, 194}, {847, 59}, {847, 473}, {847, 332},
                                                   {957, 0},   {983, 0},  {555, 24}, {388, 24}};

// Takes the list by value, so the shared constant stays as it is. Edition 26 adds 62, 610 to the
// twelve shared places; the thirteenth entry becomes element 12, the "Level5" button.
std::vector<QPoint> plus(std::vector<QPoint> places, QPoint more) {
    places.push_back(more);
    return places;
}

// Places of the header-bar editions, index 0 to 12 (-1: not created).
std::vector<Spot> headerBar(const std::vector<QPoint>& places, const char* tip0 = "Level1",
                            const char* tip1 = "Level2") {
    // Indexed by element number, as is the tooltip table below. Both have thirteen entries, so
    // places may hold thirteen at most. Elements 3 and 12 share one picture name and differ by
    // tooltip and place.
    static const char* ups[] = {"FirstPage_Intro_Up",
                                "FirstPage_Book1_Up",
                                "FirstPage_Book2_Up",
                                "FirstPage_Book3_Up",
                                "FirstPage_About_up",
                                "FirstPage_Help_up",
                                "FirstPage_WWW_up",
                                "FirstPage_EXIT_up",
                                "FormSelectBook_Header_min_up",
                                "FormSelectBook_Header_exit_up",
                                "FirstPage_selectuser_up",
                                "FirstPage_calendar_up",
                                "FirstPage_Book3_Up"};
    // Not static like the pictures, because the first two entries come from the arguments; edition
    // 23 passes its own names there. Element 7 wears the EXIT picture but reads "Products"; the
    // button that reads "Exit" is element 9.
    const char* tips[] = {tip0,       tip1,  "Level3", "Level4",      "About",    "Help",  WEB,
                          "Products", "Min", "Exit",   "Select User", "Calendar", "Level5"};
    std::vector<Spot> spots;
    // The number of places decides how many elements are expected. Edition 25 gives eleven, so its
    // list ends with element 10 and no calendar button is looked for.
    for (size_t i = 0; i < places.size(); ++i)
        spots.push_back({int(i), places[i].x(), places[i].y(), tips[i], ups[i]});
    return spots;
}

// Fits layouts that number the bar's buttons 8, 9 and 10. Others use the same places under other
// numbers, such as edition 8 with minimize as element 9, and must list them themselves.
const std::vector<Spot> kClassicHeader = {
    {8, 750, 0, "Min", "FirstPage_min_button_Up"},
    {9, 770, 0, "Exit", "FirstPage_Exit_button_Up"},
    {10, 77, 0, "Select User", "FirstPage_selectuser_up"},
};

// Joins a row's own spots with a shared list. The first list is a copy, so constants such as
// kMorrowgate3Books can be passed without being changed.
std::vector<Spot> with(std::vector<Spot> a, const std::vector<Spot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Edition 2 shows how far the pack decides: pack 100 has 27 units and six other buttons, 33 in
// all, while pack 200 has 13 elements and pack 300 a single hidden one. In pack 100 unit 17 is the
// ninth of the second column, at 127 + 8 * 47 = 503. Edition 5 pack 5 expects elements without
// picture or tooltip to share one place and still count as visible.
INSTANTIATE_TEST_SUITE_P(
    EditionsOneToSix, EditionLayout,
    ::testing::Values(
        LayoutCase{1,
                   0,
                   false,
                   "setPicturesToControlsMorrowgate",
                   "FirstPage_Background",
                   false,
                   11,
                   {},
                   with({{0, 229, 66, "Intro", "FirstPage_Intro_Up"},
                         {1, 229, 174, "Book1", "FirstPage_Book1_Up"},
                         {2, 229, 285, "Book2", "FirstPage_Book2_Up"},
                         {3, 229, 398, "Book3", "FirstPage_Book3_Up"},
                         {4, 472, 66, "About", "FirstPage_About_up"},
                         {5, 472, 174, "Help", "FirstPage_Help_up"},
                         {6, 472, 285, WEB, "FirstPage_WWW_up"},
                         {7, 472, 398, "Exit", "FirstPage_EXIT_up"}},
                        kClassicHeader)},
        // One button per unit: three columns of nine, one step (40 + 7) apart;
        // units 8 and 9 wear "ii" and "ij".
        LayoutCase{2,
                   100,
                   false,
                   "setPicturesToControlsTidemoor",
                   "first_background",
                   true,
                   33,
                   {},
                   {{0, 21, 127, nullptr, "00_button_Up"},
                    {1, 21, 174, nullptr, "01_button_Up"},
                    {8, 21, 503, nullptr, "ii_button_Up"},
                    {9, 300, 127, nullptr, "ij_button_Up"},
                    {10, 300, 174, nullptr, "10_button_Up"},
                    {17, 300, 503, nullptr, "17_button_Up"},
                    {18, 581, 127, nullptr, "18_button_Up"},
                    {26, 581, 503, nullptr, "26_button_Up"},
                    {27, 25, 0, "Select User", "select_Up"},
                    {28, 515, 0, "About", "about_Up"},
                    {29, 615, 0, WEB, "www_Up"},
                    {30, 733, 0, "Help", "Help_Up"},
                    {31, 753, 0, "Minimize", "Min_Up"},
                    {32, 773, 0, "Exit", "Exit_Up"}}},
        LayoutCase{2,
                   200,
                   false,
                   "setPicturesToControlsTidemoor",
                   "first_background",
                   true,
                   13,
                   {2, 3, 8, 9},
                   {{0, 80, 461, "Book1", "FirstPage_Button_1_up"},
                    {1, 37, 461, "Book2", "FirstPage_Button_2_Up"},
                    {2, 16, 195, "Book3", "FirstPage_Button_3_Up"},
                    {4, 484, 347, "About", "FirstPage_Button_5_up"},
                    {10, 20, 0, "Select User", "select_Up"},
                    {11, 753, 0, "Minimize", "Min_Up"},
                    {12, 773, 0, "Exit", "Exit_Up"}}},
        // Minimize and exit of the header set lie under 11 and 12, hidden in both modes.
        LayoutCase{2, 200, true, "setPicturesToControlsTidemoor", "first_background", true, 13, {8, 9}, {}},
        LayoutCase{2, 300, false, "setPicturesToControlsTidemoor", "first_background", true, 1, {0}, {}},
        LayoutCase{3,
                   0,
                   false,
                   "setPicturesToControlsBrisklane",
                   "FirstPage_main",
                   true,
                   16,
                   {},
                   {{0, 16, 28, "Starter", "FirstPage_Button_1_up"},
                    {4, 16, 487, "Upper-Intermediate", "FirstPage_Button_5_Up"},
                    {8, 324, 373, "Our Products", "FirstPage_Button_9_up"},
                    {10, 750, 0, "Min", "FirstPage_min_button_Up"},
                    {12, 77, 0, "Select User", "FirstPage_selectuser_up"},
                    {15, 200, 373, "Intermediate Video Book", "FirstPage_v_4_up"}}},
        // Element 5 flush right of element 0; 15 and 16 flush right of 1 and 2; the second
        // About, Help and Exit (9 to 11, the last in the header's exit faces) hidden.
        LayoutCase{4,
                   0,
                   false,
                   "setPicturesToControlsDrumcairn",
                   "FirstPage_Background",
                   false,
                   18,
                   {9, 10, 11},
                   {{0, 31, 35, nullptr, "Button_1_up"},
                    {5, 151, 35, nullptr, "Button_6_up"},
                    {9, 472, 66, "About", "About_up"},
                    {12, 750, 0, "Min", "min_Up"},
                    {14, 77, 0, "Select User", "selectuser_up"},
                    {15, 144, 146, "Elementary Movies", "Button_10_up"},
                    {16, 144, 257, "Pre-Intermediate Movies", "Button_11_up"},
                    {17, 323, 146, "", "Button_12_up"}}},
        LayoutCase{5,
                   0,
                   false,
                   "setPicturesToControlsLarkspindle",
                   "FirstPage_main",
                   true,
                   9,
                   {},
                   {{0, 12, 324, "Larkspindle Book 1", "FirstPage_Button_1_up"},
                    {1, 12, 431, "Larkspindle Book 2", "FirstPage_Button_2_Up"},
                    {4, 480, 373, "Product List", "FirstPage_Button_5_up"},
                    {5, 367, 476, "Exit", "FirstPage_Button_6_up"},
                    {8, 77, 0, "Select User", "FirstPage_selectuser_up"}}},
        LayoutCase{5,
                   5,
                   false,
                   "setPicturesToControlsLarkspindleTallowmere",
                   "FirstPage_main",
                   true,
                   9,
                   {},
                   {{0, 680, 295, nullptr, nullptr},
                    {5, 680, 295, nullptr, nullptr},
                    {6, 750, 0, "Min", "FirstPage_min_button_Up"}}},
        LayoutCase{6,
                   0,
                   false,
                   "setPicturesToControlsWesterfell",
                   "FirstPage_Background",
                   false,
                   12,
                   {},
                   {{0, 16, 144, nullptr, "Button_1_up"},
                    {6, 324, 488, nullptr, "Button_7_up"},
                    {7, 750, 0, "Min", "min_Up"},
                    {10, 421, 373, "Products", "Button_8_up"},
                    {11, 561, 366, nullptr, "Button_9_up"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest needs names that are unique within the suite and made of letters, digits and
        // underscores. The suffix keeps apart two rows that differ by author mode alone:
        // Edition2Pack200 and Edition2Pack200Author.
        return "Edition" + std::to_string(info.param.edition) + "Pack" + std::to_string(info.param.pack) +
               (info.param.author ? "Author" : "");
    });

// Shared by packs 1, 2 and 4 of edition 10. The places hold for hidden and disabled books as well:
// pack 2 hides 0 and 1 and pack 1 disables 2 and 3, yet both expect them here. Pack 3 cannot use
// the list, because its buttons 4 to 7 move to the left column at 37. Element 6 is left to the
// row, since pack 4 expects another address on it.
const std::vector<Spot> kMorrowgate3Books = {
    {0, 37, 346, "Intro", "FirstPage_Intro_Up"},  {1, 37, 403, "Book1", "FirstPage_Book1_Up"},
    {2, 37, 461, "Book2", "FirstPage_Book2_Up"},  {3, 37, 518, "Book3", "FirstPage_Book3_Up"},
    {4, 503, 346, "About", "FirstPage_About_up"}, {7, 503, 518, "Exit", "FirstPage_EXIT_up"},
};

// In edition 7 the packs 10, 20, 30 and 40 each leave one of elements 0 to 3 visible, and author
// mode shows all four. Edition 10 goes further: the pack changes the member, the number of
// elements and whether there is a settings skin. Pack 5 expects elements 0 and 13 at the same
// place without a picture, next to a normal header.
INSTANTIATE_TEST_SUITE_P(
    EditionsSevenToTen, EditionLayout,
    ::testing::Values(
        LayoutCase{7,
                   10,
                   false,
                   "setPicturesToControlsPlumbrook",
                   "FirstPage_main",
                   true,
                   11,
                   {1, 2, 3},
                   {{0, 38, 461, "Book1", "FirstPage_Button_1_up"},
                    {10, 20, 0, "Select User", "FirstPage_selectuser_up"}}},
        LayoutCase{7,
                   20,
                   false,
                   "setPicturesToControlsPlumbrook",
                   "FirstPage_main",
                   true,
                   11,
                   {0, 2, 3},
                   {{1, 16, 144, "Book2", "FirstPage_Button_2_Up"}}},
        LayoutCase{7,
                   30,
                   false,
                   "setPicturesToControlsPlumbrook",
                   "FirstPage_main",
                   true,
                   11,
                   {0, 1, 3},
                   {{2, 16, 244, "Book3", "FirstPage_Button_3_Up"}}},
        LayoutCase{7,
                   40,
                   false,
                   "setPicturesToControlsPlumbrook",
                   "FirstPage_main",
                   true,
                   11,
                   {0, 1, 2},
                   {{3, 16, 270, "Book4", "FirstPage_Button_4_Up"}}},
        LayoutCase{7, 40, true, "setPicturesToControlsPlumbrook", "FirstPage_main", true, 11, {}, {}},
        // Minimize is element 9 and the exit header button element 10 here.
        LayoutCase{8,
                   0,
                   false,
                   "setPicturesToControlsCorriebank",
                   "FirstPage_Background",
                   false,
                   12,
                   {},
                   {{0, 7, 107, nullptr, "Button_1_up"},
                    {8, 376, 477, nullptr, "Button_9_up"},
                    {9, 750, 0, "Min", "min_Up"},
                    {10, 770, 0, "Exit", "Exit_Up"},
                    {11, 77, 0, "Select User", "selectuser_up"}}},
        LayoutCase{9,
                   0,
                   false,
                   "setPicturesToControlsSablewick",
                   "FirstPage_Background",
                   false,
                   13,
                   {},
                   {{0, 40, 232, nullptr, "Button_1_up"},
                    {7, 327, 504, nullptr, "Button_8_up"},
                    {8, 750, 0, "Min", "min_Up"},
                    {11, 562, 232, "Book 5", "book5_up"},
                    {12, 561, 322, "Book 6", "book6_up"}}},
        LayoutCase{10,
                   1,
                   false,
                   "setPicturesToControlsMorrowgate3",
                   "FirstPage_Background",
                   false,
                   11,
                   {},
                   with(kMorrowgate3Books, kClassicHeader),
                   {2, 3}},
        LayoutCase{10,
                   2,
                   false,
                   "setPicturesToControlsMorrowgate3",
                   "FirstPage_Background",
                   false,
                   11,
                   {0, 1},
                   kMorrowgate3Books},
        LayoutCase{10,
                   3,
                   false,
                   "setPicturesToControlsMorrowgate3",
                   "FirstPage_Background",
                   false,
                   11,
                   {0, 2, 3},
                   {{1, 37, 289, "Book1", "FirstPage_Book1_Up"},
                    {4, 37, 346, "About", "FirstPage_About_up"},
                    {5, 37, 403, "Help", "FirstPage_Help_up"},
                    {6, 37, 461, WEB, "FirstPage_WWW_up"},
                    {7, 37, 518, "Exit", "FirstPage_EXIT_up"}}},
        LayoutCase{10,
                   4,
                   false,
                   "setPicturesToControlsMorrowgate3Kestrelvane",
                   "FirstPage_Background",
                   false,
                   15,
                   {},
                   with(kMorrowgate3Books, {{6, 503, 461, kKestrelvaneWebAddress, "FirstPage_WWW_up"},
                                            {11, 251, 346, "Basic", "FirstPage_Pendlewick_Book1_up"},
                                            {12, 251, 403, "Developing", "FirstPage_Pendlewick_Book2_up"},
                                            {13, 251, 461, "Expanding", "FirstPage_Pendlewick_Book3_up"},
                                            {14, 251, 520, "Grammar", "FirstPage_Grammar_up"}})},
        LayoutCase{
            10,
            5,
            false,
            "setPicturesToControlsMorrowgate3Tallowmere",
            "FirstPage_Background",
            false,
            14,
            {},
            with({{0, 680, 295, nullptr, nullptr}, {13, 680, 295, nullptr, nullptr}}, kClassicHeader)},
        LayoutCase{
            10,
            7,
            false,
            "setPicturesToControlsMorrowgate3Ravelin",
            "FirstPage_Background",
            false,
            12,
            {},
            headerBar(kBooksLeftCourseRight),
            {},
            true,
            {471, 24}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // Edition 7 pack 40 occurs twice in this suite, so without the suffix both rows would be
        // named Edition7Pack40 and GoogleTest would reject the duplicate.
        return "Edition" + std::to_string(info.param.edition) + "Pack" + std::to_string(info.param.pack) +
               (info.param.author ? "Author" : "");
    });

// Edition 15 divides six books among three packs: 0 and 1, then 2 and 3, then 11 and 12, with all
// of them shown in author mode. Its minimize button stands at top 1 instead of 0, so
// kClassicHeader would not match. In edition 19 pack 0, elements 0 and 1 share the place 37, 346;
// the hidden one has no picture and the visible one does.
INSTANTIATE_TEST_SUITE_P(
    EditionsElevenToNineteen, EditionLayout,
    ::testing::Values(
        LayoutCase{11,
                   0,
                   false,
                   "setPicturesToControlsPendlewick",
                   "FirstPage_Background",
                   false,
                   11,
                   {},
                   with({{0, 229, 66, "Intro", nullptr},
                         {1, 37, 221, "Book1", "FirstPage_Book1_Up"},
                         {3, 37, 337, "Book3", "FirstPage_Book3_Up"},
                         {7, 503, 425, "Exit", "FirstPage_EXIT_up"}},
                        kClassicHeader)},
        // Buttons 0 and 12 stand flush right of 1 and 2 (40 + 120).
        LayoutCase{12,
                   0,
                   false,
                   "setPicturesToControlsHarrowmint",
                   "FirstPage_Background",
                   false,
                   13,
                   {},
                   {{0, 160, 232, "Harrowmint Practice Tests", "Button_8_Up"},
                    {1, 40, 232, "Harrowmint", "Button_1_Up"},
                    {6, 326, 414, "Products", "FirstPage_Products_up"},
                    {11, 400, 0, "PreTest 2", "FirstPage_Book3_Up"},
                    {12, 160, 322, "Brackenholt Sablewick Practice Tests", "Button_9_Up"}}},
        LayoutCase{13,
                   0,
                   false,
                   "setPicturesToControlsKittering",
                   "FirstPage_Background",
                   false,
                   11,
                   {2, 3},
                   {{0, 38, 405, "Book1", "FirstPage_Book1_Up"},
                    {2, 229, 885, nullptr, nullptr},
                    {3, 229, 898, "Book3", "FirstPage_Book3_Up"},
                    {5, 503, 404, "Help", "FirstPage_Help_up"}}},
        LayoutCase{14,
                   0,
                   false,
                   "setPicturesToControlsGlassmere",
                   "FirstPage_Background",
                   false,
                   9,
                   {},
                   {{0, 37, 346, "Thistlegate", "Button_1_Up"},
                    {2, 503, 346, "About", "Button_3_up"},
                    {6, 750, 0, "Min", "FirstPage_min_button_Up"},
                    {8, 77, 0, "Select User", "FirstPage_selectuser_up"}}},
        LayoutCase{15,
                   1,
                   false,
                   "setPicturesToControlsVantorel",
                   "FirstPage_Background",
                   false,
                   14,
                   {2, 3, 11, 12},
                   {{0, 37, 232, "Book1", "Button_1_Up"},
                    {8, 750, 1, "Min", "FirstPage_min_button_Up"},
                    {13, 501, 346, "Products", "FirstPage_Products_Up"}}},
        LayoutCase{15,
                   2,
                   false,
                   "setPicturesToControlsVantorel",
                   "FirstPage_Background",
                   false,
                   14,
                   {0, 1, 11, 12},
                   {}},
        LayoutCase{15,
                   3,
                   false,
                   "setPicturesToControlsVantorel",
                   "FirstPage_Background",
                   false,
                   14,
                   {0, 1, 2, 3},
                   {{11, 37, 460, "Book5", "Button_5_Up"}, {12, 37, 517, "Book6", "Button_6_Up"}}},
        LayoutCase{15, 3, true, "setPicturesToControlsVantorel", "FirstPage_Background", false, 14, {}, {}},
        LayoutCase{16,
                   0,
                   false,
                   "setPicturesToControlsWendlecroft",
                   "FirstPage_Background",
                   false,
                   10,
                   {},
                   {{0, 37, 231, "Buch", "Button_1_Up"},
                    {8, 30, 0, "Select User", "FirstPage_selectuser_up"},
                    {9, 37, 403, "Quick Tour", "Button_7_Up"}}},
        LayoutCase{
            17,
            0,
            false,
            "setPicturesToControlsMarrowdale",
            "FirstPage_Background",
            false,
            9,
            {},
            {{0, 37, 346, "Marrowdale Basics", "Button_1_Up"},
             {6, 750, 1, "Min", "min_Up"},
             {7, 770, 0, "Exit", "Exit_Up"},
             {8, 77, 0, "Select User", "selectUser_up"}}},
        LayoutCase{
            18,
            0,
            false,
            "setPicturesToControlsRookhaven",
            "FirstPage_Background",
            false,
            12,
            {},
            {{0, 37, 346, nullptr, "Button_1_up"},
             {7, 502, 518, nullptr, "Button_8_up"},
             {10, 77, 0, "Select User", "selectuser_up"},
             {11, 562, 232, "Book 5", "book5_up"}}},
        LayoutCase{
            19,
            0,
            false,
            "setPicturesToControlsAshcombe",
            "FirstPage_Background",
            false,
            15,
            {0},
            {{0, 37, 346, "Basic", nullptr},
             {1, 37, 346, "Basic", "Button_1_Up"},
             {13, 37, 291, "Upper-Intermediate", "Button_12_Up"},
             {14, 37, 518, "Advanced", "Button_13_Up"}}},
        LayoutCase{
            19,
            5,
            false,
            "setPicturesToControlsAshcombeTallowmere",
            "FirstPage_Background",
            false,
            13,
            {},
            {{0, 229, 66, "Basic", nullptr},
             {6, 229, 66, WEB, nullptr},
             {7, 503, 518, "Exit", "FirstPage_EXIT_up"},
             {12, 229, 66, nullptr, nullptr}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // The rows for edition 15 pack 3 with and without author mode become Edition15Pack3Author
        // and Edition15Pack3.
        return "Edition" + std::to_string(info.param.edition) + "Pack" + std::to_string(info.param.pack) +
               (info.param.author ? "Author" : "");
    });

// The settings button's place goes with the calendar's. Where the calendar (element 11) shows at
// 388, 24, as in editions 24 and 26, settings stands at 471, 24. Edition 23 hides the calendar and
// edition 25 does not create it, and in both settings takes 388, 24. These two also hide elements
// 2 and 3, whose places overlap or adjoin those of the visible books.
INSTANTIATE_TEST_SUITE_P(
    EditionsTwentyToTwentySix, EditionLayout,
    ::testing::Values(
        LayoutCase{20,
                   0,
                   false,
                   "setPicturesToControlsOsterling",
                   "FirstPage_Background",
                   false,
                   12,
                   {},
                   with({{0, 229, 66, "Book1", nullptr},
                         {1, 37, 347, "Book1", "Button_1_Up"},
                         {2, 37, 404, "Book2", "Button_2_Up"},
                         {3, 37, 461, "Book3", "Button_3_Up"},
                         {4, 503, 346, "About", "Button_5_up"},
                         {5, 503, 403, "Help", "Button_6_Up"},
                         {6, 503, 461, WEB, "Button_7_up"},
                         {7, 503, 518, "Exit", "Button_8_up"},
                         {11, 503, 289, "Products", "Button_4_up"}},
                        kClassicHeader)},
        LayoutCase{22,
                   0,
                   false,
                   "setPicturesToControlsBellhollow",
                   "FirstPage_Background",
                   false,
                   12,
                   {},
                   headerBar({{80, 196},
                              {80, 287},
                              {80, 406},
                              {80, 496},
                              {863, 278},
                              {863, 196},
                              {863, 406},
                              {863, 496},
                              {957, 0},
                              {983, 0},
                              {704, 95},
                              {230, 95}}),
                   {},
                   true,
                   {471, 95}},
        LayoutCase{23,
                   0,
                   false,
                   "setPicturesToControlsSablewick3",
                   "FirstPage_Background",
                   false,
                   12,
                   {2, 3, 11},
                   headerBar({{63, 194},
                              {63, 332},
                              {62, 332},
                              {62, 473},
                              {847, 194},
                              {847, 59},
                              {847, 473},
                              {847, 332},
                              {957, 0},
                              {983, 0},
                              {555, 24},
                              {388, 24}},
                             "Grammar for Sablewick", "Vocabulary for Sablewick"),
                   {},
                   true,
                   {388, 24}},
        LayoutCase{24,
                   0,
                   false,
                   "setPicturesToControlsGlimmerford",
                   "FirstPage_Background",
                   false,
                   12,
                   {},
                   headerBar(kBooksLeftCourseRight),
                   {},
                   true,
                   {471, 24}},
        LayoutCase{
            25,
            0,
            false,
            "setPicturesToControlsLarkspindle1024",
            "FirstPage_Background",
            false,
            11,
            {2, 3},
            headerBar({{62, 194},
                       {62, 332},
                       {62, 332},
                       {62, 473},
                       {847, 194},
                       {847, 59},
                       {847, 473},
                       {847, 332},
                       {957, 0},
                       {983, 0},
                       {555, 24}}),
            {},
            true,
            {388, 24}},
        LayoutCase{
            26,
            0,
            false,
            "setPicturesToControlsOmbrisque",
            "FirstPage_Background",
            false,
            13,
            {},
            headerBar(plus(kBooksLeftCourseRight, {62, 610})),
            {},
            true,
            {471, 24}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // No row here sets author mode, so the names end with the pack, as in Edition20Pack0.
        return "Edition" + std::to_string(info.param.edition) + "Pack" + std::to_string(info.param.pack) +
               (info.param.author ? "Author" : "");
    });

// Faces that tell the editions apart beyond the up picture.
TEST(EditionLayoutFaces, HoverAndPressedFacesAsTheEditionsNameThem) {
    // A null face means that an empty name is expected, just as in Spot.
    struct Case {
        int edition, pack, index;
        const char *move, *down, *disable;
        // Tells apart two kinds of missing hover face. Element 8 of edition 20 has no hover name
        // and the flag set; element 3 of edition 2 pack 100 has no hover name either, but the flag
        // is not set. The name alone could not show the difference.
        bool moveCleared;
    };
    // The comparison is case-sensitive, and some names differ in nothing else: element 5 of
    // edition 5 hovers with "_Down" and is pressed with "_down". Edition 10 pack 6 has no row in
    // the tables above, so its faces are checked here alone. A disabled face is expected in just
    // the last two cases.
    const Case cases[] = {
        {6, 0, 0, "Button_1_Down", "Button_1_move", nullptr, false},  // hover "_Down", pressed "_move"
        {8, 0, 0, "Button_1_Down", "Button_1_move", nullptr, false},
        {9, 0, 0, "Button_1_move", "Button_1_down", nullptr, false},
        {5, 0, 5, "FirstPage_Button_6_Down", "FirstPage_Button_6_down", nullptr, false},
        {3, 0, 5, nullptr, "FirstPage_Button_6_Down", nullptr, true},
        {2, 100, 3, nullptr, nullptr, nullptr, false},  // the activation gives them later
        {2, 100, 8, "ii_button_Move", "ii_button_Down", nullptr, false},
        {20, 0, 8, nullptr, "FirstPage_min_button_Down", nullptr, true},
        {23, 0, 8, nullptr, "FormSelectBook_Header_min_Down", nullptr, true},
        {22, 0, 9, "FormSelectBook_Header_exit_Move", "FormSelectBook_Header_exit_Down", nullptr, false},
        {26, 0, 12, "FirstPage_Book3_Move", "FirstPage_Book3_Down", "FirstPage_Book3_Disable", false},
        {10, 6, 1, "FirstPage_Book1_Move", "FirstPage_Book1_Down", "FirstPage_Book1_Disable", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edition " << c.edition << " element " << c.index);
        // run() uses the first three values; the empty names, the zero count and the empty lists
        // fill the expectation fields, which are not looked at here.
        const LayoutResult r = run({c.edition, c.pack, false, "", "", false, 0, {}, {}});
        // Also stops a case whose layout was not found or came out too short, before the subscript
        // below.
        ASSERT_LT(c.index, r.elements.size());
        const ElementState& e = r.elements[c.index];
        EXPECT_EQ(e.move, c.move ? QString(c.move) : QString());
        EXPECT_EQ(e.moveCleared, c.moveCleared);
        EXPECT_EQ(e.down, c.down ? QString(c.down) : QString());
        EXPECT_EQ(e.disable, c.disable ? QString(c.disable) : QString());
    }
}

// The Tidemoor unit column steps by element 0's height, whatever the unit's own picture.
TEST(EditionLayoutFaces, UnitColumnStepsByElementZerosHeight) {
    // run() would give every picture the same size, and then it could not be seen whose height
    // sets the step. This test therefore makes the calls itself with two sizes.
    applyEditionVariant(2, 100);
    const LayoutResult r =
        computeLayout(*launcherLayoutFor(edition(), 2), 0, false, true,
                      [](const QString& n) { return n == "00_button_Up" ? QSize(200, 30) : QSize(200, 55); });
    // 127 + 30 + 7 = 164, with 30 the height of element 0. Stepping by the 55 of the other
    // pictures would give 189.
    EXPECT_EQ(r.elements[1].pos, QPoint(21, 164));
    // The second step is again 37, so 164 + 37 = 201; it does not grow although element 1 is 55
    // high.
    EXPECT_EQ(r.elements[2].pos, QPoint(21, 201));
    // Unit 10 is the second in its column, so it lies level with unit 1. The left edge is 300, as
    // with pictures 120 wide, so the columns do not move with the width of element 0.
    EXPECT_EQ(r.elements[10].pos, QPoint(300, 164));
}

// Walks the variant list itself instead of a table, so a variant added later without a layout
// fails here even if nobody writes a row for it.
TEST(EditionLayoutFaces, EveryVariantHasASkinAndAnActionMemberIsChecked) {
    for (const EditionVariant& v : launcherVariants()) {
        // The lookup below reads the state set here, so a variant that cannot be applied ends the
        // test; going on would examine the state left by an earlier one.
        ASSERT_TRUE(applyEditionVariant(v.editionId, v.pack)) << v.editionId;
        // EXPECT lets the loop continue, so one run names all the variants that lack a layout, by
        // edition and pack.
        EXPECT_NE(launcherLayoutFor(edition(), v.editionId), nullptr) << v.editionId << "/" << v.pack;
    }
}

}  // namespace
}  // namespace tamsel
