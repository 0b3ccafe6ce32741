/*
 * Holds constant tables of picture names and pixel places for the users windows, and turns one
 * such table into a dressed form with live buttons. A caller takes a skin from one of the getters,
 * two of which choose by the edition's ownUserButtons trait, and hands it to applyUserWindowSkin.
 * That function sets the background first and then makes the buttons in table order. A background
 * or normal face that cannot be loaded is logged and given a plain substitute, so the window stays
 * usable.
 */
#include "progress/userskins.h"

#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Table order is the button's identity: entry i becomes "MyButtons_i" and element i of the
// returned vector. Here Ok is 0 and Adduser is 3, so reordering the rows changes which button a
// caller finds under an index.
constexpr ButtonFace kClassicButtons[] = {
    {"MainForm_Tools_Text_Ok_Up", "MainForm_Tools_Text_Ok_Down", "MainForm_Tools_Text_OK_Move", 165, 63},
    {"MainForm_Tools_Text_Delete_Up", "MainForm_Tools_Text_Delete_Down", "MainForm_Tools_Text_Delete_Move",
     165, 200},
    {"MainForm_Tools_Text_Exit_Up", "MainForm_Tools_Text_Exit_Down", "MainForm_Tools_Text_Exit_Move", 0, 282},
    {"Mainform_Tools_Text_Adduser_UP", "Mainform_Tools_Text_Adduser_Down", "Mainform_Tools_Text_Adduser_Move",
     28, 17},
};

constexpr ButtonFace kNewSkinButtons[] = {
    {"mainForm_reguser_start_Up", "mainForm_reguser_start_Down", "mainForm_reguser_start_Move", 116, 149},
    {"mainForm_reguser_NewAccount_Up", "mainForm_reguser_NewAccount_Down", "mainForm_reguser_NewAccount_Move",
     195, 279},
    {"MainForm_Header_exit_up", "MainForm_Header_exit_Down", "MainForm_Header_exit_Move", 0, 327},
};
// The first two rows are taken from kNewSkinButtons, so a place changed there follows here. The
// nullptr is allowed for the third picture only; applyUserWindowSkin tests that name before
// loading it, but not the other two.
constexpr ButtonFace kNewSkinButtons23[] = {
    kNewSkinButtons[0],
    kNewSkinButtons[1],
    {"register_exit_Up", "register_exit_Down", nullptr, 0, 327},
};

constexpr ButtonFace kAddButtons[] = {
    {"MainForm_RegUser_ok_Up", "MainForm_RegUser_ok_Down", "MainForm_RegUser_ok_Move", 195, 149},
    {"MainForm_RegUser_cancel_Up", "MainForm_RegUser_cancel_Down", "MainForm_RegUser_cancel_Move", 195, 279},
    {"MainForm_Header_exit_up", "MainForm_Header_exit_Down", "MainForm_Header_exit_Move", 0, 327},
};
// Exit's place (0, 327) is written out again here, so moving it means editing both tables.
constexpr ButtonFace kAddButtons23[] = {
    kAddButtons[0],
    kAddButtons[1],
    {"register_exit_Up", "register_exit_Down", nullptr, 0, 327},
};

// The button counts are typed by hand and must equal the table lengths: a larger one would make
// applyUserWindowSkin read past the array, a smaller one would drop the last buttons.
const UserWindowSkin kClassic{"MainForm_Tools_Text_Background1", kClassicButtons, 4, QSize(260, 306)};
const UserWindowSkin kNewSkin{"MainForm_RegUser_Background", kNewSkinButtons, 3, QSize(320, 352)};
const UserWindowSkin kNewSkin23{"MainForm_RegUser_Background", kNewSkinButtons23, 3, QSize(320, 352)};
const UserWindowSkin kAdd{"MainForm_CreateUser_Background", kAddButtons, 3, QSize(320, 352)};
const UserWindowSkin kAdd23{"MainForm_CreateUser_Background", kAddButtons23, 3, QSize(320, 352)};

}  // namespace

const UserWindowSkin& classicUserSkin() {
    return kClassic;
}
const UserWindowSkin& newSkinUserSkin(int editionId) {
    return editionTraitsFor(editionId).ownUserButtons ? kNewSkin23 : kNewSkin;
}
const UserWindowSkin& userAddSkin(int editionId) {
    return editionTraitsFor(editionId).ownUserButtons ? kAdd23 : kAdd;
}

}  // namespace tamsel

#include "controls/picturebutton.h"
#include "core/skin.h"
#include "core/skinnedform.h"
#include "platform/logger.h"

namespace tamsel {

// Call it once per form: a second call would add another set of buttons beside the first.
QVector<PictureButton*> applyUserWindowSkin(SkinnedForm* form, const UserWindowSkin& skin) {
    const QImage background = LoadResourcePicture(QString::fromLatin1(skin.background));
    if (background.isNull()) {
        logWarning(QStringLiteral("users window: picture %1 missing").arg(skin.background));
        // Buttons sit at fixed pixels, so the form needs a matching size even without a picture:
        // Exit at top 327 fits the fallback height of 352.
        form->resize(skin.fallbackSize);
    }
    form->setPicture(background);
    FitFormToPicture(form);
    QVector<PictureButton*> buttons;
    for (int i = 0; i < skin.buttonCount; ++i) {
        const ButtonFace& b = skin.buttons[i];
        auto* button = new PictureButton(form);
        button->setObjectName(QStringLiteral("MyButtons_%1").arg(i));
        QImage up = LoadResourcePicture(QString::fromLatin1(b.up));
        if (up.isNull()) {
            // Without its face a button could not be seen or pressed at all.
            logWarning(QStringLiteral("users window: picture %1 missing").arg(b.up));
            up = QImage(60, 24, QImage::Format_RGB32);
            up.fill(Qt::gray);
        }
        button->setPicture(up);
        button->setPictureDown(LoadResourcePicture(QString::fromLatin1(b.down)));
        if (b.move) button->setPictureMove(LoadResourcePicture(QString::fromLatin1(b.move)));
        button->move(b.left, b.top);
        // Qt leaves a child widget hidden when it is added to a parent already on screen, so each
        // button is shown explicitly.
        button->show();
        buttons.append(button);
    }
    return buttons;
}

}  // namespace tamsel
