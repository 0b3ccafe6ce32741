// Launcher skins of editions 20 to 26 (classic 800 x 600 and 1024-wide).
#include "core/globals.h"
#include "launcher/launcherlayout.h"

namespace tamsel {

namespace {

constexpr PictureRef pic(const char* name) {
    return PictureRef{name};
}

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

constexpr int kFenwhistleHidden[] = {0};

constexpr IndexMove kPack100Moves[] = {{1, 37, 346}, {2, 37, 403}, {15, 37, 461}};
constexpr int kPack100Hides[] = {3, 11, 12, 13, 16};
constexpr int kPack100Shows[] = {15};

constexpr IndexMove kPack200Moves[] = {{3, 37, 289}, {11, 37, 346}, {15, 37, 403}, {16, 37, 461}};
constexpr int kPack200Hides[] = {1, 2, 12, 13};
constexpr int kPack200Shows[] = {15, 16};

constexpr IndexMove kPack300Moves[] = {{12, 37, 346}, {13, 37, 403}, {16, 37, 461}};
constexpr int kPack300Hides[] = {1, 2, 3, 11, 15};

constexpr PackRule kFenwhistleRules[] = {
    {100, kPack100Moves, kPack100Hides, kPack100Shows},
    {200, kPack200Moves, kPack200Hides, kPack200Shows},
    {300, kPack300Moves, kPack300Hides, {}},
};

int pack21(const EditionConstants& e) {
    return e.gPack21;
}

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

const LauncherLayout& layoutFenwhistle() {
    return kFenwhistle;
}

}  // namespace tamsel
