#pragma once
// Rectangles filled and pictures copied straight into the lines of a 32-bit
// page, giving the pixels QPainter gives: the page's notes are thousands of
// small fills and copies, and QPainter's set-up of each costs more than its
// pixels. Anything these do not cover (clipping, transforms, other formats
// or modes, rectangles past the page's edge) is left to QPainter.
//
// Every mode here sets a pixel, or ANDs or ORs it with a colour, keeping the
// page opaque.
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QVector>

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

// A line with a dot at each end (p.drawLine(from, to), then p.drawEllipse of
// radius 1 about each end) with the painter's pen and brush. With a solid
// pen of a line's widths (1 to 4 pixels), no brush, an opaque colour and a
// mode that sets, ANDs or ORs, QPainter's pixels for it depend only on the
// line's extent and pen (its rasterizer works in fixed point from integer
// ends): they are drawn once per extent onto a scratch picture, kept as runs
// of pixels, and each line of that extent then writes those runs straight
// into the page's lines. Anything else (clipping, transforms, thicker pens,
// lines near the page's edge) is left to QPainter.
class LineStamps {
public:
    void draw(QPainter& p, QPoint from, QPoint to);

private:
    struct Run {
        int dy;  // from the line's start
        int dx;
        int length;
    };
    struct Key {
        int dx, dy;
        int cap;
        int width;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.dx, k.dy, k.cap, k.width);
        }
    };
    static constexpr int kMaxStamps = 1024;
    const QVector<Run>& stamp(const QPen& pen, QPoint extent);

    QHash<Key, QVector<Run>> m_stamps;
};

}  // namespace tamsel
