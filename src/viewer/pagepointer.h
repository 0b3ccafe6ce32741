#pragma once
// The page canvas's pointer: a press goes to the objects under the pointer in
// list order until one takes it (the object action), and a left press that
// none takes arms a page pan; a move finds the object under the pointer for
// the hover feedback and the cursor (handles of boxes and shapes, line ends,
// the link cursor), pans the page or drags the pressed object when it may be
// dragged; the release ends the gesture and saves the page's object files; a
// double click closes the message popups.
//
// It watches the canvas widget through an event filter; press(), move() and
// release() are the same dispatchers for callers without an event (the
// author's object grid). Points are viewport pixels; the page point adds the
// scroll values. Resize and insertion hand over to the editing side through
// PageEditing, which holds the gesture through PageGesture; without one,
// those gestures do nothing.
//
// Invariants: the gesture flags are all clear between a release and the next
// press; HoveredObject changes only through the hover feedback.
#include <QObject>
#include <QPoint>
#include <cstdint>

#include "viewer/pageeditingpart.h"

class QWidget;

namespace tamsel {

class HoverFeedback;
class ObjectActions;
class ObjectPainter;
class PageHost;
class PagePopups;

// Modifier codes as the dispatchers take them: 1 Shift, 2 Ctrl, 4 Alt.
int modifierCode(Qt::KeyboardModifiers modifiers);

class PagePointer : public QObject, public PageGesture {
    Q_OBJECT
public:
    PagePointer(PageHost& host, ObjectPainter& painter, ObjectActions& actions, HoverFeedback& hover,
                PagePopups& popups, QWidget* canvas, PageEditing* editing = nullptr);

    // button: 1 left, 2 right; shift: modifier code.
    void press(int button, int shift, int x, int y) override;
    void move(int buttons, int shift, int x, int y);
    void release() override;
    void doubleClick();
    // The pointer left the canvas: the hover ends.
    void leave();

    int16_t currentObject() const { return m_currentObject; }
    int16_t hoveredObject() const { return m_hoveredObject; }
    int16_t resizeDirection() const { return m_resizeDirection; }
    bool clickHandled() const override { return m_clickHandled; }
    bool pagePanArmed() const { return m_pagePanArmed; }
    // An annotation tool chose a type for the next press.
    void setAddModeArmed(bool on) override { m_addModeArmed = on; }
    bool addModeArmed() const override { return m_addModeArmed; }
    // The editing side takes the gestures (null: none) and holds this one.
    void setEditing(PageEditing* editing) {
        if (m_editing && m_editing != editing) m_editing->attachGesture(nullptr);
        m_editing = editing;
        if (m_editing) m_editing->attachGesture(this);
    }

    // The editing side's hold on the gesture: a new object sized from the
    // anchor by the moves until the release (code 8, or 2 for a Line), the
    // resize anchor and handle, which a resize may change (crossed edges).
    void startCreationDrag(int index, int code, QPoint anchor) override;
    void setCurrentObject(int index) override { m_currentObject = int16_t(index); }
    QPoint resizeAnchor() const override { return m_dragPoint; }
    void setResizeAnchor(QPoint anchor) override { m_dragPoint = anchor; }
    void setResizeDirection(int16_t code) override { m_resizeDirection = code; }
    // The object just inserted (-1 after the release); only it may be resized meanwhile.
    int16_t insertedObject() const override { return m_insertedObject; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverScan(int shift, int x, int y);
    void panPage(int x, int y);
    void moveObject(int shift, int x, int y);
    bool mayDrag(int index, int shift) const;

    PageHost& m_host;
    ObjectPainter& m_painter;
    ObjectActions& m_actions;
    HoverFeedback& m_hover;
    PagePopups& m_popups;
    QWidget* m_canvas;
    PageEditing* m_editing;

    int16_t m_currentObject = 0;
    int16_t m_hoveredObject = -1;
    int16_t m_insertedObject = -1;
    int16_t m_lastPlayedObject = -1;
    int16_t m_resizeDirection = HandleNone;
    bool m_addModeArmed = false;
    bool m_newObjectDrag = false;
    bool m_newLineDrag = false;
    bool m_resizeArmed = false;
    bool m_clickHandled = false;
    bool m_pagePanArmed = false;
    bool m_mediaPlayerTookSound = false;
    QPoint m_dragPoint;
};

}  // namespace tamsel
