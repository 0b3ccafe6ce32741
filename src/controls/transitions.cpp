#include "controls/transitions.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QTime>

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

// The cells of one transition and the copy and pause primitives.
//
// A step copies many small cells, so the copies must cost little more than the
// bytes they move: when both pictures are 32-bit in the same format and the
// rectangle lies inside the destination, cells are plain row copies and rows
// scroll in place. Otherwise one painter serves all copies of a step; it is
// ended before the step is shown, since whoever shows it reads the destination.
// Rows of `pixels` 32-bit pixels each.
template <int pixels>
void copyRows(uchar* to, qsizetype toStride, const uchar* in, qsizetype inStride, int rows) {
    for (int y = 0; y < rows; ++y, to += toStride, in += inStride) std::memcpy(to, in, size_t(pixels) * 4);
}

class Effect {
public:
    Effect(QImage& dest, int destX, int destY, int w, int h, const QImage& src, int srcX, int delayMs,
           const std::function<void()>& shown)
        : m_dest(dest),
          m_dx(destX),
          m_dy(destY),
          m_w(w),
          m_h(h),
          m_src(src),
          m_srcX(srcX),
          m_delay(delayMs),
          m_shown(shown) {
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
        m_rowCopies = dest.depth() == 32 && src.format() == dest.format() &&
                      dest.rect().contains(QRect(destX, destY, std::max(w, 1), std::max(h, 1)));
    }
    ~Effect() { endPainter(); }

    bool valid() const { return sw > 0 && sh > 0; }

    // Copies the source rectangle at (x, y) of the picture to the same place.
    void copy(int x, int y, int cw, int ch, int fromX = -1) {
        const QRect r = QRect(x, y, cw, ch).intersected(QRect(0, 0, m_w, m_h));
        if (r.isEmpty()) return;
        blit(r, (fromX < 0 ? 0 : fromX) + r.x(), r.y());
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
        const QRect target = QRect(x, y, cw, ch).intersected(QRect(0, 0, m_w, m_h));
        if (target.isEmpty()) return;
        blit(target, sx + target.x() - x, sy + target.y() - y);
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
        if (last <= first) return;
        uchar* bits = m_dest.bits();
        const qsizetype stride = m_dest.bytesPerLine();
        const size_t bytes = size_t(m_w) * 4;
        auto rowAt = [&](int y) { return bits + (m_dy + y) * stride + m_dx * 4; };
        if (dy < 0)
            for (int y = first; y < last; ++y) std::memmove(rowAt(y + dy), rowAt(y), bytes);
        else if (dy > 0)
            for (int y = last - 1; y >= first; --y) std::memmove(rowAt(y + dy), rowAt(y), bytes);
    }
    void pause() {
        ++pauses;
        show();
        TransitionDelay(m_delay);
    }
    void show() {
        endPainter();
        if (m_shown) m_shown();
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

    // Asks the processor for the memory of a cell copied soon (a copy about
    // to come for a cell of the picture at (x, y), cw x ch): small cells
    // copied in a random order otherwise wait for every row of both pictures.
    void prefetch(int x, int y, int cw, int ch) const {
        if (!m_rowCopies || x < 0 || y < 0 || x + cw > m_w || y + ch > m_h || m_srcX != 0) return;
        if (x + cw > m_src.width() || y + ch > m_src.height()) return;
        const qsizetype stride = m_dest.bytesPerLine(), srcStride = m_src.bytesPerLine();
        const uchar* to = m_dest.constBits() + (m_dy + y) * stride + (m_dx + x) * 4;
        const uchar* in = m_src.constBits() + y * srcStride + x * 4;
        const int last = cw * 4 - 1;
        for (int r = 0; r < ch; ++r, to += stride, in += srcStride) {
            __builtin_prefetch(in);
            __builtin_prefetch(in + last);
            __builtin_prefetch(to, 1);
            __builtin_prefetch(to + last, 1);
        }
    }

    int sw = 0, sh = 0, rx = 0, ry = 0, nx = 0, ny = 0;
    int w() const { return m_w; }
    int h() const { return m_h; }
    int srcX() const { return m_srcX; }
    int pauses = 0;

private:
    // Copies the source at (sx, sy) onto the picture's rectangle r (already
    // inside the picture); source pixels outside the source are left undrawn.
    void blit(const QRect& r, int sx, int sy) {
        if (!m_rowCopies) {
            if (!m_painter.isActive()) {
                m_painter.begin(&m_dest);
                m_painter.setCompositionMode(QPainter::CompositionMode_Source);
            }
            m_painter.drawImage(QPoint(m_dx + r.x(), m_dy + r.y()), m_src,
                                QRect(sx, sy, r.width(), r.height()));
            return;
        }
        const QRect from = QRect(sx, sy, r.width(), r.height()).intersected(m_src.rect());
        if (from.isEmpty()) return;
        const int tx = m_dx + r.x() + (from.x() - sx), ty = m_dy + r.y() + (from.y() - sy);
        const qsizetype stride = m_dest.bytesPerLine(), srcStride = m_src.bytesPerLine();
        uchar* to = m_dest.bits() + ty * stride + tx * 4;
        const uchar* in = m_src.constBits() + from.y() * srcStride + from.x() * 4;
        // Narrow copies (the dissolve's cells, the strips and rings the growing
        // effects add) are many: a row of a known width is a few moves, not a call.
        switch (from.width()) {
            case 1:
                return copyRows<1>(to, stride, in, srcStride, from.height());
            case 2:
                return copyRows<2>(to, stride, in, srcStride, from.height());
            case 3:
                return copyRows<3>(to, stride, in, srcStride, from.height());
            case 4:
                return copyRows<4>(to, stride, in, srcStride, from.height());
            case 5:
                return copyRows<5>(to, stride, in, srcStride, from.height());
            case 6:
                return copyRows<6>(to, stride, in, srcStride, from.height());
            case 7:
                return copyRows<7>(to, stride, in, srcStride, from.height());
            case 8:
                return copyRows<8>(to, stride, in, srcStride, from.height());
            default:
                break;
        }
        const size_t bytes = size_t(from.width()) * 4;
        for (int y = 0; y < from.height(); ++y, to += stride, in += srcStride) std::memcpy(to, in, bytes);
    }
    void endPainter() {
        if (m_painter.isActive()) m_painter.end();
    }

    QImage& m_dest;
    int m_dx, m_dy, m_w, m_h;
    const QImage& m_src;
    int m_srcX;
    int m_delay;
    const std::function<void()>& m_shown;
    bool m_rowCopies = false;
    QPainter m_painter;
};

// Cells of 7 x 6 pixels in a random order, shown after every row's worth of cells.
void dissolve(Effect& e) {
    const int n = roundEven((e.w() / 7.0 + 1) * (e.h() / 6.0 + 1));
    const int c = std::max(1, roundEven(e.w() / 7.0));
    std::vector<int> order(size_t(n) + 1);
    std::iota(order.begin(), order.end(), 0);
    QRandomGenerator rng(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    std::shuffle(order.begin(), order.end(), rng);
    constexpr size_t kAhead = 4;  // cells whose memory is asked for before they are copied
    int sinceShown = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size()) {
            const int ahead = order[i + kAhead];
            e.prefetch((ahead % c) * 7, (ahead / c) * 6, 7, 6);
        }
        const int b = order[i];
        e.copy((b % c) * 7, (b / c) * 6, 7, 6);
        if (++sinceShown == c) {
            sinceShown = 0;
            e.show();
        }
    }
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
        case 9:
            for (int k = 0; k < ny; ++k) e.place(0, h - sh * (k + 1), 0, 0, w, sh * (k + 1)), e.pause();
            e.copy(0, 0, w, h);
            break;
        case 10:
            for (int k = 0; k < ny; ++k) e.place(0, 0, 0, h - sh * (k + 1), w, sh * (k + 1)), e.pause();
            e.copy(0, 0, w, h);
            break;
        case 11:
            for (int k = 0; k < ny; ++k) {
                e.scrollRows(sh, h - sh * k, -sh);
                e.place(0, h - sh * (k + 1), 0, 0, w, sh * (k + 1));
                e.pause();
            }
            if (ry > 0) e.copy(0, 0, w, h);
            break;
        case 12:
            for (int k = 0; k < ny; ++k) {
                e.scrollRows(sh * k, h - sh, sh);
                e.place(0, 0, 0, h - sh * (k + 1), w, sh * (k + 1));
                e.pause();
            }
            if (ry > 0) e.copy(0, 0, w, h);
            break;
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
            for (int t = 1; t <= 10; ++t) {
                const int before = roundEven(sw * (t - 1) / 10.0), now = roundEven(sw * t / 10.0);
                for (int i = 0; i < nx; ++i) e.copy(sw * i + before, 0, now - before, h);
                e.pause();
                const int restBefore = roundEven(rx * (t - 1) / 10.0), restNow = roundEven(rx * t / 10.0);
                e.copy(sw * nx + restBefore, 0, restNow - restBefore, h);
            }
            break;
        case 25: {
            // Each cell's box grows about its centre; the box of the step
            // before already holds the picture, so only the rest is copied.
            std::vector<QRect> before(size_t((nx + 1) * (ny + 1)));
            for (int step = 0; step <= 10; ++step) {
                const double s = 1.0 - step / 10.0;
                for (int i = 0; i <= nx; ++i) {
                    const int cw = i < nx ? sw : rx;
                    for (int j = 0; j <= ny; ++j) {
                        const int ch = j < ny ? sh : ry;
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
    Effect e(dest, destX, destY, width, height, src, srcX, delayMs, stepShown);
    if (!e.valid()) return -1;
    const int chosen = normalizeTransitionEffect(effect);
    run(e, chosen);
    // The grids leave strips uncovered for some sizes (a remainder wider than two
    // strips, odd halves); the picture must end whole whatever the effect.
    e.copy(0, 0, width, height, chosen == 23 ? srcX : 0);
    e.show();
    return e.pauses;
}

}  // namespace tamsel
