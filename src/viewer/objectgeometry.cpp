/*
 * Works out where page objects lie and how rotated rectangles are drawn. rotatedCorners turns the
 * four corners with RotatePointX and RotatePointY about a rounded centre, and both the bounding
 * box and the drawing start from its result, so they agree to the pixel. The hit test and the pen
 * width table stand on their own. The functions keep no state between calls.
 */
#include "viewer/objectgeometry.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "controls/regions.h"

namespace tamsel {

namespace {

// A more exact value would move some rounded corners by a pixel, and would change which lines
// count as flat in IsPointInObject.
constexpr double kPi = 3.14;
// Red is in the low byte, then green, then blue.
constexpr int32_t kOutlineLilac = 240 | (178 << 8) | (255 << 16);

// 2.5 gives 2 and 3.5 gives 4. The result has to fit 16 bits, so coordinates must stay within
// -32768 to 32767.
int16_t roundEven(double v) {
    return int16_t(std::nearbyint(v));  // the default rounding mode is to nearest, ties to even
}

struct WidthCode {
    int code;
    int width;
};
constexpr WidthCode kLineWidths[] = {{8, 1}, {16, 2}, {29, 3}, {60, 4}};

}  // namespace

bool IsPointInObject(int x, int y, const ObjectRect& r, int kind) {
    if (kind != 6) return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
    if (r.Left == r.Right && r.Top == r.Bottom) return false;
    // Stays false for a vertical line, whose slope would need a division by zero.
    bool flat = false;
    if (r.Right != r.Left) {
        // From (0, 0) to (100, 20) the angle is about 11.3 degrees, so the band runs 3 pixels
        // above and below the line. With pi as 3.14 an exact diagonal comes out as about 45.02
        // degrees and counts as steep.
        const double angle =
            std::atan(std::abs(double(r.Bottom - r.Top) / double(r.Right - r.Left))) * 180.0 / kPi;
        flat = angle <= 45.0;
    }
    QPolygon band;
    if (flat)
        band << QPoint(r.Left, r.Top - 3) << QPoint(r.Right, r.Bottom - 3) << QPoint(r.Right, r.Bottom + 3)
             << QPoint(r.Left, r.Top + 3);
    else
        band << QPoint(r.Left - 3, r.Top) << QPoint(r.Right - 3, r.Bottom) << QPoint(r.Right + 3, r.Bottom)
             << QPoint(r.Left + 3, r.Top);
    return QRegion(band, Qt::OddEvenFill).contains(QPoint(x, y));
}

int GetLineDrawWidth(int code) {
    for (const WidthCode& w : kLineWidths)
        if (w.code == code) return w.width;
    return 1;
}

// angle is in radians. A quarter turn about (0, 0) takes (10, 0) to (0, 10), which is downwards on
// screen.
int16_t RotatePointX(int x, int y, int cx, int cy, double angle) {
    return roundEven(cx + std::cos(angle) * (x - cx) - std::sin(angle) * (y - cy));
}

int16_t RotatePointY(int x, int y, int cx, int cy, double angle) {
    return roundEven(cy + std::sin(angle) * (x - cx) + std::cos(angle) * (y - cy));
}

QPolygon rotatedCorners(const ObjectRect& r, int degrees) {
    // The centre is rounded before the turn: edges 0 and 5 give 2, not 2.5.
    const int cx = roundEven((r.Left + r.Right) / 2.0);
    const int cy = roundEven((r.Top + r.Bottom) / 2.0);
    const double a = degrees * kPi / 180.0;
    QPolygon q;
    for (const QPoint p :
         {QPoint(r.Left, r.Top), QPoint(r.Right, r.Top), QPoint(r.Right, r.Bottom), QPoint(r.Left, r.Bottom)})
        q << QPoint(RotatePointX(p.x(), p.y(), cx, cy, a), RotatePointY(p.x(), p.y(), cx, cy, a));
    return q;
}

ObjectRect GetRotatedRectBounds(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t degrees) {
    const QPolygon q = rotatedCorners({left, top, right, bottom}, degrees);
    // Which corner lies outermost depends on the direction. Turned by a negative angle, the first
    // corner is leftmost, the second topmost, the third rightmost and the fourth lowest; for a
    // positive angle each role moves back by one corner. This depends on the corner order of
    // rotatedCorners and on Left <= Right and Top <= Bottom.
    if (degrees < 0) return {q[0].x() - 1, q[1].y() - 1, q[2].x() + 1, q[3].y() + 1};
    return {q[3].x() - 1, q[0].y() - 1, q[1].x() + 1, q[2].y() + 1};
}

bool DrawRotatedRect(QImage& image, const QPen& pen, const QBrush& brush, const ObjectRect& r, int degrees) {
    if (image.isNull()) return false;
    const QPolygon q = rotatedCorners(r, degrees);
    {
        // The block ends this painter before the edges are drawn into the same image by other
        // means.
        QPainter painter(&image);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawPolygon(q);
    }
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the figure: after corner 3 comes corner 0.
        const QPoint a = q[i], b = q[(i + 1) % 4];
        DrawAntiAliasedLine(image, a.x(), a.y(), b.x(), b.y(), kOutlineLilac);
    }
    return true;
}

}  // namespace tamsel
