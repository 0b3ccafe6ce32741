// Launcher skins of editions 20 to 26 (classic 800 x 600 and 1024-wide).
#include "controls/buttonface.h"
#include "core/globals.h"
#include "launcher/layoutrows.h"

namespace tamsel {

namespace {

using namespace layoutrows;

// Needed where a row is spelled out field by field, as in settingsAt and kFenwhistleElements; el()
// and bar() take plain names instead.
constexpr PictureRef pic(const char* name) {
    return PictureRef{name};
}

// Edition 20 ("Osterling"): the classic generation; element 0 has no faces.
constexpr LayoutElement kOsterling[] = {
    bare(0, fixedAt(229, 66), "Book1"),
    el(1, "Button_1_Up", "Button_1_Move", "Button_1_Down", fixedAt(37, 347), "Book1"),
    el(2, "Button_2_Up", "Button_2_Move", "Button_2_Down", fixedAt(37, 404), "Book2"),
    el(3, "Button_3_Up", "Button_3_Move", "Button_3_Down", fixedAt(37, 461), "Book3"),
    el(4, "Button_5_up", "Button_5_Move", "Button_5_Down", fixedAt(503, 346), "About"),
    el(5, "Button_6_Up", "Button_6_Move", "Button_6_Down", fixedAt(503, 403), "Help"),
    el(6, "Button_7_up", "Button_7_Move", "Button_7_Down", fixedAt(503, 461), kMakerWebAddress),
    el(7, "Button_8_up", "Button_8_Move", "Button_8_Down", fixedAt(503, 518), "Exit"),
    headerMin(8, kFirstPageHeader),
    headerExit(9, kFirstPageHeader),
    headerUser(10, kFirstPageHeader),
    el(11, "Button_4_up", "Button_4_Move", "Button_4_Down", fixedAt(503, 289), "Products"),
};

// The initializer is positional and stops after the pack function, so the members behind it keep
// their defaults. The null in eighth place means this skin brings no settings button, unlike the
// 1024-wide ones.
constexpr LauncherLayout kOsterlingLayout{
    "setPicturesToControlsOsterling",
    "FirstPage_Background",
    false,
    kOsterling,
    {},
    false,
    {},
    nullptr,
    false,
    nullptr,
};

// Editions 22 to 26 (1024 wide, header bar): every index wears the same
// faces; the editions differ in places, hidden books and the calendar.
constexpr ButtonFace kBarFaces[] = {
    {"FirstPage_Intro_Up", "FirstPage_Intro_Down", "FirstPage_Intro_Move", 0, 0, "Level1"},
    {"FirstPage_Book1_Up", "FirstPage_Book1_Down", "FirstPage_Book1_Move", 0, 0, "Level2", 0,
     "FirstPage_Book1_Disable"},
    {"FirstPage_Book2_Up", "FirstPage_Book2_Down", "FirstPage_Book2_Move", 0, 0, "Level3", 0,
     "FirstPage_Book2_Disable"},
    {"FirstPage_Book3_Up", "FirstPage_Book3_Down", "FirstPage_Book3_Move", 0, 0, "Level4", 0,
     "FirstPage_Book3_Disable"},
    {"FirstPage_About_up", "FirstPage_About_Down", "FirstPage_About_Move", 0, 0, "About"},
    {"FirstPage_Help_up", "FirstPage_Help_Down", "FirstPage_Help_Move", 0, 0, "Help"},
    {"FirstPage_WWW_up", "FirstPage_WWW_Down", "FirstPage_WWW_Move", 0, 0, kMakerWebAddress},
    // The Products button, although it wears the "EXIT" faces.
    {"FirstPage_EXIT_up", "FirstPage_EXIT_Down", "FirstPage_EXIT_Move", 0, 0, "Products"},
    {"FormSelectBook_Header_min_up", "FormSelectBook_Header_min_Down", "FormSelectBook_Header_min_Move", 0, 0,
     "Min"},
    {"FormSelectBook_Header_exit_up", "FormSelectBook_Header_exit_Down", "FormSelectBook_Header_exit_Move", 0,
     0, "Exit"},
    {"FirstPage_selectuser_up", "FirstPage_selectuser_Down", "FirstPage_selectuser_Move", 0, 0,
     "Select User"},
    {"FirstPage_calendar_up", "FirstPage_calendar_Down", "FirstPage_calendar_Move", 0, 0, "Calendar"},
    {"FirstPage_Book3_Up", "FirstPage_Book3_Down", "FirstPage_Book3_Move", 0, 0, "Level5", 0,
     "FirstPage_Book3_Disable"},
};

// Builds one element from the kBarFaces row of the same index, so index must be 0 to 12 and the
// order of that table matters. A null tooltip falls back to the row's own: bar(8, 957, 0) says
// "Min", while bar(0, 63, 194, "Grammar for Sablewick") keeps the Intro pictures but replaces
// "Level1". Only the book rows 1, 2, 3 and 12 name a disabled picture.
constexpr LayoutElement bar(int index, int left, int top, const char* tooltip = nullptr,
                            bool hoverCleared = false) {
    const ButtonFace& f = kBarFaces[index];
    // ButtonFace lists its pictures as up, down, move, but el() takes up, move, down; passing them
    // in table order would swap the hover and pressed pictures.
    return el(index, f.up, hoverCleared ? "" : f.move, f.down, fixedAt(left, top), tooltip ? tooltip : f.tip,
              f.disabled);
}

// The pictures go in as up, move, down here, not in the order of kBarFaces.
constexpr SettingsButtonSkin settingsAt(int left, int top) {
    return {pic("FirstPage_Settings_up"),
            pic("FirstPage_Settings_Move"),
            pic("FirstPage_Settings_Down"),
            left,
            top,
            "Settings"};
}

// The header row (calendar, settings, select user) runs through the
// "Encode Files" button's design place: the author's button stands under the
// columns instead, centred between them.
constexpr int kEncodeLeft = 463, kEncodeTop = 690;

// Books stand at left 80 and the fixed buttons at left 863. The right column does not run in index
// order: from the top it is 5 (Help, 196), 4 (About, 278), 6 (406) and 7 (496).
constexpr LayoutElement kBellhollow[] = {
    bar(0, 80, 196),  bar(1, 80, 287),  bar(2, 80, 406), bar(3, 80, 496), bar(4, 863, 278), bar(5, 863, 196),
    bar(6, 863, 406), bar(7, 863, 496), bar(8, 957, 0),  bar(9, 983, 0),  bar(10, 704, 95), bar(11, 230, 95),
};
// In the header row at top 95, between the calendar (left 230) and select user (left 704).
constexpr SettingsButtonSkin kBellhollowSettings = settingsAt(471, 95);
// Values are matched to members by position alone, so a new member in the middle of LauncherLayout
// shifts what follows. The five 1024-wide layouts differ only in name, elements, hidden list and
// settings button.
constexpr LauncherLayout kBellhollowLayout{
    "setPicturesToControlsBellhollow",
    "FirstPage_Background",
    false,
    kBellhollow,
    {},
    false,
    {},
    &kBellhollowSettings,
    true,
    nullptr,
    {},
    {},
    false,
    kEncodeLeft,
    kEncodeTop,
};

// Elements 1 and 2 share the same spot but for one pixel (63 and 62 at top 332), which works only
// because 2 is in kSablewick3Hidden. Elements 8 and 9 pass a null tooltip just to reach
// hoverCleared, and so keep "Min" and "Exit".
constexpr LayoutElement kSablewick3[] = {
    bar(0, 63, 194, "Grammar for Sablewick"),
    bar(1, 63, 332, "Vocabulary for Sablewick"),
    bar(2, 62, 332),
    bar(3, 62, 473),
    bar(4, 847, 194),
    bar(5, 847, 59),
    bar(6, 847, 473),
    bar(7, 847, 332),
    bar(8, 957, 0, nullptr, true),
    bar(9, 983, 0, nullptr, true),
    bar(10, 555, 24),
    bar(11, 388, 24),
};
// Index 11, the calendar, is hidden because the settings button takes its exact place, 388, 24.
constexpr int kSablewick3Hidden[] = {2, 3, 11};
// Shared by two skins without a visible calendar: kSablewick3 hides element 11 and
// kLarkspindle1024 has none. A skin that shows the calendar at 388, 24 must use kBetweenSettings,
// or the two buttons overlap.
constexpr SettingsButtonSkin kCalendarPlaceSettings = settingsAt(388, 24);
constexpr LauncherLayout kSablewick3Layout{
    "setPicturesToControlsSablewick3",
    "FirstPage_Background",
    false,
    kSablewick3,
    kSablewick3Hidden,
    false,
    {},
    &kCalendarPlaceSettings,
    true,
    nullptr,
    {},
    {},
    false,
    kEncodeLeft,
    kEncodeTop,
};

// Both columns use the tops 59, 194, 332 and 473. The left one follows the index, the right one
// reads 5, 4, 7, 6 from the top.
constexpr LayoutElement kGlimmerford[] = {
    bar(0, 62, 59),   bar(1, 62, 194),  bar(2, 62, 332), bar(3, 62, 473), bar(4, 847, 194), bar(5, 847, 59),
    bar(6, 847, 473), bar(7, 847, 332), bar(8, 957, 0),  bar(9, 983, 0),  bar(10, 555, 24), bar(11, 388, 24),
};
// Midway between the calendar at left 388 and select user at left 555: (388 + 555) / 2 is 471.5.
constexpr SettingsButtonSkin kBetweenSettings = settingsAt(471, 24);
constexpr LauncherLayout kGlimmerfordLayout{
    "setPicturesToControlsGlimmerford",
    "FirstPage_Background",
    false,
    kGlimmerford,
    {},
    false,
    {},
    &kBetweenSettings,
    true,
    nullptr,
    {},
    {},
    false,
    kEncodeLeft,
    kEncodeTop,
};

// Ends at index 10, so there is no calendar to hide. Elements 1 and 2 are both at 62, 332.
constexpr LayoutElement kLarkspindle1024[] = {
    bar(0, 62, 194),  bar(1, 62, 332),  bar(2, 62, 332), bar(3, 62, 473), bar(4, 847, 194), bar(5, 847, 59),
    bar(6, 847, 473), bar(7, 847, 332), bar(8, 957, 0),  bar(9, 983, 0),  bar(10, 555, 24),
};
// Taking 2 off this list would put two visible books on one spot; it needs a place of its own
// first.
constexpr int kLarkspindle1024Hidden[] = {2, 3};
constexpr LauncherLayout kLarkspindle1024Layout{
    "setPicturesToControlsLarkspindle1024",
    "FirstPage_Background",
    false,
    kLarkspindle1024,
    kLarkspindle1024Hidden,
    false,
    {},
    &kCalendarPlaceSettings,
    true,
    nullptr,
    {},
    {},
    false,
    kEncodeLeft,
    kEncodeTop,
};

// The places of kGlimmerford plus index 12, a fifth button in the left column at top 610. It wears
// the Book3 pictures like index 3, but its tooltip is "Level5".
constexpr LayoutElement kOmbrisque[] = {
    bar(0, 62, 59),   bar(1, 62, 194),  bar(2, 62, 332),  bar(3, 62, 473), bar(4, 847, 194),
    bar(5, 847, 59),  bar(6, 847, 473), bar(7, 847, 332), bar(8, 957, 0),  bar(9, 983, 0),
    bar(10, 555, 24), bar(11, 388, 24), bar(12, 62, 610),
};
constexpr LauncherLayout kOmbrisqueLayout{
    "setPicturesToControlsOmbrisque",
    "FirstPage_Background",
    false,
    kOmbrisque,
    {},
    false,
    {},
    &kBetweenSettings,
    true,
    nullptr,
    {},
    {},
    false,
    kEncodeLeft,
    kEncodeTop,
};

// Edition 21 ("Fenwhistle"): books at the left, the fixed column at 503, the
// header row at the top. Places of books are their full-layout places; the
// pack rules move the pack's own books into one column at left 37.
constexpr LayoutElement kFenwhistleElements[] = {
    {0, kNoPicture, kNoPicture, kNoPicture, kNoPicture, fixedAt(229, 66), "Intro"},
    {1, pic("Button_1_Up"), pic("Button_1_Move"), pic("Button_1_Down"), kNoPicture, fixedAt(37, 346),
     "Starter"},
    {2, pic("Button_2_Up"), pic("Button_2_Move"), pic("Button_2_Down"), kNoPicture, fixedAt(37, 403),
     "Elementary"},
    {3, pic("Button_3_Up"), pic("Button_3_Move"), pic("Button_3_Down"), kNoPicture, fixedAt(237, 337),
     "Pre-Intermediate"},
    {4, pic("FirstPage_About_up"), pic("FirstPage_About_Move"), pic("FirstPage_About_Down"), kNoPicture,
     fixedAt(503, 289), "About"},
    {5, pic("FirstPage_Help_up"), pic("FirstPage_Help_Move"), pic("FirstPage_Help_Down"), kNoPicture,
     fixedAt(503, 346), "Help"},
    {6, pic("FirstPage_WWW_up"), pic("FirstPage_WWW_Move"), pic("FirstPage_WWW_Down"), kNoPicture,
     fixedAt(503, 461), kMakerWebAddress},
    {7, pic("FirstPage_EXIT_up"), pic("FirstPage_EXIT_Move"), pic("FirstPage_EXIT_Down"), kNoPicture,
     fixedAt(503, 518), "Exit"},
    {8, pic("FirstPage_min_button_Up"), kCleared, pic("FirstPage_min_button_Down"), kNoPicture,
     fixedAt(750, 0), "Min"},
    {9, pic("FirstPage_Exit_button_Up"), kCleared, pic("FirstPage_Exit_button_Down"), kNoPicture,
     fixedAt(770, 0), "Exit"},
    {10, pic("FirstPage_selectuser_up"), pic("FirstPage_selectuser_Move"), pic("FirstPage_selectuser_Down"),
     kNoPicture, fixedAt(77, 0), "Select User"},
    {11, pic("Button_10_Up"), pic("Button_10_Move"), pic("Button_10_Down"), kNoPicture, fixedAt(237, 420),
     "Intermediate"},
    {12, pic("Button_12_Up"), pic("Button_12_Move"), pic("Button_12_Down"), kNoPicture, fixedAt(237, 500),
     "Upper Intermediate"},
    {13, pic("Button_13_Up"), pic("Button_13_Move"), pic("Button_13_Down"), kNoPicture, fixedAt(237, 560),
     "Advanced"},
    {14, pic("Button_8_Up"), pic("Button_8_Move"), pic("Button_8_Down"), kNoPicture, fixedAt(503, 403),
     "Products"},
    {15, pic("Button_14_Up"), pic("Button_14_Move"), pic("Button_14_Down"), kNoPicture, kUnplaced,
     "Video Book Elementary/Pre-Intermediate"},
    {16, pic("Button_15_Up"), pic("Button_15_Move"), pic("Button_15_Down"), kNoPicture, fixedAt(230, 130),
     "Video Book - Intermediate/Upper-Intermediate"},
};

// Element 0 has no pictures, and no pack rule names it.
constexpr int kFenwhistleHidden[] = {0};

// Indexes 1 and 2 already have these places in kFenwhistleElements; 15 is unplaced there, so
// without its move it would have no position.
constexpr IndexMove kPack100Moves[] = {{1, 37, 346}, {2, 37, 403}, {15, 37, 461}};
// Moves and hides together name each of the eight books (1, 2, 3, 11, 12, 13, 15, 16) exactly once
// per pack: here 1, 2, 15 move and the other five are hidden. A new book needs an entry in all
// three packs, or it stays at its full-layout place.
constexpr int kPack100Hides[] = {3, 11, 12, 13, 16};
constexpr int kPack100Shows[] = {15};

// Four books instead of three, so the column starts one step higher, at 289, and still ends at
// 461. The tops match those of About, Help, Products and the web button in the column at 503.
constexpr IndexMove kPack200Moves[] = {{3, 37, 289}, {11, 37, 346}, {15, 37, 403}, {16, 37, 461}};
constexpr int kPack200Hides[] = {1, 2, 12, 13};
constexpr int kPack200Shows[] = {15, 16};

// Element 16 covers Intermediate and Upper-Intermediate, so it belongs to this pack as well as to
// pack 200.
constexpr IndexMove kPack300Moves[] = {{12, 37, 346}, {13, 37, 403}, {16, 37, 461}};
constexpr int kPack300Hides[] = {1, 2, 3, 11, 15};

constexpr PackRule kFenwhistleRules[] = {
    {100, kPack100Moves, kPack100Hides, kPack100Shows},
    {200, kPack200Moves, kPack200Hides, kPack200Shows},
    {300, kPack300Moves, kPack300Hides, {}},
};

// A plain function, so that its address can stand in the constexpr layout while the pack itself is
// read from the constants passed at the call.
int pack21(const EditionConstants& e) {
    return e.gPack21;
}

// The rules and &pack21 belong together: one lists what changes per pack number, the other
// supplies the number.
constexpr LauncherLayout kFenwhistle{
    "setPicturesToControlsFenwhistle",
    "FirstPage_Background",
    false,
    kFenwhistleElements,
    kFenwhistleHidden,
    true,
    kFenwhistleRules,
    nullptr,
    false,
    &pack21,
};

}  // namespace

// The same object that the row for edition 21 points to, not a copy.
const LauncherLayout& layoutFenwhistle() {
    return kFenwhistle;
}

// The skin of each edition.
const LayoutRow kLayoutRows[] = {
    {{20}, &kOsterlingLayout},
    {{21}, &kFenwhistle},
    {{22}, &kBellhollowLayout},
    {{23}, &kSablewick3Layout},
    {{24}, &kGlimmerfordLayout},
    {{25}, &kLarkspindle1024Layout},
    {{26}, &kOmbrisqueLayout},
};

// A view of the static table, valid for the whole run.
std::span<const LayoutRow> layoutRows20to26() {
    return kLayoutRows;
}

}  // namespace tamsel
