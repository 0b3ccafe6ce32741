#pragma once
// Faces of the launcher's own header buttons, which come with the window and
// not with the edition's picture library: the settings button (51 x 16) and
// the run-from-hard-disk button (89 x 16), captioned in Persian. They are
// drawn by the build (tools/headerfaces), as the skins' faces are by their
// designer: the launcher's first paint draws no text.
#include <QImage>

namespace tamsel {

enum class HeaderFace { Up, Move, Down };
QImage settingsButtonFace(HeaderFace face);
QImage hardDiskButtonFace(HeaderFace face);

}  // namespace tamsel
