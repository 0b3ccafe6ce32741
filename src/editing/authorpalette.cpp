#include "editing/authorpalette.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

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
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(false);
    setFont(f);
    int x = kGap;
    auto place = [&](QAbstractButton* w, int extra) {
        const int width = w->fontMetrics().horizontalAdvance(w->text()) + kPadding + extra;
        w->setGeometry(x, 1, width, kRowHeight);
        w->setFocusPolicy(Qt::NoFocus);
        x += width + kGap;
    };
    for (const PaletteButton& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("CmdObject%1").arg(b.index));
        place(button, 0);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { emit paletteClicked(index); });
        m_buttons.append(button);
    }
    x += 2 * kGap;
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
    resize(x, kRowHeight + 2);
}

QPushButton* AuthorPalette::button(int paletteIndex) const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (kButtons[i].index == paletteIndex) return m_buttons[i];
    return nullptr;
}

}  // namespace tamsel
