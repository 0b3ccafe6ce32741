#include "viewer/rasterfill.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "viewer/deferredwrites.h"

namespace tamsel {

namespace {

// Sixteen pixels at a time (four groups of four in the processor's vector
// registers, each group its own variable so that all stay in registers),
// then four, then one: a page of highlighter marks ANDs about a million
// pixels in lines of a hundred or so; sixteen at a time take about a third
// less time than four did.
using FourPixels = quint32 __attribute__((vector_size(16)));

inline FourPixels fourAt(const quint32* p) {
    FourPixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void putFour(quint32* p, const FourPixels& v) {
    std::memcpy(p, &v, sizeof v);
}

template <typename Op>
void eachPixel(quint32* line, quint32* const end, Op op) {
    for (; end - line >= 16; line += 16) {
        const FourPixels a = op(fourAt(line)), b = op(fourAt(line + 4)), c = op(fourAt(line + 8)),
                         d = op(fourAt(line + 12));
        putFour(line, a), putFour(line + 4, b), putFour(line + 8, c), putFour(line + 12, d);
    }
    for (; end - line >= 4; line += 4) putFour(line, op(fourAt(line)));
    for (; line != end; ++line) *line = op(*line);
}

template <typename Op>
void eachPixelWith(quint32* line, quint32* const end, const quint32* source, Op op) {
    for (; end - line >= 16; line += 16, source += 16) {
        const FourPixels a = op(fourAt(line), fourAt(source)), b = op(fourAt(line + 4), fourAt(source + 4)),
                         c = op(fourAt(line + 8), fourAt(source + 8)),
                         d = op(fourAt(line + 12), fourAt(source + 12));
        putFour(line, a), putFour(line + 4, b), putFour(line + 8, c), putFour(line + 12, d);
    }
    for (; end - line >= 4; line += 4, source += 4) putFour(line, op(fourAt(line), fourAt(source)));
    for (; line != end; ++line, ++source) *line = op(*line, *source);
}

// Calls put(rule) with the run writer of an opaque colour in the painter's
// mode (ANDed, ORed or set): put then writes each run with rule(line, end).
// A page's notes are tens of thousands of runs of a few pixels (a frame's
// sides, a line's steps): the mode is looked at once per rectangle or line,
// not once per run.
template <typename Put>
void withColourRule(quint32 colour, QPainter::CompositionMode mode, Put put) {
    switch (mode) {
        case QPainter::RasterOp_SourceAndDestination:
            put([colour](quint32* line, quint32* const end) {
                eachPixel(line, end, [colour](auto x) { return (x & colour) | 0xFF000000u; });
            });
            break;
        case QPainter::RasterOp_SourceOrDestination:
            put([colour](quint32* line, quint32* const end) {
                eachPixel(line, end, [colour](auto x) { return x | colour | 0xFF000000u; });
            });
            break;
        default:
            put([colour](quint32* line, quint32* const end) {
                // Four at a time: std::fill here was left one pixel at a time.
                const FourPixels four = {colour, colour, colour, colour};
                for (; end - line >= 4; line += 4) putFour(line, four);
                for (; line != end; ++line) *line = colour;
            });
            break;
    }
}

// Fills a rectangle inside an RGB32 picture with an opaque colour as the
// painter would in its mode (drawn over, ANDed or ORed), straight into the
// picture's lines: a rectangle costs its pixels, not the painter's set-up of
// a fill (a page of notes fills thousands). False when the painter would
// fill otherwise (clipped, transformed, another picture format or mode); the
// caller then leaves it to the painter.
bool plainMode(QPainter::CompositionMode mode) {
    return mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source ||
           mode == QPainter::RasterOp_SourceAndDestination || mode == QPainter::RasterOp_SourceOrDestination;
}

// The rectangle r of image, inside it, filled with an opaque colour in a plain mode.
void fillInside(QImage& image, const QRect& r, quint32 colour, QPainter::CompositionMode mode) {
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int top = r.top(), bottom = r.bottom(), left = r.left(), width = r.width();
    withColourRule(colour, mode, [&](auto put) {
        for (int y = top; y <= bottom; ++y) {
            auto* line = reinterpret_cast<quint32*>(bits + y * stride) + left;
            put(line, line + width);
        }
    });
}

// Asks for the pixels of r, inside image, to be brought into the cache
// before they are written. A page's notes are drawn in the order they were
// made, scattered over a page of megabytes mostly out of the processor's
// caches: asked for at once, a rectangle's lines come from memory side by
// side, where written one after another each line waits for its own (a page
// of 2,000 notes is drawn in about a fifth less time).
constexpr qsizetype kFetchedPictureBytes = 64 * 1024;
void fetchAhead(const QImage& image, const QRect& r) {
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* p = bits + y * stride + qsizetype(r.left()) * 4;
        const uchar* const last = bits + y * stride + qsizetype(r.right()) * 4;
        for (; p <= last; p += 64) __builtin_prefetch(p, 1, 3);
        __builtin_prefetch(last, 1, 3);
    }
}

bool fillDirect(QPainter& p, const QRect& r, const QColor& c) {
    QImage* image = directPage(p);
    if (!image || c.alpha() != 255 || !image->rect().contains(r)) return false;
    const QPainter::CompositionMode mode = p.compositionMode();
    if (!plainMode(mode)) return false;
    fillInside(*image, r, c.rgba(), mode);
    return true;
}

void fillBand(QPainter& p, const QRect& r, const QColor& c) {
    if (r.isEmpty() || fillDirect(p, r, c)) return;
    p.fillRect(r, c);
}

}  // namespace

QImage* directPage(QPainter& p) {
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || p.hasClipping() || !p.transform().isIdentity() ||
        p.opacity() != 1.0)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->format() == QImage::Format_RGB32 ? image : nullptr;
}

bool drawFrameDirect(QImage& page, const QRect& r, const DirectPen& pen, DeferredWrites* later) {
    // The same bands as drawFrame below, for the same cases.
    const QPainter::CompositionMode mode = pen.mode;
    if (mode == QPainter::CompositionMode_Source || !plainMode(mode) || qAlpha(pen.colour) != 255 ||
        (pen.filled && qAlpha(pen.fillColour) != 255))
        return false;
    const int width = std::max(1, pen.width);
    const int before = width / 2, after = (width - 1) / 2;
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    const QRect outer(l - before, t - before, w + before + after + 1, h + before + after + 1);
    const bool flat = width > 1 && (w == 0 || h == 0);
    if (!page.rect().contains(outer) || flat) return false;
    const bool fill = pen.filled && !r.isEmpty();
    const bool outline = w != 0 || h != 0;
    const QRect inner(QPoint(l + after + 1, t + after + 1), QPoint(l + w - before - 1, t + h - before - 1));
    const bool hollow = inner.width() > 0 && inner.height() > 0;
    const QRect bands[] = {
        QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()),
        QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()),
        QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()),
        QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()),
    };
    if (later) {
        if (fill) later->fill(r, pen.fillColour, mode);
        if (!outline) return true;
        if (!hollow) {
            later->fill(outer, pen.colour, mode);
            return true;
        }
        for (const QRect& b : bands)
            if (!b.isEmpty()) later->fill(b, pen.colour, mode);
        return true;
    }
    // What is written is asked for first: the outline's bands alone when
    // nothing fills the inside.
    if (fill || !hollow) {
        fetchAhead(page, outer);
    } else if (outline) {
        for (const QRect& b : bands)
            if (!b.isEmpty()) fetchAhead(page, b);
    }
    if (fill) fillInside(page, r, pen.fillColour, mode);
    if (!outline) return true;
    auto band = [&](const QRect& b) {
        if (!b.isEmpty()) fillInside(page, b, pen.colour, mode);
    };
    if (!hollow) {
        band(outer);
        return true;
    }
    for (const QRect& b : bands) band(b);
    return true;
}

void fillRectDirect(QImage& page, const QRect& r, quint32 colour, QPainter::CompositionMode mode) {
    fetchAhead(page, r);
    fillInside(page, r, colour, mode);
}

void drawFrame(QPainter& p, const QRect& r) {
    const QPen pen = p.pen();
    const QPainter::CompositionMode mode = p.compositionMode();
    const bool plainMode = mode == QPainter::CompositionMode_SourceOver ||
                           mode == QPainter::RasterOp_SourceAndDestination ||
                           mode == QPainter::RasterOp_SourceOrDestination;
    // The outline's bands: `before` pixels of the pen lie before each edge
    // line, `after` after it (a one-pixel pen covers the line itself).
    const int width = std::max(1, int(pen.widthF()));
    const int before = width / 2, after = (width - 1) / 2;
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    const QRect outer(l - before, t - before, w + before + after + 1, h + before + after + 1);
    const bool inside = p.device() && QRect(0, 0, p.device()->width(), p.device()->height()).contains(outer);
    // QPainter joins the ends of a thick outline around a flat rectangle.
    const bool flat = width > 1 && (w == 0 || h == 0);
    if (!plainMode || !inside || flat || pen.style() != Qt::SolidLine || pen.widthF() != int(pen.widthF()) ||
        p.testRenderHint(QPainter::Antialiasing)) {
        p.drawRect(r);
        return;
    }
    if (p.brush().style() != Qt::NoBrush) {
        const QBrush brush = p.brush();
        // The painter fills a rectangle without its pen over the pixels
        // from (l, t) to (l + w - 1, t + h - 1).
        if (brush.style() != Qt::SolidPattern || !fillDirect(p, r, brush.color())) {
            p.setPen(Qt::NoPen);
            p.drawRect(r);
            p.setPen(pen);
        }
    }
    if (w == 0 && h == 0) return;  // QPainter outlines nothing there either
    const QColor c = pen.color();
    const QRect inner(QPoint(l + after + 1, t + after + 1), QPoint(l + w - before - 1, t + h - before - 1));
    if (inner.width() <= 0 || inner.height() <= 0) {
        fillBand(p, outer, c);
        return;
    }
    // Four bands that do not overlap: each pixel is drawn once, as QPainter's stroke does.
    fillBand(p, QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()), c);
    fillBand(p, QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()), c);
    fillBand(p, QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()), c);
    fillBand(p, QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()), c);
}

void drawPicture(QPainter& p, QPoint at, const QImage& source, const QRect& from) {
    QImage* page = directPage(p);
    if (!page || !copyPictureDirect(*page, at, source, from, p.compositionMode()))
        p.drawImage(at, source, from);
}

bool copyPictureDirect(QImage& page, QPoint at, const QImage& source, const QRect& from,
                       QPainter::CompositionMode mode, DeferredWrites* later) {
    const QRect to(at, from.size());
    const bool direct =
        page.format() == QImage::Format_RGB32 && source.format() == QImage::Format_RGB32 &&
        source.rect().contains(from) && page.rect().contains(to) && source.devicePixelRatio() == 1.0 &&
        (mode == QPainter::CompositionMode_Source || mode == QPainter::RasterOp_SourceAndDestination ||
         mode == QPainter::RasterOp_SourceOrDestination);
    if (!direct || from.isEmpty()) return false;
    if (later) {
        later->copy(at, source, from, mode);
        return true;
    }
    fetchAhead(page, to);
    uchar* const bits = page.bits();
    const qsizetype stride = page.bytesPerLine();
    const uchar* const sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    // The picture's lines too, when they are a note's few (a text's picture, kept among hundreds).
    if (const qsizetype span = from.height() * sourceStride; span <= kFetchedPictureBytes) {
        const uchar* ahead = sourceBits + from.top() * sourceStride;
        for (const uchar* const end = ahead + span; ahead < end; ahead += 64) __builtin_prefetch(ahead, 0, 3);
    }
    for (int y = 0; y < from.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(bits + (to.top() + y) * stride) + to.left();
        auto* const end = line + to.width();
        const auto* s =
            reinterpret_cast<const quint32*>(sourceBits + (from.top() + y) * sourceStride) + from.left();
        switch (mode) {
            case QPainter::RasterOp_SourceAndDestination:
                eachPixelWith(line, end, s, [](auto x, auto c) { return (x & c) | 0xFF000000u; });
                break;
            case QPainter::RasterOp_SourceOrDestination:
                eachPixelWith(line, end, s, [](auto x, auto c) { return x | c | 0xFF000000u; });
                break;
            default:
                std::memcpy(line, s, size_t(to.width()) * sizeof(quint32));
                break;
        }
    }
    return true;
}

// The dots reach a pixel past each end, a wider pen half its width further,
// and QPainter clips a line a pixel or two from the picture's edge: beyond
// this many pixels of room the edges no longer change a line's pixels.
constexpr int stampMargin(int width) {
    return 4 + width;
}

std::optional<LineStamps::Room> LineStamps::roomOn(const QImage& page, QPoint from, QPoint to, int width) {
    const int margin = stampMargin(width);
    // Not QRect(from, to).normalized(): it leaves a rectangle one pixel wide
    // or high drawn leftwards or upwards unswapped.
    const int left = std::min(from.x(), to.x()), right = std::max(from.x(), to.x());
    const int top = std::min(from.y(), to.y()), bottom = std::max(from.y(), to.y());
    const Room room{std::min(left, margin), std::min(top, margin), std::min(page.width() - 1 - right, margin),
                    std::min(page.height() - 1 - bottom, margin)};
    if (room.left < 0 || room.top < 0 || room.right < 0 || room.bottom < 0) return std::nullopt;
    return room;
}

void writeLineRuns(QImage& page, QPoint from, const QVector<LineRun>& runs, quint32 colour,
                   QPainter::CompositionMode mode, int top, int bottom) {
    uchar* const bits = page.bits();
    const qsizetype stride = page.bytesPerLine();
    auto kept = [&](const LineRun& run) {
        const int y = from.y() + run.dy;
        return y >= top && y <= bottom;
    };
    // The runs' pixels asked for first, as a rectangle's are (fetchAhead).
    for (const LineRun& run : runs) {
        if (!kept(run)) continue;
        const uchar* const line = bits + (from.y() + run.dy) * stride + qsizetype(from.x() + run.dx) * 4;
        __builtin_prefetch(line, 1, 3);
        __builtin_prefetch(line + qsizetype(run.length - 1) * 4, 1, 3);
    }
    withColourRule(colour, mode, [&](auto put) {
        for (const LineRun& run : runs) {
            if (!kept(run)) continue;
            auto* line = reinterpret_cast<quint32*>(bits + (from.y() + run.dy) * stride) + from.x() + run.dx;
            put(line, line + run.length);
        }
    });
}

void LineStamps::writeRuns(QImage& page, QPoint from, const QVector<Run>& runs, quint32 colour,
                           QPainter::CompositionMode mode) {
    writeLineRuns(page, from, runs, colour, mode, INT_MIN, INT_MAX);
}

void LineStamps::draw(QPainter& p, QPoint from, QPoint to) {
    QImage* page = directPage(p);
    const QPen pen = p.pen();
    const QPainter::CompositionMode mode = p.compositionMode();
    const int width = int(pen.widthF());
    const bool widthKept = width >= 1 && width <= kMaxStampWidth && pen.widthF() == width;
    const std::optional<Room> room = page && widthKept ? roomOn(*page, from, to, width) : std::nullopt;
    const bool direct =
        room && pen.style() == Qt::SolidLine && !pen.isCosmetic() &&
        pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
        p.brush().style() == Qt::NoBrush && !p.testRenderHint(QPainter::Antialiasing) &&
        (mode == QPainter::CompositionMode_SourceOver || mode == QPainter::RasterOp_SourceAndDestination ||
         mode == QPainter::RasterOp_SourceOrDestination);
    if (!direct) {
        p.drawLine(from, to);
        p.drawEllipse(from, 1, 1);
        p.drawEllipse(to, 1, 1);
        return;
    }
    writeRuns(*page, from, stamp(pen, to - from, *room), pen.color().rgba(), mode);
}

bool LineStamps::drawDirect(QImage& page, QPoint from, QPoint to, const DirectPen& pen,
                            DeferredWrites* later) {
    const QPainter::CompositionMode mode = pen.mode;
    if (pen.width < 1 || pen.width > kMaxStampWidth || pen.filled || qAlpha(pen.colour) != 255 ||
        (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::RasterOp_SourceAndDestination &&
         mode != QPainter::RasterOp_SourceOrDestination))
        return false;
    const std::optional<Room> room = roomOn(page, from, to, pen.width);
    if (!room) return false;
    // The pen the painter would hold: its stamp is QPainter's pixels for it
    // (made only for a stamp still to draw: a page draws hundreds of lines).
    const Key key{to.x() - from.x(), to.y() - from.y(), int(Qt::SquareCap), pen.width, *room};
    const QVector<Run>* kept = keptStamp(key);
    const QVector<Run>& runs =
        kept ? *kept : newStamp(key, QPen(Qt::black, pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (later) {
        // The rows the runs reach: the line's and its dots' (a row above and below).
        const int top = std::min(from.y(), to.y()) - room->top,
                  bottom = std::max(from.y(), to.y()) + room->bottom;
        later->runs(from, runs, top, bottom, pen.colour, mode);
        return true;
    }
    writeRuns(page, from, runs, pen.colour, mode);
    return true;
}

const QVector<LineStamps::Run>* LineStamps::keptStamp(const Key& key) {
    // Lines of one extent often come one after another (a page's notes made alike).
    if (m_last && m_lastKey == key) return m_last;
    const auto found = m_stamps.constFind(key);
    if (found == m_stamps.constEnd()) return nullptr;
    m_lastKey = key;
    m_last = &*found;
    return m_last;
}

const QVector<LineStamps::Run>& LineStamps::stamp(const QPen& pen, QPoint extent, Room room) {
    const Key key{extent.x(), extent.y(), int(pen.capStyle()), int(pen.widthF()), room};
    if (const QVector<Run>* kept = keptStamp(key)) return *kept;
    return newStamp(key, pen);
}

const QVector<LineStamps::Run>& LineStamps::newStamp(const Key& key, const QPen& pen) {
    const QPoint extent(key.dx, key.dy);
    const Room room = key.room;
    m_last = nullptr;  // the stamps kept may move or go
    if (m_stamps.size() >= kMaxStamps) m_stamps.clear();
    // Drawn black on white as the page's painter would draw it, with the
    // line's room to each edge of the scratch picture that it has on the page.
    const QPoint start(room.left + std::max(0, -extent.x()), room.top + std::max(0, -extent.y()));
    QImage scratch(std::abs(extent.x()) + room.left + room.right + 1,
                   std::abs(extent.y()) + room.top + room.bottom + 1, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter s(&scratch);
        QPen black = pen;
        black.setColor(Qt::black);
        s.setPen(black);
        s.setBrush(Qt::NoBrush);
        s.drawLine(start, start + extent);
        s.drawEllipse(start, 1, 1);
        s.drawEllipse(start + extent, 1, 1);
    }
    QVector<Run> runs;
    const quint32 white = QColor(Qt::white).rgba();
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if (line[x] == white) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < scratch.width() && line[x] != white) ++x;
            runs.append({y - start.y(), first - start.x(), x - first});
        }
    }
    return *m_stamps.insert(key, std::move(runs));
}

}  // namespace tamsel
