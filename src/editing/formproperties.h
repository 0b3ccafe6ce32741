#pragma once
// The author's properties tool window ("Properties"). Opened on a select box
// (a right click on one) it stays on top of the page, modeless, and changes
// every object inside the box in one step: place and size, colours, font,
// icon picture name, alignment, the multiline flag of answer boxes, deletion,
// and the time shift and rotation of script lines. Opened on one object
// (Shift + right click) it is modal and edits the working copy alone.
//
// It holds its select box by identity (SelectBoxHandle), looked up again
// before every command: when the box is gone the command does nothing and
// the window closes. Changes are drawn at once; the page's next save writes
// them, except "Delete", which removes the box and saves at once.
#include <QDialog>
#include <QPointer>
#include <QVector>

#include "viewer/pageobject.h"
#include "editing/selectboxproperties.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tamsel {

class CommonDialogs;
class PageEditorWindow;
class PageEditingHost;
class PageGesture;
class TabButton;

class FormProperties : public QDialog {
    Q_OBJECT
public:
    FormProperties(PageEditingHost& host, PageEditorWindow& window, PageGesture* pointer, PageObject& working,
                   CommonDialogs& choices, QWidget* owner);

    // Modeless on the select box at index: the sample fills the boxes.
    void showForSelectBox(int index);
    // Modal on the working copy alone.
    void execForObject();
    // Takes the select box at index (a Ctrl-drag of another box) without showing.
    void holdSelectBox(int index);
    // The select box's index now; -1 when gone or in the single-object use.
    int selectBoxIndex();

    // Reloads the sample and fills the boxes (author mode only).
    void RefreshBoxes();
    // One change through the window's select box (or the working copy); false
    // when the box is gone (the window then closes).
    bool ChangeProperties(int code, int32_t value, const QString& text = {});

    // Commands (the buttons' handlers).
    void CmdChangeProp_Click(int index);
    void CmdDelete_Click();
    void CmdDeleteControls_Click();
    void showTab(int tab);

    // Controls tests and screenshots fill.
    QLineEdit* box(const char* name) const;
    QCheckBox* multilineBox() const { return m_checkMultiline; }
    TabButton* tabs() const { return m_tabs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeFrame(const QString& caption);
    QPushButton* makeCommand(QWidget* parent, const QString& caption, QRect place);
    void chooseColor(bool fore);
    void chooseFont();
    void setSwatch(QLabel* swatch, int32_t color);

    PageEditingHost& m_host;
    PageEditorWindow& m_window;
    PageGesture* m_pointer = nullptr;
    PageObject& m_working;
    CommonDialogs& m_choices;
    SelectBoxHandle m_box;
    bool m_single = false;

    TabButton* m_tabs = nullptr;
    QVector<QWidget*> m_frames;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_alignRight = nullptr;
    QLabel* m_foreSwatch = nullptr;
    QLabel* m_backSwatch = nullptr;
    int32_t m_foreColor = 0;
    int32_t m_backColor = 0;
    QLabel* m_labelTest = nullptr;
    QLineEdit* m_picId = nullptr;
    QVector<QPushButton*> m_alignment;
    QCheckBox* m_checkMultiline = nullptr;
    QLineEdit* m_shift = nullptr;
    QLineEdit* m_rotate = nullptr;
};

}  // namespace tamsel
