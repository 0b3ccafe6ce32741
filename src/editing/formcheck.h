#pragma once
// The check mark dialog: one of eight signs of the symbol font, its size (18,
// 24 or 30 points), its colour, and a background colour or a transparent
// background (-1). The signs are stored as the symbol font's characters and
// shown through the drawing layer's symbol map. The dialog behaves the same
// for a new and an existing check mark; OK never touches the delete mark.
//
// CheckDialogModel is the dialog without a window: what it shows of a record
// and what OK writes.
#include <QString>
#include <QVector>

#include "editing/editordialog.h"

class QLabel;

namespace tamsel {

struct CheckDialogModel {
    // The signs in label order (the seventh as a Persian text holds byte EC).
    static constexpr char16_t kSigns[8] = {0xFC, 0xFB, 0x75, 0x6C, 0x6E, 0xAB, 0x649, 0xA4};
    static constexpr int16_t kSizes[3] = {18, 24, 30};

    int sign = -1;  // the selected sign
    int size = -1;  // the pressed size button
    int32_t color = 0;
    int32_t backColor = 0;  // the sample's opaque background
    bool transparent = false;

    static CheckDialogModel open(const PageObject& object);
    void applyOk(PageObject& object) const;
};

class FormCheck : public EditorDialog {
    Q_OBJECT
public:
    FormCheck(PageObject& working, CommonDialogs& choices, QWidget* parent = nullptr);

    const CheckDialogModel& model() const { return m_model; }
    QLabel* signLabel(int i) const { return m_signs.value(i); }
    QLabel* sample() const { return m_sample; }
    PictureButton* sizeButton(int i) const { return m_sizes.value(i); }
    PictureButton* transparentButton() const { return m_transparent; }
    void selectSign(int i);
    void selectSize(int i);
    void setTransparent(bool on);
    void ok();

protected:
    void fillFields() override;
    void buttonClicked(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showSample();
    void hoverSign(int i);
    void styleSigns();

    CheckDialogModel m_model;
    int m_hovered = -1;
    QVector<QLabel*> m_signs;
    QVector<PictureButton*> m_sizes;
    PictureButton* m_transparent = nullptr;
    QLabel* m_sample = nullptr;
};

}  // namespace tamsel
