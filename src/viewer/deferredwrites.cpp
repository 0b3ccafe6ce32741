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
    writeArrived();  // (a picture decoded already takes every write at once)
}

void DeferredWrites::fill(const QRect& r, quint32 colour, QPainter::CompositionMode mode) {
    if (writtenBands(r.top(), r.bottom())) {
        if (!m_failed) fillRectDirect(m_page, r, colour, mode);
        return;
    }
    keep({Kind::Fill, r, colour, mode, {}, {}, {}, {}});
}

void DeferredWrites::copy(QPoint at, const QImage& source, const QRect& from,
                          QPainter::CompositionMode mode) {
    const QRect to(at, from.size());
    if (writtenBands(to.top(), to.bottom())) {
        if (!m_failed) copyPictureDirect(m_page, at, source, from, mode);
        return;
    }
    keep({Kind::Copy, to, 0, mode, at, from, source, {}});
}

void DeferredWrites::runs(QPoint from, const QVector<LineRun>& runs, int top, int bottom, quint32 colour,
                          QPainter::CompositionMode mode) {
    if (writtenBands(top, bottom)) {
        if (!m_failed) writeLineRuns(m_page, from, runs, colour, mode, top, bottom);
        return;
    }
    keep({Kind::Runs, QRect(0, top, 1, bottom - top + 1), colour, mode, from, {}, {}, runs});
}

void DeferredWrites::keep(Write w) {
    // Its part in the bands written already is made now, the rest kept for its bands.
    const int writtenRows = m_written * kBandRows;
    if (w.rect.top() < writtenRows) write(w, w.rect.top(), writtenRows - 1);
    const int first = std::max(m_written, w.rect.top() / kBandRows);
    const int last = std::min(int(m_bands.size()) - 1, w.rect.bottom() / kBandRows);
    const int index = int(m_writes.size());
    m_writes.push_back(std::move(w));
    for (int b = first; b <= last; ++b) m_bands[std::size_t(b)].push_back(index);
    m_lastBand = std::max(m_lastBand, last);
    // Now and then a look at the rows decoded meanwhile.
    if (++m_keptSinceLook == 64) {
        m_keptSinceLook = 0;
        writeArrived();
    }
}

void DeferredWrites::writeArrived() {
    m_arrived = std::max(m_arrived, m_rows(0));
    const int bands = int(m_bands.size());
    while (m_written < bands && std::min((m_written + 1) * kBandRows, m_page.height()) <= m_arrived) {
        const int top = m_written * kBandRows, bottom = std::min(top + kBandRows, m_page.height()) - 1;
        std::vector<int>& band = m_bands[std::size_t(m_written)];
        for (const int i : band) write(m_writes[std::size_t(i)], top, bottom);
        band.clear();
        ++m_written;
    }
}

bool DeferredWrites::rowsThere(int rows, int last) {
    rows = std::min(rows, m_page.height());
    if (m_arrived >= rows) return true;
    // Caught up with the decode: waited for half the rows still wanted
    // beyond, so that a machine of one processor hands it over a few times
    // a page rather than at every band (with two, the last wait is a band's).
    m_arrived = m_rows(std::max(rows, rows + (std::min(last, m_page.height()) - rows) / 2));
    if (m_arrived < rows) m_arrived = m_rows(rows);  // the decode ended short of the half
    return m_arrived >= rows;
}

bool DeferredWrites::writeKept() {
    for (int b = m_written; b <= m_lastBand && !m_failed; ++b) {
        std::vector<int>& band = m_bands[std::size_t(b)];
        if (band.empty()) continue;
        const int top = b * kBandRows, bottom = std::min(top + kBandRows, m_page.height()) - 1;
        if (!rowsThere(bottom + 1, std::min(m_lastBand * kBandRows + kBandRows, m_page.height()))) {
            m_failed = true;
            break;
        }
        for (const int i : band) write(m_writes[std::size_t(i)], top, bottom);
        band.clear();
        m_written = b + 1;
    }
    m_writes.clear();
    m_lastBand = -1;
    return !m_failed;
}

bool DeferredWrites::writeEverything() {
    if (!writeKept()) return false;
    if (!rowsThere(m_page.height(), m_page.height())) m_failed = true;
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
