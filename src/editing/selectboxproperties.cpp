/*
 * Applies one coded change to the objects in a select box and finds that box again after the list
 * has shifted. ChangeProperties filters by position, delete mark and type, then hands each
 * remaining object to applyPropertyChange, which writes the fields. Deletion marks during the walk
 * and compacts after it, so indexes hold until the loop ends. After that an index may be stale,
 * and SelectBoxHandle looks the box up by its serial.
 */
#include "editing/selectboxproperties.h"

#include <cmath>
#include <limits>

#include "editing/pageeditor.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

// A stored number plus a shift, or nothing when the text is no number.
bool shiftedNumber(const QString& field, int32_t by, bool noNumberIsZero, QString& out) {
    bool ok = false;
    const qint64 n = fieldText(field).toLongLong(&ok);
    // On false, out is left untouched, so the caller keeps the old field.
    if (!ok && !noNumberIsZero) return false;
    // "1200" shifted by 50 becomes " 1250"; text such as "abc" becomes " 50" when it may count as
    // 0.
    out = signedNumberText((ok ? n : 0) + by);
    return true;
}

int32_t roundedNumber(const QString& text) {
    const double v = std::nearbyint(leadingNumber(text));
    // Checked before the cast, since converting a double outside the int32 range is undefined.
    // Such a number becomes 0, which for PropMoveBy means no vertical move.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return 0;
    return int32_t(v);
}

}  // namespace

bool IsTopLeftInsideRect(const PageObject& rect, const PageObject& box) {
    // The object's own right and bottom edges are not looked at, so one reaching out of the box
    // still counts. A box with swapped corners contains nothing.
    return box.Left < rect.Left && rect.Left < box.Right && box.Top < rect.Top && rect.Top < box.bottom;
}

bool propertyCodeTakes(int code, int type) {
    switch (code) {
        case PropShiftScript:
        case PropRotate:
            return type == OTSoundHyperlink;
        case PropMultiline:
            return type == OTTextbox;
        default:
            // Unknown codes pass here too; applyPropertyChange refuses them, so they are not
            // counted.
            return true;
    }
}

bool applyPropertyChange(PageObject& o, int code, int32_t value, const QString& text,
                         const PageObject& working) {
    switch (code) {
        case PropLeft:
            // Right must be set first because it needs the old Left. Left 10, Right 60 and value
            // 100 give Right 150, then Left 100, and the width stays 50.
            o.Right = value + (o.Right - o.Left), o.Left = value;
            return true;
        case PropTop:
            o.bottom = value + (o.bottom - o.Top), o.Top = value;
            return true;
        case PropWidth:
            o.Right = o.Left + value;
            return true;
        case PropHeight:
            o.bottom = o.Top + value;
            return true;
        case PropFont:
            o.Font = working.Font;
            return true;
        case PropForeColor:
            o.Color = value;
            return true;
        case PropBackColor:
            o.BackColor = value;
            return true;
        case PropPicID: {
            // A picture or sound file is named without a folder: a record that
            // names one elsewhere would be refused when the page is read again.
            PageObject changed = o;
            // Cut or padded with blanks to exactly kPicSize characters. The test runs on a copy,
            // so a refused name leaves the object unchanged.
            changed.PicID =
                text.left(PageObject::kPicSize).leftJustified(PageObject::kPicSize, QLatin1Char(' '));
            if (!hasSafeFileNames(changed)) return false;
            o.PicID = changed.PicID;
            return true;
        }
        case PropAlignment:
            o.PersonajID = int16_t(value);
            return true;
        case PropDelete:
            // Marks without removing, so a caller may do this while walking the list.
            o.Lock = -1;
            return true;
        case PropMoveBy: {
            // The horizontal shift comes in value and the vertical one in text. Both are
            // subtracted: a positive 5 moves Left 100 to 95, and the size is kept.
            const int32_t dy = roundedNumber(text);
            o.Left -= value, o.Right -= value;
            o.Top -= dy, o.bottom -= dy;
            return true;
        }
        case PropAlignRight:
            // Left is worked out before Right is overwritten: width 50 and value 200 give Left
            // 150, Right 200.
            o.Left = value - (o.Right - o.Left), o.Right = value;
            return true;
        case PropShiftScript: {
            // A start that is no number counts as 0; an end that is no number stays.
            QString shifted;
            if (shiftedNumber(o.PicDown, value, true, shifted)) o.PicDown = shifted;
            if (shiftedNumber(o.PicMove, value, false, shifted)) o.PicMove = shifted;
            return true;
        }
        case PropRotate:
            o.Point.X = value;
            return true;
        case PropMultiline:
            o.Solid = value != 0 ? -1 : 0;
            return true;
        default:
            return false;
    }
}

int ChangeProperties(QVector<PageObject>& objects, int boxIndex, int code, int32_t value, const QString& text,
                     const PageObject& working) {
    if (boxIndex < 0 || boxIndex >= objects.size() || objects[boxIndex].Type != OTSelectMode) return 0;
    const PageObject box = objects[boxIndex];
    int changed = 0;
    for (int i = 0; i < objects.size(); ++i) {
        PageObject& o = objects[i];
        // Each object is tested once, just before its own change, so moving it out of the box does
        // not affect the others.
        if (i == boxIndex || o.isDeleted() || !IsTopLeftInsideRect(o, box)) continue;
        if (!propertyCodeTakes(code, o.Type)) continue;
        if (applyPropertyChange(o, code, value, text, working)) ++changed;
    }
    // Compacting inside the loop would shift objects under i and skip some.
    if (code == PropDelete) DeleteAnObject(objects);
    return changed;
}

bool GetControlProperties(const QVector<PageObject>& objects, int index, PageObject& working) {
    // Unlike ChangeProperties, this accepts an object of another type as the box.
    if (index < 0 || index >= objects.size()) return false;
    for (int i = 0; i < objects.size(); ++i) {
        if (i == index || objects[i].isDeleted() || !IsTopLeftInsideRect(objects[i], objects[index]))
            continue;
        CopyObjectRecord(working, objects[i]);
        working.Solid = 0;
        return true;
    }
    return false;
}

QString signedNumberText(int64_t value) {
    // The blank stands where the minus sign would: 0 gives " 0", -5 gives "-5".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

SelectBoxHandle SelectBoxHandle::to(const QVector<PageObject>& objects, int index) {
    // The default handle returned here has serial 0, which isSet() reads as holding no box.
    if (index < 0 || index >= objects.size() || objects[index].Type != OTSelectMode) return {};
    return {index, objects[index].Serial};
}

int SelectBoxHandle::find(const QVector<PageObject>& objects) {
    if (!isSet()) return -1;
    const auto matches = [&](int i) {
        return objects[i].Serial == serial && objects[i].Type == OTSelectMode && !objects[i].isDeleted();
    };
    // The remembered index is tried first; the full search is needed just when the list has
    // shifted.
    if (index >= 0 && index < objects.size() && matches(index)) return index;
    for (int i = 0; i < objects.size(); ++i)
        if (matches(i)) return index = i;
    // The serial is kept, so a later call searches again and can still find the box if it is back
    // in the list.
    return index = -1;
}

}  // namespace tamsel
