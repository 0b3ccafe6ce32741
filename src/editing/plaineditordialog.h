#pragma once
// The frame of the author's plain object dialogs (ordinary captioned windows,
// not skinned): the command buttons "Ok", "Cancel" and "Delete", no dragging,
// no keys of their own, and the icon row ButtonMyIcon: one option-style
// picture button per icon-set name, 4 pixels apart, each showing the picture
// of the name (up), name + "Down" (pressed) and name + "Move" (hover) and
// carrying the name as its Tag. A click selects an icon, a double click is OK.
//
// IconRowModel is the row without a window: which icons a stored picture name
// presses and which one it selects (the last of several that match; none
// matching selects the first and presses none).
#include <QPoint>
#include <QStringList>
#include <QVector>

#include "editing/editordialog.h"

class QPushButton;

namespace tamsel {

struct IconRowModel {
    QStringList names;
    QVector<int> pressed;  // the icons shown pressed when the dialog opens
    int selected = 0;

    static IconRowModel open(const QStringList& names, const QString& picId);
    // PicID, PicDown and PicMove of the selected set.
    void apply(PageObject& object) const;
};

class PlainEditorDialog : public EditorDialog {
    Q_OBJECT
public:
    PlainEditorDialog(PageObject& working, CommonDialogs& choices, const QString& caption, QWidget* parent);

    QPushButton* okButton() const { return m_cmdOk; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    QPushButton* deleteButton() const { return m_cmdDelete; }
    PictureButton* icon(int i) const { return m_icons.value(i); }
    int iconCount() const { return int(m_icons.size()); }
    const IconRowModel& iconRow() const { return m_iconRow; }
    void selectIcon(int i);
    virtual void ok() = 0;

protected:
    // The icon row from the names, element 0 at first; the icon of picId pressed.
    void buildIconRow(const QStringList& names, const QString& picId, QPoint first);
    // The command buttons, left to right from at.
    void placeCommandButtons(QPoint at);
    void buttonClicked(int) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    IconRowModel m_iconRow;

private:
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QVector<PictureButton*> m_icons;
};

}  // namespace tamsel
