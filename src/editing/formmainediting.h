#pragma once
// The page window's editing side wired to the window: the learner's tool
// buttons arm the editor, the pointer hands insertions, edits and resizes to
// it, and the author's Save button and ReadOnly box (author mode only) keep
// the page's content files ".con" and ".Can" write-protected between saves.
// In author mode it also shows the author's panel (the object palette,
// "Text2TextBox", "Info"), "Props" (the object grid), "Del Extra Controls",
// the page history's "Prev" and "Next", "Check answer" (the whole page
// marked), "Del Cav" (the page's answers file deleted), the vertical scroll
// value and the hovered line's translation, and keeps the properties window
// of select boxes. Their places: authorcontrols.h.
// The executable hands the page window a maker of it (pageEditingMaker);
// the window owns it from its construction.
#include <QPointer>

#include <memory>

#include "editing/authorcontrols.h"
#include "editing/objectdialogs.h"
#include "editing/pageeditor.h"
#include "viewer/pageeditinghost.h"
#include "viewer/pageeditingpart.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
class QKeyEvent;

namespace tamsel {

class AuthorPalette;
class CommonDialogs;
class FormControlProps;
class FormProperties;
class PageEditingHost;
struct PageWindowServices;

class FormMainEditing : public PageEditorWindow, public PageEditingPart {
public:
    // dialogs: the file, colour and font choosers its dialogs open.
    FormMainEditing(PageEditingHost& host, CommonDialogs& dialogs);
    ~FormMainEditing() override;

    // After the skin made the tool buttons: they arm the editor; the author's
    // Save and ReadOnly box show in author mode.
    void attachTools() override;
    PageEditor& editor() { return *m_editor; }
    PageObjectDialogs& dialogs() { return *m_dialogs; }
    // Ctrl+S, F8, F9 in author mode; true when taken.
    bool keyPress(QKeyEvent* event) override;
    // A page was loaded: the ReadOnly box follows the content files.
    void pageLoaded(bool contentReadOnly) override;
    void placeControls(const QRect& skinArea, const QVector<QRect>& reserved) override;
    QCheckBox* readOnlyBox() const { return m_checkReadonly; }
    // Author mode's controls (null outside it).
    AuthorPalette* palette() const;
    QPushButton* propsButton() const { return m_cmdControlProps; }
    QPushButton* delExtraControlsButton() const { return m_cmdDelExtraControls; }
    // The windows the author opened (null until then, and after they closed).
    FormProperties* propertiesWindow() const;
    FormControlProps* objectGrid() const;
    // "Info": the page drawing shows the objects' details.
    bool infoShown() const;

    // "Props", "Del Extra Controls", "Text2TextBox".
    void CmdControlProps_Click();
    void CmdDelExtraControls_Click();
    void CmdConvertTextToTextbox_Click();
    // Deletes the page's answers file (".Cav") and loads the page's objects again.
    void CmdDelCavFile_Click();

    // PageEditorWindow
    bool designMode() const override;
    QString recordingFolder() const override;
    QString templateRecordingPath() const override;
    int voiceNumberWidth() const override;
    bool locateMedia() override;
    bool askYesNo(const QString& text) override;
    bool readOnlyTicked() const override;
    void setReadOnlyTicked(bool ticked) override;
    void showSelectBoxProperties(int index) override;
    void showObjectProperties(PageObject& working) override;
    void holdPropertiesSelectBox(int index) override;
    void refreshProperties() override;
    void setRememberedFile(const QString& name) override;
    void markSaved() override;

private:
    FormProperties* makeProperties();
    // The table of places the author's controls take, by the window's skin.
    AuthorLayout layout() const { return authorLayoutFor(m_host.ravelinSkin()); }
    void attachAuthorControls();
    // The Save button, the ReadOnly box and the remembered file box.
    void makeAuthorBoxes();

    // Sets or clears the read-only attribute of the page's ".con" and ".Can".
    void CheckReadonly_Click();

    PageEditingHost& m_host;
    // The parent of the part's windows and dialogs (the page window's child).
    QPointer<QWidget> m_owner;
    std::unique_ptr<PageObjectDialogs> m_dialogs;
    std::unique_ptr<PageEditor> m_editor;
    QPointer<QCheckBox> m_checkReadonly;
    QPointer<QPushButton> m_cmdSave;
    QPointer<AuthorPalette> m_palette;
    QPointer<QPushButton> m_cmdControlProps;
    QPointer<QPushButton> m_cmdDelExtraControls;
    QPointer<QPushButton> m_cmdPrev;
    QPointer<QPushButton> m_cmdNext;
    QPointer<QPushButton> m_command2;
    QPointer<QPushButton> m_cmdDelCavFile;
    QPointer<QLineEdit> m_textVscrollValue;
    QPointer<QLineEdit> m_labelMeaning2;
    QPointer<QLineEdit> m_fileBox;  // "Text1", the remembered file
    QPointer<QObject> m_boxesLater;  // the boxes' making after the first paint, until it runs
    QPointer<FormProperties> m_properties;
    QPointer<FormControlProps> m_grid;
    CommonDialogs& m_choices;
};

// What the executable puts in PageWindowServices::editing.
PageEditingMaker pageEditingMaker(CommonDialogs& dialogs);
// services with the editing part added. (A template, so this header names
// the services without including them: the caller has them.)
template <class Services = PageWindowServices>
Services withPageEditing(CommonDialogs& dialogs, Services services = Services{}) {
    services.editing = pageEditingMaker(dialogs);
    return services;
}

// The editing part of a page window opened with pageEditingMaker(), from the
// window's editing() (tools and tests reach its editor, dialogs and author
// controls through it).
FormMainEditing& pageEditing(PageEditingPart* part);

}  // namespace tamsel
