#pragma once
// The author's answer check-box dialog: the group name (in edition 22 with a
// tip after ":"), the exercise's number of questions (1 to 10), the box size
// (1 to 50 pixels), the gap between the boxes a new group stacks, the shape
// (rectangle or circle) and whether the tip shows. A borderless window of its
// designed size with ordinary boxes and the skinned button strip; no key
// closes it. A new group gets eight random digits 1..9 as its name.
//
// List entries are stored as their text, a number with a leading blank
// (" 2"), as the lists hold them. The shape is written by OK only, so Cancel
// leaves the object as it was.
#include <QString>

#include "editing/editordialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tamsel {

struct CheckBoxDialogModel {
    QString group;
    QString tip;
    int total = 2;
    int size = 14;
    int gap = 10;
    int shape = 0;  // 0 rectangle, 1 circle
    bool showTip = false;

    static QString entry(int n) { return QLatin1Char(' ') + QString::number(n); }
    static QString freshGroupName();
    static CheckBoxDialogModel open(const PageObject& object, bool insertMode, int editionId);
    void applyOk(PageObject& object, int editionId) const;
};

class FormCheckBox : public EditorDialog {
    Q_OBJECT
public:
    FormCheckBox(PageObject& working, CommonDialogs& choices, int editionId, QWidget* parent = nullptr);

    QLineEdit* groupBox() const { return m_group; }
    QComboBox* totalList() const { return m_total; }
    QComboBox* sizeList() const { return m_size; }
    QComboBox* shapeList() const { return m_shape; }
    QLineEdit* gapBox() const { return m_gap; }
    QLineEdit* tipBox() const { return m_tip; }
    QCheckBox* showTipBox() const { return m_showTip; }
    QLabel* sizeSample() const { return m_sizeSample; }
    void ok();

protected:
    void fillFields() override;
    void buttonClicked(int index) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CheckBoxDialogModel read() const;
    void closeWithRule();

    int m_editionId;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_group = nullptr;
    QComboBox* m_total = nullptr;
    QComboBox* m_size = nullptr;
    QLabel* m_sizeSample = nullptr;
    QLineEdit* m_gap = nullptr;
    QComboBox* m_shape = nullptr;
    QLineEdit* m_tip = nullptr;
    QCheckBox* m_showTip = nullptr;
};

}  // namespace tamsel
