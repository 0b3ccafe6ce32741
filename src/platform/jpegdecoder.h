#pragma once
// Baseline and progressive JPEG pictures decoded with libjpeg-turbo straight
// into the 32-bit layout pages are composed in (QImage::Format_RGB32).
// Qt's own JPEG reader decodes each row to 24 bits and converts it; decoding
// to the 32-bit layout in one pass makes a page picture about a tenth
// faster, with the same pixels.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace tamsel {

// False, with the reason, for bytes libjpeg refuses or cannot turn into RGB
// (CMYK pictures, for one); the caller then has Qt's reader try.
// bareCopy, when given, receives the same pixels in a picture of its own,
// each band of rows copied as soon as it is decoded (while it is still in
// the cache): a second picture for a fraction of a second decode.
bool decodeJpegRgb32(const QByteArray& data, QImage* picture, QString* why = nullptr,
                     QImage* bareCopy = nullptr);

}  // namespace tamsel
