#pragma once
// One picture button as the windows' tables list it: the names of its faces
// in the picture library, its place in the window and its tooltip. A null
// name: the button has no such face (no hover face, no disabled look). Each
// window loads the faces its own way (the skin's library, the help library,
// a name prefix); the row is the same everywhere.
namespace tamsel {

class PictureButton;

struct ButtonFace {
    const char* up = nullptr;
    const char* down = nullptr;
    const char* move = nullptr;
    int left = 0;
    int top = 0;
    const char* tip = nullptr;  // the tooltip as it stands
    int tipString = 0;          // or the tooltip's string-table number
    const char* disabled = nullptr;
};

// Gives the button the row's up, pressed and hover faces from the skin's
// picture library (a null name leaves that face as it is). The place, the
// tooltip and the animation are the window's own.
void setButtonFaces(PictureButton* button, const ButtonFace& face);

}  // namespace tamsel
