#pragma once
// The skins of the users windows: background and button faces by picture
// name, button places in pixels of the window.
#include <QRect>
#include <QSize>

#include "controls/buttonface.h"

namespace tamsel {

struct UserWindowSkin {
    const char* background;
    const ButtonFace* buttons;
    int buttonCount;
    QSize fallbackSize;  // without a background picture
};

// Classic FormUser, new-skin FormUser and FormUserAdd of an edition (edition
// 23's Exit button has its own faces).
const UserWindowSkin& classicUserSkin();
const UserWindowSkin& newSkinUserSkin(int editionId);
const UserWindowSkin& userAddSkin(int editionId);

// Control places.
inline constexpr QRect kClassicNameBox{52, 32, 106, 22};
inline constexpr QRect kClassicList{52, 64, 106, 200};
inline constexpr QRect kNewSkinCombo{130, 40, 160, 26};
inline constexpr QRect kNewSkinPassword{130, 82, 160, 28};
inline constexpr QRect kAddName{130, 30, 160, 26};
inline constexpr QRect kAddPass1{130, 68, 160, 26};
inline constexpr QRect kAddPass2{130, 106, 160, 26};

// The back colour of the new skin's boxes.
inline constexpr unsigned kNewSkinBoxColor = 0xEBF4B8;  // RGB(235, 244, 184)

}  // namespace tamsel

#include <QVector>

namespace tamsel {

class PictureButton;
class SkinnedForm;

// Gives the window its background (fitting and centring it) and creates its
// picture buttons in index order.
QVector<PictureButton*> applyUserWindowSkin(SkinnedForm* form, const UserWindowSkin& skin);

}  // namespace tamsel
