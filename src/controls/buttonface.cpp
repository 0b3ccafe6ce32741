#include "controls/buttonface.h"

#include "controls/picturebutton.h"
#include "core/skin.h"

namespace tamsel {

void setButtonFaces(PictureButton* button, const ButtonFace& face) {
    if (face.up) button->setPicture(LoadResourcePicture(QLatin1String(face.up)));
    if (face.down) button->setPictureDown(LoadResourcePicture(QLatin1String(face.down)));
    if (face.move) button->setPictureMove(LoadResourcePicture(QLatin1String(face.move)));
}

}  // namespace tamsel
