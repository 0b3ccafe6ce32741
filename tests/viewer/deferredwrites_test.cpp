// The first pass's writes kept while the picture decodes leave the page as
// the same writes made at once: frames, fills, copies and lines in every mode
// they are kept in, across the borders of the bands and in the last one,
// whether the rows come only when waited for, in steps as the writes come, or
// all before the first; a decode that ends short is told.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>

#include "viewer/deferredwrites.h"
#include "viewer/rasterfill.h"

namespace tamsel::test {
namespace {

QImage noisyPage(int width, int height, quint32 seed) {
    QImage page(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) page.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    return page;
}

// Draws a fixed run of writes onto page through the straight writers, handing them to later when given.
void drawWrites(QImage& page, LineStamps& stamps, DeferredWrites* later) {
    const QImage picture = noisyPage(30, 20, 5);
    const QPainter::CompositionMode modes[] = {QPainter::CompositionMode_SourceOver,
                                               QPainter::RasterOp_SourceAndDestination,
                                               QPainter::RasterOp_SourceOrDestination};
    quint32 seed = 99;
    auto next = [&](int below) { return int(((seed = seed * 1103515245u + 12345u) >> 8) % quint32(below)); };
    for (int i = 0; i < 400; ++i) {
        const QPainter::CompositionMode mode = modes[i % 3];
        // The first ones across each border of the bands, then anywhere; the last in the last band.
        const int top = i < 16 ? DeferredWrites::kBandRows * (1 + i % 4) - 3 - i / 4
                               : (i >= 390 ? page.height() - 20 : 4 + next(page.height() - 30));
        const int left = 4 + next(page.width() - 40);
        switch (i % 4) {
            case 0: {
                DirectPen pen;
                pen.colour = 0xFF000000u | quint32(next(0xFFFFFF));
                pen.width = 1 + i % 3;
                pen.filled = i % 8 == 0;
                pen.fillColour = 0xFFFFFF00u | quint32(next(256));
                pen.mode = mode;
                ASSERT_TRUE(drawFrameDirect(page, QRect(left, top, 20, 6 + i % 9), pen, later));
                break;
            }
            case 1: {
                const QPainter::CompositionMode copyMode =
                    i % 3 == 0 ? QPainter::CompositionMode_Source : mode;
                ASSERT_TRUE(copyPictureDirect(page, QPoint(left, top), picture, QRect(2, 1, 25, 9 + i % 10),
                                              copyMode, later));
                break;
            }
            default: {
                DirectPen pen;
                pen.colour = 0xFF000000u | quint32(next(0xFFFFFF));
                pen.width = 1 + i % 4;
                pen.mode = mode;
                const QPoint from(left + 16, top + 5);
                ASSERT_TRUE(
                    stamps.drawDirect(page, from, from + QPoint(next(30) - 15, next(12) - 6), pen, later));
                break;
            }
        }
    }
}

TEST(DeferredWritesTest, LeaveThePageAsTheSameWritesMadeAtOnce) {
    const QImage start = noisyPage(220, 150, 1234);
    QImage expected = start.copy();
    LineStamps stamps;
    drawWrites(expected, stamps, nullptr);
    ASSERT_NE(expected, start);
    const struct {
        const char* name;
        int step;  // rows that come between two looks
        int end;   // the rows the decode gives in all
        bool whole;
    } decodes[] = {
        {"the rows only when waited for", 0, 150, true},
        {"a few rows at every look", 9, 150, true},
        {"every row before the first write", 150, 150, true},
        {"ended short", 9, 100, false},
    };
    for (const auto& d : decodes) {
        SCOPED_TRACE(d.name);
        QImage actual = start.copy();
        int arrived = 0;
        std::function<int(int)> rows = [&](int wanted) {
            arrived = std::min(d.end, std::max(arrived + d.step, wanted));
            return arrived;
        };
        DeferredWrites later(actual, rows);
        drawWrites(actual, stamps, &later);
        EXPECT_EQ(later.writeKept(), d.whole);
        if (d.whole) {
            EXPECT_EQ(actual, expected);
        }
    }
}

}  // namespace
}  // namespace tamsel::test
