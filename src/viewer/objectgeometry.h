#pragma once
// Geometry of page objects shared by the drawing and the pointer: the hit
// test, the pen width of a line-width code and the rotation of a script
// line's rectangle.
//
// Rectangles are absolute corners (Left, Top, Right, Bottom), borders
// included. Angles of the rotation routines are whole degrees turned into
// radians with pi taken as 3.14, as the stored rotations were authored with
// it; results are rounded half to even. With y growing downwards a positive
// angle turns clockwise on screen.
#include <QPolygon>
#include <QRect>
#include <cstdint>

class QBrush;
class QImage;
class QPen;

namespace tamsel {

struct ObjectRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Kind 6 (a line from (Left, Top) to (Right, Bottom)): inside a band 3 pixels
// either side of the line, taken across y for flat lines and across x for
// steep ones; a line of zero length is never hit. Any other kind: inside the
// rectangle, borders included.
bool IsPointInObject(int x, int y, const ObjectRect& r, int kind = -1);

// Line-width codes 8, 16, 29, 60 give 1 to 4 pixels; any other code 1.
int GetLineDrawWidth(int code);

int16_t RotatePointX(int x, int y, int cx, int cy, double angle);
int16_t RotatePointY(int x, int y, int cx, int cy, double angle);

// The four corners (Left, Top), (Right, Top), (Right, Bottom), (Left, Bottom)
// turned about the rectangle's centre by degrees.
QPolygon rotatedCorners(const ObjectRect& r, int degrees);
// The rotated rectangle's bounding box with one pixel to spare on each side
// (for angles within a quarter turn).
ObjectRect GetRotatedRectBounds(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t degrees);
// The rotated rectangle as a closed polygon with the surface's pen and brush,
// then its four edges again as anti-aliased lilac lines.
bool DrawRotatedRect(QImage& image, const QPen& pen, const QBrush& brush, const ObjectRect& r, int degrees);

}  // namespace tamsel
