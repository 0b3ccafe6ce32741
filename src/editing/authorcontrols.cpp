#include "editing/authorcontrols.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tamsel {

namespace {

constexpr AuthorControlPlace kPlaces[] = {
    // the strip of the bottom panel below the tools and the audio bar (the
    // palette sizes itself to its captions)
    {"Picture1", {30, 737, 0, 0}},
    // the header, between the page buttons and the unit navigator
    {"CmdPrev", {342, 44, 54, 22}},
    {"CmdNext", {400, 44, 54, 22}},
    {"CmdSave", {458, 44, 66, 22}},
    {"Text1", {342, 72, 126, 22}},
    {"CmdControlProps", {472, 72, 52, 22}},
    // the header, right of Show Answer
    {"Command2", {828, 44, 100, 22}},
    {"CmdDelCavFile", {932, 44, 62, 22}},
    {"CheckReadonly", {828, 72, 100, 22}},
    // the bottom panel, between the tools and the audio bar
    {"CmdDelExtraControls", {450, 704, 126, 24}},
    // beside the vertical scroll bar
    {"TextVscrollValue", {964, 108, 52, 20}},
    // the title bar, between the caption and the Dictionary button
    {"LabelMeaning2", {586, 3, 278, 18}},
};

}  // namespace

QRect authorControlPlace(const QString& name) {
    for (const AuthorControlPlace& p : kPlaces)
        if (name == QLatin1String(p.name)) return p.rect;
    return {};
}

QPushButton* makeAuthorButton(QWidget* pageWindow, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, pageWindow);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(authorControlPlace(QLatin1String(name)));
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    button->raise();
    return button;
}

QLineEdit* makeAuthorReadout(QWidget* pageWindow, const char* name, const QString& toolTip) {
    auto* box = new QLineEdit(pageWindow);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(authorControlPlace(QLatin1String(name)));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(toolTip);
    box->show();
    box->raise();
    return box;
}

void setReadOnlyBoxLook(QCheckBox* box) {
    if (!box) return;
    box->setGeometry(authorControlPlace(box->objectName()));
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    box->setPalette(p);
}

}  // namespace tamsel
