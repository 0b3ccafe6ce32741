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
// (CMYK pictures, for one); the caller then has Qt's reader try. A picture
// of the same size and layout is decoded into in place (its memory reused).
bool decodeJpegRgb32(const QByteArray& data, QImage* picture, QString* why = nullptr);

// Opens libjpeg ahead (a warm-up while the program waits for the learner), so
// the first page decode does not map it. False when it is not installed.
bool warmJpegDecoder();

}  // namespace tamsel
