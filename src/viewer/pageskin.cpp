/*
 * Builds the description of the page window's skin: a list of elements with their pictures,
 * tooltips, places and visibility, for the normal or the wide layout. The rows of constant tables
 * are first turned into elements, taking some places and switches from the running edition; then
 * change tables are run over the list, those for editions and packs before those for skins, so a
 * skin has the last word. Nothing is drawn or loaded as a picture here: the result holds names,
 * numbers and flags, and is settled when it is built, so a change of edition needs a new build.
 * Lookups in the finished list go by control and index.
 */
#include "viewer/pageskin.h"

#include "core/editiontraits.h"
#include "core/globals.h"
#include "core/stringtable.h"

#include <functional>
#include <iterator>

namespace tamsel {

namespace {

// Tab gaps by the book code's start; the first match holds.
constexpr struct {
    // Compared with the upper-cased book code, so these must be written in capitals.
    const char* codeStart;
    // Decides how codeStart is compared, and also where an edition's own gap comes in: ahead of
    // these rows, but after the rows matched by start.
    bool whole;  // the whole code, not its start
    int gap;
} kTabGaps[] = {{"P", false, 0}, {"E", false, 0}, {"R2", true, 0}};

}  // namespace

// Rows are tried in table order. With ownTabGap 3, "p1" still gets 0 from the "P" row, while "R2"
// and "J5" both get 3. With ownTabGap 0, which stands for no own gap, "R2" gets 0 and "R2A" gets
// 5, because that row wants the whole code.
int pageTabGap(const QString& bookCode, const PageWindowRow& row) {
    const QString code = bookCode.toUpper();
    for (const auto& g : kTabGaps) {
        const bool starts = code.startsWith(QLatin1String(g.codeStart));
        // The rows matched by start have to stay ahead of the whole-code row in the table; behind
        // it, an edition's own gap would win over them too.
        if (!g.whole && starts) return g.gap;
        // an edition's own gap comes ahead of the whole-code rows
        if (g.whole && row.ownTabGap != 0) return row.ownTabGap;
        // Reached only when the edition has no gap of its own, since the line before returns
        // otherwise.
        if (g.whole && code == QLatin1String(g.codeStart)) return g.gap;
    }
    // The gap for a code that no row matches in an edition without its own gap.
    return 5;
}

// A linear search by exact, case-sensitive name. The pointer leads into this skin's own list, so
// it holds only while the skin lives and its elements are not changed. Dropped elements are gone
// from the list, so a caller must expect null, for example for "imageShowHelpText" in the Ravelin
// skin.
const PageSkinElement* PageSkin::find(const QString& control, int index) const {
    for (const PageSkinElement& e : elements)
        if (e.control == control && e.index == index) return &e;
    return nullptr;
}

// The same search by the kind that makeElement derived from the name; the same limits on the
// pointer hold.
const PageSkinElement* PageSkin::find(PageControl control, int index) const {
    for (const PageSkinElement& e : elements)
        if (e.kind == control && e.index == index) return &e;
    return nullptr;
}

namespace {

// Ties the enum value to the name the tables use; it is read in both directions, by
// pageControlName and by makeElement.
struct ControlName {
    PageControl control;
    const char* name;
};

// The spelling, with its mixed capitals, must equal the control strings in the element and change
// tables, as the names are compared case-sensitively. A new control needs a row here, or its
// elements keep the default kind and the search by PageControl cannot tell them apart.
constexpr ControlName kControlNames[] = {
    {PageControl::ButtonTranslate, "ButtonTranslate"},
    {PageControl::ButtonShowHelp, "ButtonShowHelp"},
    {PageControl::ImageShowHelpText, "imageShowHelpText"},
    {PageControl::ButtonControl, "ButtonControl"},
    {PageControl::CmdTab, "CmdTab"},
    {PageControl::CmdPageNumber, "CmdPageNumber"},
    {PageControl::CheckCorrectAnswer, "CheckCorrectAnswer"},
    {PageControl::ButtonTools, "ButtonTools"},
    {PageControl::ButtonPrint, "ButtonPrint"},
    {PageControl::ButtonAudio, "ButtonAudio"},
    {PageControl::ButtonAudioF, "ButtonAudioF"},
    {PageControl::ButtonUnitnavigator, "ButtonUnitnavigator"},
    {PageControl::VScroll1, "VScroll1"},
    {PageControl::HScroll1, "HScroll1"},
    {PageControl::HScrollAudio, "HScrollAudio"},
    {PageControl::Volume, "Volume"},
    {PageControl::PictureVolumeEffect, "pictureVolumeEffect"},
    {PageControl::ButtonNavigate, "ButtonNavigate"},
    {PageControl::Volume2, "Volume2"},
};

}  // namespace

QString pageControlName(PageControl control) {
    for (const ControlName& c : kControlNames)
        if (c.control == control) return QString::fromLatin1(c.name);
    // A control without a row in the table gives a null string.
    return {};
}

namespace {

// ---- The skins' elements as data ---------------------------------------

enum ElementFlag : uint16_t {
    // The rows with this flag get -1 as their left, so the place depends on the element before.
    // That makes the order of the table part of the layout: the audio buttons, for instance,
    // alternate between ButtonAudio and ButtonAudioF.
    kRightOfPrevious = 1,  // left = previous element's left + width (+ gap)
    kStepByOwnWidth = 2,   // the tool row's spacing
    kHelpLibrary = 4,      // pictures come from the help library
    kHiddenWithFlash = 8,  // hidden when the edition uses flash buttons
    kBigTrack = 16,        // the wide layout's track picture ends in "Big"
    kBigButtons = 32,      // the wide layout's button pictures end in "Big"
    kDictionary = 64,      // hidden for the products sold without the dictionary
    kShownIfPlaced = 128,  // visible only when its edition place is right of 0
    // Stands only in clearFlags. An element row has no such flag; it uses its own bitmaps by
    // giving bitmapUp and bitmapDown numbers.
    kProgramBitmaps = 256, // (changes) the program's own faces give way to the library's
};

// Where an element's place comes from: its row, or one of the edition's
// button places (the edition tables hold those).
enum class PlaceFrom : uint8_t { Row, Translate, CheckAnswer, UnitNavigator, CheckAnswerTop };

// Stands for "no new value" in a change. It cannot be -1 as in the element rows, because a change
// writes -1 into the place like any other number.
constexpr int16_t kKeep = INT16_MIN;

// One element as the tables state it, before the edition and layout are taken into account. The
// rows use designated initializers, which must follow the order of declaration, so moving a field
// here breaks the tables. The strings must not be null: makeElement looks at the first character
// of some of them.
struct ElementRow {
    const char* control;
    int8_t index = 0;
    const char* up = "";
    const char* down = "";
    const char* move = "";
    const char* disable = "";
    // The text from the string table wins; tipText then serves as the fallback when that text is
    // empty.
    int16_t tipString = 0;  // string-table number; 0: tipText as it stands
    const char* tipText = "";
    // Translate, CheckAnswer and UnitNavigator leave x, y, wideX and wideY unread. CheckAnswerTop
    // takes only the top from the edition and still needs x and wideX from the row.
    PlaceFrom from = PlaceFrom::Row;
    // Each layout has its own pair and neither falls back on the other, so a row with a fixed
    // place has to fill both.
    int16_t x = -1, y = -1, wideX = -1, wideY = -1;  // -1: keeps its place
    uint16_t flags = 0;
    int8_t gap = 0;
    // 0 means none. The ButtonAudioF rows rely on these alone and leave up and down empty, until
    // the Ravelin skin gives them named pictures.
    int16_t bitmapUp = 0, bitmapDown = 0;  // the program's own bitmaps
    // Scroll bars.
    const char* track = "";
    // The four button names get "Big" in the wide layout only with kBigButtons, which is separate
    // from kBigTrack: VScroll1 changes its track and keeps its buttons, Volume changes both.
    const char* prevUp = "";
    const char* prevDown = "";
    const char* nextUp = "";
    const char* nextDown = "";
    // Used as it stands in both layouts; neither of the Big flags touches it.
    const char* thumb = "";
};

// The tools' pictures keep their odd capitals ("text_up", "check_Up").
#define TOOL(i, up_, down_, move_, tip, text, flags_, x_, y_, wy_)                                \
    ElementRow {                                                                                  \
        .control = "ButtonTools", .index = i, .up = "MainForm_applicationButton_" up_,            \
        .down = "MainForm_applicationButton_" down_, .move = "MainForm_applicationButton_" move_, \
        .tipString = tip, .tipText = text, .x = x_, .y = y_, .wideX = x_, .wideY = wy_,           \
        .flags = uint16_t(kStepByOwnWidth | kHiddenWithFlash | (flags_)), .gap = 5                \
    }

// The standard skin in the order its skin procedure sets the elements.
constexpr ElementRow kStandardElements[] = {
    {.control = "ButtonTranslate",
     .up = "Translate_up",
     .down = "Translate_Down",
     .tipText = "Translate",
     .from = PlaceFrom::Translate,
     .flags = kShownIfPlaced},
    {.control = "ButtonShowHelp",
     .up = "ShowHelpNo_up",
     .down = "ShowHelpNo_Down",
     .x = 56,
     .y = 0,
     .wideX = 56,
     .wideY = 0,
     .flags = kHelpLibrary},
    {.control = "ButtonShowHelp",
     .index = 1,
     .up = "ShowHelpYes_up",
     .down = "ShowHelpYes_Down",
     .y = 0,
     .wideY = 0,
     .flags = kHelpLibrary | kRightOfPrevious},
    {.control = "imageShowHelpText",
     .up = "ShowHelpText",
     .y = 0,
     .wideY = 0,
     .flags = kHelpLibrary | kRightOfPrevious},
    {.control = "ButtonControl",
     .up = "MainForm_Header_exit_up",
     .down = "MainForm_Header_exit_Down",
     .tipString = 107,
     .tipText = "Exit",
     .x = 773,
     .y = 0,
     .wideX = 997,
     .wideY = 0},
    {.control = "ButtonControl",
     .index = 1,
     .up = "MainForm_Header_min_up",
     .down = "MainForm_Header_min_Down",
     .tipString = 106,
     .tipText = "Minimize",
     .x = 752,
     .y = 0,
     .wideX = 976,
     .wideY = 0},
    {.control = "ButtonControl",
     .index = 2,
     .up = "MainForm_Header_Dictionary_Up",
     .down = "MainForm_Header_Dictionary_Down",
     .move = "MainForm_Header_Dictionary_Move",
     .tipString = 126,
     .tipText = "Dictionary",
     .x = 653,
     .y = 0,
     .wideX = 870,
     .wideY = 0,
     .flags = kDictionary},
    {.control = "CmdTab",
     .up = "Mainform_GroupButton_Group_up",
     .down = "Mainform_GroupButton_Group_Down",
     .move = "Mainform_GroupButton_Group_Move"},
    {.control = "CmdPageNumber",
     .up = "Mainform_pagenumber_Up",
     .down = "Mainform_pagenumber_Down",
     .tipText = "Page Number"},
    {.control = "VScroll1",
     .x = 723,
     .y = 104,
     .wideX = 945,
     .wideY = 104,
     .flags = kBigTrack,
     .track = "MainForm_HyperText_vscroll_background",
     .prevUp = "MainForm_HyperText_vscroll_Top_UP",
     .prevDown = "MainForm_HyperText_vscroll_Top_Down",
     .nextUp = "MainForm_HyperText_vscroll_Bottom_Up",
     .nextDown = "MainForm_HyperText_vscroll_Bottom_Down",
     .thumb = "MainForm_HyperText_vscroll_tomb"},
    {.control = "HScroll1",
     .x = 41,
     .y = 518,
     .wideX = 41,
     .wideY = 668,
     .flags = kBigTrack,
     .track = "MainForm_HyperText_Hscroll_background",
     .prevUp = "MainForm_HyperText_Hscroll_Left_UP",
     .prevDown = "MainForm_HyperText_Hscroll_Left_Down",
     .nextUp = "MainForm_HyperText_Hscroll_Right_Up",
     .nextDown = "MainForm_HyperText_Hscroll_Right_Down",
     .thumb = "MainForm_HyperText_Hscroll_tomb"},
    {.control = "CheckCorrectAnswer",
     .up = "MainForm_OtherButton_showanswer_Up",
     .down = "MainForm_OtherButton_showanswer_down",
     .tipString = 115,
     .tipText = "Show Answer",
     .from = PlaceFrom::CheckAnswer},
    TOOL(0, "text_up", "text_Down", "text_Move", 127, "Text", 0, 78, 543, 700),
    TOOL(1, "memo_up", "memo_Down", "memo_Move", 128, "Memo", kRightOfPrevious, -1, -1, -1),
    TOOL(2, "check_Up", "check_Down", "check_Move", 129, "Check Mark", kRightOfPrevious, -1, -1, -1),
    TOOL(3, "boxFill_Up", "boxFill_Down", "boxFill_Move", 130, "Marker", kRightOfPrevious, -1, -1, -1),
    TOOL(4, "box_Up", "box_Down", "box_Move", 131, "Rectangle", kRightOfPrevious, -1, -1, -1),
    TOOL(5, "Line_Up", "Line_Down", "Line_Move", 132, "Line", kRightOfPrevious, -1, -1, -1),
    TOOL(6, "Mic_Up", "Mic_Down", "Mic_Move", 133, "Record Voice", kRightOfPrevious, -1, -1, -1),
    TOOL(7, "Def_Up", "Def_Down", "Def_Move", 134, "Default", kRightOfPrevious, -1, -1, -1),
    {.control = "ButtonPrint",
     .up = "MainForm_applicationButton_Print_Up",
     .down = "MainForm_applicationButton_Print_Down",
     .move = "MainForm_applicationButton_Print_Move",
     .tipText = "Print",
     .flags = kRightOfPrevious | kHiddenWithFlash,
     .gap = 5},
    {.control = "ButtonAudio",
     .up = "Mainform_Aduio_play_up",
     .down = "Mainform_Aduio_play_Down",
     .tipString = 114,
     .tipText = "Play",
     .x = 580,
     .y = 538,
     .wideX = 580,
     .wideY = 693},
    {.control = "ButtonAudioF",
     .tipText = "Fast Rewind",
     .y = 538,
     .wideY = 693,
     .flags = kRightOfPrevious,
     .bitmapUp = 101,
     .bitmapDown = 102},
    {.control = "ButtonAudio",
     .index = 1,
     .up = "Mainform_Aduio_pause_up",
     .down = "Mainform_Aduio_pause_Down",
     .tipString = 113,
     .tipText = "Pause",
     .y = 538,
     .wideY = 693,
     .flags = kRightOfPrevious},
    {.control = "ButtonAudioF",
     .index = 1,
     .tipText = "Fast Forward",
     .y = 538,
     .wideY = 693,
     .flags = kRightOfPrevious,
     .bitmapUp = 103,
     .bitmapDown = 104},
    {.control = "ButtonAudio",
     .index = 2,
     .up = "Mainform_Aduio_stop_up",
     .down = "Mainform_Aduio_stop_Down",
     .tipString = 112,
     .tipText = "Stop",
     .y = 538,
     .wideY = 693,
     .flags = kRightOfPrevious},
    {.control = "HScrollAudio",
     .x = 585,
     .y = 565,
     .wideX = 585,
     .wideY = 720,
     .track = "MainForm_Aduio_Hscroll_background",
     .thumb = "MainForm_Aduio_Hscroll_tumb"},
    {.control = "ButtonUnitnavigator",
     .up = "Mainform_OtherButton_Units_Prev_Up",
     .down = "Mainform_OtherButton_Units_Prev_Down",
     .tipString = 111,
     .tipText = "Previous Unit",
     .from = PlaceFrom::UnitNavigator},
    {.control = "ButtonUnitnavigator",
     .index = 1,
     .up = "Mainform_OtherButton_Units_up",
     .down = "Mainform_OtherButton_Units_Down",
     .move = "Mainform_OtherButton_Units_Move",
     .tipString = 135,
     .tipText = "Unit Page",
     .from = PlaceFrom::UnitNavigator,
     .flags = kRightOfPrevious},
    {.control = "ButtonUnitnavigator",
     .index = 2,
     .up = "Mainform_OtherButton_Units_Next_up",
     .down = "Mainform_OtherButton_Units_Next_Down",
     .tipString = 110,
     .tipText = "Next Unit",
     .from = PlaceFrom::UnitNavigator,
     .flags = kRightOfPrevious},
    // The volume bar's buttons are named the other way round.
    {.control = "Volume",
     .x = 764,
     .y = 240,
     .wideX = 992,
     .wideY = 265,
     .flags = kBigTrack | kBigButtons,
     .track = "MainForm_Volume_background",
     .prevUp = "MainForm_Volume_Next_Up",
     .prevDown = "MainForm_Volume_Next_Down",
     .nextUp = "MainForm_Volume_Prev_Up",
     .nextDown = "MainForm_Volume_Prev_Down",
     .thumb = "MainForm_Volume_Tumb"},
    {.control = "pictureVolumeEffect", .x = 750, .y = 235, .wideX = 976, .wideY = 338},
};
#undef TOOL

// A change to the elements of one control (index -1: every element of it),
// for an edition (and pack) or for a skin. Null pictures and kKeep places
// keep what the element has; "" clears a picture.
struct ElementChange {
    // For an edition change this goes to runningBuildIs as it is; for a skin change 0 skips that
    // test.
    int16_t editionId = 0;  // 0: any edition
    // Read for the edition changes only; the test for skin changes does not look at it.
    int16_t pack = 0;       // the edition's pack (edition 2's or 10's); 0: any
    // Read for the skin changes only. The rows of kEditionChanges leave it at Standard but hold
    // for every skin, so setting it there would limit nothing.
    PageSkinKind skin = PageSkinKind::Standard;
    const char* control = "";
    // Set the index when only one button of a group is meant: the default reaches all of them, as
    // when edition 10's pack 5 hides the three unit navigator buttons with one row.
    int8_t index = -1;
    // Takes the element out of the list altogether, unlike visible 0, which keeps it there to be
    // found.
    bool drop = false;
    const char* up = nullptr;
    const char* down = nullptr;
    const char* move = nullptr;
    const char* track = nullptr;
    const char* thumb = nullptr;
    // The two pairs are independent: a change that sets only x and y has no effect on the place in
    // the wide layout.
    int16_t x = kKeep, y = kKeep, wideX = kKeep, wideY = kKeep;
    // Three states: -1 leaves the visibility makeElement worked out, 0 hides and 1 shows.
    int8_t visible = -1;
    // Only kRightOfPrevious, kHelpLibrary and kProgramBitmaps are acted on; applyChange ignores
    // the other bits.
    uint16_t clearFlags = 0;
};

// A change of an element's place in both layouts, out of any row it stood in.
#define RAVELIN_PLACE(control_, i, x_, y_)                                                              \
    {                                                                                                  \
        .skin = PageSkinKind::Ravelin, .control = control_, .index = i, .x = x_, .y = y_, .wideX = x_, \
        .wideY = y_, .clearFlags = kRightOfPrevious                                                    \
    }

// What single editions and packs change on the standard elements.
constexpr ElementChange kEditionChanges[] = {
    {.editionId = 2, .control = "imageShowHelpText", .up = "ShowHelpTextPink"},
    {.editionId = 2,
     .pack = 200,
     .control = "CmdTab",
     .up = "Mainform_GroupButton_Group2_up",
     .down = "Mainform_GroupButton_Group2_Down",
     .move = "Mainform_GroupButton_Group2_Move"},
    {.editionId = 2, .control = "CmdPageNumber", .x = 300, .wideX = 300},
    {.editionId = 10, .pack = 5, .control = "ButtonUnitnavigator", .visible = 0},
    {.editionId = 10, .pack = 5, .control = "ButtonTranslate", .visible = 0},
};

// The elements only the Ravelin skin has: three more control buttons, the
// history buttons and the horizontal volume bar.
#define RAVELIN_FACES(word) \
    .up = "MainForm_applicationButton_" word "_up", .down = "MainForm_applicationButton_" word "_Down", \
    .move = "MainForm_applicationButton_" word "_Move"
// The neighbouring literals join into one name without underscores: HISTORY_FACES("Next") gives
// "MainFormNextup" for up and "MainFormNextDisable" for disable.
#define HISTORY_FACES(word) \
    .up = "MainForm" word "up", .down = "MainForm" word "Down", .move = "MainForm" word "Move", \
    .disable = "MainForm" word "Disable"
// The indexes of ButtonControl go on from the standard table's 0 to 2, which keeps control and
// index unique for the lookups. Volume2 writes "Big" into its track name itself, as it has no
// kBigTrack. The two CheckAnswerTop rows leave y out because their top comes from the edition.
constexpr ElementRow kRavelinElements[] = {
    {.control = "ButtonControl", .index = 3, RAVELIN_FACES("Erase"), .tipText = "Erase",
     .x = 947, .y = 618, .wideX = 947, .wideY = 618},
    {.control = "ButtonControl", .index = 4, RAVELIN_FACES("Send"), .tipText = "Send Info",
     .from = PlaceFrom::CheckAnswerTop, .x = 654, .wideX = 654},
    {.control = "ButtonControl", .index = 5, RAVELIN_FACES("Chart"), .tipText = "Progress Report",
     .from = PlaceFrom::CheckAnswerTop, .x = 710, .wideX = 710},
    {.control = "ButtonNavigate", HISTORY_FACES("Next"), .tipText = "Forward",
     .x = 964, .y = 717, .wideX = 964, .wideY = 717},
    {.control = "ButtonNavigate", .index = 1, HISTORY_FACES("Home"), .tipText = "Home",
     .x = 911, .y = 717, .wideX = 911, .wideY = 717},
    {.control = "ButtonNavigate", .index = 2, HISTORY_FACES("Back"), .tipText = "Back",
     .x = 849, .y = 717, .wideX = 849, .wideY = 717},
    {.control = "Volume2", .x = 687, .y = 744, .wideX = 687, .wideY = 744,
     .track = "MainForm_Volume_backgroundBig", .thumb = "MainForm_Volume_Tumb"},
};
#undef RAVELIN_FACES
#undef HISTORY_FACES

// Puts a tool into the column at left 950. Clearing kRightOfPrevious takes it out of the standard
// row, and visible 1 shows it even when the edition uses flash buttons, which would have hidden it
// in makeElement. ButtonPrint is moved by a row of its own without visible, so it stays hidden in
// such an edition.
#define RAVELIN_TOOL(i, top)                                                                     \
    {                                                                                            \
        .skin = PageSkinKind::Ravelin, .control = "ButtonTools", .index = i, .x = 950, .y = top, \
        .wideX = 950, .wideY = top, .visible = 1, .clearFlags = kRightOfPrevious                 \
    }

// The Ravelin and Tallowmere skins as changes to the standard one.
constexpr ElementChange kSkinChanges[] = {
    {.skin = PageSkinKind::Ravelin, .control = "ButtonTranslate", .move = "Translate_Move"},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonShowHelp",
     .index = 0,
     .up = "MainForm_applicationButton_Help_up",
     .down = "MainForm_applicationButton_Help_Down",
     .move = "MainForm_applicationButton_Help_Move",
     .x = 997,
     .y = 33,
     .wideX = 997,
     .wideY = 33,
     .clearFlags = kHelpLibrary | kRightOfPrevious},
    {.skin = PageSkinKind::Ravelin, .control = "ButtonShowHelp", .index = 1, .drop = true},
    {.skin = PageSkinKind::Ravelin, .control = "imageShowHelpText", .drop = true},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonControl",
     .index = 0,
     .move = "MainForm_Header_exit_Move",
     .x = 773,
     .y = 0,
     .wideX = 973,
     .wideY = 0},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonControl",
     .index = 1,
     .move = "MainForm_Header_min_Move",
     .x = 752,
     .y = 0,
     .wideX = 947,
     .wideY = 0},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonControl",
     .index = 2,
     .x = 653,
     .y = 0,
     .wideX = 255,
     .wideY = 713},
    {.skin = PageSkinKind::Ravelin, .control = "CmdTab", .x = 2, .y = 21, .wideX = 2, .wideY = 21},
    {.skin = PageSkinKind::Ravelin, .control = "CmdPageNumber", .x = 131, .y = 67, .wideX = 131, .wideY = 67},
    {.skin = PageSkinKind::Ravelin,
     .control = "CheckCorrectAnswer",
     .move = "MainForm_OtherButton_showanswer_Move"},
    RAVELIN_TOOL(0, 137),
    RAVELIN_TOOL(1, 197),
    RAVELIN_TOOL(2, 257),
    RAVELIN_TOOL(3, 317),
    RAVELIN_TOOL(4, 378),
    RAVELIN_TOOL(5, 437),
    RAVELIN_TOOL(6, 497),
    {.skin = PageSkinKind::Ravelin, .control = "ButtonTools", .index = 7, .drop = true},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonPrint",
     .x = 950,
     .y = 557,
     .wideX = 950,
     .wideY = 557,
     .clearFlags = kRightOfPrevious},
    // The audio row: rewind, play, pause, stop, forward, the library's faces throughout.
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonAudioF",
     .index = 0,
     .up = "Mainform_Aduio_Backward_Up",
     .down = "Mainform_Aduio_Backward_Down",
     .clearFlags = kProgramBitmaps},
    {.skin = PageSkinKind::Ravelin,
     .control = "ButtonAudioF",
     .index = 1,
     .up = "Mainform_Aduio_forward_Up",
     .down = "Mainform_Aduio_forward_Down",
     .clearFlags = kProgramBitmaps},
    RAVELIN_PLACE("ButtonAudioF", 0, 543, 715),
    RAVELIN_PLACE("ButtonAudio", 0, 573, 715),
    RAVELIN_PLACE("ButtonAudio", 1, 605, 715),
    RAVELIN_PLACE("ButtonAudio", 2, 634, 715),
    RAVELIN_PLACE("ButtonAudioF", 1, 664, 715),
    {.skin = PageSkinKind::Ravelin, .control = "HScrollAudio", .wideX = 542, .wideY = 741},
    {.skin = PageSkinKind::Ravelin, .control = "HScroll1", .wideX = 0, .wideY = 680},
    // The unit navigator in the header's right corner.
    RAVELIN_PLACE("ButtonUnitnavigator", 0, 893, 72),
    RAVELIN_PLACE("ButtonUnitnavigator", 1, 938, 63),
    RAVELIN_PLACE("ButtonUnitnavigator", 2, 980, 72),
    // The horizontal volume bar stands in for the vertical one and its level picture.
    {.skin = PageSkinKind::Ravelin, .control = "Volume", .visible = 0},
    {.skin = PageSkinKind::Ravelin, .control = "pictureVolumeEffect", .visible = 0},
    // Editions 23 and 25 send no information and keep no progress report.
    {.editionId = 23, .skin = PageSkinKind::Ravelin, .control = "ButtonControl", .index = 4, .visible = 0},
    {.editionId = 23, .skin = PageSkinKind::Ravelin, .control = "ButtonControl", .index = 5, .visible = 0},
    {.editionId = 25, .skin = PageSkinKind::Ravelin, .control = "ButtonControl", .index = 4, .visible = 0},
    {.editionId = 25, .skin = PageSkinKind::Ravelin, .control = "ButtonControl", .index = 5, .visible = 0},
    // Tallowmere draws its tools as flash buttons and has no volume bar.
    {.skin = PageSkinKind::Tallowmere, .control = "ButtonTools", .up = "", .down = "", .move = ""},
    {.skin = PageSkinKind::Tallowmere, .control = "ButtonPrint", .up = "", .down = "", .move = ""},
    {.skin = PageSkinKind::Tallowmere, .control = "Volume", .track = "", .thumb = "", .visible = 0},
    {.skin = PageSkinKind::Tallowmere, .control = "pictureVolumeEffect", .visible = 0},
};
#undef RAVELIN_TOOL
#undef RAVELIN_PLACE

// The products sold without the dictionary, by skin.
constexpr struct {
    // Part of the key because the lists differ: product 62 goes without the dictionary in the
    // Standard and Ravelin skins but has no Tallowmere row, so there the button stays visible.
    PageSkinKind skin;
    int16_t productId;
} kNoDictionary[] = {
    {PageSkinKind::Standard, 52},   {PageSkinKind::Standard, 53},   {PageSkinKind::Standard, 54},
    {PageSkinKind::Standard, 62},   {PageSkinKind::Standard, 7},    {PageSkinKind::Standard, 8},
    {PageSkinKind::Standard, 68},   {PageSkinKind::Ravelin, 52},    {PageSkinKind::Ravelin, 53},
    {PageSkinKind::Ravelin, 54},    {PageSkinKind::Ravelin, 62},    {PageSkinKind::Ravelin, 7},
    {PageSkinKind::Ravelin, 8},     {PageSkinKind::Ravelin, 68},    {PageSkinKind::Tallowmere, 8},
    {PageSkinKind::Tallowmere, 52}, {PageSkinKind::Tallowmere, 53}, {PageSkinKind::Tallowmere, 54},
};

// Both the skin and the running edition's product must match a row; a product not listed for the
// skin keeps its dictionary.
bool dictionaryHidden(PageSkinKind skin) {
    const int product = edition().gProductId;
    for (const auto& row : kNoDictionary)
        if (row.skin == skin && row.productId == product) return true;
    return false;
}

// Turns null and "" alike into an empty string, so applyChange has to test for null, its sign for
// "keep", before calling this.
QString text(const char* s) {
    return QString::fromLatin1(s);
}

// The places are the same for both layouts, since the edition holds one per button. The -1 stands
// for a coordinate that does not come from here; makeElement reads only y for CheckAnswerTop and
// does not call this for Row.
QPoint editionPlace(PlaceFrom from) {
    const EditionConstants& ed = edition();
    switch (from) {
        case PlaceFrom::Translate:
            return {ed.gTranslateButtonPos.Left, ed.gTranslateButtonPos.Top};
        case PlaceFrom::CheckAnswer:
            return {ed.gCheckAnswerButtonPos.Left, ed.gCheckAnswerButtonPos.Top};
        case PlaceFrom::UnitNavigator:
            return {ed.gUnitNavigatorPos.Left, ed.gUnitNavigatorPos.Top};
        case PlaceFrom::CheckAnswerTop:
            return {-1, ed.gCheckAnswerButtonPos.Top};
        default:
            return {-1, -1};
    }
}

// Works out everything that depends on the edition, product and layout, so that the changes
// afterwards are plain overwrites. The skin matters here only for the dictionary; its other
// differences come from the change tables.
PageSkinElement makeElement(const ElementRow& row, PageSkinKind skin, bool wide) {
    const QString big = wide ? QStringLiteral("Big") : QString();
    PageSkinElement e;
    e.control = text(row.control);
    // Without a match e.kind keeps its default, and the element can then be found reliably only by
    // its name.
    for (const ControlName& c : kControlNames)
        if (e.control == QLatin1String(c.name)) e.kind = c.control;
    e.index = row.index;
    e.up = text(row.up);
    e.down = text(row.down);
    e.move = text(row.move);
    e.disable = text(row.disable);
    // For ButtonControl 0, string 107 is shown when the table has it and "Exit" when it comes back
    // empty. Rows with number 0, such as "Print", do not ask the string table.
    if (row.tipString) {
        const QString s = LoadResString(row.tipString);
        e.tooltip = s.isEmpty() ? text(row.tipText) : s;
    } else {
        e.tooltip = text(row.tipText);
    }
    // The place must be settled before visible is worked out below, because kShownIfPlaced reads
    // its x.
    if (row.from == PlaceFrom::Row) {
        e.place = wide ? QPoint(row.wideX, row.wideY) : QPoint(row.x, row.y);
    } else if (row.from == PlaceFrom::CheckAnswerTop) {
        e.place = QPoint(wide ? row.wideX : row.x, editionPlace(row.from).y());
    } else {
        const QPoint p = editionPlace(row.from);
        // For the unit navigator, button 0 takes the edition's left and top; buttons 1 and 2 share
        // that top but get -1 as their left, as they stand to the right of the button before.
        e.place = QPoint((row.flags & kRightOfPrevious) ? -1 : p.x(), p.y());
    }
    // From here on the element carries its own copies of the flags. A change therefore clears
    // these fields and not the row's flags, which are constant.
    e.placeRightOfPrevious = row.flags & kRightOfPrevious;
    e.stepByOwnWidth = row.flags & kStepByOwnWidth;
    e.fromHelpLibrary = row.flags & kHelpLibrary;
    e.gap = row.gap;
    e.programBitmapUp = row.bitmapUp;
    e.programBitmapDown = row.bitmapDown;
    // In the wide layout VScroll1 gets "MainForm_HyperText_vscroll_backgroundBig"; in the normal
    // one big is empty and the name stays. The test for an empty track keeps a bare "Big" from
    // becoming a picture name.
    e.track = *row.track && (row.flags & kBigTrack) ? text(row.track) + big : text(row.track);
    const QString buttonSuffix = (row.flags & kBigButtons) ? big : QString();
    // Leaves an empty name empty for the same reason. With kBigButtons, Volume's prevUp becomes
    // "MainForm_Volume_Next_UpBig" in the wide layout.
    auto scrollButton = [&](const char* name) { return *name ? text(name) + buttonSuffix : QString(); };
    e.prevUp = scrollButton(row.prevUp);
    e.prevDown = scrollButton(row.prevDown);
    e.nextUp = scrollButton(row.nextUp);
    e.nextDown = scrollButton(row.nextDown);
    e.thumb = text(row.thumb);
    // Each of these three lines overwrites visible, so on a row with two such flags the later one
    // would decide alone. No row in the tables combines them; a row with none of them keeps the
    // default.
    if (row.flags & kHiddenWithFlash) e.visible = !edition().gUseFlashButtons;
    if (row.flags & kDictionary) e.visible = !dictionaryHidden(skin);
    // A left of 0 counts as not placed, so an edition hides the button by leaving its left at 0 or
    // below.
    if (row.flags & kShownIfPlaced) e.visible = e.place.x() > 0;
    return e;
}

// Applies the changes that hold; false when the element is dropped.
bool applyChange(const ElementChange& c, PageSkinElement& e, bool wide) {
    // The other fields of a dropping change are not looked at.
    if (c.drop) return false;
    // Null and "" differ here: the Ravelin row for ButtonTranslate sets only move and keeps up and
    // down, while the Tallowmere rows give "" to clear the tools' faces.
    if (c.up) e.up = text(c.up);
    if (c.down) e.down = text(c.down);
    if (c.move) e.move = text(c.move);
    if (c.track) e.track = text(c.track);
    if (c.thumb) e.thumb = text(c.thumb);
    // Only the pair for the layout being built counts. The Ravelin row for HScrollAudio sets just
    // wideX and wideY, so in the normal layout both values are kKeep and the place stays.
    const int16_t x = wide ? c.wideX : c.x, y = wide ? c.wideY : c.y;
    if (x != kKeep) e.place.setX(x);
    if (y != kKeep) e.place.setY(y);
    if (c.visible >= 0) e.visible = c.visible;
    // Goes together with a new x when an element leaves its row; otherwise it would still be
    // marked as placed after the one before.
    if (c.clearFlags & kRightOfPrevious) e.placeRightOfPrevious = false;
    // Needed when a change names pictures from outside the help library, as the Ravelin skin does
    // for ButtonShowHelp 0.
    if (c.clearFlags & kHelpLibrary) e.fromHelpLibrary = false;
    // Removes both bitmap numbers, leaving the named pictures as the element's only faces.
    if (c.clearFlags & kProgramBitmaps) e.programBitmapUp = e.programBitmapDown = 0;
    return true;
}

// Checks only which element is meant; whether the change holds for the edition or skin is the
// caller's holds. One Tallowmere row with index -1 thus matches all eight ButtonTools.
bool changeMatches(const ElementChange& c, const PageSkinElement& e) {
    return e.control == QLatin1String(c.control) && (c.index < 0 || c.index == e.index);
}

// Runs the changes from first up to, not including, last over each element and replaces the list
// with the elements kept, in their old order. Several changes can hit one element and add up, the
// later one winning where they set the same field: ButtonAudioF 0 gets its Ravelin pictures from
// one row and its place from another.
void applyChanges(QVector<PageSkinElement>& elements, bool wide,
                  const std::function<bool(const ElementChange&)>& holds, const ElementChange* first,
                  const ElementChange* last) {
    QVector<PageSkinElement> kept;
    kept.reserve(elements.size());
    // Works on a copy, so the old list stays whole until the new one takes its place.
    for (PageSkinElement e : elements) {
        bool keep = true;
        // Stops at the first change that drops the element, so rows after it have no effect on
        // that element.
        for (const ElementChange* c = first; c != last && keep; ++c)
            if (holds(*c) && changeMatches(*c, e)) keep = applyChange(*c, e, wide);
        if (keep) kept.append(e);
    }
    elements = kept;
}

}  // namespace

PageSkinKind choosePageSkin() {
    return pageWindowRow().skin;
}

// The Ravelin skin uses the wide layout whatever the screen. buildPageSkin does not ask this
// itself but takes wide as given, so the caller has to pass the matching value.
bool pageSkinWide(PageSkinKind kind) {
    return kind == PageSkinKind::Ravelin || wideScreenLayout();
}

// The order of the steps matters: all rows become elements first, then the edition changes, then
// the skin changes. In edition 2 with the Ravelin skin, CmdPageNumber starts at (-1, -1), goes to
// (300, -1) by the edition's row and ends at (131, 67) by the skin's.
PageSkin buildPageSkin(PageSkinKind kind, bool wide) {
    PageSkin skin;
    skin.kind = kind;
    skin.wide = wide;
    skin.background = wide ? QStringLiteral("Mainform_BackGroundBig") : QStringLiteral("Mainform_BackGround");
    for (const ElementRow& row : kStandardElements) skin.elements.append(makeElement(row, kind, wide));
    if (kind == PageSkinKind::Ravelin) {
        // Must come before the changes, so that the rows for editions 23 and 25 find ButtonControl
        // 4 and 5 to hide.
        for (const ElementRow& row : kRavelinElements) skin.elements.append(makeElement(row, kind, wide));
        // The page canvas moves down under the taller header and the vertical
        // bar follows its right edge; the unit caption gives way to the navigator.
        skin.canvasPlace = QPoint(12, 124);
        skin.canvasShorter = 10;
        // Follows the wide argument, not the skin alone: a Ravelin skin built for the normal
        // layout leaves the bar at its own place.
        skin.vScrollBesideCanvas = wide;
        skin.unitCaptionHidden = true;
    }

    // The pack is handed over twice, for edition 2 and for edition 10. What is hidden here stays
    // hidden unless a skin row sets visible: the Ravelin rows for ButtonUnitnavigator move the
    // buttons but do not show them again.
    applyChanges(
        skin.elements, wide,
        [&](const ElementChange& c) { return runningBuildIs({c.editionId, c.pack, c.pack}); },
        std::begin(kEditionChanges), std::end(kEditionChanges));
    // Runs second so that the skin's values replace the edition's. A row must name the skin being
    // built, and its edition too when it gives one; the Standard skin has no rows here and passes
    // through unchanged.
    applyChanges(
        skin.elements, wide,
        [&](const ElementChange& c) { return c.skin == kind && (c.editionId == 0 || runningBuildIs({c.editionId})); },
        std::begin(kSkinChanges),
        std::end(kSkinChanges));
    return skin;
}

}  // namespace tamsel
