// Launcher skins of editions 7 to 10: the classic skins of editions 7, 8, 9
// and of edition 10's packs 1 to 5, and the 1024-wide skin of the pack series.
#include "core/globals.h"
#include "launcher/layoutrows.h"

namespace tamsel {

namespace {

using namespace layoutrows;

// Lets a layout read edition 7's pack number through a plain function pointer: the table itself is
// constexpr, so the number has to come from the constants passed in at the call. The values go in
// tens, 10 to 40, and kPlumbrookRules must use the same ones.
int pack7(const EditionConstants& e) {
    return e.gPack7;
}
// Edition 10 counts its packs in ones. The layouts for packs 4 and 5 hold nullptr instead of this
// function, because each serves a single pack and has no pack rules.
int pack10(const EditionConstants& e) {
    return e.gPack10;
}

// Edition 7: one book button per pack (gPack7 10, 20, 30, 40), all four in author mode.
constexpr LayoutElement kPlumbrook[] = {
    el(0, "FirstPage_Button_1_up", "FirstPage_Button_1_Move", "FirstPage_Button_1_Down", fixedAt(38, 461),
       "Book1"),
    el(1, "FirstPage_Button_2_Up", "FirstPage_Button_2_Move", "FirstPage_Button_2_Down", fixedAt(16, 144),
       "Book2"),
    el(2, "FirstPage_Button_3_Up", "FirstPage_Button_3_Move", "FirstPage_Button_3_Down", fixedAt(16, 244),
       "Book3"),
    el(3, "FirstPage_Button_4_Up", "FirstPage_Button_4_Move", "FirstPage_Button_4_Down", fixedAt(16, 270),
       "Book4"),
    el(4, "FirstPage_Button_5_up", "FirstPage_Button_5_move", "FirstPage_Button_5_down", fixedAt(484, 347),
       "About"),
    el(5, "FirstPage_Button_6_Up", "FirstPage_Button_6_Move", "FirstPage_Button_6_Down", fixedAt(484, 403),
       "Help"),
    el(6, "FirstPage_Button_7_up", "FirstPage_Button_7_move", "FirstPage_Button_7_down", fixedAt(484, 461),
       kMakerWebAddress),
    el(7, "FirstPage_Button_8_up", "FirstPage_Button_8_Move", "FirstPage_Button_8_down", fixedAt(484, 519),
       "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader, 20),
};

// These are the numbers that the book rows carry in kPlumbrook, 0 for "Book1" up to 3 for "Book4".
// Elements 4 to 10 are left out, so About, Help, Exit and the header stay in each pack. A book
// added to the table but not here would show in all packs.
constexpr int kPlumbrookBooks[] = {0, 1, 2, 3};
// A rule takes a list even for a single button. This one gives pack 10 its "Book1" back after the
// general rule has hidden it; kShow1 to kShow3 do the same for packs 20 to 40.
constexpr int kShow0[] = {0};
constexpr int kShow1[] = {1};
constexpr int kShow2[] = {2};
constexpr int kShow3[] = {3};
// Two rows work together for a pack: the kAnyPack row clears all four books, then the pack's own
// row brings one back, so the general row stands first. With gPack7 at 20, books 0 to 3 are hidden
// and kShow1 shows element 1, leaving "Book2" at (16, 144). A pack number without a row gets no
// book outside author mode.
constexpr PackRule kPlumbrookRules[] = {
    {kAnyPack, {}, kPlumbrookBooks, {}},
    {10, {}, {}, kShow0},
    {20, {}, {}, kShow1},
    {30, {}, {}, kShow2},
    {40, {}, {}, kShow3},
};

// The fields are filled by position, so one that is not needed still holds its place as {}, false
// or nullptr. The second true is set only here and in kVantorelLayout, the two skins in which
// author mode shows the books of all packs. The rules need &pack7 beside them, since it supplies
// the number they are matched with.
constexpr LauncherLayout kPlumbrookLayout{
    "setPicturesToControlsPlumbrook",
    "FirstPage_main",
    true,
    kPlumbrook,
    {},
    true,
    kPlumbrookRules,
    nullptr,
    false,
    &pack7,
    {},
    LogoBox{true, 671, 28, true, false},
};

// Edition 8: hover takes the "_Down" face, pressing the "_move" face.
constexpr LayoutElement kCorriebank[] = {
    el(0, "Button_1_up", "Button_1_Down", "Button_1_move", fixedAt(7, 107), nullptr),
    el(1, "Button_2_up", "Button_2_Down", "Button_2_move", fixedAt(7, 185), nullptr),
    el(2, "Button_3_up", "Button_3_Down", "Button_3_move", fixedAt(7, 265), nullptr),
    el(3, "Button_4_up", "Button_4_Down", "Button_4_move", fixedAt(7, 341), nullptr),
    el(4, "Button_5_up", "Button_5_Down", "Button_5_move", fixedAt(7, 418), nullptr),
    el(5, "Button_6_up", "Button_6_Down", "Button_6_move", fixedAt(7, 502), nullptr),
    el(6, "Button_7_up", "Button_7_Down", "Button_7_move", fixedAt(376, 265), nullptr),
    el(7, "Button_8_up", "Button_8_Down", "Button_8_move", fixedAt(376, 371), nullptr),
    el(8, "Button_9_up", "Button_9_Down", "Button_9_move", fixedAt(376, 477), nullptr),
    headerMin(9, kShortHeader),
    headerExit(10, kShortHeader),
    headerUser(11, kShortHeader),
};

// With no rules there is no pack to look up, hence the closing nullptr. The list stops there, and
// the late places, the logo and the last flag take their defaults.
constexpr LauncherLayout kCorriebankLayout{
    "setPicturesToControlsCorriebank",
    "FirstPage_Background",
    false,
    kCorriebank,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 9: eight loop-made books, two more after the header.
constexpr LayoutElement kSablewick[] = {
    el(0, "Button_1_up", "Button_1_move", "Button_1_down", fixedAt(40, 232), nullptr),
    el(1, "Button_2_up", "Button_2_move", "Button_2_down", fixedAt(40, 322), nullptr),
    el(2, "Button_3_up", "Button_3_move", "Button_3_down", fixedAt(40, 414), nullptr),
    el(3, "Button_4_up", "Button_4_move", "Button_4_down", fixedAt(40, 504), nullptr),
    el(4, "Button_5_up", "Button_5_move", "Button_5_down", fixedAt(327, 232), nullptr),
    el(5, "Button_6_up", "Button_6_move", "Button_6_down", fixedAt(327, 322), nullptr),
    el(6, "Button_7_up", "Button_7_move", "Button_7_down", fixedAt(327, 414), nullptr),
    el(7, "Button_8_up", "Button_8_move", "Button_8_down", fixedAt(327, 504), nullptr),
    headerMin(8, kShortHeader),
    headerExit(9, kShortHeader),
    headerUser(10, kShortHeader),
    el(11, "book5_up", "book5_Move", "book5_Down", fixedAt(562, 232), "Book 5"),
    el(12, "book6_up", "book6_Move", "book6_Down", fixedAt(561, 322), "Book 6"),
};

// Nothing here moves or hides an element, so the places in kSablewick are final. The two extra
// books carry 11 and 12 because 8 to 10 belong to the header; they form a third column at Left 562
// and 561, beside those at 40 and 327.
constexpr LauncherLayout kSablewickLayout{
    "setPicturesToControlsSablewick",
    "FirstPage_Background",
    false,
    kSablewick,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// One logo box serves the four layouts of edition 10, so a change here shows in all of them.
// kAshcombeTallowmereLayout writes out the same values for itself and would not follow.
constexpr LogoBox kMorrowgate3Logo{true, 44, 17, true, false};

// Edition 10, packs 1 to 3.
constexpr LayoutElement kMorrowgate3[] = {
    el(0, "FirstPage_Intro_Up", "FirstPage_Intro_Move", "FirstPage_Intro_Down", fixedAt(37, 346), "Intro"),
    el(1, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(37, 403), "Book1"),
    el(2, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(37, 461), "Book2"),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(37, 518), "Book3"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(503, 346), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(503, 403), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(503, 461),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
};

// "Book2" and "Book3" are disabled in pack 1, not hidden, so they keep their places at Top 461 and
// 518.
constexpr int kPack1Disabled[] = {2, 3};
// Pack 2 loses "Intro" and "Book1". It has no moves, so the two remaining books stay at Top 461
// and 518 with the places above them empty.
constexpr int kPack2Hides[] = {0, 1};
// Only "Book1" is left of the books in pack 3. These hides also clear the places that kPack3Moves
// fills with other buttons, so the two lists must be changed together.
constexpr int kPack3Hides[] = {0, 2, 3};
// Each entry is element, Left, Top. "Book1" goes up to 289, which frees 403 for Help; About takes
// the place of the hidden "Intro" at 346, the web button that of "Book2" at 461 and Exit that of
// "Book3" at 518. The result is a single column at Left 37, in steps of 57 or 58.
constexpr IndexMove kPack3Moves[] = {{1, 37, 289}, {4, 37, 346}, {5, 37, 403}, {6, 37, 461}, {7, 37, 518}};
// There is no kAnyPack row, so each pack starts from the full table and lists only its
// differences. The disabled list is the fifth field, which is why pack 1 needs three empty lists
// before it.
constexpr PackRule kMorrowgate3Rules[] = {
    {1, {}, {}, {}, kPack1Disabled},
    {2, {}, kPack2Hides, {}},
    {3, kPack3Moves, kPack3Hides, {}},
};

// The {} before the logo stands for the late places and must remain, or the logo would land in the
// wrong field.
constexpr LauncherLayout kMorrowgate3Layout{
    "setPicturesToControlsMorrowgate3",
    "FirstPage_Background",
    false,
    kMorrowgate3,
    {},
    false,
    kMorrowgate3Rules,
    nullptr,
    false,
    &pack10,
    {},
    kMorrowgate3Logo,
};

// Edition 10, pack 4: a second column of books and the grammar program.
constexpr LayoutElement kMorrowgate3Kestrelvane[] = {
    el(0, "FirstPage_Intro_Up", "FirstPage_Intro_Move", "FirstPage_Intro_Down", fixedAt(37, 346), "Intro"),
    el(1, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(37, 403), "Book1"),
    el(2, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(37, 461), "Book2"),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(37, 518), "Book3"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(503, 346), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(503, 403), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(503, 461),
       kKestrelvaneWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    el(11, "FirstPage_Pendlewick_Book1_up", "FirstPage_Pendlewick_Book1_Move",
       "FirstPage_Pendlewick_Book1_Down", fixedAt(251, 346), "Basic"),
    el(12, "FirstPage_Pendlewick_Book2_up", "FirstPage_Pendlewick_Book2_Move",
       "FirstPage_Pendlewick_Book2_Down", fixedAt(251, 403), "Developing"),
    el(13, "FirstPage_Pendlewick_Book3_up", "FirstPage_Pendlewick_Book3_Move",
       "FirstPage_Pendlewick_Book3_Down", fixedAt(251, 461), "Expanding"),
    el(14, "FirstPage_Grammar_up", "FirstPage_Grammar_Move", "FirstPage_Grammar_Down", fixedAt(251, 520),
       "Grammar"),
};

// Elements 0 to 10 stand where kMorrowgate3 puts them, but the rows are a separate copy, so a
// place changed there has to be changed here too. The added elements 11 to 14 fill a column at
// Left 251, between those at 37 and 503.
constexpr LauncherLayout kMorrowgate3KestrelvaneLayout{
    "setPicturesToControlsMorrowgate3Kestrelvane",
    "FirstPage_Background",
    false,
    kMorrowgate3Kestrelvane,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    {},
    kMorrowgate3Logo,
};

// Edition 10, pack 5: only the header has faces; the start page covers the rest.
constexpr LayoutElement kMorrowgate3Tallowmere[] = {
    bare(0),
    bare(1),
    bare(2),
    bare(3),
    bare(4),
    bare(5),
    bare(6),
    bare(7),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    bare(11),
    bare(12),
    bare(13),
};

// The closing true is set only here and in kAshcombeTallowmereLayout, the two skins whose start
// page covers faceless buttons. The bare rows keep their numbers, so the header stays at 8 to 10
// as in kMorrowgate3.
constexpr LauncherLayout kMorrowgate3TallowmereLayout{
    "setPicturesToControlsMorrowgate3Tallowmere",
    "FirstPage_Background",
    false,
    kMorrowgate3Tallowmere,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    {},
    kMorrowgate3Logo,
    true,
};

// Edition 10, packs 6 to 9 (1024 wide, header bar). Element 7 wears the
// "EXIT" faces but is the Products button; the exit is header button 9.
constexpr LayoutElement kMorrowgate3Ravelin[] = {
    el(0, "FirstPage_Intro_Up", "FirstPage_Intro_Move", "FirstPage_Intro_Down", fixedAt(62, 59), "Level1"),
    el(1, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(62, 194), "Level2",
       "FirstPage_Book1_Disable"),
    el(2, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(62, 332), "Level3",
       "FirstPage_Book2_Disable"),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(62, 473), "Level4",
       "FirstPage_Book3_Disable"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(847, 194), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(847, 59), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(847, 473),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(847, 332), "Products"),
    el(8, "FormSelectBook_Header_min_up", "FormSelectBook_Header_min_Move", "FormSelectBook_Header_min_Down",
       fixedAt(957, 0), "Min"),
    el(9, "FormSelectBook_Header_exit_up", "FormSelectBook_Header_exit_Move",
       "FormSelectBook_Header_exit_Down", fixedAt(983, 0), "Exit"),
    el(10, "FirstPage_selectuser_up", "FirstPage_selectuser_Move", "FirstPage_selectuser_Down",
       fixedAt(555, 24), "Select User"),
    el(11, "FirstPage_calendar_up", "FirstPage_calendar_Move", "FirstPage_calendar_Down", fixedAt(388, 24),
       "Calendar"),
};

// This button is not a row of the element table. It sits at Top 24 between the calendar at Left
// 388 and the user choice at 555, with 83 and 84 to either side, so moving one of the three
// affects the spacing of the others.
constexpr SettingsButtonSkin kRavelinSettings{PictureRef{"FirstPage_Settings_up"},
                                              PictureRef{"FirstPage_Settings_Move"},
                                              PictureRef{"FirstPage_Settings_Down"},
                                              471,
                                              24,
                                              "Settings"};

// This is the only layout with a settings button, and the only one with the flag after it set. Its
// places need the wider window: the header buttons at Left 957 and 983 would lie outside a skin
// 800 wide.
constexpr LauncherLayout kMorrowgate3RavelinLayout{
    "setPicturesToControlsMorrowgate3Ravelin",
    "FirstPage_Background",
    false,
    kMorrowgate3Ravelin,
    {},
    false,
    {},
    &kRavelinSettings,
    true,
    &pack10,
    {},
    kMorrowgate3Logo,
};

}  // namespace

// The skin of each build; the first row that matches holds.
const LayoutRow kLayoutRows[] = {
    {{7}, &kPlumbrookLayout},
    {{8}, &kCorriebankLayout},
    {{9}, &kSablewickLayout},
    {{10, 4, 4}, &kMorrowgate3KestrelvaneLayout},
    {{10, 5, 5}, &kMorrowgate3TallowmereLayout},
    {{10, 6, 9}, &kMorrowgate3RavelinLayout},
    {{10}, &kMorrowgate3Layout},
};

// Returns a view of a static array, so nothing is copied and the span stays valid while the
// program runs. Row order matters for edition 10: pack 7 fails the ranges 4 to 4 and 5 to 5 and
// takes the Ravelin row, while pack 2 fails all three and falls to the bare {10} row. That row has
// no range and would catch every pack if it stood earlier. The array is const at namespace scope
// and so private to its source file, which lets the layouts of editions 11 to 19 use the same
// name.
std::span<const LayoutRow> layoutRows07to10() {
    return kLayoutRows;
}

}  // namespace tamsel
