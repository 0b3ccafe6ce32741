#include "launcher/headerfaces.h"

#include "launcher/headerfacepixels.h"

namespace tamsel {

namespace {

// The pixels stay where the build put them: the picture is read-only and
// copied only if a caller changes it.
QImage shippedFace(int button, HeaderFace face) {
    const HeaderFacePixels& f = kHeaderFacePixels[button][int(face)];
    return QImage(reinterpret_cast<const uchar*>(f.pixels), f.width, f.height, f.width * 4,
                  QImage::Format_RGB32);
}

}  // namespace

QImage settingsButtonFace(HeaderFace face) {
    return shippedFace(0, face);
}

QImage hardDiskButtonFace(HeaderFace face) {
    return shippedFace(1, face);
}

}  // namespace tamsel
