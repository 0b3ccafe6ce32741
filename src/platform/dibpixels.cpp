/*
 * Turns run-length coded and 16-bit pixel data into RGB32 images. decodeRle() walks the codes with
 * a cursor of column and stored row, painting over an image already filled with the background;
 * decode16() reads each pixel as a little-endian word and passes it through widenChannel() once
 * per channel. Neither keeps state between calls, and both return a null image when one cannot be
 * allocated.
 */
#include "platform/dibpixels.h"

#include <bit>

namespace tamsel::dib {

QImage decodeRle(const uchar* codes, qint64 size, int width, int height, int bits,
                 const QVector<QRgb>& palette) {
    if (width <= 0 || height <= 0 || (bits != 4 && bits != 8)) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const QRgb background = palette.isEmpty() ? qRgb(0, 0, 0) : palette.first();
    image.fill(background);
    auto colour = [&](int index) { return index < palette.size() ? palette[index] : qRgb(0, 0, 0); };
    int x = 0;
    int row = 0;  // stored row: 0 is the bottom one
    // x advances even when the pixel is dropped. Both coordinates are checked because a delta can
    // move either one past the edge.
    auto put = [&](int index) {
        if (x < width && row < height)
            reinterpret_cast<QRgb*>(image.scanLine(height - 1 - row))[x] = colour(index);
        ++x;
    };
    qint64 at = 0;
    while (at + 2 <= size && row < height) {
        const int count = codes[at];
        const int value = codes[at + 1];
        at += 2;
        // For RLE4, count 5 with value 0x12 paints indices 1, 2, 1, 2, 1.
        if (count > 0) {
            // A run: one index, or for RLE4 two alternating ones.
            for (int i = 0; i < count && x < width; ++i)
                put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta: right and up
            if (at + 2 > size) break;
            x += codes[at];
            row += codes[at + 1];
            at += 2;
        } else {  // literal indices, padded to a 16-bit boundary
            const qint64 bytes = bits == 8 ? value : (value + 1) / 2;
            if (at + bytes > size) break;
            for (int i = 0; i < value && x < width; ++i) {
                const uchar b = codes[at + (bits == 8 ? i : i / 2)];
                put(bits == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
            }
            // Skips the whole literal even if it was clipped at the right edge, so the next code
            // is read from the right place: five RLE4 indices take 3 bytes, padded to 4.
            at += (bytes + 1) & ~qint64(1);
        }
    }
    return image;
}

int widenChannel(quint32 pixel, quint32 mask) {
    // A zero mask would give a shift of 32, which is undefined for a 32-bit value.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const quint32 field = mask >> shift;
    const int width = 32 - std::countl_zero(field);
    const quint32 value = (pixel & mask) >> shift;
    if (width >= 8) return int(value >> (width - 8));
    // Repeat the value's bits until they fill eight: 5 bits abcde give abcdeabc.
    quint32 wide = 0;
    int filled = 0;
    while (filled < 8) {
        wide = (wide << width) | value;
        filled += width;
    }
    // Drops the surplus low bits: for mask 0x7C00 and value 16, two rounds give the 10-bit number
    // 528, and the shift by 2 leaves 132.
    return int(wide >> (filled - 8));
}

QImage decode16(const uchar* pixels, int width, int height, const Masks& masks) {
    const int rows = qAbs(height);
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const qint64 stride = ((qint64(width) * 16 + 31) / 32) * 4;
    for (int stored = 0; stored < rows; ++stored) {
        const int y = height > 0 ? rows - 1 - stored : stored;
        const uchar* in = pixels + stride * stored;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 2) {
            const quint32 p = quint32(in[0]) | (quint32(in[1]) << 8);
            out[x] =
                qRgb(widenChannel(p, masks.red), widenChannel(p, masks.green), widenChannel(p, masks.blue));
        }
    }
    return image;
}

}  // namespace tamsel::dib
