#pragma once
// The page window's editing side: the learner's annotation tools (and the
// author's palette and Save), the insertion of a new object of the armed type,
// the edit dispatch that runs an object's editor dialog on the shared working
// copy, the resize of an object by its handles or while it is being created,
// and the author's duplication of the last object or check-box group.
//
// State: the working copy (one PageObject the dialogs edit, never cleared
// between uses; what a dialog accepted goes back into the page through the
// host's edits), the armed type and the tool last clicked. The per-type
// default records belong to the page's document (31 records, "param1.def");
// the editor sets them through the host. Add mode itself lives in the
// pointer, which disarms it at every release.
//
// Invariants: every object inserted outside author mode goes into the
// learner's layer (".var", or ".Can" while the answer key is shown in author
// mode); content objects (".Con", ".Can") are never resized, deleted or
// written outside author mode; a new recording never overwrites a file.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>

#include "viewer/pageobject.h"
#include "viewer/pageeditingpart.h"

namespace tamsel {

class PageEditingHost;

// What the editor needs of the editing part's author side (the page's own
// verbs are the host's: PageEditingHost).
class PageEditorWindow {
public:
    virtual ~PageEditorWindow() = default;
    virtual bool designMode() const = 0;
    // Native folder of the learner's recordings, ending with "/".
    virtual QString recordingFolder() const = 0;
    // Native path of the empty template recording "STU0L0R000.WAV".
    virtual QString templateRecordingPath() const = 0;
    virtual int voiceNumberWidth() const { return 3; }
    // The course media are made present; false when the learner gave up.
    virtual bool locateMedia() { return true; }
    // A deleted recording that the audio bar holds takes the bar away.
    virtual void resetAudioBarIfHolding(const QString&) {}
    // Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text) {
        (void)text;
        return false;
    }
    // The author's ReadOnly box and the attributes of the page's content files.
    virtual bool readOnlyTicked() const { return false; }
    virtual void setReadOnlyTicked(bool ticked) { (void)ticked; }
    // The width and height of a text as the page canvas's font measures it.
    virtual QSize measureText(const QString& text) const;
    // The author's properties window: modeless on the select box at index
    // (on top, without taking the focus), or modal on the working copy alone.
    virtual void showSelectBoxProperties(int index) { (void)index; }
    virtual void showObjectProperties(PageObject& working) { (void)working; }
    // The window (when open) takes the select box at index, or refreshes its boxes.
    virtual void holdPropertiesSelectBox(int index) { (void)index; }
    virtual void refreshProperties() {}
    // "Text1": the last sound, message, link or role-play file the author
    // worked with, which those dialogs take as their starting file.
    virtual void setRememberedFile(const QString& name) { (void)name; }
    // After the author's Save: the ReadOnly box shows the page as saved.
    virtual void markSaved() {}
};

// Editor dialogs by object type (the dialog side: editordialog.h).
class ObjectDialogs {
public:
    virtual ~ObjectDialogs() = default;
    // Shows the dialog of the type modally on working, tagged "New" or "OLD";
    // false (and working untouched) when the type has no dialog yet.
    virtual bool showDialog(int type, PageObject& working, const QString& tag) = 0;
};

// The fixed point and handle of a resize gesture (window pixels).
struct ResizeGesture {
    int16_t direction = 0;
    QPoint anchor;
};

// The rectangle of a resize: the new corners from the anchor and the pointer,
// then (not for Lines) crossed edges exchanged, the gesture going on as the
// right or bottom edge. hs, vs: the scroll offsets.
void ResizeObjectRect(PageObject& object, ResizeGesture& gesture, int x, int y, int hs, int vs);

// The leading number of a text, as typed numbers are read ("12abc" 12, "x" 0).
double leadingNumber(const QString& text);

// A stored text field that holds something (its first character is not NUL).
bool hasFieldValue(const QString& field);

class PageEditor : public PageEditing {
public:
    static constexpr int kToolCount = 8;

    PageEditor(PageEditingHost& host, PageEditorWindow& window, ObjectDialogs& dialogs);

    // The pointer's gesture the editor starts and resizes (null: none yet).
    PageGesture* gesture() const { return m_pointer; }

    // Learner's tool buttons 0..7 (Text, Memo, Check Mark, Marker, Rectangle,
    // Line, Record Voice, Default).
    void ButtonTools_Click(int index);
    // The author's palette buttons by their index.
    void CmdObject_Click(int index);
    // The author's Save: unprotects the content files, saves, protects them again.
    void CmdSave_Click();
    // Keys of author mode: Ctrl+S, F8, F9. True when the key was taken.
    bool keyPress(int key, Qt::KeyboardModifiers modifiers);

    bool addMode() const;
    int addObjectType() const { return m_addObjectType; }
    int currentToolIndex() const { return m_currentToolIndex; }
    PageObject& workingCopy() { return m_working; }
    // gNewSoundLinkWidth, gNewSoundLinkHeight: the size of a new sound link.
    void setNewSoundLinkSize(QSize size) { m_newSoundLinkSize = size; }
    // 3 (answer key) while the Show Answer toggle is down, else 2 (".var").
    int GetActiveFileType() const;

    // PageEditing
    void attachGesture(PageGesture* gesture) override { m_pointer = gesture; }
    void canvasPressed() override;
    int16_t EditAnObject(int index, int x, int y, int shift) override;
    void InsertAnObject(int count, int x, int y, int shift) override;
    void ObjectReSize(int direction, int x, int y, int index) override;

    void addNewObjectHorizental(int x, int y, bool horizental) override;
    void addNewObjectVertical();
    void selectBoxDragged(int index, int dx, int dy) override;
    void gestureEnded(int index) override;

private:
    PageObject defaultFor(int type) const;
    // The working copy becomes the type's default record.
    void rememberAsDefault(int type);
    // A canvas point on the page (the scroll added).
    QPoint pagePoint(int x, int y) const;
    // Outside author mode a tool lifts the Show Answer toggle: the learner's
    // layers again, reloaded when a tool is armed.
    void releaseShowAnswer(bool reload);
    void finishInsert(int index);
    // The end of every insertion: the new objects go onto the end of the
    // page (composed once), the last is the current object, the page is saved.
    void addObjects(const QVector<PageObject>& objects);
    // What an editor dialog accepted goes back into the object at index.
    void commitEdit(int index);
    void insertIcon(int type, int x, int y);
    void insertDrag(int type, int x, int y);
    void insertTextLike(int type, int x, int y);
    void insertCheckBoxGroup(int x, int y);
    void insertMemo(int x, int y);
    void insertRecord(int x, int y);
    int16_t runEditProtocol(int index, int type);
    // The last object's check-box group, last first (indexes into the list).
    QVector<int> checkBoxGroup() const;

    PageEditingHost& m_host;
    PageEditorWindow& m_window;
    ObjectDialogs& m_dialogs;
    PageGesture* m_pointer = nullptr;
    PageObject m_working;
    int m_addObjectType = 0;
    int m_addObjectAssociate = -1;
    int m_currentToolIndex = 0;
    int m_currentObjectID = -1;
    QSize m_newSoundLinkSize{1, 1};
};

}  // namespace tamsel
