#include "viewer/deferredwrites.h"

#include <algorithm>
#include <utility>

namespace tamsel {

DeferredWrites::DeferredWrites(const QImage& page, RowsArriving rows)
    // A picture of its own over the memory: one sharing page's would be copied when written to.
    : m_page(const_cast<uchar*>(page.constBits()), page.width(), page.height(), page.bytesPerLine(),
             page.format()),
      m_rows(std::move(rows)) {
    m_bands.resize(std::size_t((m_page.height() + kBandRows - 1) / kBandRows));
}

void DeferredWrites::fill(const QRect& r, quint32 colour, QPainter::CompositionMode mode) {
    keep({Kind::Fill, r, colour, mode, {}, {}, {}, {}});
}

void DeferredWrites::copy(QPoint at, const QImage& source, const QRect& from,
                          QPainter::CompositionMode mode) {
    keep({Kind::Copy, QRect(at, from.size()), 0, mode, at, from, source, {}});
}

void DeferredWrites::runs(QPoint from, const QVector<LineRun>& runs, int top, int bottom, quint32 colour,
                          QPainter::CompositionMode mode) {
    keep({Kind::Runs, QRect(0, top, 1, bottom - top + 1), colour, mode, from, {}, {}, runs});
}

void DeferredWrites::keep(Write w) {
    if (m_failed) return;
    const int first = std::max(0, w.rect.top() / kBandRows);
    const int last = std::min(int(m_bands.size()) - 1, w.rect.bottom() / kBandRows);
    const int index = int(m_writes.size());
    m_writes.push_back(std::move(w));
    for (int b = first; b <= last; ++b) m_bands[std::size_t(b)].push_back(index);
    m_lastBand = std::max(m_lastBand, last);
}

bool DeferredWrites::rowsThere(int rows) {
    rows = std::min(rows, m_page.height());
    if (m_arrived < rows) m_arrived = m_rows(rows);
    return m_arrived >= rows;
}

bool DeferredWrites::writeKept() {
    for (int b = 0; b <= m_lastBand && !m_failed; ++b) {
        std::vector<int>& band = m_bands[std::size_t(b)];
        if (band.empty()) continue;
        const int top = b * kBandRows, bottom = std::min(top + kBandRows, m_page.height()) - 1;
        if (!rowsThere(bottom + 1)) {
            m_failed = true;
            break;
        }
        for (const int i : band) write(m_writes[std::size_t(i)], top, bottom);
        band.clear();
    }
    m_writes.clear();
    m_lastBand = -1;
    return !m_failed;
}

bool DeferredWrites::writeEverything() {
    if (!writeKept()) return false;
    if (!rowsThere(m_page.height())) m_failed = true;
    return !m_failed;
}

void DeferredWrites::write(const Write& w, int top, int bottom) {
    switch (w.kind) {
        case Kind::Fill: {
            const QRect r = w.rect.intersected(QRect(w.rect.left(), top, w.rect.width(), bottom - top + 1));
            if (!r.isEmpty()) fillRectDirect(m_page, r, w.colour, w.mode);
            break;
        }
        case Kind::Copy: {
            const int first = std::max(w.rect.top(), top), last = std::min(w.rect.bottom(), bottom);
            if (first > last) break;
            const QRect from(w.from.left(), w.from.top() + (first - w.at.y()), w.from.width(),
                             last - first + 1);
            copyPictureDirect(m_page, QPoint(w.at.x(), first), w.source, from, w.mode);
            break;
        }
        case Kind::Runs:
            writeLineRuns(m_page, w.at, w.runs, w.colour, w.mode, top, bottom);
            break;
    }
}

}  // namespace tamsel
