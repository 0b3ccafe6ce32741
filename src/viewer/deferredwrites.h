#pragma once
// The writes of a page's first pass into a picture whose rows are still
// being decoded on another thread: kept in the order they come, each filed
// under the bands of rows it reaches, and made band by band as the rows
// arrive, each write clipped to the band. The bands from the top whose rows
// have arrived and whose kept writes are made take the next writes at once.
// A write sets a pixel, or ANDs or ORs it with a colour of its own, and reads
// no other pixel of the page, so every pixel ends as the same writes made at
// once, in that order, leave it.
//
// Only the straight fills, copies and line runs of rasterfill.h are kept
// (their checks made when they are handed over); whatever draws otherwise
// first has every write kept made (writeEverything).
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>
#include <vector>

#include "viewer/rasterfill.h"

namespace tamsel {

class DeferredWrites {
public:
    // Waits until at least `rows` rows from the top are decoded, and gives how
    // many are (fewer only when the decode ended without them; rows 0: at once).
    using RowsArriving = std::function<int(int rows)>;
    // Rows of a band: a page of 562 rows decodes in about 18 of them.
    static constexpr int kBandRows = 32;

    // page: a picture over the decoding picture's memory (written there, never copied).
    DeferredWrites(const QImage& page, RowsArriving rows);
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;

    // Each inside the page (the caller checked it).
    void fill(const QRect& r, quint32 colour, QPainter::CompositionMode mode);
    void copy(QPoint at, const QImage& source, const QRect& from, QPainter::CompositionMode mode);
    // A line's runs, which reach rows top to bottom.
    void runs(QPoint from, const QVector<LineRun>& runs, int top, int bottom, quint32 colour,
              QPainter::CompositionMode mode);

    // The writes kept so far made, band by band as the rows arrive, and let
    // go. False when the decode ended short of a band that has writes (the
    // writes from there on are dropped): the picture is not the page's.
    bool writeKept();
    // The same, then every row waited for: the page may be drawn on otherwise
    // from here on.
    bool writeEverything();
    bool failed() const { return m_failed; }

private:
    enum class Kind { Fill, Copy, Runs };
    struct Write {
        Kind kind;
        QRect rect;  // the pixels a fill or copy sets; a line's rows (top, bottom)
        quint32 colour = 0;
        QPainter::CompositionMode mode;
        QPoint at;   // a copy's or a line's start
        QRect from;  // a copy's rectangle of its source
        QImage source;
        QVector<LineRun> runs;
    };
    // Whether rows top to bottom lie in the bands written already (the write then made now).
    bool writtenBands(int top, int bottom) const { return bottom < m_written * kBandRows || m_failed; }
    void keep(Write w);
    // The kept writes of the bands whose rows have arrived by now made, from the top.
    void writeArrived();
    // Whether rows down to `rows` are there, waited for when they are not
    // yet (the writes kept reach down to `last`).
    bool rowsThere(int rows, int last);
    void write(const Write& w, int top, int bottom);

    QImage m_page;
    RowsArriving m_rows;
    int m_arrived = 0;
    int m_written = 0;  // the bands from the top with every write made
    int m_keptSinceLook = 0;
    bool m_failed = false;
    std::vector<Write> m_writes;
    std::vector<std::vector<int>> m_bands;  // each band's writes, in order
    int m_lastBand = -1;                    // the last band with writes
};

}  // namespace tamsel
