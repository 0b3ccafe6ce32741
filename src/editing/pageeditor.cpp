/*
 * Turns tool clicks, palette clicks and canvas clicks into new, edited, resized or duplicated page
 * objects, all written back through the host. A tool or palette click arms a type, and
 * InsertAnObject then sends the canvas click to the insertion path for that type. The text,
 * check-box and memo insertions and the edits share one working copy: a dialog changes it, and the
 * result is then copied into the page. Positions arrive as canvas points and become page positions
 * by adding the scroll. List indexes and references are looked up again after a modal dialog,
 * because the list may have changed meanwhile.
 */
#include "editing/pageeditor.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "platform/logger.h"
#include "editing/authorfilebox.h"
#include "viewer/pageeditinghost.h"
#include "editing/recordingnames.h"
#include "editing/selectboxproperties.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Compared for equality with the whole shift value, so Shift together with another modifier does
// not match.
constexpr int kShift = 1;
constexpr int kWhite = 0xFFFFFF;
// Colours keep red in the lowest byte, so the two low bytes full are red plus green.
constexpr int kYellow = 0xFFFF;
// Pen width of a drawn object whose default record holds none; the width is kept in Font.FontSize.
constexpr int kThinnestPen = 8;

// What a tool button arms (index 7 "Default" disarms).
constexpr int kToolTypes[PageEditor::kToolCount - 1] = {OTText, OTMemo, OTCheckMark, otshape,
                                                        OTBox,  otline, OTRecord};

// The author's palette: button index, the type it arms and the Associate of a new Sound HL.
constexpr struct {
    // The button's own index, searched for by CmdObject_Click; the rows are not in index order.
    int index;
    int type;
    // -1 for no Associate. Buttons 13 and 15 arm the same type and differ only here: 13 makes a
    // script line.
    int associate;
} kPalette[] = {
    {0, OTSound, -1},
    {7, OTHyperlink, -1},
    {11, OTMovie, -1},
    {12, OTMessage, -1},
    {15, OTSoundHyperlink, -1},
    {16, OTHyperlinkIcon, -1},
    {13, OTSoundHyperlink, OTScript},
    {14, OTRolePlay, -1},
    {17, OTSelectMode, -1},
    {18, OTTextbox, -1},
    {19, OTCheckBox, -1},
    {20, OTMessageText, -1},
    {21, OTshapeTip, -1},
};

// Icon objects: the names when the default record gives none, where the
// object goes, and whether the default must not start with a blank either.
constexpr struct {
    int type;
    const char *up, *move, *down;
    // Content objects are course material, so they do not follow the Show Answer toggle.
    bool content;       // ".Con"; otherwise the active layer
    // False for the movie: it takes the built-in names each time and its default record is left
    // alone.
    bool fromDefault;   // the default's names are taken
    // Without this mark a leading blank counts as a real name, since hasFieldValue only looks for
    // NUL.
    bool blankIsEmpty;  // a default starting with a blank gives no names
} kIcons[] = {
    {OTSound, "Sound", "soundMove", "SoundDown", true, true, false},
    {OTMovie, "Movie", "MovieMove", "MovieDown", true, false, false},
    {OTMessage, "Message", "MessageMove", "MessageDown", true, true, true},
    {OTHyperlinkIcon, "Answer1", "Answer1Move", "Answer1Down", true, true, false},
    {OTRolePlay, "Sound", "soundMove", "SoundDown", true, true, false},
    {OTMessageText, "Message", "MessageMove", "MessageDown", true, true, true},
    {OTMemo, "Memo1_Up", "Memo1_Move", "Memo1_Down", false, true, false},
    {OTRecord, "MIc1_Up", "MIc1_Move", "Mic1_Down", false, true, false},
};

// Types whose edit updates the type's default record.
bool keepsDefault(int type) {
    // Links, movies and select boxes are left out, so editing one does not change what the next
    // new one starts with.
    switch (type) {
        case OTMovie:
        case OTHyperlink:
        case OTSoundHyperlink:
        case OTSelectMode:
            return false;
        default:
            return true;
    }
}

// Types that only the author edits.
bool authorOnly(int type) {
    // EditAnObject answers -1 for these outside author mode, before any dialog or change of the
    // current object.
    switch (type) {
        case OTSound:
        case OTMovie:
        case OTHyperlink:
        case OTMessage:
        case OTHyperlinkIcon:
        case OTRolePlay:
        case OTTextbox:
        case OTCheckBox:
        case OTMessageText:
            return true;
        default:
            return false;
    }
}

// Types refused here get 0 from EditAnObject, which lets the search go on to another object.
bool hasDispatch(int type) {
    return type <= OTMessageText + 1 && type != OTPicture && type != OTScript && type != 17;
}

// A string of size NUL characters is not empty for Qt, but hasFieldValue reads it as a field that
// holds nothing.
QString nulField(int size) {
    return QString(size, QChar(0));
}

// Picmask is not among the copied names; insertRecord, which needs it, copies it separately.
void copyIconNames(PageObject& to, const PageObject& from) {
    to.PicID = from.PicID;
    to.PicMove = from.PicMove;
    to.PicDown = from.PicDown;
}

void copyFont(PageObject& to, const PageObject& from) {
    to.Font = from.Font;
}

// Round half to even, as the dialogs and the check-box count read numbers.
int roundHalfEven(double v) {
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v));
}

}  // namespace

// The width is the advance of the whole text and the height that of one line, in the application's
// font.
QSize PageEditorWindow::measureText(const QString& text) const {
    const QFontMetrics m(QGuiApplication::font());
    return {m.horizontalAdvance(text), m.height()};
}

// The anchor and the pointer are window pixels while the object holds page pixels, so hs and vs
// are added to each edge. The caller must hand g back to the pointer afterwards, as a crossing
// changes both its direction and its anchor.
void ResizeObjectRect(PageObject& o, ResizeGesture& g, int x, int y, int hs, int vs) {
    const int ax = g.anchor.x(), ay = g.anchor.y();
    switch (g.direction) {
        case HandleLineEnd:
            o.Left = ax + hs, o.Top = ay + vs, o.Right = x + hs, o.bottom = y + vs;
            // A line keeps its end points as drawn: sorting them would turn a line going up to the
            // right into one going down.
            if (o.Type == otline) return;
            break;
        case HandleCorner:
            // Taking the smaller and the larger of anchor and pointer means the edges cannot cross
            // here, whichever way the drag goes.
            o.Left = std::min(ax, x) + hs, o.Right = std::max(ax, x) + hs;
            o.Top = std::min(ay, y) + vs, o.bottom = std::max(ay, y) + vs;
            break;
        case HandleBottom:
            o.Top = std::min(ay, y) + vs, o.bottom = std::max(ay, y) + vs;
            break;
        case HandleRight:
            o.Left = std::min(ax, x) + hs, o.Right = std::max(ax, x) + hs;
            break;
        case HandleLeft:
            // Only the dragged edge moves and the anchor is not used, so this edge can pass the
            // opposite one; the exchange below handles that.
            o.Left = x + hs;
            break;
        case HandleTop:
            o.Top = y + vs;
            break;
        default:
            return;
    }
    if (o.Type == otline) return;
    // With no scroll, a left edge dragged to 120 past a right edge at 100 gives Left 100 and Right
    // 120. The gesture goes on as HandleRight with its anchor at 100, so the next move measures
    // from the edge that stays still.
    if (o.Right < o.Left) {
        std::swap(o.Left, o.Right);
        g.direction = HandleRight;
        g.anchor.setX(o.Left - hs);
    }
    // The same for height: a top dragged to 50 below a bottom at 40 gives Top 40 and bottom 50,
    // anchored at 40 less the scroll.
    if (o.bottom < o.Top) {
        std::swap(o.Top, o.bottom);
        g.direction = HandleBottom;
        g.anchor.setY(o.Top - vs);
    }
}

// Reads a sign, digits and at most one point, and stops at the first other character: "-3.5cm"
// gives -3.5 and "1.2.3" gives 1.2.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    bool digits = false, point = false;
    while (end < t.size()) {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
        if (t[end].isDigit() && t[end].unicode() < 128)
            digits = true;
        else if (t[end] == QLatin1Char('.') && !point)
            point = true;
        else
            break;
        ++end;
    }
    // A lone sign or point has no digit and gives 0 without a conversion.
    return digits ? t.left(end).toDouble() : 0.0;
}

// Both an empty string and a NUL-filled field count as holding nothing; a blank counts as a value.
bool hasFieldValue(const QString& field) {
    return !field.isEmpty() && field[0] != QChar(0);
}

PageEditor::PageEditor(PageEditingHost& host, PageEditorWindow& window, ObjectDialogs& dialogs)
    : m_host(host), m_window(window), m_dialogs(dialogs) {}

// Without an attached gesture there is no add mode, whatever type is armed.
bool PageEditor::addMode() const {
    return m_pointer && m_pointer->addModeArmed();
}

int PageEditor::GetActiveFileType() const {
    return m_host.showAnswerDown() ? PFCan : PFVar;
}

// Types outside 0 to 30 are brought to the nearest end, so the lookup index stays within the 31
// records.
PageObject PageEditor::defaultFor(int type) const {
    return m_host.defaultObjects().value(std::clamp(type, 0, 30));
}

// The working copy is laid over the present default by CopyObjectRecord, and the result is stored
// through the host.
void PageEditor::rememberAsDefault(int type) {
    PageObject def = defaultFor(type);
    CopyObjectRecord(def, m_working);
    m_host.setDefault(type, def);
}

// With the scroll at (0, 300), the canvas point (10, 20) is (10, 320) on the page.
QPoint PageEditor::pagePoint(int x, int y) const {
    return QPoint(x, y) + m_host.scroll();
}

void PageEditor::ButtonTools_Click(int index) {
    // An answer still being typed is committed before the tool changes, unless the pointer has
    // already dealt with this click.
    if (!(m_pointer && m_pointer->clickHandled())) m_host.commitAnswerBox();
    // Only a change of tool releases the old button; a second click on the same tool arms it again
    // below.
    if (index != m_currentToolIndex) {
        m_host.releaseTool(m_currentToolIndex);
        m_currentToolIndex = index;
    }
    // Answering No leaves the page read-only, and the tool is armed all the same.
    if (m_window.designMode() && m_window.readOnlyTicked() &&
        m_window.askYesNo(QStringLiteral("this page is Readonly, First remove read only check mark. do you "
                                         "want to remove it?")))
        m_window.setReadOnlyTicked(false);
    // Passed on as the reload wish: the learner's layers are reloaded only when a tool was armed,
    // not for Default.
    bool armed = false;
    if (index >= 0 && index < kToolCount - 1) {
        m_addObjectType = kToolTypes[index];
        armed = true;
        if (m_pointer) m_pointer->setAddModeArmed(true);
    } else if (index == kToolCount - 1 && m_pointer) {
        // The armed type stays as it was; only the pointer's add mode says whether a click
        // inserts.
        m_pointer->setAddModeArmed(false);
    }
    if (!m_window.designMode()) releaseShowAnswer(armed);
}

void PageEditor::releaseShowAnswer(bool reload) {
    // The layers are reset only if the host reports that it released the toggle.
    if (!m_host.releaseShowAnswer()) return;
    m_host.resetLayers(reload);
}

void PageEditor::CmdObject_Click(int index) {
    // Reset first, so a Script Associate from an earlier button cannot reach the next sound link.
    m_addObjectAssociate = -1;
    // Button 17, the select box, can be armed on a read-only page.
    if (m_window.readOnlyTicked() && index != 17) {
        if (m_window.askYesNo(QStringLiteral("this page is Readonly, First remove read only check mark. do "
                                             "you want to remove it?")))
            m_window.setReadOnlyTicked(false);
        // The click arms nothing even after a Yes; the author clicks the button again once the
        // page is writable.
        return;
    }
    // An index that is not in the table leaves the armed type and the add mode as they were.
    for (const auto& p : kPalette) {
        if (p.index != index) continue;
        m_addObjectType = p.type;
        m_addObjectAssociate = p.associate;
        if (m_pointer) m_pointer->setAddModeArmed(true);
    }
}

void PageEditor::CmdSave_Click() {
    // Must come before the save, which writes the content files that the tick protects. Afterwards
    // the box is ticked whatever it showed before.
    m_window.setReadOnlyTicked(false);
    m_host.saveObjects();
    m_window.setReadOnlyTicked(true);
    m_window.markSaved();
}

bool PageEditor::keyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_window.designMode()) return false;
    // Modifiers must match exactly, so Ctrl+Shift+S is not taken as Save.
    if (key == Qt::Key_S && modifiers == Qt::ControlModifier) {
        CmdSave_Click();
        return true;
    }
    if (modifiers != Qt::NoModifier) return false;
    if (key == Qt::Key_F8) {
        addNewObjectVertical();
        return true;
    }
    if (key == Qt::Key_F9) {
        // The point (0, 0) means no point: the copy goes to the right of the last object.
        addNewObjectHorizental(0, 0, false);
        return true;
    }
    return false;
}

void PageEditor::canvasPressed() {
    // The index is kept, so the editor still knows which tool was clicked last.
    m_host.releaseTool(m_currentToolIndex);
}

// ---------------------------------------------------------------- insertion

void PageEditor::finishInsert(int index) {
    // Shared by the insertions that are complete at once; a dragged object goes through
    // startCreationDrag instead.
    m_currentObjectID = index;
    if (m_pointer) {
        m_pointer->setCurrentObject(index);
        // One arming gives one insertion; the next object needs another click on a tool.
        m_pointer->setAddModeArmed(false);
    }
}

void PageEditor::addObjects(const QVector<PageObject>& objects) {
    if (objects.isEmpty()) return;
    // Read before the insertion: with 5 objects on the page, 3 new ones take indexes 5 to 7 and 7
    // becomes the current one.
    const int at = int(m_host.objects().size());
    m_host.insertObjects(at, objects);
    finishInsert(at + int(objects.size()) - 1);
    m_host.saveObjects();
}

// The armed type alone picks the path; the count and the shift state are not used. An unlisted
// type inserts nothing.
void PageEditor::InsertAnObject(int, int x, int y, int) {
    switch (m_addObjectType) {
        case OTSound:
        case OTMovie:
        case OTMessage:
        case OTHyperlinkIcon:
        case OTRolePlay:
        case OTMessageText:
        case OTCheckMark:
            insertIcon(m_addObjectType, x, y);
            break;
        case otshape:
        case OTshapeTip:
        case OTBox:
        case OTSelectMode:
        case otline:
        case OTHyperlink:
        case OTSoundHyperlink:
            insertDrag(m_addObjectType, x, y);
            break;
        case OTText:
        case OTTextbox:
            insertTextLike(m_addObjectType, x, y);
            break;
        case OTCheckBox:
            insertCheckBoxGroup(x, y);
            break;
        case OTMemo:
            insertMemo(x, y);
            break;
        case OTRecord:
            insertRecord(x, y);
            break;
        default:
            break;
    }
}

// Places an object by its top left corner only, with no dialog and no drag.
void PageEditor::insertIcon(int type, int x, int y) {
    PageObject o;
    o.Type = uint8_t(type);
    o.Left = pagePoint(x, y).x();
    o.Top = pagePoint(x, y).y();
    PageObject def = defaultFor(type);
    // A check mark is a character in a font rather than an icon, so it takes text, font and
    // colours from the default record.
    if (type == OTCheckMark) {
        o.FileType = uint8_t(GetActiveFileType());
        if (hasFieldValue(def.Font.FontName)) {
            o.Text = def.Text;
            copyFont(o, def);
            o.Color = def.Color;
            o.BackColor = def.BackColor;
        } else {
            // The character only looks like a mark in this symbol font, so text and font name have
            // to be set together.
            o.Text = QString(QChar(0xFC));
            o.Font.FontName = QStringLiteral("WingDings");
            o.Font.FontSize = 18;
            o.Color = 0;
            o.BackColor = kWhite;
        }
        // Filled with NUL so that hasFieldValue finds no icon name.
        o.PicID = nulField(PageObject::kPicSize);
    } else {
        for (const auto& icon : kIcons) {
            if (icon.type != type) continue;
            o.FileType = uint8_t(icon.content ? PFCon : GetActiveFileType());
            // The default's names are used when the row allows them and the field holds something;
            // for message types a name starting with a blank is refused too.
            const bool given = icon.fromDefault && hasFieldValue(def.PicID) &&
                               !(icon.blankIsEmpty && def.PicID[0] == QLatin1Char(' '));
            if (given) {
                copyIconNames(o, def);
            } else {
                o.PicID = QLatin1String(icon.up);
                o.PicMove = QLatin1String(icon.move);
                o.PicDown = QLatin1String(icon.down);
                // The first insertion writes the built-in names into the default record, so later
                // ones find them there.
                if (icon.fromDefault) {
                    copyIconNames(def, o);
                    m_host.setDefault(type, def);
                }
            }
        }
    }
    addObjects({o});
}

// Appends a tiny object at once and leaves its size to the pointer's drag, which calls
// ObjectReSize. Nothing is saved here.
void PageEditor::insertDrag(int type, int x, int y) {
    PageObject o;
    o.Type = uint8_t(type);
    const PageObject def = defaultFor(type);
    // A pen width of 0 marks a default record never filled in. Width and colours are then all
    // taken from the built-in values, never mixed.
    const bool givesWidth = def.Font.FontSize != 0;
    switch (type) {
        case otshape:
        case OTshapeTip:
            o.Font.FontSize = givesWidth ? def.Font.FontSize : kThinnestPen;
            o.Color = givesWidth ? def.Color : 0;
            o.BackColor = givesWidth ? def.BackColor : kYellow;
            o.Solid = givesWidth ? def.Solid : 0;
            break;
        case OTBox:
        case OTSelectMode:
        case otline:
            o.Font.FontSize = givesWidth ? def.Font.FontSize : kThinnestPen;
            o.Color = givesWidth ? def.Color : 0;
            break;
        default:
            break;
    }
    o.Left = pagePoint(x, y).x();
    o.Top = pagePoint(x, y).y();
    // One pixel each way gives the drag a real rectangle to start from.
    o.Right = o.Left + 1;
    o.bottom = o.Top + 1;
    const bool content = type == OTshapeTip || type == OTHyperlink || type == OTSoundHyperlink;
    o.FileType = uint8_t(content ? PFCon : GetActiveFileType());
    o.Lock = 0;
    if (type == OTSoundHyperlink) {
        // -1 for a plain sound link, or OTScript when palette button 13 armed it.
        o.Associate = int16_t(m_addObjectAssociate);
        // A new sound link starts at the size given by setNewSoundLinkSize rather than at one
        // pixel.
        o.Right = o.Left + m_newSoundLinkSize.width();
        o.bottom = o.Top + m_newSoundLinkSize.height();
    }
    // The object shows at once; the pointer's drag gives it its size.
    m_host.appendObject(o);
    const int index = int(m_host.objects().size()) - 1;
    m_currentObjectID = index;
    // The anchor is the canvas point without the scroll, as ResizeObjectRect adds the scroll
    // itself. A line is drawn by its end, the others by a corner.
    if (m_pointer) m_pointer->startCreationDrag(index, type == otline ? HandleLineEnd : HandleCorner, {x, y});
}

// The shared copy is prepared, shown in the dialog and only then given its place. Fields not set
// here still hold what an earlier use left in them.
void PageEditor::insertTextLike(int type, int x, int y) {
    const PageObject def = defaultFor(type);
    m_working.Type = uint8_t(type);
    m_working.Lock = 0;
    // The text is emptied so the last text typed does not show up in a new object.
    m_working.Text = nulField(PageObject::kTextSize);
    if (type == OTTextbox) m_working.Solid = 0;
    if (hasFieldValue(def.Font.FontName)) {
        copyFont(m_working, def);
        m_working.Color = def.Color;
        m_working.BackColor = def.BackColor;
    } else {
        m_working.Font = ObjectFont{QStringLiteral("Arial"), 8, 0, 0, 0};
        m_working.Color = 0;
        m_working.BackColor = kWhite;
    }
    // A new answer box is typed in the text dialog too.
    if (!m_dialogs.showDialog(OTText, m_working, QStringLiteral("New"))) return;
    // Lock -1 is the dialog's delete mark; for a new object it means nothing is added and the
    // default stays.
    if (m_working.Lock == -1) return;
    // Set again because the dialog ran as the text dialog, even for an answer box.
    m_working.Type = uint8_t(type);
    m_working.Left = pagePoint(x, y).x();
    m_working.Top = pagePoint(x, y).y();
    m_working.FileType = uint8_t(GetActiveFileType());
    m_working.Lock = 0;
    if (type == OTTextbox) {
        // An answer box gets its right and bottom edges from its text; plain text is given only
        // its top left corner.
        const QSize s = m_window.measureText(trimmed(m_working.Text));
        m_working.Right = m_working.Left + s.width();
        m_working.bottom = m_working.Top + s.height();
    }
    PageObject added = m_working;
    // The new serial goes to the copy for the page, not to the working copy.
    renewSerial(added);
    rememberAsDefault(type);
    addObjects({added});
}

// One dialog describes the whole group: its count, box size and gap come back in fields that have
// other uses elsewhere.
void PageEditor::insertCheckBoxGroup(int x, int y) {
    const PageObject def = defaultFor(OTCheckBox);
    m_working.Type = OTCheckBox;
    m_working.Lock = 0;
    m_working.Text = nulField(PageObject::kTextSize);
    if (hasFieldValue(def.Font.FontName)) {
        copyFont(m_working, def);
        m_working.Color = def.Color;
        m_working.BackColor = def.BackColor;
    } else {
        m_working.Font = ObjectFont{QStringLiteral("Arial"), 8, 0, 0, 0};
        m_working.Color = 0;
        m_working.BackColor = kWhite;
    }
    if (!m_dialogs.showDialog(OTCheckBox, m_working, QStringLiteral("New")) || m_working.Lock == -1) return;
    // The count is read from Picmask: "2.5" gives 2, and a text without a number gives 0, which
    // becomes one box below.
    int n = roundHalfEven(leadingNumber(m_working.Picmask));
    if (n <= 0) n = 1;
    // The side of the square comes from PicMove with any fraction cut off; the gap between boxes
    // is PersonajID.
    const int s = int(leadingNumber(m_working.PicMove));
    const int g = m_working.PersonajID;
    m_working.Type = OTCheckBox;
    m_working.FileType = uint8_t(GetActiveFileType());
    m_working.Lock = 0;
    m_working.Left = pagePoint(x, y).x();
    m_working.Right = m_working.Left + s;
    m_working.Top = pagePoint(x, y).y();
    QVector<PageObject> group;
    for (int k = 0; k < n; ++k) {
        // With n 3, size 12, gap 4 and a first top of 100, the boxes start at 100, 116 and 132.
        if (k > 0) m_working.Top += s + g;
        m_working.bottom = m_working.Top + s;
        group.append(m_working);
        // The boxes are copies of one record, so each needs its own serial.
        renewSerial(group.last());
    }
    rememberAsDefault(OTCheckBox);
    // Added in one call, so the group is saved once and its last box becomes the current object.
    addObjects(group);
}

// The one insertion that puts its object on the page before the dialog and then completes it or
// takes it off again.
void PageEditor::insertMemo(int x, int y) {
    PageObject o;
    o.Type = OTMemo;
    o.Left = pagePoint(x, y).x();
    o.Top = pagePoint(x, y).y();
    o.FileType = uint8_t(GetActiveFileType());
    PageObject def = defaultFor(OTMemo);
    if (hasFieldValue(def.PicID)) {
        copyIconNames(o, def);
    } else {
        o.PicID = QStringLiteral("Memo1_Up");
        o.PicMove = QStringLiteral("Memo1_Move");
        o.PicDown = QStringLiteral("Memo1_Down");
        copyIconNames(def, o);
        m_host.setDefault(OTMemo, def);
    }
    // The memo's icon shows on the page while its dialog is open.
    m_host.appendObject(o);
    const int index = int(m_host.objects().size()) - 1;
    // Done before the dialog, since finishInsert runs only after it and not at all for a cancelled
    // memo.
    if (m_pointer) m_pointer->setAddModeArmed(false);
    // Only the icon names and Lock are prepared; the rest of the working copy is what its last use
    // left.
    m_working.PicID = trimmed(o.PicID);
    m_working.PicMove = o.PicMove;
    m_working.PicDown = o.PicDown;
    m_working.Lock = 0;
    const bool shown = m_dialogs.showDialog(OTMemo, m_working, QStringLiteral("New"));
    const QVector<PageObject>& after = m_host.objects();
    if (shown && m_working.Lock == -1) {
        // The delete mark on a new memo takes back the icon appended above.
        m_host.removeObject(index);
    } else if (shown && index < after.size()) {
        // The dialog worked on the shared copy, so type, place and layer are put back from the
        // appended object before the copying.
        m_working.Type = OTMemo;
        m_working.Left = o.Left;
        m_working.Top = o.Top;
        m_working.FileType = o.FileType;
        m_working.Lock = 0;
        PageObject memo = after[index];
        CopyObjectRecord(memo, m_working);
        m_host.replaceObject(index, memo);
        finishInsert(index);
    } else {
        // Without a dialog for the type, the memo stays on the page with its icon.
        finishInsert(index);
    }
    // The delete mark must not linger in the shared copy, where the next use would find it.
    m_working.Lock = 0;
    m_host.saveObjects();
}

// Prepares an empty sound file in the recordings folder and then inserts an icon that carries the
// file's name.
void PageEditor::insertRecord(int x, int y) {
    PageObject o;
    o.Type = OTRecord;
    o.Left = pagePoint(x, y).x();
    o.Top = pagePoint(x, y).y();
    const QString prefix = m_host.pageName() + QLatin1Char('R');
    const QString folder = m_window.recordingFolder();
    // Page "P1" with the number "004" gives the name "P1R004", and the file is that name with
    // ".wav" in the recordings folder.
    const QString name = prefix + NextRecordingNumber(folder, prefix, m_window.voiceNumberWidth());
    // The sound is closed before the recording's file is prepared.
    m_host.stopSound(SoundStop::Close);
    m_window.locateMedia();
    const QString target = folder + name + QStringLiteral(".wav");
    const QString source = m_window.templateRecordingPath();
    // The name is free (the numbering never goes below a file that exists);
    // a file there now is never written over.
    if (QFile::exists(target)) {
        // Neither a present file nor a failed copy stops the insertion; both are only logged and
        // the icon is still added.
        logWarning(QStringLiteral("recording %1 exists; not replaced").arg(target));
    } else if (source.isEmpty() || !QFile::copy(source, target)) {
        logWarning(QStringLiteral("the empty recording %1 could not be copied to %2").arg(source, target));
    } else {
        // Qt gives the copy the template's permissions. A write-protected template would leave a
        // file that cannot be recorded into, so the owner's rights are added.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
    PageObject def = defaultFor(OTRecord);
    if (hasFieldValue(def.PicID)) {
        copyIconNames(o, def);
        // A recording's icon also has a mask, which copyIconNames does not carry over.
        o.Picmask = def.Picmask;
    } else {
        o.PicID = QStringLiteral("MIc1_Up");
        o.PicMove = QStringLiteral("MIc1_Move");
        o.PicDown = QStringLiteral("Mic1_Down");
        o.Picmask = QStringLiteral("MIc_Trabsparent");
        copyIconNames(def, o);
        def.Picmask = o.Picmask;
        m_host.setDefault(OTRecord, def);
    }
    // The name alone, without folder or extension; runEditProtocol hands the same text to the
    // audio bar.
    o.Text = name;
    o.FileType = uint8_t(GetActiveFileType());
    addObjects({o});
}

// ---------------------------------------------------------------- edit dispatch

int16_t PageEditor::EditAnObject(int index, int x, int y, int shift) {
    const QVector<PageObject>& list = m_host.objects();
    // 0 lets the caller's search go on to another object; -1 is the answer where this object has
    // settled the click.
    if (index < 0 || index >= list.size()) return 0;
    const bool design = m_window.designMode();
    const int type = list[index].Type;
    if (shift == kShift && design) {
        // The properties window on this object alone; the scan goes on to
        // the next object under the pointer.
        m_currentObjectID = index;
        // The index alone could name another object once the modal window closes, so the serial is
        // kept to recognise this one.
        const uint64_t serial = list[index].Serial;
        CopyObjectRecord(m_working, list[index]);
        m_window.showObjectProperties(m_working);
        const QVector<PageObject>& after = m_host.objects();
        if (index < after.size() && after[index].Serial == serial) {
            // Starts from the stored object, so whatever CopyObjectRecord leaves out keeps its
            // present value.
            PageObject edited = after[index];
            CopyObjectRecord(edited, m_working);
            m_host.replaceObject(index, edited);
        }
        m_host.saveObjects();
        return 0;
    }
    // Stands before the author check, so an undispatched type gives 0 in either mode.
    if (!hasDispatch(type)) return 0;
    if (authorOnly(type) && !design) return -1;
    if (type == OTSelectMode) {
        m_currentObjectID = index;
        if (m_pointer) m_pointer->setCurrentObject(index);
        // This window stays open beside the page, so no working copy is committed on return.
        m_window.showSelectBoxProperties(index);
        return -1;
    }
    if (type == OTSoundHyperlink && design && shift == 0) {
        // The author's sound link or script line dialog; a line lets go of the page player first.
        if (list[index].isScriptLine()) m_host.stopSound(SoundStop::Close);
        return runEditProtocol(index, type);
    }
    // Reached in author mode only with a modifier held, as the plain click was taken above.
    if (type == OTSoundHyperlink && !list[index].Text.contains(QLatin1String("//"))) {
        // A sound link without a translation: the learner compares their voice with it.
        m_host.showCompareVoice(trimmed(list[index].PicID));
        return -1;
    }
    if (type == OTSoundHyperlink) {
        // The learner's menu of a line where the edition offers it; the author's with Ctrl.
        const bool menu = design ? shift == 2 : editionTraits().learnerLineMenu;
        if (menu) {
            m_host.showScriptLineMenu(index, x, y);
        }
        return -1;
    }
    return runEditProtocol(index, type);
}

// Fills the working copy, runs the dialog, checks that the object is still there, then updates the
// default, commits and saves. It gives -1 on each path.
int16_t PageEditor::runEditProtocol(int index, int type) {
    const QVector<PageObject>& list = m_host.objects();
    m_currentObjectID = index;
    if (m_pointer) m_pointer->setCurrentObject(index);
    // The dialogs of files start from the object's own file.
    if (const QString name = rememberedNameOf(type, list[index]); !name.isEmpty())
        m_window.setRememberedFile(name);
    CopyObjectRecord(m_working, list[index]);
    // When no dialog opened, nothing is committed or saved, though the object stays the current
    // one.
    if (!m_dialogs.showDialog(type, m_working, QStringLiteral("OLD"))) return -1;
    if (type == OTRecord) m_host.stopSound(SoundStop::Rewind);
    // The list may not have changed under a modal dialog, but an index is
    // only trusted after a check.
    const QVector<PageObject>& after = m_host.objects();
    // The type is compared as well, since a shorter or reordered list could have another object at
    // this index.
    if (index >= after.size() || after[index].Type != type) {
        logWarning(QStringLiteral("the edited object %1 is gone; the edit is dropped").arg(index));
        return -1;
    }
    if (keepsDefault(type)) rememberAsDefault(after[index].Type);
    // Only a nonzero Lock, as the delete mark sets, asks the bar to let go of this recording; it
    // happens before the object is taken out.
    if (type == OTRecord && m_working.Lock != 0) m_window.resetAudioBarIfHolding(trimmed(m_working.Text));
    commitEdit(index);
    m_host.saveObjects();
    return -1;
}

// Works on a copy of the stored object and picks the smallest host edit that gives the result. The
// caller must have checked the index and must save afterwards.
void PageEditor::commitEdit(int index) {
    const QVector<PageObject>& list = m_host.objects();
    PageObject edited = list[index];
    CopyObjectRecord(edited, m_working);
    // The dialog's delete mark (Lock -1) takes the object away, and with it
    // whatever the author marked before (the extra-controls clean-up).
    const bool othersMarked =
        std::any_of(list.begin(), list.end(), [](const PageObject& o) { return o.isDeleted(); });
    // The usual case: no marks in the list, so one object is replaced in place and the other
    // indexes stay valid.
    if (!othersMarked && !edited.isDeleted()) {
        m_host.replaceObject(index, edited);
    } else if (!othersMarked) {
        m_host.removeObject(index);
    } else {
        // With older marks present, the edited object joins a copy of the list, the marked ones
        // are dropped together and the whole list is replaced once.
        QVector<PageObject> rest = list;
        rest[index] = edited;
        DeleteAnObject(rest);
        m_host.replaceObjects(rest);
    }
}

// ---------------------------------------------------------------- select boxes

void PageEditor::selectBoxDragged(int index, int dx, int dy) {
    if (!m_window.designMode()) return;
    // The properties window is told first, so it is on the dragged box when the change is made.
    m_window.holdPropertiesSelectBox(index);
    QVector<PageObject> list = m_host.objects();
    // The move goes in as a property change, with dx as the number and dy as text, on a copy of
    // the list that then replaces the page's objects in one step.
    ChangeProperties(list, index, PropMoveBy, dx, QString::number(dy), m_working);
    m_host.replaceObjects(list);
}

void PageEditor::gestureEnded(int index) {
    const QVector<PageObject>& list = m_host.objects();
    // Only select boxes are followed by the modeless window; the index is checked because the
    // gesture may end on no object.
    if (m_window.designMode() && index >= 0 && index < list.size() && list[index].Type == OTSelectMode)
        m_window.refreshProperties();
}

// ---------------------------------------------------------------- resize

void PageEditor::ObjectReSize(int direction, int x, int y, int index) {
    const QVector<PageObject>& list = m_host.objects();
    if (index < 0 || index >= list.size() || !m_pointer) return;
    // Changed as a copy and handed back at the end, so the host learns of every step of the drag.
    PageObject o = list[index];
    // Outside author mode content and answer-key objects keep their size; this check alone guards
    // them on this path.
    if ((o.FileType == PFCon || o.FileType == PFCan) && !m_window.designMode()) return;
    const int16_t pinned = m_pointer->insertedObject();
    // While the pointer holds an inserted object, moves that land on a different one are ignored.
    if (pinned > 0 && pinned != index) return;
    ResizeGesture g{int16_t(direction), m_pointer->resizeAnchor()};
    const QPoint scroll = m_host.scroll();
    ResizeObjectRect(o, g, x, y, scroll.x(), scroll.y());
    // A crossing changed the direction, and the pointer must know it, or the next move would go on
    // pulling the old edge.
    if (g.direction != direction) m_pointer->setResizeDirection(g.direction);
    m_pointer->setResizeAnchor(g.anchor);
    m_host.replaceObject(index, o);
}

// ---------------------------------------------------------------- duplication

QVector<int> PageEditor::checkBoxGroup() const {
    const QVector<PageObject>& list = m_host.objects();
    QVector<int> group;
    // Needs a list that is not empty; both callers check this first.
    const int last = int(list.size()) - 1;
    const QString name = trimmed(list[last].Text);
    // Walks back while the text, which is the group's name, stays the same. Texts 1, 1, 2, 2, 2
    // give the indexes 4, 3, 2.
    for (int i = last; i >= 0 && trimmed(list[i].Text) == name; --i) group.append(i);
    return group;
}

void PageEditor::addNewObjectHorizental(int x, int y, bool horizental) {
    const QVector<PageObject>& list = m_host.objects();
    const int u = int(list.size()) - 1;
    if (u <= 0) return;
    // Without a point the copy keeps its top and goes beside the original; with one it is placed
    // there.
    const bool point = x >= 1 && y >= 1;
    const int hs = m_host.scroll().x(), vs = m_host.scroll().y();
    // A copy, since appending to the host's list could move the object a reference would point to.
    const PageObject last = list[u];
    const int w = last.Right - last.Left;
    if (last.Type != OTCheckBox) {
        PageObject c = last;
        renewSerial(c);
        if (!point) {
            // An original from 10 to 30 gives a copy from 31 to 51.
            c.Left = last.Right + 1;
            c.Right = c.Left + w;
        } else {
            c.Left = x + hs, c.Right = c.Left + w;
            c.Top = y + vs, c.bottom = c.Top + (last.bottom - last.Top);
        }
        m_host.appendObject(c);
    } else {
        // The new group is named one above the old: "3" gives "4", and a text without a leading
        // number gives "1".
        const QString groupName = QString::number(qint64(leadingNumber(trimmed(last.Text))) + 1);
        const QVector<int> group = checkBoxGroup();
        QVector<PageObject> copies;
        for (int k = 0; k < group.size(); ++k) {
            const PageObject& box = list[group[k]];
            const int h = box.bottom - box.Top;
            PageObject c = box;
            renewSerial(c);
            c.Text = groupName;
            if (!point) {
                // Each copy keeps its top and starts 11 pixels right of its own original, so a
                // column stays a column.
                c.Left = box.Right + 11, c.Right = c.Left + w;
            } else if (horizental) {
                // With horizental set the boxes stand in a column, the group's last box at the
                // top. Boxes 12 high start 22 pixels apart.
                c.Left = x + hs, c.Right = c.Left + w;
                c.Top = y + vs + k * (h + 10), c.bottom = c.Top + h;
            } else {
                // Otherwise they form a row, and the height also serves as the width, which keeps
                // the boxes square.
                c.Left = x + hs + k * (h + 10), c.Right = c.Left + h;
                c.Top = y + vs, c.bottom = c.Top + h;
            }
            copies.append(c);
        }
        // The copies are gathered first and inserted together, so the indexes in group stay valid
        // throughout the loop.
        m_host.insertObjects(int(list.size()), copies);
    }
}

void PageEditor::addNewObjectVertical() {
    const QVector<PageObject>& list = m_host.objects();
    if (list.isEmpty()) return;
    const PageObject last = list.last();
    const int h = last.bottom - last.Top;
    if (last.Type != OTCheckBox) {
        PageObject c = last;
        renewSerial(c);
        // A bottom of 50 and a height of 20 give a copy from 52 to 72; left and right stay the
        // same.
        c.Top = last.bottom + 2;
        c.bottom = c.Top + h;
        m_host.appendObject(c);
    } else {
        const QString groupName = QString::number(qint64(leadingNumber(trimmed(last.Text))) + 1);
        QVector<PageObject> copies;
        // The group comes last box first, and the copies go into the list in that order.
        for (int i : checkBoxGroup()) {
            PageObject c = list[i];
            renewSerial(c);
            c.Text = groupName;
            // Each copy lies 6 pixels under its own original, so a group laid out as a row gets a
            // second row below it.
            c.Top = list[i].bottom + 6;
            c.bottom = c.Top + h;
            copies.append(c);
        }
        m_host.insertObjects(int(list.size()), copies);
    }
}

}  // namespace tamsel
