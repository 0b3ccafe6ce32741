#pragma once
// The author's sound link dialog (caption "MyObj(I).Coord.x"): the sound file
// of an area of the page that plays it (a double click on a listed "*.wav" of
// the page folder takes its name; "Find" walks the entries containing the
// typed text, asking "Countinue?" after each), and the size the page window
// gives the next new sound link: whole numbers, never below 4, so the first
// opening turns the starting 0 into 4. OK writes the file and remembers it.
#include "editing/mediaeditordialog.h"

class QCheckBox;
class QLineEdit;

namespace tamsel {

class FormSoundHyperLink : public MediaEditorDialog {
    Q_OBJECT
public:
    FormSoundHyperLink(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                       MediaDialogState& state, QWidget* parent = nullptr);

    QLineEdit* fileBox() const { return m_file; }
    QLineEdit* widthBox() const { return m_width; }
    QLineEdit* heightBox() const { return m_height; }
    void find();
    void ok() override;
    // Leaving a size box (also on opening) shows a value below 4 as "4".
    void finishSizeBoxes() {
        showAtLeastFour(m_width);
        showAtLeastFour(m_height);
    }

protected:
    void fillFields() override;

private:
    void sizeChanged();
    void showAtLeastFour(QLineEdit* box);

    QLineEdit* m_file = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QCheckBox* m_checkDic = nullptr;
};

}  // namespace tamsel
