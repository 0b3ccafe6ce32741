#pragma once
// Faces of the launcher's own header buttons, which come with the window and
// not with the edition's picture library: the settings button (51 x 16) and
// the run-from-hard-disk button (89 x 16), captioned in Persian.
#include <QImage>

namespace tamsel {

// Each face is drawn on its own, when it is first needed.
enum class HeaderFace { Up, Move, Down };
QImage settingsButtonFace(HeaderFace face);
QImage hardDiskButtonFace(HeaderFace face);

}  // namespace tamsel
