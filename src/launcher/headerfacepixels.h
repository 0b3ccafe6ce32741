#pragma once
// The header faces' pixels, drawn by the build (tools/headerfaces writes
// headerfacepixels.cpp into the build folder).
#include <QtGlobal>

namespace tamsel {

struct HeaderFacePixels {
    int width;
    int height;
    const quint32* pixels;  // RGB32 rows, width words each
};

// [the button: settings, hard disk][the face: up, under the pointer, pressed]
extern const HeaderFacePixels kHeaderFacePixels[2][3];

}  // namespace tamsel
