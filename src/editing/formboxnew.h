#pragma once
// The box, line and marker dialog: the line colour and width of a Box, Line
// or Shape (marker), and a marker's fill colour and, in author mode, whether
// the fill is solid. Four line samples stand for the width codes 8, 16, 29
// and 60 (pens of 1 to 4 pixels); the selected one is green, the one under
// the pointer red. A double click on a sample is OK.
//
// BoxDialogModel is the dialog without a window: what it shows of a record
// and what OK writes back, so the rules are tested on their own.
#include <QColor>
#include <QVector>

#include "editing/editordialog.h"

class QCheckBox;
class QLineEdit;
class QLabel;

namespace tamsel {

struct BoxDialogModel {
    static constexpr int kWidthCodes[4] = {8, 16, 29, 60};

    int32_t lineColor = 0;
    int32_t fillColor = 0;
    int selected = -1;          // the line sample, -1 none
    bool fillEnabled = false;   // a Shape
    bool solidVisible = false;  // a Shape in author mode
    bool solid = false;

    static BoxDialogModel open(const PageObject& object, bool designMode);
    // OK: colours, the width code (-1 without a sample), Solid, the delete mark cleared.
    void applyOk(PageObject& object) const;
};

// The sample of a width code (-1 for a code without one).
int lineSampleOf(int code);

class FormBoxNew : public EditorDialog {
    Q_OBJECT
public:
    FormBoxNew(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent = nullptr);

    const BoxDialogModel& model() const { return m_model; }
    // A click (or double click) on line sample i.
    void selectSample(int i, bool doubleClick = false);
    virtual void ok();
    QWidget* lineBar(int i) const { return m_bars.value(i); }
    QLabel* lineColorSample() const { return m_picture1; }
    QLabel* fillColorSample() const { return m_picture2; }
    QCheckBox* solidBox() const { return m_check1; }

protected:
    void fillFields() override;
    void buttonClicked(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

protected:
    // designed: the window's size when the background picture is smaller.
    FormBoxNew(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent, QSize designed);

private:
    void paintBars();
    void hoverSample(int i);
    void showColor(QLabel* label, int32_t color);

    bool m_designMode;
    BoxDialogModel m_model;
    int m_hovered = -1;
    QLabel* m_picture1 = nullptr;
    QLabel* m_picture2 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QVector<QLabel*> m_strips;
    QVector<QWidget*> m_bars;
};

// The shape-tip dialog: the box dialog of a ShapeTip (its fill always
// available) with the tip text, Persian, right to left. The tip box stands
// below the buttons, where it covers none of the line samples.
class FormShapeTip : public FormBoxNew {
    Q_OBJECT
public:
    FormShapeTip(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent = nullptr);
    QLineEdit* tipBox() const { return m_textTip; }
    void ok() override;

protected:
    void fillFields() override;

private:
    QLineEdit* m_textTip = nullptr;
};

}  // namespace tamsel
