#pragma once
// The frame every skinned object editor dialog shares: a borderless window on
// its background picture, dragged by its background, the skinned button
// strip MyButtons (pictures up / pressed / hover by name, tooltips from the
// string table), an optional icon row, F4 to close, the colour and font
// choices, and the editing protocol: the dialog edits the page window's
// working copy in place; Tag "New" (any case) is insert mode, any other tag
// edit mode; Delete sets the delete mark (Lock -1).
//
// Invariants: the colour and font choices start from the working copy as it
// was when the dialog was shown, never from an earlier pick; closing without
// OK writes no field but the delete mark of the dialog's own rule.
#include <QString>
#include <QVector>

#include <optional>

#include "core/skinnedform.h"
#include "editing/editorchoices.h"
#include "viewer/pageobject.h"

namespace tamsel {

class PictureButton;

class EditorDialog : public SkinnedForm {
    Q_OBJECT
public:
    EditorDialog(PageObject& working, CommonDialogs& choices, QWidget* parent = nullptr);
    ~EditorDialog() override;

    void setTag(const QString& tag) { m_tag = tag; }
    const QString& tag() const { return m_tag; }
    static bool isInsertTag(const QString& tag) { return tag.toUpper() == QLatin1String("NEW"); }
    bool isInsertMode() const { return isInsertTag(m_tag); }

    // Fills the fields from the working copy and runs modally until the
    // dialog closes itself.
    void exec();
    // Closes the dialog (the modal run returns).
    void closeDialog();
    // The delete mark, then close.
    void deleteObject();

    PageObject& working() { return m_working; }
    PictureButton* button(int index) const { return m_buttons.value(index); }
    int buttonCount() const { return int(m_buttons.size()); }

    // The choices seeded from the working copy as it was when shown.
    std::optional<QColor> chooseForeColor();
    std::optional<QColor> chooseBackColor();
    std::optional<QFont> chooseFont();

signals:
    void closed();

protected:
    // The background picture; a window smaller than designed keeps the
    // designed size (its body drawn in the picture's colours).
    void setBackground(const QString& name, QSize designed);
    // The next element of MyButtons.
    PictureButton* addButton(const QString& up, const QString& down, const QString& move, int tooltip,
                             int left, int top);
    // The text dialogs' strip: fore colour, back colour and font across the
    // top when `withStyle`, then OK, Cancel and Delete on the row at
    // `actionTop`, and Exit at the top right, indexed in that order.
    void addTextDialogButtons(bool withStyle, int actionTop);
    // Element `index` of the icon row ButtonMyIcon: an option button with
    // the set's faces (a face the library lacks stays empty); the caller
    // places it, tags it and connects it.
    PictureButton* newIconButton(int index, const QString& up, const QString& down, const QString& move);
    // Activation: the fields from the working copy.
    virtual void fillFields() = 0;
    virtual void buttonClicked(int index) = 0;
    // F4 closes without writing.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PageObject& m_working;
    PageObject m_shown;  // the working copy as it was when shown: the choices start here
    CommonDialogs& m_choices;
    QString m_tag;
    QVector<PictureButton*> m_buttons;
};

}  // namespace tamsel
