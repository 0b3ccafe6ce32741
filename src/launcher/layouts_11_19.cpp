// Launcher skins of editions 11 to 19 (classic 800 x 600 generation).
#include "core/globals.h"
#include "launcher/layoutrows.h"

namespace tamsel {

namespace {

using namespace layoutrows;

// Used by kAshcombeLayout, whose element 0 has the same place as element 1. It is a list because
// the layout's hidden field takes several numbers.
constexpr int kHideZero[] = {0};

// Gives kVantorelLayout the number that kVantorelRules are matched with, 1 to 3. It is passed as a
// function so that the constexpr layout can refer to a value held in the constants.
int pack15(const EditionConstants& e) {
    return e.gPack15;
}

// Edition 11: element 0 ("Intro") has a place and a tooltip but no faces.
constexpr LayoutElement kPendlewick[] = {
    bare(0, fixedAt(229, 66), "Intro"),
    el(1, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(37, 221), "Book1"),
    el(2, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(37, 280), "Book2"),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(37, 337), "Book3"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(503, 221), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(503, 280), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(503, 337),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 425), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
};

// The hidden list is empty, so element 0 is not hidden here as its counterpart in kAshcombeLayout
// is; it keeps its place at (229, 66) and its tooltip. There are no rules, hence no pack function.
constexpr LauncherLayout kPendlewickLayout{
    "setPicturesToControlsPendlewick",
    "FirstPage_Background",
    false,
    kPendlewick,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 12: the practice-test buttons 0 and 12 stand flush right of books 1 and 2.
constexpr LayoutElement kHarrowmint[] = {
    el(0, "Button_8_Up", "Button_8_Move", "Button_8_Down", kUnplaced, "Harrowmint Practice Tests"),
    el(1, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(40, 232), "Harrowmint"),
    el(2, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(40, 322), "Brackenholt Sablewick"),
    el(3, "Button_3_Up", "Button_3_Move", "Button_3_Down", fixedAt(40, 414), "Brackenholt Sablewick Extra"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(326, 321), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(326, 232), "Help"),
    el(6, "FirstPage_Products_up", "FirstPage_Products_Move", "FirstPage_Products_Down", fixedAt(326, 414),
       "Products"),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(326, 505), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    el(11, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(400, 0),
       "PreTest 2"),
    el(12, "Button_9_Up", "Button_9_Move", "Button_9_Down", kUnplaced,
       "Brackenholt Sablewick Practice Tests"),
};

// These two buttons are kUnplaced in the table because their Left depends on how wide the book
// beside them is. If element 1, at Left 40, were 200 wide, element 0 would start at 240. Books 1
// and 2 must therefore have their place and size first; both have fixed places, so neither late
// place waits for the other.
constexpr LatePlace kHarrowmintLate[] = {{0, rightOf(1)}, {12, rightOf(2)}};

// The only layout that fills the late places. Without kHarrowmintLate, elements 0 and 12 would
// have no position, since their rows give none.
constexpr LauncherLayout kHarrowmintLayout{
    "setPicturesToControlsHarrowmint",
    "FirstPage_Background",
    false,
    kHarrowmint,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    kHarrowmintLate,
};

// Edition 13: elements 2 and 3 lie below the window's lower edge, so only two
// books are seen; they are hidden too, so neither the keyboard nor a window
// larger than the skin reaches them.
constexpr LayoutElement kKittering[] = {
    el(0, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(38, 405), "Book1"),
    el(1, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(38, 462), "Book2"),
    bare(2, fixedAt(229, 885)),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(229, 898), "Book3"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(503, 346), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(503, 404), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(503, 460),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
};

// The Tops of these two, 885 and 898, lie beyond the skin's height of 600. The list and the table
// must agree: an element moved up into the window stays hidden until its number is taken out here.
constexpr int kKitteringBelowTheWindow[] = {2, 3};

// The hidden list is a field of the layout itself and not of a pack rule, so it holds for every
// pack and needs no pack function. The two elements stay in the table although they are hidden,
// which keeps Help, Exit and the header at their numbers.
constexpr LauncherLayout kKitteringLayout{
    "setPicturesToControlsKittering",
    "FirstPage_Background",
    false,
    kKittering,
    kKitteringBelowTheWindow,
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 14.
constexpr LayoutElement kGlassmere[] = {
    el(0, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 346), "Thistlegate"),
    el(1, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(37, 403), "New Thistlegate"),
    el(2, "Button_3_up", "Button_3_Move", "Button_3_Down", fixedAt(503, 346), "About"),
    el(3, "Button_4_up", "Button_4_Move", "Button_4_Down", fixedAt(503, 403), "Help"),
    el(4, "Button_5_up", "Button_5_Move", "Button_5_Down", fixedAt(503, 461), kMakerWebAddress),
    el(5, "Button_6_up", "Button_6_Move", "Button_6_Down", fixedAt(503, 518), "Exit"),
    headerMin(6, kFirstPageHeader),
    headerExit(7, kFirstPageHeader),
    headerUser(8, kFirstPageHeader),
};

// Six buttons come before the header here, so it takes 6 to 8 and Exit is element 5. In kKittering
// the header has 8 to 10 and Exit is 7, so an element number means something only together with
// its own table.
constexpr LauncherLayout kGlassmereLayout{
    "setPicturesToControlsGlassmere",
    "FirstPage_Background",
    false,
    kGlassmere,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 15: each pack (gPack15 1, 2, 3) shows its own two books; author mode all six.
constexpr LayoutElement kVantorel[] = {
    el(0, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 232), "Book1"),
    el(1, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(37, 289), "Book2"),
    el(2, "Button_3_Up", "Button_3_Move", "Button_3_Down", fixedAt(37, 346), "Book3"),
    el(3, "Button_4_Up", "Button_4_Move", "Button_4_Down", fixedAt(37, 403), "Book4"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(501, 289), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(501, 403), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(501, 460),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(501, 517), "Exit"),
    headerMin(8, kFirstPageHeader, 750, 1),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    el(11, "Button_5_Up", "Button_5_Move", "Button_5_Down", fixedAt(37, 460), "Book5"),
    el(12, "Button_6_Up", "Button_6_Move", "Button_6_Down", fixedAt(37, 517), "Book6"),
    el(13, "FirstPage_Products_Up", "FirstPage_Products_Move", "FirstPage_Products_Down", fixedAt(501, 346),
       "Products"),
};

// Leaves pack 1 with "Book1" and "Book2". The last two books have the numbers 11 and 12, not 4 and
// 5, because 4 to 7 are the buttons of the right column and 8 to 10 the header.
constexpr int kVantorel1Hides[] = {2, 3, 11, 12};
// Leaves pack 2 with "Book3" and "Book4", at Top 346 and 403.
constexpr int kVantorel2Hides[] = {0, 1, 11, 12};
// Leaves pack 3 with elements 11 and 12, "Book5" and "Book6". No pack has moves, so here the four
// places above them stay empty.
constexpr int kVantorel3Hides[] = {0, 1, 2, 3};
// These rules work the other way round from kPlumbrookRules: nothing is hidden beforehand, and
// each row names the books that its pack lacks. With gPack15 at 2, elements 0, 1, 11 and 12 go and
// two books remain. A pack number without a row hides nothing and so shows all six. A new book has
// to be added to the hides of each pack that should not have it.
constexpr PackRule kVantorelRules[] = {
    {1, {}, kVantorel1Hides, {}},
    {2, {}, kVantorel2Hides, {}},
    {3, {}, kVantorel3Hides, {}},
};

// The true before the rules is the flag that kPlumbrookLayout also sets, for author mode. All six
// books can be shown together without any moves, because each has a place of its own: the Tops run
// from 232 to 517 in steps of 57.
constexpr LauncherLayout kVantorelLayout{
    "setPicturesToControlsVantorel",
    "FirstPage_Background",
    false,
    kVantorel,
    {},
    true,
    kVantorelRules,
    nullptr,
    false,
    &pack15,
};

// Edition 16: one book and a quick tour; the user choice at Left 30.
constexpr LayoutElement kWendlecroft[] = {
    el(0, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 231), "Buch"),
    el(1, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(503, 231), "About"),
    el(2, "Button_3_Up", "Button_3_Move", "Button_3_Down", fixedAt(503, 288), "Help"),
    el(3, "Button_4_Up", "Button_4_Move", "Button_4_Down", fixedAt(503, 346), kMakerWebAddress),
    el(4, "Button_5_Up", "Button_5_Move", "Button_5_Down", fixedAt(503, 403), "Products"),
    el(5, "Button_6_Up", "Button_6_Move", "Button_6_Down", fixedAt(503, 461), "Exit"),
    headerMin(6, kFirstPageHeader),
    headerExit(7, kFirstPageHeader),
    headerUser(8, kFirstPageHeader, 30),
    el(9, "Button_7_Up", "Button_7_Move", "Button_7_Down", fixedAt(37, 403), "Quick Tour"),
};

// The quick tour button was given number 9, after the header at 6 to 8, so the header does not
// close this table. The Left of 30 for the user choice comes from the last argument of headerUser;
// kPlumbrook passes 20, and the other tables leave it at the default.
constexpr LauncherLayout kWendlecroftLayout{
    "setPicturesToControlsWendlecroft",
    "FirstPage_Background",
    false,
    kWendlecroft,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 17: its own header names ("selectUser" with a capital U).
constexpr HeaderSet kMarrowdaleHeader{"min_Up",        "min_Down",        "Exit_Up",        "Exit_Down",
                                      "selectUser_up", "selectUser_Move", "selectUser_Down"};

// The header helpers take their picture names from the set they are given, so passing
// kMarrowdaleHeader is all it takes to change the faces. The arguments 750 and 1 place the
// minimise button explicitly, as in kVantorel, while the exit button and the user choice keep the
// helpers' defaults.
constexpr LayoutElement kMarrowdale[] = {
    el(0, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 346), "Marrowdale Basics"),
    el(1, "Button_2_up", "Button_2_Move", "Button_2_Down", fixedAt(503, 231), "About"),
    el(2, "Button_3_up", "Button_3_Move", "Button_3_Down", fixedAt(503, 288), "Help"),
    el(3, "Button_4_up", "Button_4_Move", "Button_4_Down", fixedAt(503, 346), kMakerWebAddress),
    el(4, "Button_5_up", "Button_5_Move", "Button_5_Down", fixedAt(503, 404), "Products"),
    el(5, "Button_6_up", "Button_6_Move", "Button_6_Down", fixedAt(503, 462), "Exit"),
    headerMin(6, kMarrowdaleHeader, 750, 1),
    headerExit(7, kMarrowdaleHeader),
    headerUser(8, kMarrowdaleHeader),
};

// The row for edition 17 has no pack range and this layout has no rules, so all its packs look the
// same.
constexpr LauncherLayout kMarrowdaleLayout{
    "setPicturesToControlsMarrowdale",
    "FirstPage_Background",
    false,
    kMarrowdale,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 18: eight loop-made buttons without tooltips and a fifth book.
constexpr LayoutElement kRookhaven[] = {
    el(0, "Button_1_up", "Button_1_move", "Button_1_down", fixedAt(37, 346), nullptr),
    el(1, "Button_2_up", "Button_2_move", "Button_2_down", fixedAt(37, 403), nullptr),
    el(2, "Button_3_up", "Button_3_move", "Button_3_down", fixedAt(37, 461), nullptr),
    el(3, "Button_4_up", "Button_4_move", "Button_4_down", fixedAt(37, 518), nullptr),
    el(4, "Button_5_up", "Button_5_move", "Button_5_down", fixedAt(502, 346), nullptr),
    el(5, "Button_6_up", "Button_6_move", "Button_6_down", fixedAt(502, 403), nullptr),
    el(6, "Button_7_up", "Button_7_move", "Button_7_down", fixedAt(502, 461), nullptr),
    el(7, "Button_8_up", "Button_8_move", "Button_8_down", fixedAt(502, 518), nullptr),
    headerMin(8, kShortHeader),
    headerExit(9, kShortHeader),
    headerUser(10, kShortHeader),
    el(11, "book5_up", "book5_Move", "book5_Down", fixedAt(562, 232), "Book 5"),
};

// The fifth book carries number 11 and has the same place as in kSablewick, (562, 232). The other
// buttons start lower, at Top 346, so it stands above and to the right of both columns.
constexpr LauncherLayout kRookhavenLayout{
    "setPicturesToControlsRookhaven",
    "FirstPage_Background",
    false,
    kRookhaven,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 19 for the firm Tallowmere: the start page covers the books.
constexpr LayoutElement kAshcombeTallowmere[] = {
    bare(0, fixedAt(229, 66), "Basic"),
    bare(1),
    bare(2),
    bare(3),
    bare(4),
    bare(5),
    bare(6, kUnplaced, kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    bare(11),
    bare(12),
};

// The logo is written out here because kMorrowgate3Logo, which has the same values, lies in the
// unnamed namespace of another source file and cannot be reached. Apart from the header, only Exit
// has faces; the bare rows hold the other numbers, so Exit stays at 7 as in kAshcombe.
constexpr LauncherLayout kAshcombeTallowmereLayout{
    "setPicturesToControlsAshcombeTallowmere",
    "FirstPage_Background",
    false,
    kAshcombeTallowmere,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    {},
    LogoBox{true, 44, 17, true, false},
    true,
};

// Edition 19: element 0 shares element 1's place and is never shown.
constexpr LayoutElement kAshcombe[] = {
    bare(0, fixedAt(37, 346), "Basic"),
    el(1, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 346), "Basic"),
    el(2, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(37, 175), "Elementary"),
    el(3, "Button_3_Up", "Button_3_Move", "Button_3_Down", fixedAt(37, 232), "Pre-Intermediate"),
    el(4, "Button_4_up", "Button_4_Move", "Button_4_Down", fixedAt(503, 346), "About"),
    el(5, "Button_5_up", "Button_5_Move", "Button_5_Down", fixedAt(503, 403), "Help"),
    el(6, "Button_6_up", "Button_6_Move", "Button_6_Down", fixedAt(503, 461), kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    el(11, "Button_10_Up", "Button_10_Move", "Button_10_Down", fixedAt(37, 403), "Intermediate"),
    el(12, "Button_11_Up", "Button_11_Move", "Button_11_Down", fixedAt(37, 461), "Upper-Intermediate"),
    el(13, "Button_12_Up", "Button_12_Move", "Button_12_Down", fixedAt(37, 291), "Upper-Intermediate"),
    el(14, "Button_13_Up", "Button_13_Move", "Button_13_Down", fixedAt(37, 518), "Advanced"),
};

// kHideZero keeps element 0 from lying over element 1 at (37, 346), where both are labelled
// "Basic". The books do not stand in the order of their numbers: from Top 175 down to 518 the left
// column reads 2, 3, 13, 1, 11, 12, 14. Go by the Top values when adding or moving one.
constexpr LauncherLayout kAshcombeLayout{
    "setPicturesToControlsAshcombe",
    "FirstPage_Background",
    false,
    kAshcombe,
    kHideZero,
    false,
    {},
    nullptr,
    false,
    nullptr,
};

}  // namespace

// The skin of each build; the first row that matches holds.
const LayoutRow kLayoutRows[] = {
    {{11}, &kPendlewickLayout},
    {{12}, &kHarrowmintLayout},
    {{13}, &kKitteringLayout},
    {{14}, &kGlassmereLayout},
    {{15}, &kVantorelLayout},
    {{16}, &kWendlecroftLayout},
    {{17}, &kMarrowdaleLayout},
    {{18}, &kRookhavenLayout},
    {{19, 5, 5}, &kAshcombeTallowmereLayout},
    {{19}, &kAshcombeLayout},
};

// The caller gets a view of the static rows and must take the first match. Order matters only for
// edition 19, the one edition with two rows here: pack 5 meets {19, 5, 5} and gets the Tallowmere
// skin, while pack 3 passes it and takes the bare {19}. Were the two swapped, the bare row would
// match pack 5 as well and the special skin would never be chosen. Editions 7 to 10 find no row in
// this span; theirs come from layoutRows07to10.
std::span<const LayoutRow> layoutRows11to19() {
    return kLayoutRows;
}

}  // namespace tamsel
