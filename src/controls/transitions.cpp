#include "controls/transitions.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace tamsel {

namespace {

int roundEven(double v) {
    return int(std::nearbyint(v));
}

// Rows of `pixels` 32-bit pixels each.
template <int pixels>
void copyRows(uchar* to, qsizetype toStride, const uchar* in, qsizetype inStride, int rows) {
    for (int y = 0; y < rows; ++y, to += toStride, in += inStride) std::memcpy(to, in, size_t(pixels) * 4);
}

// Which pixels of the picture already hold their final colour (the source at
// the place the effect ends with), one bit each. The end of an effect copies
// only the pixels no step finished, instead of the whole picture again.
class Finished {
public:
    Finished(int w, int h)
        : m_w(w), m_words((w + 63) / 64), m_bits(size_t(m_words) * size_t(std::max(h, 0))) {}

    // Marks (done) or clears the rectangle, which lies inside the picture.
    void set(int x, int y, int cw, int ch, bool done) {
        const int w0 = x >> 6, w1 = (x + cw - 1) >> 6;
        const quint64 first = ~quint64(0) << (x & 63), last = ~quint64(0) >> (63 - ((x + cw - 1) & 63));
        quint64* row = m_bits.data() + size_t(y) * size_t(m_words);
        if (x == 0 && cw == m_w) {  // whole rows (the bits past the width are never read)
            std::fill(row, row + size_t(ch) * size_t(m_words), done ? ~quint64(0) : 0);
            return;
        }
        for (int r = 0; r < ch; ++r, row += m_words) {
            if (w0 == w1) {
                apply(row[w0], first & last, done);
                continue;
            }
            apply(row[w0], first, done);
            for (int k = w0 + 1; k < w1; ++k) row[k] = done ? ~quint64(0) : 0;
            apply(row[w1], last, done);
        }
    }
    // Calls gap(x, y, width) for every run of unfinished pixels of each row.
    template <typename Gap>
    void forEachGap(int h, Gap gap) const {
        for (int y = 0; y < h; ++y) {
            const quint64* row = m_bits.data() + size_t(y) * size_t(m_words);
            int x = 0;
            while (x < m_w) {
                x = next(row, x, false);
                if (x >= m_w) break;
                const int end = std::min(m_w, next(row, x, true));
                gap(x, y, end - x);
                x = end;
            }
        }
    }

private:
    static void apply(quint64& word, quint64 mask, bool done) { word = done ? word | mask : word & ~mask; }
    // The first x >= from whose bit is `set` (m_w or beyond when there is none).
    int next(const quint64* row, int from, bool set) const {
        int k = from >> 6;
        quint64 word = (set ? row[k] : ~row[k]) & (~quint64(0) << (from & 63));
        while (word == 0) {
            if (++k >= m_words) return m_w;
            word = set ? row[k] : ~row[k];
        }
        return k * 64 + __builtin_ctzll(word);
    }

    int m_w;
    int m_words;
    std::vector<quint64> m_bits;
};

// The cells of one transition and the copy and pause primitives.
//
// A step copies many small cells, so the copies must cost little more than the
// bytes they move: when both pictures are 32-bit in the same format and the
// rectangle lies inside the destination, cells are plain row copies from
// pointers taken once, rows scroll in place, and the end copies only what no
// step finished. Otherwise one painter serves all copies of a step; it is
// ended before the step is shown, since whoever shows it reads the destination.
class Effect {
public:
    Effect(QImage& dest, int destX, int destY, int w, int h, const QImage& src, int srcX, int finalSrcX,
           int delayMs, const std::function<void()>& shown)
        : m_dest(dest),
          m_dx(destX),
          m_dy(destY),
          m_w(w),
          m_h(h),
          m_src(src),
          m_srcX(srcX),
          m_finalX(finalSrcX),
          m_delay(delayMs),
          m_shown(shown),
          m_finished(0, 0) {
        sw = w / 15;
        sh = h / 15;
        rx = w % 15;
        nx = 15;
        if (sw > 0 && rx >= sw) {
            nx = 16;
            rx %= sw;
        }
        ry = h % 15;
        ny = 15;
        if (sh > 0 && ry >= sh) {
            ny = 16;
            ry %= sh;
        }
        m_rowCopies = valid() && dest.depth() == 32 && src.format() == dest.format() &&
                      dest.rect().contains(QRect(destX, destY, w, h));
        if (m_rowCopies) {
            m_finished = Finished(w, h);
            m_toStride = dest.bytesPerLine();
            m_inStride = src.bytesPerLine();
            m_in = src.constBits();
            m_srcW = src.width();
            m_srcH = src.height();
            takeDestination();
        }
    }
    ~Effect() { endPainter(); }

    bool valid() const { return sw > 0 && sh > 0; }

    // Copies the source rectangle at (x, y) of the picture to the same place.
    void copy(int x, int y, int cw, int ch, int fromX = -1) {
        place(x, y, (fromX < 0 ? 0 : fromX) + x, y, cw, ch);
    }
    // Copies the rectangle now of the picture except what lies inside done,
    // which an earlier copy of the same place already filled.
    void copyAround(const QRect& now, const QRect& done) {
        const QRect kept = now.intersected(done);
        if (now.isEmpty()) return;
        if (kept.isEmpty()) {
            copy(now.x(), now.y(), now.width(), now.height());
            return;
        }
        copy(now.x(), now.y(), now.width(), kept.y() - now.y());  // above
        copy(now.x(), kept.y() + kept.height(), now.width(),
             now.y() + now.height() - (kept.y() + kept.height()));   // below
        copy(now.x(), kept.y(), kept.x() - now.x(), kept.height());  // left
        copy(kept.x() + kept.width(), kept.y(), now.x() + now.width() - (kept.x() + kept.width()),
             kept.height());  // right
    }
    // Draws the source rectangle (sx, sy, cw, ch) at (x, y) of the picture.
    void place(int x, int y, int sx, int sy, int cw, int ch) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + cw, m_w), y1 = std::min(y + ch, m_h);
        if (x1 <= x0 || y1 <= y0) return;
        blit(x0, y0, x1 - x0, y1 - y0, sx + x0 - x, sy + y0 - y);
    }
    // Moves the destination rows [y0, y1) of the picture by dy pixels.
    void scrollRows(int y0, int y1, int dy) {
        y0 = std::max(0, y0);
        y1 = std::min(m_h, y1);
        if (y1 <= y0) return;
        if (!m_rowCopies) {
            endPainter();
            const QImage band = m_dest.copy(m_dx, m_dy + y0, m_w, y1 - y0);
            QPainter p(&m_dest);
            p.setClipRect(QRect(m_dx, m_dy, m_w, m_h));
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(m_dx, m_dy + y0 + dy), band);
            return;
        }
        // Rows that would leave the picture are dropped; the others move in an
        // order that reads every row before it is written over.
        const int first = std::max(y0, -dy), last = std::min(y1, m_h - dy);  // [first, last) stay inside
        if (last <= first || dy == 0) return;
        const size_t bytes = size_t(m_w) * 4;
        auto rowAt = [&](int y) { return m_to + (m_dy + y) * m_toStride + m_dx * 4; };
        if (qsizetype(bytes) == m_toStride)  // whole rows of the picture: one block
            std::memmove(rowAt(first + dy), rowAt(first), size_t(last - first) * bytes);
        else if (dy < 0)
            for (int y = first; y < last; ++y) std::memmove(rowAt(y + dy), rowAt(y), bytes);
        else
            for (int y = last - 1; y >= first; --y) std::memmove(rowAt(y + dy), rowAt(y), bytes);
        if (m_tracking) m_finished.set(0, first + dy, m_w, last - first, false);  // another row's pixels
    }
    void pause() {
        ++pauses;
        show();
        TransitionDelay(m_delay);
    }
    void show() {
        endPainter();
        if (m_shown) {
            m_shown();
            // whoever was shown the step may have kept a copy of the picture
            if (m_rowCopies) takeDestination();
        }
    }
    // Copies what no step left in its final state, so the picture ends whole.
    void finish() {
        if (!m_rowCopies) {
            copy(0, 0, m_w, m_h, m_finalX);
            return;
        }
        m_finished.forEachGap(m_h, [&](int x, int y, int cw) { place(x, y, m_finalX + x, y, cw, 1); });
    }

    void col(int k) { copy(sw * k, 0, sw, m_h); }
    void colR(int k) { copy(m_w - sw * (k + 1), 0, sw, m_h); }
    void row(int k) { copy(0, sh * k, m_w, sh); }
    void rowR(int k) { copy(0, m_h - sh * (k + 1), m_w, sh); }
    void ring(int i) {
        copy(sw * i, sh * i, m_w - 2 * i * sw, sh);
        copy(sw * i, m_h - sh * (i + 1), m_w - 2 * i * sw, sh);
        const int sideH = m_h - (2 * i + 2) * sh;
        if (sideH > 0) {
            copy(sw * i, sh * (i + 1), sw, sideH);
            copy(m_w - sw * (i + 1), sh * (i + 1), sw, sideH);
        }
    }
    // Upper (or lower) halves of the cells of the column at x, with its remainder-row cell.
    void columnHalves(int x, int cw, bool upper, int upperHeight) {
        for (int j = 0; j < ny; ++j) {
            if (upper)
                copy(x, sh * j, cw, upperHeight);
            else
                copy(x, sh * j + sh / 2, cw, sh - sh / 2);
        }
        copy(x, sh * ny, cw, ry);
    }
    void rowHalves(int y, int chh, bool left, int leftWidth) {
        for (int i = 0; i < nx; ++i) {
            if (left)
                copy(sw * i, y, leftWidth, chh);
            else
                copy(sw * i + sw / 2, y, sw - sw / 2, chh);
        }
        copy(sw * nx, y, rx, chh);
    }

    // Whether rows move in place with their pixels: the source covers the
    // rectangle and the copies are row copies.
    bool movesRows() const { return m_rowCopies && m_srcW >= m_w && m_srcH >= m_h; }
    // Copies of the same place that one later call of finished() accounts
    // for at once (effects of thousands of cells) do not mark each cell.
    void trackCopies(bool on) { m_tracking = on; }
    // Marks the rectangle as holding its final pixels.
    void finished(int x, int y, int cw, int ch) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + cw, m_w), y1 = std::min(y + ch, m_h);
        if (m_rowCopies && x1 > x0 && y1 > y0) m_finished.set(x0, y0, x1 - x0, y1 - y0, true);
    }

    int sw = 0, sh = 0, rx = 0, ry = 0, nx = 0, ny = 0;
    int w() const { return m_w; }
    int h() const { return m_h; }
    int srcX() const { return m_srcX; }
    int pauses = 0;

private:
    void takeDestination() { m_to = m_dest.bits(); }

    // Copies the source at (sx, sy) onto the picture's rectangle (x, y, cw, ch)
    // (already inside the picture); source pixels outside the source are left undrawn.
    void blit(int x, int y, int cw, int ch, int sx, int sy) {
        if (!m_rowCopies) {
            if (!m_painter.isActive()) {
                m_painter.begin(&m_dest);
                m_painter.setCompositionMode(QPainter::CompositionMode_Source);
            }
            m_painter.drawImage(QPoint(m_dx + x, m_dy + y), m_src, QRect(sx, sy, cw, ch));
            return;
        }
        const int fx0 = std::max(sx, 0), fy0 = std::max(sy, 0);
        const int fx1 = std::min(sx + cw, m_srcW), fy1 = std::min(sy + ch, m_srcH);
        if (fx1 <= fx0 || fy1 <= fy0) return;
        const int tx = x + (fx0 - sx), ty = y + (fy0 - sy), width = fx1 - fx0, rows = fy1 - fy0;
        if (m_tracking) m_finished.set(tx, ty, width, rows, sx - x == m_finalX && sy == y);
        uchar* to = m_to + (m_dy + ty) * m_toStride + (m_dx + tx) * 4;
        const uchar* in = m_in + fy0 * m_inStride + fx0 * 4;
        // Narrow copies (the dissolve's cells, the strips and rings the growing
        // effects add) are many: a row of a known width is a few moves, not a call.
        switch (width) {
            case 1:
                return copyRows<1>(to, m_toStride, in, m_inStride, rows);
            case 2:
                return copyRows<2>(to, m_toStride, in, m_inStride, rows);
            case 3:
                return copyRows<3>(to, m_toStride, in, m_inStride, rows);
            case 4:
                return copyRows<4>(to, m_toStride, in, m_inStride, rows);
            case 5:
                return copyRows<5>(to, m_toStride, in, m_inStride, rows);
            case 6:
                return copyRows<6>(to, m_toStride, in, m_inStride, rows);
            case 7:
                return copyRows<7>(to, m_toStride, in, m_inStride, rows);
            case 8:
                return copyRows<8>(to, m_toStride, in, m_inStride, rows);
            default:
                break;
        }
        const size_t bytes = size_t(width) * 4;
        for (int r = 0; r < rows; ++r, to += m_toStride, in += m_inStride) std::memcpy(to, in, bytes);
    }
    void endPainter() {
        if (m_painter.isActive()) m_painter.end();
    }

    QImage& m_dest;
    int m_dx, m_dy, m_w, m_h;
    const QImage& m_src;
    int m_srcX;
    int m_finalX;  // the source column the final picture starts at
    int m_delay;
    const std::function<void()>& m_shown;
    bool m_rowCopies = false;
    bool m_tracking = true;
    uchar* m_to = nullptr;
    const uchar* m_in = nullptr;
    qsizetype m_toStride = 0, m_inStride = 0;
    int m_srcW = 0, m_srcH = 0;
    Finished m_finished;
    QPainter m_painter;
};

quint64 splitmix64(quint64& state) {
    quint64 z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A number in [0, n).
int below(quint64& state, int n) {
    return int((unsigned __int128)splitmix64(state) * unsigned(n) >> 64);
}

// The dissolve's cells of a picture size cut into random groups of one row's
// worth (c cells; the last group short), each group's cells in the order they
// lie in the picture. Made once for a size and kept for the next dissolve.
struct DissolveGroups {
    QSize size;
    int c = 0, cells = 0, groups = 0;
    std::vector<int> first;  // group g is cellsByGroup[first[g], first[g + 1])
    std::vector<int> cellsByGroup;
};

const DissolveGroups& dissolveGroups(int w, int h) {
    thread_local DissolveGroups d;
    if (d.size == QSize(w, h)) return d;
    d.size = QSize(w, h);
    d.c = std::max(1, roundEven(w / 7.0));
    d.cells = roundEven((w / 7.0 + 1) * (h / 6.0 + 1)) + 1;
    d.groups = (d.cells + d.c - 1) / d.c;
    // each cell's group: the groups' labels shuffled
    std::vector<int> groupOf(static_cast<size_t>(d.cells));
    for (int i = 0; i < d.cells; ++i) groupOf[size_t(i)] = i / d.c;
    quint64 state = QRandomGenerator::global()->generate64();
    for (int i = d.cells - 1; i > 0; --i) std::swap(groupOf[size_t(i)], groupOf[size_t(below(state, i + 1))]);
    d.first.assign(size_t(d.groups) + 1, 0);
    for (int g : groupOf) ++d.first[size_t(g) + 1];
    std::partial_sum(d.first.begin(), d.first.end(), d.first.begin());
    std::vector<int> fill(d.first.begin(), d.first.end() - 1);
    d.cellsByGroup.resize(size_t(d.cells));
    for (int b = 0; b < d.cells; ++b) d.cellsByGroup[size_t(fill[size_t(groupOf[size_t(b)])]++)] = b;
    return d;
}

// Cells of 7 x 6 pixels in a random order, shown after every row's worth of
// cells. Each step shows one random group of cells; every dissolve takes the
// full groups in a new random order and, half of the time, mirrored left to
// right. Within a step the cells are copied in the order they lie in memory,
// neighbours in one copy, since a person sees only the whole step.
void dissolve(Effect& e) {
    const DissolveGroups& d = dissolveGroups(e.w(), e.h());
    const int c = d.c;
    quint64 state = QRandomGenerator::global()->generate64();
    const int full = d.cells / c;  // the groups shown; a short last group comes last
    std::vector<int> order(static_cast<size_t>(d.groups));
    std::iota(order.begin(), order.end(), 0);
    for (int i = full - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(below(state, i + 1))]);
    const bool mirrored = splitmix64(state) & 1;

    e.trackCopies(false);
    for (int g : order) {
        const int start = d.first[size_t(g)], end = d.first[size_t(g) + 1];
        for (int i = start; i < end;) {
            const int b = d.cellsByGroup[size_t(i)], row = b / c, col = b % c;
            int run = 1;  // neighbours on the same row of cells
            while (i + run < end && d.cellsByGroup[size_t(i + run)] == b + run && col + run < c) ++run;
            e.copy((mirrored ? c - col - run : col) * 7, row * 6, 7 * run, 6);
            i += run;
        }
        if (end - start == c) e.show();
    }
    e.trackCopies(true);
    e.finished(0, 0, 7 * c, full * 6);  // whole rows of cells
    const int shortRow = d.cells % c;   // cells of the last row (below the picture)
    e.finished((mirrored ? c - shortRow : 0) * 7, full * 6, shortRow * 7, 6);
}

void run(Effect& e, int effect) {
    const int sw = e.sw, sh = e.sh, rx = e.rx, ry = e.ry, nx = e.nx, ny = e.ny, w = e.w(), h = e.h();
    const int halfH = roundEven(sh / 2.0), halfW = roundEven(sw / 2.0);
    switch (effect) {
        case 1:
            for (int k = 0; k < nx; ++k) e.col(k), e.pause();
            e.copy(sw * nx, 0, rx, h);
            break;
        case 2:
            for (int k = 0; k < nx; ++k) e.colR(k), e.pause();
            e.copy(0, 0, rx, h);
            break;
        case 3:
            for (int k = 0; k < ny; ++k) e.row(k), e.pause();
            e.copy(0, sh * ny, w, ry);
            break;
        case 4:
            for (int k = 0; k < ny; ++k) e.rowR(k), e.pause();
            e.copy(0, 0, w, ry);
            break;
        case 5: {
            const int steps = (nx - 1) / 2 + 1;
            for (int k = 0; k < steps; ++k) e.colR(k), e.col(k), e.pause();
            e.copy(sw * steps, 0, rx, h);
            break;
        }
        case 6:
            e.copy(sw * (nx / 2), 0, rx, h);
            for (int k = (nx - 1) / 2; k >= 0; --k) e.colR(k), e.col(k), e.pause();
            break;
        case 7: {
            const int steps = (ny - 1) / 2 + 1;
            for (int k = 0; k < steps; ++k) e.row(k), e.rowR(k), e.pause();
            e.copy(0, sh * (ny / 2), w, ry);
            break;
        }
        case 8:
            e.copy(0, sh * (ny / 2), w, ry);
            for (int k = (ny - 1) / 2; k >= 0; --k) e.row(k), e.rowR(k), e.pause();
            break;
        // The slides and pushes move the rows already shown one strip further
        // and copy only the strip of the new picture that comes in. After the
        // last step the new picture lies a remainder away from its place and
        // moves there the same way. Drawn by a painter, or from a picture
        // smaller than the rectangle, each step places the whole part shown.
        case 9:
        case 11: {
            const bool push = effect == 11;
            if (!e.movesRows()) {
                for (int k = 0; k < ny; ++k) {
                    if (push) e.scrollRows(sh, h - sh * k, -sh);
                    e.place(0, h - sh * (k + 1), 0, 0, w, sh * (k + 1));
                    e.pause();
                }
                break;
            }
            e.trackCopies(false);
            for (int k = 0; k < ny; ++k) {
                e.scrollRows(push ? sh : h - sh * k, h, -sh);
                e.place(0, h - sh, 0, sh * k, w, sh);
                e.pause();
            }
            const int shown = std::min(h, sh * ny);
            e.scrollRows(h - shown, h, shown - h);
            e.copy(0, shown, w, h - shown);
            e.trackCopies(true);
            e.finished(0, 0, w, h);  // the new picture in its place
            break;
        }
        case 10:
        case 12: {
            const bool push = effect == 12;
            if (!e.movesRows()) {
                for (int k = 0; k < ny; ++k) {
                    if (push) e.scrollRows(sh * k, h - sh, sh);
                    e.place(0, 0, 0, h - sh * (k + 1), w, sh * (k + 1));
                    e.pause();
                }
                break;
            }
            e.trackCopies(false);
            for (int k = 0; k < ny; ++k) {
                e.scrollRows(0, push ? h - sh : sh * k, sh);
                e.place(0, 0, 0, h - sh * (k + 1), w, sh);
                e.pause();
            }
            const int shown = std::min(h, sh * ny);
            e.scrollRows(0, shown, h - shown);
            e.copy(0, 0, w, h - shown);
            e.trackCopies(true);
            e.finished(0, 0, w, h);  // the new picture in its place
            break;
        }
        case 13:
            e.copy(sw * (ny / 2), sh * (nx / 2), rx, ry);
            for (int i = (ny - 1) / 2; i >= 0; --i) e.ring(i), e.pause();
            break;
        case 14:
            for (int i = 0; i <= (ny - 1) / 2; ++i) e.ring(i), e.pause();
            e.copy(sw * (ny / 2), sh * (nx / 2), rx, ry);
            break;
        case 17:
            for (int k = 0; k < nx; ++k) {
                e.columnHalves(sw * k, sw, true, halfH);
                e.columnHalves(w - sw * (k + 1), sw, false, halfH);
                e.pause();
            }
            e.columnHalves(sw * nx, rx, true, halfH);
            e.columnHalves(0, rx, false, halfH);
            break;
        case 18:
            for (int k = 0; k < ny; ++k) {
                e.rowHalves(sh * k, sh, true, halfW);
                e.rowHalves(h - sh * (k + 1), sh, false, halfW);
                e.pause();
            }
            for (int i = 0; i <= nx; ++i) e.copy(sw * i, sh * ny, i < nx ? sw : rx, ry);
            for (int i = 0; i < nx; ++i) e.copy(sw * i + sw / 2, 0, sw, ry);
            break;
        case 19:
            for (int k = 0; k < nx; ++k) e.columnHalves(sw * k, sw, true, halfH), e.pause();
            e.columnHalves(sw * nx, rx, true, halfH);
            e.columnHalves(sw * nx, rx, false, halfH);
            for (int k = nx - 1; k >= 0; --k) e.columnHalves(sw * k, sw, false, halfH), e.pause();
            break;
        case 20:
            for (int k = 0; k < ny; ++k) e.rowHalves(sh * k, sh, true, halfW), e.pause();
            e.rowHalves(sh * ny, ry, true, halfW);
            for (int k = 0; k < ny; ++k) e.rowHalves(h - sh * (k + 1), sh, false, halfW), e.pause();
            for (int i = 0; i < nx; ++i) e.copy(sw * i + sw / 2, 0, sw, ry);
            break;
        case 21:
            for (int k = 0; k < nx; ++k) e.columnHalves(sw * k, sw, true, sh / 2), e.pause();
            e.columnHalves(sw * nx, rx, true, sh - sh / 2), e.pause();
            for (int k = 0; k < nx; ++k) e.columnHalves(sw * k, sw, false, 0), e.pause();
            e.columnHalves(sw * nx, rx, false, 0);
            break;
        case 22:
            for (int k = 0; k < ny; ++k) e.rowHalves(sh * k, sh, true, halfW), e.pause();
            e.rowHalves(sh * ny, ry, true, halfW);
            for (int k = 0; k < ny; ++k) e.rowHalves(sh * k, sh, false, 0), e.pause();
            e.rowHalves(sh * ny, ry, false, 0);
            break;
        case 23:
            // Each band grows downwards: a step copies only the rows it adds.
            for (int t = 1; t <= 10; ++t) {
                const int before = roundEven(sh * (t - 1) / 10.0), now = roundEven(sh * t / 10.0);
                for (int j = 0; j < ny; ++j) e.copy(0, sh * j + before, w, now - before, e.srcX());
                const int restBefore = roundEven(ry * (t - 1) / 10.0), restNow = roundEven(ry * t / 10.0);
                e.copy(0, sh * ny + restBefore, w, restNow - restBefore, e.srcX());
                e.pause();
            }
            break;
        case 24:
            // Each strip grows to the right: a step copies only the columns it adds.
            // The strips end whole, side by side from the left edge.
            e.trackCopies(false);
            for (int t = 1; t <= 10; ++t) {
                const int before = roundEven(sw * (t - 1) / 10.0), now = roundEven(sw * t / 10.0);
                for (int i = 0; i < nx; ++i) e.copy(sw * i + before, 0, now - before, h);
                e.pause();
                const int restBefore = roundEven(rx * (t - 1) / 10.0), restNow = roundEven(rx * t / 10.0);
                e.copy(sw * nx + restBefore, 0, restNow - restBefore, h);
            }
            e.trackCopies(true);
            e.finished(0, 0, sw * nx + rx, h);
            break;
        case 25: {
            // Each cell's box grows about its centre; the box of the step
            // before already holds the picture, so only the rest is copied.
            // The last boxes are the whole cells, side by side from the corner.
            std::vector<QRect> before(size_t((nx + 1) * (ny + 1)));
            e.trackCopies(false);
            for (int step = 0; step <= 10; ++step) {
                const double s = 1.0 - step / 10.0;
                for (int j = 0; j <= ny; ++j) {  // row by row, as the pictures lie in memory
                    const int ch = j < ny ? sh : ry;
                    for (int i = 0; i <= nx; ++i) {
                        const int cw = i < nx ? sw : rx;
                        const double x = sw * i + s / 2 * cw, y = sh * j + s / 2 * ch;
                        const QRect box(roundEven(x), roundEven(y), roundEven((1 - s) * cw),
                                        roundEven((1 - s) * ch));
                        QRect& last = before[size_t(i * (ny + 1) + j)];
                        e.copyAround(box, last);
                        last = box;
                    }
                }
                e.show();
            }
            e.trackCopies(true);
            e.finished(0, 0, sw * nx + rx, sh * ny + ry);
            break;
        }
        case 26:
            dissolve(e);
            break;
        case 27: {
            const int half = w / 2;
            for (int k = 0; k < ny; ++k) {
                e.copy(0, sh * k, half, sh);
                e.copy(half, h - sh * (k + 1), w - half, sh);
                e.pause();
            }
            e.copy(0, sh * ny, half, ry);
            e.copy(half, 0, w - half, ry);
            break;
        }
        default: {  // 28
            const int upper = roundEven(h / 2.0);
            for (int k = 0; k < nx; ++k) {
                e.copy(sw * k, 0, sw, upper);
                e.copy(w - sw * (k + 1), upper, sw, upper);
                e.pause();
            }
            e.copy(sw * nx, 0, rx, upper);
            e.copy(0, upper, rx, upper);
            break;
        }
    }
}

}  // namespace

int normalizeTransitionEffect(int effect) {
    if (effect == 15) return 1;
    if (effect == 16) return 2;
    if (effect < 1 || effect > 28) return 28;
    return effect;
}

void TransitionDelay(int ms) {
    if (ms <= 0) return;
    QThread::msleep(ulong(ms));
}

int BitBltWithEffect(QImage& dest, int destX, int destY, int width, int height, const QImage& src, int srcX,
                     int /*srcY*/, int effect, int delayMs, const std::function<void()>& stepShown) {
    const int chosen = normalizeTransitionEffect(effect);
    Effect e(dest, destX, destY, width, height, src, srcX, chosen == 23 ? srcX : 0, delayMs, stepShown);
    if (!e.valid()) return -1;
    run(e, chosen);
    // The grids leave strips uncovered for some sizes (a remainder wider than two
    // strips, odd halves), and the slides end one remainder away from their
    // place; the picture must end whole whatever the effect.
    e.finish();
    e.show();
    return e.pauses;
}

}  // namespace tamsel
