/*
 * Builds the author's tool palette as a raised panel at a fixed place, with its buttons laid out
 * from one constant table. The constructor turns each table row into a push button whose click is
 * sent on as paletteClicked with the row's index, while three further controls have signals of
 * their own. Lookup by index relies on the buttons being stored in table order.
 */
#include "viewer/authorpalette.h"

#include <QCheckBox>
#include <QPushButton>

namespace tamsel {

namespace {

// Twips per pixel at 96 dpi (1440 / 96); a different screen scale is not taken into account here.
constexpr int kTwips = 15;
constexpr int kButtonHeight = 330;  // twips

// The first number is the index sent with a click, not the row's position: "Film" is 11 but stands
// third. Geometry is in twips.
constexpr PaletteButton kButtons[] = {
    {0, "Sound", 45, 30, 600},       {7, "Link", 660, 30, 465},        {11, "Film", 1140, 30, 525},
    {12, "Msg", 1680, 30, 465},      {15, "Snd Link", 2160, 30, 930},  {16, "Link Icon", 3105, 30, 870},
    {13, "Script", 0, 360, 810},     {14, "Role Play", 825, 360, 810}, {17, "Select", 1650, 360, 600},
    {18, "TextBox", 2265, 360, 720}, {19, "CheckBox", 3000, 360, 885}, {20, "Msg Text", 3900, 360, 885},
    {21, "Shape", 6045, 405, 705},
};

QRect twipsRect(int left, int top, int width, int height) {
    // Integer division drops any remainder, so values should be multiples of 15: the panel's 7830
    // x 780 gives 522 x 52 pixels.
    return {left / kTwips, top / kTwips, width / kTwips, height / kTwips};
}

}  // namespace

const QVector<PaletteButton>& paletteButtons() {
    static const QVector<PaletteButton> buttons(std::begin(kButtons), std::end(kButtons));
    return buttons;
}

AuthorPalette::AuthorPalette(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    // A child widget does not paint its own background by default, so the Window colour set below
    // would not show without this.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Button, QColor(0xEC, 0xE9, 0xD8));
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(false);
    setFont(f);
    setGeometry(twipsRect(2775, 2010, 7830, 780));
    for (const PaletteButton& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("CmdObject%1").arg(b.index));
        button->setGeometry(twipsRect(b.left, b.top, b.width, kButtonHeight));
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // Copied so that the lambda keeps its own value after the loop ends.
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { emit paletteClicked(index); });
        m_buttons.append(button);
    }
    m_cmdConvert = new QPushButton(QStringLiteral("Text2TextBox"), this);
    m_cmdConvert->setObjectName(QStringLiteral("CmdConvertTextToTextbox"));
    m_cmdConvert->setGeometry(twipsRect(3990, 30, 1260, kButtonHeight));
    m_cmdConvert->setFocusPolicy(Qt::NoFocus);
    connect(m_cmdConvert, &QPushButton::clicked, this, &AuthorPalette::textToTextBoxClicked);
    m_cmdSpell = new QPushButton(QStringLiteral("Spell Check"), this);
    m_cmdSpell->setObjectName(QStringLiteral("CmdSpell"));
    m_cmdSpell->setGeometry(twipsRect(5295, 15, 1140, kButtonHeight));
    m_cmdSpell->setFocusPolicy(Qt::NoFocus);
    connect(m_cmdSpell, &QPushButton::clicked, this, &AuthorPalette::spellCheckClicked);
    m_checkInfo = new QCheckBox(QStringLiteral("Info"), this);
    m_checkInfo->setObjectName(QStringLiteral("CheckInfo"));
    m_checkInfo->setGeometry(twipsRect(4800, 420, 900, 270));
    m_checkInfo->setFocusPolicy(Qt::NoFocus);
    // Unlike clicked, toggled also fires when code changes the check state.
    connect(m_checkInfo, &QCheckBox::toggled, this, &AuthorPalette::infoToggled);
}

QPushButton* AuthorPalette::button(int paletteIndex) const {
    // Row i of the table made m_buttons[i], so both must keep the same order; index 11 yields
    // m_buttons[2], and an index not in the table yields nullptr.
    for (int i = 0; i < m_buttons.size(); ++i)
        if (kButtons[i].index == paletteIndex) return m_buttons[i];
    return nullptr;
}

}  // namespace tamsel
