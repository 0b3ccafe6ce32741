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

#include <optional>

namespace tamsel {

class DeferredWrites;

// The page a painter paints straight into (an RGB32 picture, unclipped,
// untransformed, opaque), or null when it would paint otherwise.
QImage* directPage(QPainter& p);

// A pen and fill given rather than the painter's: what the page's drawing
// state says (opaque colours, a solid pen of `width` pixels, square caps and
// mitre joins), and the mode (drawn over, ANDed or ORed).
struct DirectPen {
    QRgb colour = 0xFF000000;
    int width = 1;
    bool filled = false;
    QRgb fillColour = 0xFF000000;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

// drawFrame(p, r) with the painter set up with pen, written straight into
// page (the painter's directPage); false, drawing nothing, when it would be
// left to QPainter (past the page's edge, a thick outline of a flat
// rectangle, another mode or a translucent colour). A page of notes sets
// the painter's pen and fill for each of thousands of frames otherwise.
// With later, the fills are handed to it rather than written now.
bool drawFrameDirect(QImage& page, const QRect& r, const DirectPen& pen, DeferredWrites* later = nullptr);
// The rectangle r, inside page, filled with an opaque colour in mode (set,
// ANDed or ORed), its lines asked for first.
void fillRectDirect(QImage& page, const QRect& r, quint32 colour, QPainter::CompositionMode mode);

// p.drawRect(r) with the painter's pen and brush. A solid outline (drawn
// over, ANDed or ORed) is filled as four bands, the same pixels: QPainter
// strokes a one-pixel outline in a raster mode pixel by pixel, handing every
// batch of pixels to its thread pool (half a millisecond of a page change for
// one marker), and thicker outlines through its general path stroker.
void drawFrame(QPainter& p, const QRect& r);

// p.drawImage(at, source, from) in the painter's mode. A 32-bit picture
// copied, ANDed or ORed whole onto a 32-bit page goes straight into its lines.
void drawPicture(QPainter& p, QPoint at, const QImage& source, const QRect& from);
// The same straight into page (a painter's directPage, or a picture a painter
// would draw into so) in mode; false, drawing nothing, when it is left to QPainter.
// With later, the copy is handed to it rather than made now.
bool copyPictureDirect(QImage& page, QPoint at, const QImage& source, const QRect& from,
                       QPainter::CompositionMode mode, DeferredWrites* later = nullptr);

// One run of a line's pixels on one row, from the line's start.
struct LineRun {
    int dy;
    int dx;
    int length;
};
// A line's runs from `from` written into page in mode (set, ANDed or ORed),
// those on rows top to bottom only.
void writeLineRuns(QImage& page, QPoint from, const QVector<LineRun>& runs, quint32 colour,
                   QPainter::CompositionMode mode, int top, int bottom);

// A line with a dot at each end (p.drawLine(from, to), then p.drawEllipse of
// radius 1 about each end) with the painter's pen and brush. With a solid
// pen of a line's widths (1 to 4 pixels), no brush, an opaque colour and a
// mode that sets, ANDs or ORs, QPainter's pixels for it depend only on the
// line's extent and pen (its rasterizer works in fixed point from integer
// ends): they are drawn once per extent onto a scratch picture, kept as runs
// of pixels, and each line of that extent then writes those runs straight
// into the page's lines. A line a few pixels from the page's edge has its own
// stamp, drawn on a scratch picture whose edge is as near (QPainter clips it
// there). Anything else (clipping, transforms, thicker pens, lines reaching
// past the page's edge) is left to QPainter.
class LineStamps {
public:
    LineStamps() = default;
    // Not copied: the stamp found last is kept by its place among the stamps.
    LineStamps(const LineStamps&) = delete;
    LineStamps& operator=(const LineStamps&) = delete;
    void draw(QPainter& p, QPoint from, QPoint to);
    // draw(p, from, to) with the painter set up with pen (solid, of its
    // width, square caps) and no fill, written straight into page (the
    // painter's directPage); false, drawing nothing, when it would be left
    // to QPainter. With later, the runs are handed to it rather than written now.
    bool drawDirect(QImage& page, QPoint from, QPoint to, const DirectPen& pen,
                    DeferredWrites* later = nullptr);

private:
    using Run = LineRun;
    // The pixels from the line's extent to each edge of the picture it is
    // drawn on, up to a few: QPainter clips a line near the page's edge, so
    // a line that near an edge has a stamp of its own for that distance.
    struct Room {
        int left, top, right, bottom;
        friend bool operator==(const Room&, const Room&) = default;
    };
    struct Key {
        int dx, dy;
        int cap;
        int width;
        Room room;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.dx, k.dy, k.cap, k.width, k.room.left, k.room.top, k.room.right,
                              k.room.bottom);
        }
    };
    static constexpr int kMaxStamps = 1024;
    static constexpr int kMaxStampWidth = 4;  // the widest pen a line can have
    const QVector<Run>& stamp(const QPen& pen, QPoint extent, Room room);
    // The stamp kept for key; null when there is none yet.
    const QVector<Run>* keptStamp(const Key& key);
    // The stamp of key drawn now with pen, and kept.
    const QVector<Run>& newStamp(const Key& key, const QPen& pen);
    // The room about a line inside page; none when it reaches past the page.
    static std::optional<Room> roomOn(const QImage& page, QPoint from, QPoint to, int width);
    void writeRuns(QImage& page, QPoint from, const QVector<Run>& runs, quint32 colour,
                   QPainter::CompositionMode mode);

    QHash<Key, QVector<Run>> m_stamps;
    // The stamp found last, and its key (until a stamp is added).
    Key m_lastKey{};
    const QVector<Run>* m_last = nullptr;
};

}  // namespace tamsel
