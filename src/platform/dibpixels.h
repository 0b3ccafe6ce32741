#pragma once
// Pixel decoders for the DIB kinds the BMP reader gets wrong: run-length
// coded palette bitmaps (RLE8, RLE4) and 16-bit bitmaps (5-5-5, 5-6-5 or any
// BI_BITFIELDS masks).
//
// RLE: the picture starts as colour index 0 everywhere, so every pixel the
// codes skip (a delta jump, the rest of a line after its end code, the rest
// of the picture after the end code or after the data runs out) is index 0.
// Rows are stored bottom first; runs and literals past the right edge and
// jumps past the top are dropped. An index beyond the colour table is black.
//
// 16-bit: each channel is taken by its mask and widened to 8 bits by bit
// replication, so an all-ones channel is 255 and zero is 0.
//
// Every read is bounded by the given sizes.
#include <QImage>
#include <QVector>
#include <QtGlobal>

namespace tamsel::dib {

// bits: 8 (RLE8) or 4 (RLE4); height > 0 (bottom row first).
QImage decodeRle(const uchar* codes, qint64 size, int width, int height, int bits,
                 const QVector<QRgb>& palette);

struct Masks {
    quint32 red = 0x7C00;
    quint32 green = 0x03E0;
    quint32 blue = 0x001F;
};

// Uncompressed 16-bit rows (stride rounded up to 4 bytes), bounds already
// checked by the caller; height < 0: top row first.
QImage decode16(const uchar* pixels, int width, int height, const Masks& masks);

// One channel value under a mask, widened to 8 bits.
int widenChannel(quint32 pixel, quint32 mask);

}  // namespace tamsel::dib
