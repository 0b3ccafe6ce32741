#pragma once
// The author's panel of the page window (shown in author mode only): the
// object palette, whose buttons arm the insertion of a content object type,
// the "Text2TextBox" command, the "Spell Check" command and the "Info" box
// (the page drawing's object numbers). One row of small buttons, each as
// wide as its caption, so the panel fits the strip of the window's bottom
// panel below the tools and the audio bar instead of covering the page; where
// the skin has no strip that long, in two or more rows.
//
// The panel only reports clicks; the editing side decides what they arm.
#include <QFrame>
#include <QVector>

class QAbstractButton;
class QCheckBox;
class QPushButton;

namespace tamsel {

struct PaletteButton {
    int index;  // the palette index the editing side knows
    const char* caption;
};

// Every palette button in panel order.
const QVector<PaletteButton>& paletteButtons();

class AuthorPalette : public QFrame {
    Q_OBJECT
public:
    explicit AuthorPalette(QWidget* parent);

    QPushButton* button(int paletteIndex) const;
    QPushButton* textToTextBoxButton() const { return m_cmdConvert; }
    QPushButton* spellButton() const { return m_cmdSpell; }
    QCheckBox* infoBox() const { return m_checkInfo; }
    // Lays the buttons out in this many rows of about equal width (one row
    // at first), in panel order, compact (smaller type, tighter buttons) or
    // not, and takes their size.
    void arrangeInRows(int rows, bool compact);

signals:
    void paletteClicked(int index);
    void textToTextBoxClicked();
    void spellCheckClicked();
    void infoToggled(bool on);

private:
    QVector<QPushButton*> m_buttons;
    QVector<QAbstractButton*> m_inOrder;  // every button in panel order
    QVector<int> m_widths;                // and its width
    QVector<int> m_extras;                // room beside the caption (the tick box)
    QPushButton* m_cmdConvert = nullptr;
    QPushButton* m_cmdSpell = nullptr;
    QCheckBox* m_checkInfo = nullptr;
};

}  // namespace tamsel
