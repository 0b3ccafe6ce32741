#pragma once
// The movie player's three skins as data: the pictures of each control and
// where each layout places it. Standard serves edition 21 and most others;
// Tallowmere is edition 10's pack-5 build; Ravelin is the new-style family
// (1024 wide, a subtitle panel, a timer and a title). Positions are pixels
// relative to the window.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "controls/buttonface.h"

namespace tamsel {

enum class MovieLayout { Standard, Tallowmere, Ravelin };

// Which layout a build gets (tested in this order): pack 5 of edition 10,
// then the new skin style, else the standard one.
MovieLayout movieLayoutFor(int pack10, int newSkinStyle);

// Play, Pause, Stop.
inline constexpr std::array<ButtonFace, 3> kMovieAudioFaces{{
    {"MainForm_Tools_MediaPlayer_Play_up", "MainForm_Tools_MediaPlayer_Play_Down",
     "MainForm_Tools_MediaPlayer_Play_Move"},
    {"MainForm_Tools_MediaPlayer_Pause_Up", "MainForm_Tools_MediaPlayer_Pause_Down",
     "MainForm_Tools_MediaPlayer_Pause_Move"},
    {"MainForm_Tools_MediaPlayer_Stop_Up", "MainForm_Tools_MediaPlayer_Stop_Down",
     "MainForm_Tools_MediaPlayer_Stop_Move"},
}};
// Previous, enlarge, next, exit, mute (Ravelin only).
inline constexpr std::array<ButtonFace, 5> kMovieWindowFaces{{
    {"MainForm_Tools_MediaPlayer_First_UP", "MainForm_Tools_MediaPlayer_First_Down",
     "MainForm_Tools_MediaPlayer_First_Move"},
    {"MainForm_Tools_MediaPlayer_Zoom_Up", "MainForm_Tools_MediaPlayer_Zoom_Down",
     "MainForm_Tools_MediaPlayer_Zoom_Move"},
    {"MainForm_Tools_MediaPlayer_Last_up", "MainForm_Tools_MediaPlayer_Last_Down",
     "MainForm_Tools_MediaPlayer_Last_Move"},
    {"MainForm_Tools_MediaPlayer_Exit_Up", "MainForm_Tools_MediaPlayer_Exit_Down",
     "MainForm_Tools_MediaPlayer_Exit_Move"},
    {"Mute_Up", "Mute_Down", "Mute_Up"},
}};
inline constexpr const char kMovieBackground[] = "MainForm_Tools_MediaPlayer_Background";
inline constexpr const char kMovieSeekTrack[] = "MainForm_Tools_MediaPlayer_Scroll1_BackGround";
inline constexpr const char kMovieSeekThumb[] = "MainForm_Tools_MediaPlayer_Scroll1_Thumb";
inline constexpr const char kMovieVolumeTrackRavelin[] = "MainForm_Tools_MediaPlayer_Scroll2_BackGround";
inline constexpr const char kMovieVolumeThumbRavelin[] = "MainForm_Tools_MediaPlayer_Scroll2_Thumb";
inline constexpr const char kMovieBandPrefix[] = "MainForm_Tools_MediaPlayer_band";

// Where a layout puts its controls. An x of kAtPictureRight is placed by the
// window at the background's width less the control's width.
inline constexpr int kAtPictureRight = -30000;
struct MovieLayoutGeometry {
    QRect video;
    std::array<QPoint, 3> audio;   // Play, Pause, Stop
    std::array<QPoint, 5> window;  // previous, enlarge, next, exit, mute (-1: none)
    QPoint seekBar;
    QPoint volumeBar;
    bool band = false;
    QPoint bandBox;
    QPoint bandPaint;
};

inline constexpr MovieLayoutGeometry kMovieLayouts[] = {
    // Standard.
    {{10, 12, 346, 284},
     {{{100, 313}, {160, 313}, {220, 313}}},
     {{{100, 348}, {160, 348}, {220, 348}, {349, 1}, {-1, -1}}},
     {119, 390},
     {119, 425},
     true,
     {15, 340},
     {288, 340}},
    // Tallowmere: the standard places moved right and down.
    {{59, 49, 333, 250},
     {{{141, 344}, {201, 344}, {261, 344}}},
     {{{141, 383}, {201, 383}, {261, 383}, {kAtPictureRight, 1}, {-1, -1}}},
     {160, 422},
     {160, 457},
     false,
     {},
     {}},
    // Ravelin.
    {{350, 165, 320, 235},
     {{{177, 658}, {216, 658}, {253, 658}}},
     {{{293, 658}, {443, 666}, {332, 658}, {853, 9}, {395, 654}}},
     {184, 597},
     {139, 719},
     false,
     {},
     {}},
};

inline const MovieLayoutGeometry& movieGeometry(MovieLayout layout) {
    return kMovieLayouts[int(layout)];
}

// Design places (before a layout runs) and the enlarged layout.
inline constexpr QRect kStripDesign{0, 448, 372, 69};
inline constexpr QRect kHideDesign{-2, 518, 251, 14};
inline constexpr QRect kEnglishDesign{253, 518, 118, 14};
inline constexpr QSize kButtonRowSize{118, 14};  // CmdMin
inline constexpr int kEnlargedWidth = 689;
inline constexpr QRect kEnlargedVideo{0, 0, 689, 517};
inline constexpr QRect kStandardRestoredVideo{8, 8, 347, 285};
inline constexpr QRect kTallowmereRestoredVideo{59, 49, 333, 250};
inline constexpr QRect kRavelinZoomVideo{162, 71, 699, 491};
inline constexpr QRect kRavelinPanel{516, 637, 424, 118};
inline constexpr QRect kRavelinPanelText{15, 7, 395, 72};
inline constexpr QPoint kRavelinEnglishInPanel{232, 91};
inline constexpr QPoint kRavelinHideInPanel{388, 82};
inline constexpr QPoint kRavelinHide{375, 714};
inline constexpr QRect kRavelinTitle{282, 45, 449, 28};
inline constexpr QPoint kRavelinTimer{781, 575};
// The width Persian subtitles are wrapped to (the 365-pixel measuring box
// inside its 2-pixel border).
inline constexpr int kPersianWrapWidth = 361;

}  // namespace tamsel
