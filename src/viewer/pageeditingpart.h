#pragma once
// The editing interfaces between the page window and its editing part (the
// learner's tools and insertion, the object dialogs, the author's controls
// and windows):
//   PageEditingPart  what the window asks of the part;
//   PageEditing      what the canvas pointer hands the part (edits,
//                    insertions, resizes, the author's gestures);
//   PageGesture      the hold the part keeps on the pointer's gesture.
// The executable hands the window a maker of the part through
// PageWindowServices; the part reaches the window back through
// PageEditingHost (pageeditinghost.h) alone. Without a part the window only
// shows pages: its tool buttons arm nothing and author mode has no controls.
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>

class QKeyEvent;

namespace tamsel {

class PageEditingHost;

class PageEditingPart {
public:
    virtual ~PageEditingPart() = default;

    // After the skin made the tool buttons: they arm the editor; the author's
    // Save and ReadOnly box (and in author mode the author's panel) show.
    virtual void attachTools() = 0;
    // A key of the window, before its own commands (the author's Ctrl+S, F8
    // and F9 are the editing part's alone); true when taken.
    virtual bool keyPress(QKeyEvent* event) = 0;
    // A page was loaded: the ReadOnly box follows the content files.
    virtual void pageLoaded(bool contentReadOnly) = 0;
    // The window shows its first page with its skin's controls: the author's
    // controls take free places in the skin's area (window coordinates),
    // clear of the controls shown and of the places reserved for controls
    // shown later.
    virtual void placeControls(const QRect& skinArea, const QVector<QRect>& reserved) {
        (void)skinArea, (void)reserved;
    }
};

// What the executable puts in PageWindowServices::editing.
using PageEditingMaker = std::function<std::unique_ptr<PageEditingPart>(PageEditingHost&)>;

// Handle codes of the pointer's gestures (gResizeDirection).
enum HandleCode : int16_t {
    HandleNone = 0,
    HandleLineEnd = 2,
    HandleBottom = 7,
    HandleCorner = 8,
    HandleRight = 9,
    HandleLeft = 10,
    HandleTop = 11,
    HandleInside = 5,
    HandleLink = 99,
};

// The pointer's gesture as the editing part holds it: add mode, the current
// object, the object being created and the resize anchor and handle, and
// the press and release the author's object grid sends for a row.
class PageGesture {
public:
    virtual ~PageGesture() = default;
    // An annotation tool chose a type for the next press.
    virtual void setAddModeArmed(bool on) = 0;
    virtual bool addModeArmed() const = 0;
    // The last press was taken by an object's action.
    virtual bool clickHandled() const = 0;
    virtual void setCurrentObject(int index) = 0;
    // A new object sized from the anchor by the moves until the release
    // (code HandleCorner, or HandleLineEnd for a Line).
    virtual void startCreationDrag(int index, int code, QPoint anchor) = 0;
    // The object just inserted (-1 after the release); only it may be resized meanwhile.
    virtual int16_t insertedObject() const = 0;
    // The resize anchor and handle, which a resize may change (crossed edges).
    virtual QPoint resizeAnchor() const = 0;
    virtual void setResizeAnchor(QPoint anchor) = 0;
    virtual void setResizeDirection(int16_t code) = 0;
    // button: 1 left, 2 right; shift: modifier code (1 Shift, 2 Ctrl, 4 Alt).
    virtual void press(int button, int shift, int x, int y) = 0;
    virtual void release() = 0;
};

// The editing side's part of the gestures (author mode and annotation tools).
class PageEditing {
public:
    virtual ~PageEditing() = default;
    // The pointer whose gestures come here (null: detached).
    virtual void attachGesture(PageGesture* gesture) { (void)gesture; }
    virtual int16_t EditAnObject(int index, int x, int y, int shift) = 0;
    virtual void InsertAnObject(int count, int x, int y, int shift) = 0;
    virtual void ObjectReSize(int direction, int x, int y, int index) = 0;
    // Every press on the canvas, before anything else (releases the tool button).
    virtual void canvasPressed() {}
    // The author's Ctrl+Shift (beside, a column) and Ctrl+Alt (a row) click:
    // the last object or check-box group copied to the click point.
    virtual void addNewObjectHorizental(int x, int y, bool horizental) { (void)x, (void)y, (void)horizental; }
    // The author drags a select box with Ctrl: what lies inside it moves by
    // the previous point minus the current one, before the box itself moves.
    virtual void selectBoxDragged(int index, int dx, int dy) { (void)index, (void)dx, (void)dy; }
    // Every release on the canvas, after the save; index: the current object.
    virtual void gestureEnded(int index) { (void)index; }
};

}  // namespace tamsel
