#pragma once
// The author's message picture dialog ("Show Message  Picture"): the picture
// a Message object pops up (a ".jpg" of the book's content folder, chosen in
// the file list or typed), its icon from a row of nine sets, and whether it
// opens when the pointer passes over the icon. A plain captioned window at
// its designed place; only an existing object is edited here. The name
// chosen becomes the page window's remembered file name (authorfilebox.h).
//
// MessagePictureModel is the dialog without a window.
#include <QString>
#include <QStringList>

#include "editing/plaineditordialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace tamsel {

struct MessagePictureModel {
    // The ninth set repeats the fifth: two buttons look alike.
    static QStringList iconSets();

    QString fileName;
    bool activeByMouseMove = false;

    static MessagePictureModel open(const PageObject& object);
    // Text = the name (stored as typed, not checked), Associate -1/0.
    void apply(PageObject& object) const;
};

class FormMsg : public PlainEditorDialog {
    Q_OBJECT
public:
    // The designed place on the screen.
    static constexpr QPoint kPlace{320, 313};

    FormMsg(PageObject& working, CommonDialogs& choices, QWidget* parent = nullptr);

    // The content folder of the book's pictures: the program folder,
    // "123.tzh\" and the edition's content code.
    static QString pictureFolder();
    // Points the file list at a folder (tests; the dialog uses pictureFolder()).
    void setPictureFolder(const QString& nativeFolder);

    QListWidget* fileList() const { return m_fileList; }
    QLineEdit* nameBox() const { return m_name; }
    QCheckBox* activeByMouseMove() const { return m_active; }
    void ok() override;

protected:
    void fillFields() override;

private:
    void selectRemembered();

    QListWidget* m_fileList = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_active = nullptr;
    QString m_folder;
};

}  // namespace tamsel
