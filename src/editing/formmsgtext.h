#pragma once
// The author's message text dialog ("Message Link"): the text a Message Text
// object pops up (at most 1,000 characters), its icon from a row of seven
// sets, the "Message Link" flag (drawn as an outline with a tip instead of an
// icon), and "Invisible" with the name of the answer check box that reveals
// the message (the name box shows only while "Invisible" is ticked; what was
// typed there is stored either way). A plain captioned window, centred; only
// an existing object is edited here. OK on a longer text says so and keeps
// the dialog open with nothing written.
//
// MessageTextModel is the dialog without a window.
#include <QString>
#include <QStringList>

#include "editing/plaineditordialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tamsel {

struct MessageTextModel {
    static constexpr int kMaxText = 1000;
    static constexpr const char* kTooLong =
        "Text Length is more than 1000 chars, please do it and save again";
    static QStringList iconSets();

    QString text;
    bool messageLink = false;  // Solid
    bool invisible = false;    // PersonajID
    QString checkBoxName;      // Picmask, trailing blanks kept

    // Line breaks show as one character and are stored as CR LF (and count two).
    static MessageTextModel open(const PageObject& object);
    QString storedText() const;
    // False (nothing written) when the text is too long.
    bool apply(PageObject& object) const;
};

class FormMsgText : public PlainEditorDialog {
    Q_OBJECT
public:
    FormMsgText(PageObject& working, CommonDialogs& choices, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    QCheckBox* messageLinkBox() const { return m_link; }
    QCheckBox* invisibleBox() const { return m_invisible; }
    QLineEdit* checkBoxNameBox() const { return m_checkBoxName; }
    QLabel* checkBoxNameLabel() const { return m_checkBoxLabel; }
    void ok() override;

protected:
    void fillFields() override;

private:
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_link = nullptr;
    QCheckBox* m_invisible = nullptr;
    QLabel* m_checkBoxLabel = nullptr;
    QLineEdit* m_checkBoxName = nullptr;
};

}  // namespace tamsel
