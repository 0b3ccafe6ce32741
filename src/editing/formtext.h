#pragma once
// The text dialog: a text note's text, fore and back colours and font, shown
// on a sample label. Insert mode starts empty; a new text closed without OK,
// or any text whose OK leaves only blanks, gets the delete mark (nothing is
// added, or the object goes). Learners commit with Enter; authors type
// several lines (Enter is a new line, Shift+Enter or Ctrl+Enter commits, Esc
// cancels, Shift+Delete deletes) and may convert the text into an answer box.
//
// TextDialogModel is the dialog without a window: what OK writes. A
// transparent back colour (-1) stays transparent unless a colour was picked.
#include <QColor>
#include <QFont>
#include <QString>

#include "editing/editordialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tamsel {

struct TextDialogModel {
    QString text;
    int32_t color = 0;
    int32_t backColor = 0;
    QFont font;

    static TextDialogModel open(const PageObject& object, bool insertMode);
    // OK: the text as typed (the delete mark when only blanks remain), colours and font.
    void applyOk(PageObject& object) const;
};

class FormText : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kMaxText = PageObject::kTextSize;

    FormText(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent = nullptr);

    const TextDialogModel& model() const { return m_model; }
    QPlainTextEdit* textBox() const { return m_text1; }
    QLabel* sample() const { return m_label1; }
    QPushButton* convertButton() const { return m_convert; }
    virtual void ok();
    // The author's convert: the working copy becomes an answer box, then OK.
    void convertToTextBox();

protected:
    void fillFields() override;
    void buttonClicked(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

protected:
    void showSample();
    void finish();
    // OK's common end: the model into the working copy, then close.
    void commit();

    bool m_designMode;
    bool m_committed = false;
    TextDialogModel m_model;
    QPlainTextEdit* m_text1 = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_convert = nullptr;
};

// The answer box dialog: the text dialog with the stored answers split at the
// first "//" into two boxes, the Multiline box (Solid) and, for the author,
// the convert back into a text. OK stores first + "//" + second when the first
// answer is not blank, so a single answer keeps a trailing "//".
struct AnswerBoxText {
    QString first, second;
    static AnswerBoxText split(const QString& stored);
    QString joined() const;
};

class FormTextBox : public FormText {
    Q_OBJECT
public:
    FormTextBox(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent = nullptr);
    QPlainTextEdit* secondBox() const { return m_text2; }
    QCheckBox* multilineBox() const { return m_checkMultiline; }
    QPushButton* convertToTextButton() const { return m_convertToText; }
    void ok() override;

protected:
    void fillFields() override;

private:
    QPlainTextEdit* m_text2 = nullptr;
    QCheckBox* m_checkMultiline = nullptr;
    QPushButton* m_convertToText = nullptr;
};

}  // namespace tamsel
