#pragma once
// The changes the author's properties window makes to every object inside a
// select box (a page object of type 16), without a window: one change by its
// code, the sample object whose values the window shows, and the handle by
// which the window holds its select box.
//
// Inside: an object whose top-left corner lies strictly inside the box (a
// corner on the border is outside); the box itself is never inside.
//
// Invariants: a change touches only the objects inside the box and only the
// types its code names; nothing here writes files (the page window's next
// save does). The window holds its box by identity (PageObject::Serial), so a
// compaction of the list never makes it act on another object.
#include <QString>
#include <QVector>
#include <cstdint>

#include "viewer/pageobject.h"

namespace tamsel {

// The codes of ChangeProperties.
enum PropertyCode : int16_t {
    PropLeft = 1,
    PropTop = 2,
    PropWidth = 3,
    PropHeight = 4,
    PropFont = 5,
    PropForeColor = 6,
    PropBackColor = 7,
    PropPicID = 8,
    PropAlignment = 9,
    PropDelete = 10,
    PropMoveBy = 11,
    PropAlignRight = 12,
    PropShiftScript = 13,
    PropRotate = 14,
    PropMultiline = 15,
};

// True when rect's top-left corner lies strictly inside box.
bool IsTopLeftInsideRect(const PageObject& rect, const PageObject& box);

// One change to one object (whatever its type; the type filter is the
// caller's). working: the font of code 5. False when the code is unknown or
// the change was refused (a PicID that names a folder).
bool applyPropertyChange(PageObject& object, int code, int32_t value, const QString& text,
                         const PageObject& working);

// Whether code acts on an object of this type (13, 14: type 12; 15: type 18).
bool propertyCodeTakes(int code, int type);

// Every object inside the select box at boxIndex gets the change; code 10
// marks them deleted and compacts the list. Returns how many were changed;
// 0 when boxIndex is no select box.
int ChangeProperties(QVector<PageObject>& objects, int boxIndex, int code, int32_t value, const QString& text,
                     const PageObject& working);

// The sample: the first object (list order) inside the object at index is
// copied into working with Solid 0. False (working untouched) when none is.
bool GetControlProperties(const QVector<PageObject>& objects, int index, PageObject& working);

// A number as text with a blank before it when it is not negative (" 1250").
QString signedNumberText(int64_t value);

// How the properties window holds its select box.
struct SelectBoxHandle {
    int index = -1;
    uint64_t serial = 0;

    static SelectBoxHandle to(const QVector<PageObject>& objects, int index);
    // The box's index now (it may have moved in the list), or -1 when no
    // select box with its identity is left.
    int find(const QVector<PageObject>& objects);
    bool isSet() const { return serial != 0; }
};

}  // namespace tamsel
