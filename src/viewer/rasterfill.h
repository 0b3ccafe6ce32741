#pragma once
// Rectangles filled and pictures copied straight into the lines of a 32-bit
// page, giving the pixels QPainter gives: the page's notes are thousands of
// small fills and copies, and QPainter's set-up of each costs more than its
// pixels. Anything these do not cover (clipping, transforms, other formats
// or modes, rectangles past the page's edge) is left to QPainter.
//
// Every mode here sets a pixel, or ANDs or ORs it with a colour, keeping the
// page opaque.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace tamsel {

// p.drawRect(r) with the painter's pen and brush. A solid outline (drawn
// over, ANDed or ORed) is filled as four bands, the same pixels: QPainter
// strokes a one-pixel outline in a raster mode pixel by pixel, handing every
// batch of pixels to its thread pool (half a millisecond of a page change for
// one marker), and thicker outlines through its general path stroker.
void drawFrame(QPainter& p, const QRect& r);

// p.drawImage(at, source, from) in the painter's mode. A 32-bit picture
// copied, ANDed or ORed whole onto a 32-bit page goes straight into its lines.
void drawPicture(QPainter& p, QPoint at, const QImage& source, const QRect& from);

}  // namespace tamsel
