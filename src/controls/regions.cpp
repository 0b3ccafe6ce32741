/*
 * Blends single pixels into an image, builds lines from them and turns a picture into a region.
 * The line code works out only coordinates and weights; its pixels go through BlendPixel, which
 * does the clipping, so line ends need no check of their own. The region code shares nothing with
 * the drawing and only reads its picture.
 */
#include "controls/regions.h"

#include <QVector>
#include <cstdlib>

namespace tamsel {

void BlendPixel(QImage& image, int x, int y, int red, int green, int blue, int alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    if (alpha >= 255) {
        image.setPixel(x, y, qRgb(red, green, blue));
        return;
    }
    // The shift divides by 256, not 255, so white at alpha 128 over white gives 255 * 255 >> 8 =
    // 254. The full-alpha case above writes the exact colour.
    const QRgb old = image.pixel(x, y);
    const auto mix = [alpha](int was, int colour) { return (was * (255 - alpha) + colour * alpha) >> 8; };
    image.setPixel(x, y, qRgb(mix(qRed(old), red), mix(qGreen(old), green), mix(qBlue(old), blue)));
}

void DrawAntiAliasedLine(QImage& image, int x1, int y1, int x2, int y2, int32_t colour) {
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const auto plot = [&](int x, int y, int weight) { BlendPixel(image, x, y, r, g, b, weight); };
    plot(x1, y1, 255);
    int dx = x2 - x1;
    const int step = dx < 0 ? -1 : 1;
    dx = std::abs(dx);
    int dy = y2 - y1;
    int x = x1, y = y1;
    if (dy == 0) {
        for (int i = 0; i < dx; ++i) plot(x += step, y, 255);
        return;
    }
    if (dx == 0) {
        for (int i = 0; i < dy; ++i) plot(x, ++y, 255);
        return;
    }
    // Equal lengths must not reach the code below: their step of 65536 would wrap to 0 in 16 bits.
    if (dx == dy) {
        for (int i = 0; i < dy; ++i) plot(x += step, ++y, 255);
        return;
    }
    uint16_t accumulator = 0;
    if (dx < dy) {
        // Sideways step per row as a 16-bit fraction. For dx 1 and dy 4 it is 16384: three rows
        // split their weight 191/64, 127/128 and 63/192 between x and its neighbour, then the
        // accumulator wraps to 0 and x moves on.
        const uint16_t adjust = uint16_t((uint32_t(dx) << 16) / uint32_t(dy));
        for (int i = 0; i < dy; ++i) {
            const uint16_t before = accumulator;
            accumulator = uint16_t(accumulator + adjust);
            if (accumulator <= before) x += step;
            ++y;
            const int w = accumulator >> 8;
            plot(x, y, 255 - w);
            plot(x + step, y, w);
        }
    } else {
        const uint16_t adjust = uint16_t((uint32_t(dy) << 16) / uint32_t(dx));
        for (int drawn = 0;;) {
            const uint16_t before = accumulator;
            accumulator = uint16_t(accumulator + adjust);
            if (accumulator <= before) ++y;
            if (++drawn >= dx) break;
            x += step;
            const int w = accumulator >> 8;
            plot(x, y, 255 - w);
            plot(x, y + 1, w);
        }
    }
    plot(x2, y2, 255);
}

QRegion RegionFromPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = img.pixel(0, 0);
    // Rectangles are collected and joined once: a union per run would make the
    // region build quadratic in the number of runs.
    QVector<QRect> runs;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int start = -1;
        for (int x = 0; x < img.width(); ++x) {
            const bool solid = line[x] != transparent;
            if (solid && start < 0) start = x;
            if (!solid && start >= 0) {
                runs.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
        // A run that reaches the right edge has no background pixel to close it.
        if (start >= 0) runs.append(QRect(start, y, img.width() - start, 1));
    }
    QRegion region;
    // setRects needs rectangles sorted by row, then column, with none touching in a row; the scan
    // order and the gaps between runs give that.
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

}  // namespace tamsel
