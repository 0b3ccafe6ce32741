// Launcher skins of editions 1 to 6 (classic 800 x 600 generation).
#include "core/globals.h"
#include "launcher/layoutrows.h"

namespace tamsel {

namespace {

using namespace layoutrows;

// For skins whose element 0 has no picture. The visibility pass turns every element on, element 0
// included, so without this list it would stay on screen as a 2 x 2 button at (680, 295).
constexpr int kHideZero[] = {0};

// Edition 1: books in a column at 229, the functions at 472.
constexpr LayoutElement kMorrowgate[] = {
    el(0, "FirstPage_Intro_Up", "FirstPage_Intro_Move", "FirstPage_Intro_Down", fixedAt(229, 66), "Intro"),
    el(1, "FirstPage_Book1_Up", "FirstPage_Book1_Move", "FirstPage_Book1_Down", fixedAt(229, 174), "Book1"),
    el(2, "FirstPage_Book2_Up", "FirstPage_Book2_Move", "FirstPage_Book2_Down", fixedAt(229, 285), "Book2"),
    el(3, "FirstPage_Book3_Up", "FirstPage_Book3_Move", "FirstPage_Book3_Down", fixedAt(229, 398), "Book3"),
    el(4, "FirstPage_About_up", "FirstPage_About_Move", "FirstPage_About_Down", fixedAt(472, 66), "About"),
    el(5, "FirstPage_Help_up", "FirstPage_Help_Move", "FirstPage_Help_Down", fixedAt(472, 174), "Help"),
    el(6, "FirstPage_WWW_up", "FirstPage_WWW_Move", "FirstPage_WWW_Down", fixedAt(472, 285),
       kMakerWebAddress),
    el(7, "FirstPage_EXIT_up", "FirstPage_EXIT_Move", "FirstPage_EXIT_Down", fixedAt(472, 398), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
};

// The values follow the field order of LauncherLayout, so a default can't be skipped: the empty
// braces before the logo box stand for the late places. With nothing hidden and no pack rules, all
// eleven buttons show in every mode. The first false lets the black-background option decide where
// the background goes. The logo box is placed at (44, 17), shown and animated.
constexpr LauncherLayout kMorrowgateLayout{
    "setPicturesToControlsMorrowgate",
    "FirstPage_Background",
    false,
    kMorrowgate,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    {},
    LogoBox{true, 44, 17, true, true},
};

// Edition 2, pack 100: one button per unit in three columns of nine; each
// button stands one step (element 0's height + 7) below the one before.
constexpr ElementPlace step(int columnLeft, int previous) {
    // The left is absolute and only the top is chained. With an element 0 that is 40 high, element
    // 1 stands at 127 + 40 + 7 = 174 and element 2 at 221. All columns measure element 0, so their
    // rows line up even if a picture in another column has a different height. The previous
    // element must be listed earlier, or the button stays at element 0's place.
    return {PlaceKind::Below, columnLeft, 7, previous};
}

// Elements 0, 9 and 18 head the three columns at fixed places and the others hang from the one
// before, so moving a head moves its whole column. The ninth button of a column stands eight steps
// down: with a height of 40 that is 127 + 8 * 47 = 503. These tops depend on the size of element
// 0's up picture, so computeLayout needs a size function for this skin. The buttons from 27 on
// form the header row and have fixed places.
constexpr LayoutElement kTidemoorUnits[] = {
    el(0, "00_button_Up", nullptr, nullptr, fixedAt(21, 127), nullptr),
    el(1, "01_button_Up", nullptr, nullptr, step(21, 0), nullptr),
    el(2, "02_button_Up", nullptr, nullptr, step(21, 1), nullptr),
    el(3, "03_button_Up", nullptr, nullptr, step(21, 2), nullptr),
    el(4, "04_button_Up", nullptr, nullptr, step(21, 3), nullptr),
    el(5, "05_button_Up", nullptr, nullptr, step(21, 4), nullptr),
    el(6, "06_button_Up", nullptr, nullptr, step(21, 5), nullptr),
    el(7, "07_button_Up", nullptr, nullptr, step(21, 6), nullptr),
    el(8, "ii_button_Up", "ii_button_Move", "ii_button_Down", step(21, 7), nullptr),
    el(9, "ij_button_Up", "ij_button_Move", "ij_button_Down", fixedAt(300, 127), nullptr),
    el(10, "10_button_Up", nullptr, nullptr, step(300, 9), nullptr),
    el(11, "11_button_Up", nullptr, nullptr, step(300, 10), nullptr),
    el(12, "12_button_Up", nullptr, nullptr, step(300, 11), nullptr),
    el(13, "13_button_Up", nullptr, nullptr, step(300, 12), nullptr),
    el(14, "14_button_Up", nullptr, nullptr, step(300, 13), nullptr),
    el(15, "15_button_Up", nullptr, nullptr, step(300, 14), nullptr),
    el(16, "16_button_Up", nullptr, nullptr, step(300, 15), nullptr),
    el(17, "17_button_Up", nullptr, nullptr, step(300, 16), nullptr),
    el(18, "18_button_Up", nullptr, nullptr, fixedAt(581, 127), nullptr),
    el(19, "19_button_Up", nullptr, nullptr, step(581, 18), nullptr),
    el(20, "20_button_Up", nullptr, nullptr, step(581, 19), nullptr),
    el(21, "21_button_Up", nullptr, nullptr, step(581, 20), nullptr),
    el(22, "22_button_Up", nullptr, nullptr, step(581, 21), nullptr),
    el(23, "23_button_Up", nullptr, nullptr, step(581, 22), nullptr),
    el(24, "24_button_Up", nullptr, nullptr, step(581, 23), nullptr),
    el(25, "25_button_Up", nullptr, nullptr, step(581, 24), nullptr),
    el(26, "26_button_Up", nullptr, nullptr, step(581, 25), nullptr),
    el(27, "select_Up", "select_Move", "select_Down", fixedAt(25, 0), "Select User"),
    el(28, "about_Up", "about_Move", "about_Down", fixedAt(515, 0), "About"),
    el(29, "www_Up", "www_Move", "www_Down", fixedAt(615, 0), kMakerWebAddress),
    el(30, "Help_Up", "Help_Move", "Help_Down", fixedAt(733, 0), "Help"),
    el(31, "Min_Up", "Min_Move", "Min_Down", fixedAt(753, 0), "Minimize"),
    el(32, "Exit_Up", "Exit_Move", "Exit_Down", fixedAt(773, 0), "Exit"),
};

// The first true sends the background to the picture box whatever the black-background option
// says. All 33 buttons stay visible, since there is no hidden list and no rule. The member name
// and the background are the same in all three layouts of edition 2, so a log line that gives only
// the member doesn't tell which of them ran.
constexpr LauncherLayout kTidemoorUnitsLayout{
    "setPicturesToControlsTidemoor",
    "first_background",
    true,
    kTidemoorUnits,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 2, pack 200: two books; books 3 and 4 only in author mode.
constexpr LayoutElement kTidemoorBooks[] = {
    el(0, "FirstPage_Button_1_up", "FirstPage_Button_1_Move", "FirstPage_Button_1_Down", fixedAt(80, 461),
       "Book1"),
    el(1, "FirstPage_Button_2_Up", "FirstPage_Button_2_Move", "FirstPage_Button_2_Down", fixedAt(37, 461),
       "Book2"),
    el(2, "FirstPage_Button_3_Up", "FirstPage_Button_3_Move", "FirstPage_Button_3_Down", fixedAt(16, 195),
       "Book3"),
    el(3, "FirstPage_Button_4_Up", "FirstPage_Button_4_Move", "FirstPage_Button_4_Down", fixedAt(16, 250),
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
    el(10, "select_Up", "select_Move", "select_Down", fixedAt(20, 0), "Select User"),
    el(11, "Min_Up", "Min_Move", "Min_Down", fixedAt(753, 0), "Minimize"),
    el(12, "Exit_Up", "Exit_Move", "Exit_Down", fixedAt(773, 0), "Exit"),
};

// These are element indexes in kTidemoorBooks, not book numbers: 2 is the button for book 3 and 3
// the one for book 4. They must change along with the rows if the table is reordered.
constexpr int kAuthorBooks23[] = {2, 3};
// kAnyPack makes the rule hold for whatever pack number is passed in. It has no moves and no
// shows; it only hides the two books that the visibility pass has just turned on.
constexpr PackRule kTidemoorBookRules[] = {{kAnyPack, {}, kAuthorBooks23, {}}};
// Elements 11 and 12 (minimize, exit) lie 3 pixels right of the header set's
// 8 and 9, which do nothing in this pack: those stay hidden, so no button
// covers another.
constexpr int kTidemoorShadowedHeader[] = {8, 9};

// The two kinds of hiding differ on purpose in when they apply. The header list holds in every
// mode, while the true after it skips the pack rule in design mode, which is what brings books 3
// and 4 back. Of the 13 elements, 11 are then visible in design mode and 9 otherwise. Moving
// elements 8 and 9 into the rule would make them reappear in design mode under 11 and 12.
constexpr LauncherLayout kTidemoorBooksLayout{
    "setPicturesToControlsTidemoor",
    "first_background",
    true,
    kTidemoorBooks,
    kTidemoorShadowedHeader,
    true,
    kTidemoorBookRules,
    nullptr,
    false,
    nullptr,
};

// Edition 2, pack 300: the skin has nothing for this build; the background
// alone is shown (its one book is opened by no button).
constexpr LayoutElement kTidemoorEmpty[] = {bare(0)};
// The result still holds one element, because element 0 exists even for a skin that lists nothing.
// The hidden list is what keeps it off the screen, so it has to stay although the only row is
// bare.
constexpr LauncherLayout kTidemoorEmptyLayout{
    "setPicturesToControlsTidemoor",
    "first_background",
    true,
    kTidemoorEmpty,
    kHideZero,
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 3: five books, three video books beside them, functions at 324.
constexpr LayoutElement kBrisklane[] = {
    el(0, "FirstPage_Button_1_up", "FirstPage_Button_1_Move", "FirstPage_Button_1_Down", fixedAt(16, 28),
       "Starter"),
    el(1, "FirstPage_Button_2_Up", "FirstPage_Button_2_Move", "FirstPage_Button_2_Down", fixedAt(16, 144),
       "Elementary"),
    el(2, "FirstPage_Button_3_Up", "FirstPage_Button_3_Move", "FirstPage_Button_3_Down", fixedAt(16, 258),
       "Pre-Intermediate"),
    el(3, "FirstPage_Button_4_Up", "FirstPage_Button_4_Move", "FirstPage_Button_4_Down", fixedAt(16, 373),
       "InterMediate"),
    el(4, "FirstPage_Button_5_Up", "FirstPage_Button_5_Move", "FirstPage_Button_5_Down", fixedAt(16, 487),
       "Upper-Intermediate"),
    el(5, "FirstPage_Button_6_Up", "", "FirstPage_Button_6_Down", fixedAt(324, 28), "Help"),
    el(6, "FirstPage_Button_7_up", "", "FirstPage_Button_7_down", fixedAt(324, 144), "About"),
    el(7, "FirstPage_Button_8_up", "", "FirstPage_Button_8_down", fixedAt(324, 258), kMakerWebAddress),
    el(8, "FirstPage_Button_9_up", "", "FirstPage_Button_9_down", fixedAt(324, 373), "Our Products"),
    el(9, "FirstPage_Button_10_up", "", "FirstPage_Button_10_down", fixedAt(324, 487), "Exit"),
    headerMin(10, kFirstPageHeader),
    headerExit(11, kFirstPageHeader),
    headerUser(12, kFirstPageHeader),
    el(13, "FirstPage_v_2_up", "FirstPage_v_2_move", "FirstPage_v_2_down", fixedAt(200, 144),
       "Elementary Video Book"),
    el(14, "FirstPage_v_3_up", "FirstPage_v_3_move", "FirstPage_v_3_down", fixedAt(200, 258),
       "Pre-Intermediate Video Book"),
    el(15, "FirstPage_v_4_up", "FirstPage_v_4_move", "FirstPage_v_4_down", fixedAt(200, 373),
       "Intermediate Video Book"),
};

// The logo box gets its place, (671, 28), but is not shown by the layout. The video buttons 13 to
// 15 share the tops 144, 258 and 373 with books 2 to 4, so a book that moves down must take its
// video button along. Elements 5 to 9 clear their hover face with "", which the result records as
// moveCleared, unlike a face that was never set.
constexpr LauncherLayout kBrisklaneLayout{
    "setPicturesToControlsBrisklane",
    "FirstPage_main",
    true,
    kBrisklane,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
    {},
    LogoBox{true, 671, 28, false, false},
};

// Edition 4: nine loop-made buttons, three more books beside them.
constexpr LayoutElement kDrumcairn[] = {
    el(0, "Button_1_up", "Button_1_move", "Button_1_Down", fixedAt(31, 35), nullptr),
    el(1, "Button_2_up", "Button_2_move", "Button_2_Down", fixedAt(24, 146), nullptr),
    el(2, "Button_3_up", "Button_3_move", "Button_3_Down", fixedAt(24, 257), nullptr),
    el(3, "Button_4_up", "Button_4_move", "Button_4_Down", fixedAt(24, 368), nullptr),
    el(4, "Button_5_up", "Button_5_move", "Button_5_Down", fixedAt(24, 479), nullptr),
    // Against element 0's right edge (its width plus 30 would cover its last column).
    el(5, "Button_6_up", "Button_6_move", "Button_6_Down", rightOf(0), nullptr),
    el(6, "Button_7_up", "Button_7_move", "Button_7_Down", fixedAt(323, 258), nullptr),
    el(7, "Button_8_up", "Button_8_move", "Button_8_Down", fixedAt(323, 372), nullptr),
    el(8, "Button_9_up", "Button_9_move", "Button_9_Down", fixedAt(323, 486), nullptr),
    el(9, "About_up", "About_Move", "About_Down", fixedAt(472, 66), "About"),
    el(10, "Help_up", "Help_Move", "Help_Down", fixedAt(472, 174), "Help"),
    el(11, "EXIT_up", "EXIT_Move", "EXIT_Down", fixedAt(472, 398), "Exit"),
    headerMin(12, kShortHeader),
    headerExit(13, kShortHeader),
    headerUser(14, kShortHeader),
    el(15, "Button_10_up", "Button_10_Move", "Button_10_Down", rightOf(1), "Elementary Movies"),
    el(16, "Button_11_up", "Button_11_Move", "Button_11_Down", rightOf(2), "Pre-Intermediate Movies"),
    el(17, "Button_12_up", "Button_12_Move", "Button_12_Down", fixedAt(323, 146), ""),
};

// Elements 9 to 11 repeat the loop's Help, About and Exit (6 to 8) in a
// second column, and a library finds names without regard to case, so
// "EXIT_up" and "EXIT_Down" are the header's 20 x 20 exit faces ("Exit_Up",
// "Exit_Down"): a small red cross beside About. Only the loop's buttons show.
constexpr int kDrumcairnHidden[] = {9, 10, 11};

// The hidden elements must stay in the table. Without rows 9 to 11, row 12 would arrive when only
// nine elements exist, and it and every row after it would be skipped, the header included.
// Elements 5, 15 and 16 take their left from the picture widths of 0, 1 and 2: if Button_1_up is
// 280 wide, element 5 stands at (31 + 280, 35) = (311, 35). All three refer to lower indexes, so
// no late places are needed.
constexpr LauncherLayout kDrumcairnLayout{
    "setPicturesToControlsDrumcairn",
    "FirstPage_Background",
    false,
    kDrumcairn,
    kDrumcairnHidden,
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 5: two books. Element 5's hover and pressed faces are two names.
constexpr LayoutElement kLarkspindle[] = {
    el(0, "FirstPage_Button_1_up", "FirstPage_Button_1_Move", "FirstPage_Button_1_Down", fixedAt(12, 324),
       "Larkspindle Book 1"),
    el(1, "FirstPage_Button_2_Up", "FirstPage_Button_2_Move", "FirstPage_Button_2_Down", fixedAt(12, 431),
       "Larkspindle Book 2"),
    el(2, "FirstPage_Button_3_up", "FirstPage_Button_3_move", "FirstPage_Button_3_down", fixedAt(367, 264),
       "Help"),
    el(3, "FirstPage_Button_4_up", "FirstPage_Button_4_Move", "FirstPage_Button_4_down", fixedAt(367, 373),
       "About"),
    el(4, "FirstPage_Button_5_up", "FirstPage_Button_5_Move", "FirstPage_Button_5_down", fixedAt(480, 373),
       "Product List"),
    el(5, "FirstPage_Button_6_up", "FirstPage_Button_6_Down", "FirstPage_Button_6_down", fixedAt(367, 476),
       "Exit"),
    headerMin(6, kFirstPageHeader),
    headerExit(7, kFirstPageHeader),
    headerUser(8, kFirstPageHeader),
};

// Every place is fixed, so this layout comes out the same with or without picture sizes. With no
// hidden list and no rules, its nine buttons show for every pack and in both modes. The null
// settings skin leaves the settings button its own faces.
constexpr LauncherLayout kLarkspindleLayout{
    "setPicturesToControlsLarkspindle",
    "FirstPage_main",
    true,
    kLarkspindle,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Edition 5 for the firm Tallowmere: only the header has faces; the start
// page covers the rest.
constexpr LayoutElement kLarkspindleTallowmere[] = {
    bare(0),
    bare(1),
    bare(2),
    bare(3),
    bare(4),
    bare(5),
    headerMin(6, kFirstPageHeader),
    headerExit(7, kFirstPageHeader),
    headerUser(8, kFirstPageHeader),
};

// The six bare rows keep the header at indexes 6 to 8, the same as in the ordinary skin of this
// edition. They are not hidden: all six end up visible as 2 x 2 buttons at (680, 295), element 0's
// first place, and rely on the start-page box to cover them. That box is the last true, so the
// late places and the logo box before it have to be written out. The logo is shown here but not
// animated.
constexpr LauncherLayout kLarkspindleTallowmereLayout{
    "setPicturesToControlsLarkspindleTallowmere",
    "FirstPage_main",
    true,
    kLarkspindleTallowmere,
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

// Edition 6: hover takes the "_Down" face, pressing the "_move" face.
constexpr LayoutElement kWesterfell[] = {
    el(0, "Button_1_up", "Button_1_Down", "Button_1_move", fixedAt(16, 144), nullptr),
    el(1, "Button_2_up", "Button_2_Down", "Button_2_move", fixedAt(16, 258), nullptr),
    el(2, "Button_3_up", "Button_3_Down", "Button_3_move", fixedAt(16, 373), nullptr),
    el(3, "Button_4_up", "Button_4_Down", "Button_4_move", fixedAt(16, 488), nullptr),
    el(4, "Button_5_up", "Button_5_Down", "Button_5_move", fixedAt(324, 258), nullptr),
    el(5, "Button_6_up", "Button_6_Down", "Button_6_move", fixedAt(324, 373), nullptr),
    el(6, "Button_7_up", "Button_7_Down", "Button_7_move", fixedAt(324, 488), nullptr),
    headerMin(7, kShortHeader),
    headerExit(8, kShortHeader),
    headerUser(9, kShortHeader),
    el(10, "Button_8_up", "Button_8_Down", "Button_8_Down", fixedAt(421, 373), "Products"),
    el(11, "Button_9_up", "Button_9_Down", "Button_9_Down", fixedAt(561, 366), nullptr),
};

// The faces go by position in el(), hover before pressed, so the "_Down" names in the hover column
// are intended and must not be sorted back by their suffix. Elements 10 and 11 name "_Down" for
// both, so pressing them doesn't change the look they have under the mouse. They come after the
// header, which leaves its indexes 7 to 9 alone. All twelve buttons are visible.
constexpr LauncherLayout kWesterfellLayout{
    "setPicturesToControlsWesterfell",
    "FirstPage_Background",
    false,
    kWesterfell,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

}  // namespace

// The skin of each build; the first row that matches holds.
const LayoutRow kLayoutRows[] = {
    {{1}, &kMorrowgateLayout},
    {{2, 100, 100}, &kTidemoorUnitsLayout},
    {{2, 200, 200}, &kTidemoorBooksLayout},
    {{2}, &kTidemoorEmptyLayout},
    {{3}, &kBrisklaneLayout},
    {{4}, &kDrumcairnLayout},
    {{5, 5, 5}, &kLarkspindleTallowmereLayout},
    {{5}, &kLarkspindleLayout},
    {{6}, &kWesterfellLayout},
};

// launcherLayoutFor() asks this group first. The order of the rows matters: the narrower keys of
// editions 2 and 5 stand before the row that gives the edition alone, which would otherwise take
// their builds. With {2} on top, the unit and book skins would never be chosen. A new special
// build therefore goes above its edition's general row. The span only refers to the table, which
// lives as long as the program.
std::span<const LayoutRow> layoutRows01to06() {
    return kLayoutRows;
}

}  // namespace tamsel
