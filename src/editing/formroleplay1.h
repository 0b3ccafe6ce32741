#pragma once
// The author's role-play object dialog ("Role Play"): the dialogue's wave
// file (typed or picked from the edition's "*.wav"; the remembered file is
// picked when listed), the characters' names, the learner's character
// number, a colour kept with the object, the role-play type ("default" 0,
// "Role Play Test" 1; nothing chosen stores -1) and the icon set (12 sets).
// OK stores "<wave>:<Name1>,<Name2>,". However the dialog closes, the page
// window then numbers the dialogue's script lines by their start times.
#include "editing/mediaeditordialog.h"

class QComboBox;
class QLineEdit;

namespace tamsel {

class FormRolePlay1 : public MediaEditorDialog {
    Q_OBJECT
public:
    FormRolePlay1(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                  MediaDialogState& state, QWidget* parent = nullptr);

    QLineEdit* waveBox() const { return m_wave; }
    QLineEdit* namesBox() const { return m_names; }
    QLineEdit* numberBox() const { return m_number; }
    QComboBox* typeList() const { return m_type; }
    void chooseColor();
    void ok() override;

protected:
    void fillFields() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSwatch(int32_t color);

    QLineEdit *m_wave = nullptr, *m_names = nullptr, *m_number = nullptr;
    QComboBox* m_type = nullptr;
    QLabel* m_swatch = nullptr;
    int32_t m_color = 0;
    int32_t m_numberBefore = 0;
};

}  // namespace tamsel
