/*
 * Builds a panel of caption-sized buttons and a tick box, and turns their clicks into signals
 * without acting on them. The constructor records the controls in m_inOrder and their extra widths
 * in m_extras; arrangeInRows walks both lists to set each geometry and then the panel's own size.
 * It may be called again with another row count or density, since it recomputes everything from
 * the captions.
 */
#include "editing/authorpalette.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace tamsel {

namespace {

constexpr int kRowHeight = 20;
constexpr int kPadding = 10;  // beside a caption, both sides together
constexpr int kGap = 2;

// In panel order: the types, then the commands.
constexpr PaletteButton kButtons[] = {
    {0, "Sound"},      {7, "Link"},      {11, "Film"},      {12, "Msg"},    {15, "Snd Link"},
    {16, "Link Icon"}, {13, "Script"},   {14, "Role Play"}, {17, "Select"}, {18, "TextBox"},
    {19, "CheckBox"},  {20, "Msg Text"}, {21, "Shape"},
};

}  // namespace

const QVector<PaletteButton>& paletteButtons() {
    static const QVector<PaletteButton> buttons(std::begin(kButtons), std::end(kButtons));
    return buttons;
}

AuthorPalette::AuthorPalette(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Button, QColor(0xEC, 0xE9, 0xD8));
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);
    // Both lists grow together because arrangeInRows reads them with one index; a control missing
    // from either would shift the widths of those after it.
    auto place = [&](QAbstractButton* w, int extra) {
        m_inOrder << w;
        m_extras << extra;
        w->setFocusPolicy(Qt::NoFocus);
    };
    for (const PaletteButton& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("CmdObject%1").arg(b.index));
        place(button, 0);
        // The palette index is not the position in the row: Link stands second but reports 7. Each
        // lambda keeps its own copy.
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { emit paletteClicked(index); });
        m_buttons.append(button);
    }
    m_cmdConvert = new QPushButton(QStringLiteral("Text2TextBox"), this);
    m_cmdConvert->setObjectName(QStringLiteral("CmdConvertTextToTextbox"));
    place(m_cmdConvert, 0);
    connect(m_cmdConvert, &QPushButton::clicked, this, &AuthorPalette::textToTextBoxClicked);
    m_cmdSpell = new QPushButton(QStringLiteral("Spell Check"), this);
    m_cmdSpell->setObjectName(QStringLiteral("CmdSpell"));
    place(m_cmdSpell, 0);
    connect(m_cmdSpell, &QPushButton::clicked, this, &AuthorPalette::spellCheckClicked);
    m_checkInfo = new QCheckBox(QStringLiteral("Info"), this);
    m_checkInfo->setObjectName(QStringLiteral("CheckInfo"));
    place(m_checkInfo, 18);  // and the tick box
    connect(m_checkInfo, &QCheckBox::toggled, this, &AuthorPalette::infoToggled);
    arrangeInRows(1, false);
}

void AuthorPalette::arrangeInRows(int rows, bool compact) {
    rows = std::max(1, rows);
    // the compact panel: a smaller type and tighter buttons for a narrow strip
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(compact ? 10 : 11);
    f.setBold(false);
    setFont(f);
    const int rowHeight = compact ? 16 : kRowHeight;
    const int gap = compact ? 1 : kGap;
    const QFontMetrics fm(f);
    m_widths.clear();
    for (int i = 0; i < m_inOrder.size(); ++i)
        m_widths << fm.horizontalAdvance(m_inOrder[i]->text()) + (compact ? 6 : kPadding) + m_extras[i];
    int total = 0;
    for (int w : m_widths) total += w + gap;
    // Rounded up, so a total of 1001 in 2 rows gives 501.
    const int rowWidth = (total + rows - 1) / rows;
    int x = gap, row = 0, widest = 0;
    for (int i = 0; i < m_inOrder.size(); ++i) {
        // the commands after the types stand a little apart
        if (m_inOrder[i] == m_cmdConvert && x > gap) x += 2 * gap;
        // Wraps only after at least one button in the row and never beyond the requested rows, so
        // the last row takes whatever remains and may grow wider than rowWidth.
        if (x > gap && x + m_widths[i] > rowWidth + gap && row + 1 < rows) {
            ++row;
            x = gap;
        }
        m_inOrder[i]->setGeometry(x, 1 + row * (rowHeight + gap), m_widths[i], rowHeight);
        x += m_widths[i] + gap;
        widest = std::max(widest, x);
    }
    // The height leaves one pixel above and below the buttons: two normal rows give 2 * 22 + 2 - 2
    // = 44, which is 1 + 20 + 2 + 20 + 1.
    resize(widest, (row + 1) * (rowHeight + gap) + 2 - gap);
}

// m_buttons was filled from kButtons in the same order, so one position serves both; an unknown
// index gives nullptr.
QPushButton* AuthorPalette::button(int paletteIndex) const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (kButtons[i].index == paletteIndex) return m_buttons[i];
    return nullptr;
}

}  // namespace tamsel
