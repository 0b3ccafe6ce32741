#pragma once
// A window's background picture drawn a rectangle of the paint region at a
// time. The region of a background is the window less its opaque controls, a
// clip of dozens of rectangles, and through such a clip the painter splits a
// large picture's blit among the thread pool's threads and sleeps until each
// part is done (on a first paint into a fresh backing store, a wake-up for
// each part). Clipped to one rectangle, each blit is done at once on the
// painting thread, with the same pixels.
#include <QPoint>

class QImage;
class QPainter;
class QPixmap;
class QRegion;

namespace tamsel {

// The picture drawn at `at` within region (the painter's clip is left as it
// was).
void drawPictureRectByRect(QPainter& painter, const QRegion& region, const QPoint& at, const QImage& picture);
void drawPictureRectByRect(QPainter& painter, const QRegion& region, const QPoint& at,
                           const QPixmap& picture);

}  // namespace tamsel
