#pragma once
// Pixel-by-pixel drawing on an image: a blended pixel, a one-pixel
// anti-aliased line (Wu's algorithm with a 16-bit error accumulator and 8-bit
// weights, used for the edges of rotated page-object rectangles) and the
// window region of a picture whose background is its top-left pixel's colour.
//
// Colours are Windows RGB values (red in the low byte). Pixels outside the
// image are skipped, so a line may run past the edge.
#include <QImage>
#include <QRegion>
#include <cstdint>

namespace tamsel {

// Alpha 255 sets the pixel, 0 leaves it, anything between writes per channel
// (old * (255 - alpha) + colour * alpha) >> 8.
void BlendPixel(QImage& image, int x, int y, int red, int green, int blue, int alpha);

// Both end points included; the line is drawn downwards whatever the order.
void DrawAntiAliasedLine(QImage& image, int x1, int y1, int x2, int y2, int32_t colour);

// The union of one-pixel-high runs of every pixel that differs from pixel
// (0, 0); an empty region when there is none (or the picture is null).
QRegion RegionFromPicture(const QImage& picture);

}  // namespace tamsel
