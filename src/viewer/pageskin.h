#pragma once
// The page window's skins as data: for each control element the picture
// names (exactly as the edition's library stores them), tooltip and place in
// the standard (800 x 600) or wide (1,024 x 768) layout. Three skins exist:
// the standard skin (edition 21 and most others), the Ravelin skin (editions
// 22 to 26 and the edition-10 packs) and the Tallowmere skin (edition 10 pack
// 5 with flash buttons). The page window applies the elements; nothing here
// touches a widget.
#include <QPoint>
#include <QString>
#include <QVector>
#include <cstdint>

#include "viewer/pagewindowrow.h"

namespace tamsel {

// The gap between tabs and between page buttons for the open book's code.
int pageTabGap(const QString& bookCode, const PageWindowRow& row);

// The page window's skinned controls.
enum class PageControl {
    ButtonTranslate,
    ButtonShowHelp,
    ImageShowHelpText,
    ButtonControl,
    CmdTab,
    CmdPageNumber,
    CheckCorrectAnswer,
    ButtonTools,
    ButtonPrint,
    ButtonAudio,
    ButtonAudioF,
    ButtonUnitnavigator,
    VScroll1,
    HScroll1,
    HScrollAudio,
    Volume,
    PictureVolumeEffect,
    ButtonNavigate,  // the history buttons: forward, the book's start unit, back
    Volume2,         // the horizontal volume bar
};

// The control's name in the skin ("CmdTab"), which also names its widgets ("CmdTab_0").
QString pageControlName(PageControl control);

struct PageSkinElement {
    PageControl kind = PageControl::ButtonControl;
    QString control;  // the kind's name: "ButtonControl", "CmdTab", "VScroll1", ...
    int index = 0;    // element of a control array
    QString up, down, move, disable;
    QString tooltip;
    QPoint place{-1, -1};  // -1: keeps its place (set from the element before)
    bool visible = true;
    bool fromHelpLibrary = false;
    int programBitmapUp = 0;  // the program's own bitmaps (101 to 104)
    int programBitmapDown = 0;
    // Scroll bars: track and thumb pictures, previous and next buttons.
    QString track, thumb, prevUp, prevDown, nextUp, nextDown;
    bool placeRightOfPrevious = false;  // left = previous element's left + width (+ gap)
    int gap = 0;
    bool stepByOwnWidth = false;  // the tool row: left of the one before + own width + gap

    bool operator==(const PageSkinElement&) const = default;
};

struct PageSkin {
    PageSkinKind kind = PageSkinKind::Standard;
    bool wide = false;
    QString background;  // "Mainform_BackGround" / "Mainform_BackGroundBig"
    QVector<PageSkinElement> elements;
    // The page canvas: its place ((-1, -1): the window's design place) and
    // how much shorter than the design it is; the vertical page bar then
    // stands against its right edge.
    QPoint canvasPlace{-1, -1};
    int canvasShorter = 0;
    bool vScrollBesideCanvas = false;
    bool unitCaptionHidden = false;

    const PageSkinElement* find(const QString& control, int index = 0) const;
    const PageSkinElement* find(PageControl control, int index = 0) const;

    bool operator==(const PageSkin&) const = default;
};

// The skin the window's load chooses for the running edition.
PageSkinKind choosePageSkin();
// Whether the skin is laid out wide: the edition's choice, but the Ravelin
// skin knows only the wide layout (its column of tools, history buttons and
// volume bar stand right of 800 pixels), so it keeps that at any width.
bool pageSkinWide(PageSkinKind kind);
// The skin's elements in the order the skin procedure sets them: the standard
// elements, then the running edition's changes, then the skin's own.
PageSkin buildPageSkin(PageSkinKind kind, bool wide);

}  // namespace tamsel
