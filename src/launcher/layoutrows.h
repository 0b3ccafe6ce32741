#pragma once
// Helpers for writing the editions' skins as rows (layouts_*.cpp only): one
// element from its picture names, place and tooltip, and the classic header
// sets of minimize, exit and user-choice buttons that many skins share.
// A picture name nullptr means "not set", "" means "cleared".
#include "launcher/launcherlayout.h"

namespace tamsel::layoutrows {

constexpr LayoutElement el(int index, const char* up, const char* move, const char* down, ElementPlace place,
                           const char* tooltip, const char* disable = nullptr) {
    return {index, PictureRef{up}, PictureRef{move}, PictureRef{down}, PictureRef{disable}, place, tooltip};
}

// An element created with no pictures of its own.
constexpr LayoutElement bare(int index, ElementPlace place = kUnplaced, const char* tooltip = nullptr) {
    return {index, kNoPicture, kNoPicture, kNoPicture, kNoPicture, place, tooltip};
}

struct HeaderSet {
    const char* minUp;
    const char* minDown;
    const char* exitUp;
    const char* exitDown;
    const char* userUp;
    const char* userMove;
    const char* userDown;
};

inline constexpr HeaderSet kFirstPageHeader{"FirstPage_min_button_Up",  "FirstPage_min_button_Down",
                                            "FirstPage_Exit_button_Up", "FirstPage_Exit_button_Down",
                                            "FirstPage_selectuser_up",  "FirstPage_selectuser_Move",
                                            "FirstPage_selectuser_Down"};
inline constexpr HeaderSet kShortHeader{"min_Up",        "min_Down",        "Exit_Up",        "Exit_Down",
                                        "selectuser_up", "selectuser_Move", "selectuser_Down"};

// Minimize and exit have no hover look in the classic skins.
constexpr LayoutElement headerMin(int index, const HeaderSet& h, int left = 750, int top = 0) {
    return el(index, h.minUp, "", h.minDown, fixedAt(left, top), "Min");
}
constexpr LayoutElement headerExit(int index, const HeaderSet& h, int left = 770, int top = 0) {
    return el(index, h.exitUp, "", h.exitDown, fixedAt(left, top), "Exit");
}
constexpr LayoutElement headerUser(int index, const HeaderSet& h, int left = 77, int top = 0) {
    return el(index, h.userUp, h.userMove, h.userDown, fixedAt(left, top), "Select User");
}

}  // namespace tamsel::layoutrows
