#pragma once
// The memo dialog: a memo's short text (255 characters, Arial for a new one)
// and its icon, chosen from a row of four sets ("Memo1_" .. "Memo4_"). OK on
// an empty text deletes; Cancel and Exit on a new memo delete it too.
//
// MemoDialogModel is the dialog without a window: what it shows of a record
// and what OK writes.
#include <QFont>
#include <QString>
#include <QVector>

#include "editing/editordialog.h"

class QPlainTextEdit;

namespace tamsel {

struct MemoDialogModel {
    static constexpr int kMaxText = 255;
    static constexpr const char* kIconSets[4] = {"Memo1_", "Memo2_", "Memo3_", "Memo4_"};

    QString text;
    QFont font;
    int selectedIcon = 0;  // the set OK stores
    int pressedIcon = -1;  // the icon shown pressed (-1: none matched)

    // Insert mode also resets the working copy's text and font (Arial 8).
    static MemoDialogModel open(PageObject& object, bool insertMode);
    // OK on a text that is not blank: text, font, the icon set's names.
    void applyOk(PageObject& object) const;
};

class FormMemo : public EditorDialog {
    Q_OBJECT
public:
    FormMemo(PageObject& working, CommonDialogs& choices, QWidget* parent = nullptr);

    const MemoDialogModel& model() const { return m_model; }
    QPlainTextEdit* textBox() const { return m_text1; }
    PictureButton* icon(int i) const { return m_icons.value(i); }
    void selectIcon(int i);
    void ok();

protected:
    void fillFields() override;
    void buttonClicked(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cancel();

    MemoDialogModel m_model;
    QPlainTextEdit* m_text1 = nullptr;
    QVector<PictureButton*> m_icons;
};

}  // namespace tamsel
