#pragma once
// Faces of the launcher's own header buttons, which come with the window and
// not with the edition's picture library: the settings button (51 x 16) and
// the run-from-hard-disk button (89 x 16), captioned in Persian.
#include <QImage>

namespace tamsel {

struct HeaderFaces {
    QImage up, move, down;
};

HeaderFaces settingsButtonFaces();
HeaderFaces hardDiskButtonFaces();

}  // namespace tamsel
