#pragma once
// One picture button as the windows' tables list it: the names of its faces
// in the picture library, its place in the window and its tooltip. A null
// name: the button has no such face (no hover face, no disabled look). Each
// window loads the faces its own way (the skin's library, the help library,
// a name prefix); the row is the same everywhere.
#include <QColor>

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

namespace tamsel {

// The contrast of two colours as readers of text perceive it: from 1 (the
// same) to 21 (black on white). Captions stay readable from 3 up.
double contrastRatio(const QColor& a, const QColor& b);

// The face a button without pictures is drawn in: the base colour (the
// window's button colour) moved toward black or white until the caption's
// ink reads on it at a contrast of at least 4.5.
QColor readableFace(const QColor& base, const QColor& ink);
// The same face pressed or chosen: a step deeper, never below a contrast of 3.
QColor pressedFace(const QColor& face, const QColor& ink);

}  // namespace tamsel
