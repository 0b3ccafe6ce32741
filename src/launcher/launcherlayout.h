#pragma once
// The launcher's layout engine. Each edition's skin is data: a background
// picture, the picture buttons in index order (their pictures by exact
// library name, place and tooltip), the buttons hidden after the visibility
// pass, and the per-pack rules that move, hide and show books. computeLayout()
// runs a skin the way the window loads it and returns the final state of every
// button; FormSelectBook applies that state to its widgets, the developer tool
// and the tests read it directly.
//
// Invariants: elements are listed with indexes 0, 1, 2, ... in order; element 0
// exists before the skin runs and is never "loaded"; a freshly loaded element
// takes element 0's place at that moment and starts hidden until the pass.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <span>

#include "core/editiontraits.h"

namespace tamsel {

struct EditionConstants;

// A picture state of a button: not touched, cleared (set to nothing), or a name.
struct PictureRef {
    const char* name = nullptr;  // nullptr: not set; "": cleared
    constexpr bool isSet() const { return name != nullptr; }
};
inline constexpr PictureRef kNoPicture{nullptr};
inline constexpr PictureRef kCleared{""};

enum class PlaceKind {
    Fixed,     // left, top as given
    Unplaced,  // keeps the place it was loaded at (element 0's at that moment)
    RightOf,   // left = ref's left + ref's width + left; top = ref's top + top
    WidthOf,   // left = ref's width + left; top as given (a width taken for a place)
    Below,     // left as given; top = ref's top + element 0's height + top (a column step)
};

struct ElementPlace {
    PlaceKind kind = PlaceKind::Fixed;
    int left = 0;
    int top = 0;
    int ref = 0;  // RightOf: the element measured
};

constexpr ElementPlace fixedAt(int left, int top) {
    return {PlaceKind::Fixed, left, top, 0};
}
constexpr ElementPlace rightOf(int ref, int left = 0, int top = 0) {
    return {PlaceKind::RightOf, left, top, ref};
}
inline constexpr ElementPlace kUnplaced{PlaceKind::Unplaced, 0, 0, 0};

struct LayoutElement {
    int index;
    PictureRef up;
    PictureRef move;
    PictureRef down;
    PictureRef disable;
    ElementPlace place;
    const char* tooltip;
};

struct IndexMove {
    int index;
    int left;
    int top;
};

// A rule for every pack number.
inline constexpr int kAnyPack = -1;

// What a pack (or sub-code) number changes after the visibility pass. Rules
// run in their order, so a rule for every pack can hide what a later rule of
// one pack shows again.
struct PackRule {
    int pack;
    std::span<const IndexMove> moves;
    std::span<const int> hides;
    std::span<const int> shows;
    std::span<const int> disables = {};  // stay visible, refuse presses
};

// A place given after every element exists (a button placed beside a later one).
struct LatePlace {
    int index;
    ElementPlace place;
};

// The logo box PictureTamsel, which some load handlers place and show.
struct LogoBox {
    bool placed = false;
    int left = 0, top = 0;
    bool shown = false;
    bool animated = false;  // Timer1 draws one of "FirstPage_Workbook01".."03" every 100 ms
};

// Pictures, place and tooltip that the 1024-wide skins give the settings button.
struct SettingsButtonSkin {
    PictureRef up;
    PictureRef move;
    PictureRef down;
    int left;
    int top;
    const char* tooltip;
};

struct LauncherLayout {
    const char* member;        // the skin member's name, for dumps and logs
    const char* background;    // "FirstPage_Background", ...
    bool alwaysBackgroundBox;  // reads no option: background always goes to PictureBackground
    std::span<const LayoutElement> elements;
    std::span<const int> hiddenAfterPass;
    bool rulesSkippedInDesignMode;
    std::span<const PackRule> packRules;
    const SettingsButtonSkin* settingsButton;  // nullptr: the button keeps its own faces
    bool pixelScalePass;                       // 1024-wide generation: scale mode set in the pass
    // Which number selects the pack rule (gPack21, gPack2, gPack10, ...).
    int (*packNumber)(const EditionConstants&);
    std::span<const LatePlace> latePlaces = {};
    LogoBox logo = {};
    bool startPageBox = false;  // the start-page box covers the window below the header
    // The author's "Encode Files" button where the window's design place
    // (400, 36) lies under the skin's header row; -1: the design place.
    int encodeLeft = -1, encodeTop = -1;
};

// The final state of one button after the skin ran.
struct ElementState {
    int index = 0;
    QString up, move, down, disable;  // empty: no picture
    bool moveCleared = false;         // the member set the hover face to nothing
    QPoint pos;
    QString tooltip;
    bool visible = false;
    bool enabled = true;
};

struct LayoutResult {
    QString member;
    QString background;
    bool backgroundInBox = false;  // true: PictureBackground holds it (black screen)
    QVector<ElementState> elements;
    bool hasSettingsSkin = false;
    ElementState settings;  // valid when hasSettingsSkin
};

// Picture sizes are only needed for relative places; a missing picture is 0 x 0.
using PictureSizeFn = std::function<QSize(const QString& name)>;

// Runs the skin: blackBackOff is ReadBoolOption("OptionBlackBack") (true = the
// black background is off, the window takes the picture itself).
LayoutResult computeLayout(const LauncherLayout& layout, int packNumber, bool designMode, bool blackBackOff,
                           const PictureSizeFn& pictureSize = {});

// The skin member that the window's load runs for an edition, or nullptr when
// the edition has none (the window then shows no buttons).
const LauncherLayout* launcherLayoutFor(const EditionConstants& edition, int16_t editionId);

// Per-group tables (layouts_*.cpp): the skin of each edition build.
struct LayoutRow {
    EditionBuild key;
    const LauncherLayout* layout;
};
const LauncherLayout& layoutFenwhistle();
std::span<const LayoutRow> layoutRows01to06();
std::span<const LayoutRow> layoutRows07to10();
std::span<const LayoutRow> layoutRows11to19();
std::span<const LayoutRow> layoutRows20to26();

// The maker's web address (web-site button tooltip and target).
inline constexpr const char* kMakerWebAddress = "http://www.fenwhistle-english.example/";
// The web sites of the firms some packs were built for.
inline constexpr const char* kKestrelvaneWebAddress = "http://www.kestrelvane.example/";
inline constexpr const char* kTallowmereWebAddress = "http://www.tallowmere.example/";

}  // namespace tamsel
