#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <vector>

#include "controls/transitions.h"

namespace tamsel {
namespace {

QImage pattern(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 13 + seed) & 255, (x ^ y) & 255));
    return img;
}

// The whole destination rectangle holds the source and nothing outside it changed.
TEST(Transitions, EveryEffectEndsWithTheDestinationInPlace) {
    const QSize sizes[] = {{600, 450}, {100, 77}, {908, 562}, {20, 31}, {15, 15}};
    for (const QSize& size : sizes) {
        const QImage src = pattern(size.width(), size.height(), 3);
        for (int effect = 1; effect <= 28; ++effect) {
            QImage dest = pattern(size.width() + 10, size.height() + 8, 99);
            const QImage before = dest;
            int shown = 0;
            BitBltWithEffect(dest, 4, 3, size.width(), size.height(), src, 0, 0, effect, 0, [&] { ++shown; });
            EXPECT_EQ(dest.copy(4, 3, size.width(), size.height()), src) << effect << " " << size.width();
            QImage outside = dest;
            QPainter(&outside).drawImage(4, 3, before.copy(4, 3, size.width(), size.height()));
            EXPECT_EQ(outside, before) << "drew outside its rectangle: effect " << effect;
            EXPECT_GT(shown, 1) << effect;
        }
    }
}

// Halfway through, every effect shows part of each picture, and only inside
// its rectangle. Except for the slides and pushes (9 to 12), which move the
// picture, each pixel is then either still the old one or already the new one
// at the same place, so a copy drawn at a wrong offset shows up here.
TEST(Transitions, MidwayFramesMixBothPicturesInsideTheRectangleOnly) {
    const QSize sizes[] = {{600, 450}, {100, 77}};
    for (const QSize& size : sizes) {
        const QRect rect(QPoint(4, 3), size);
        const QImage src = pattern(size.width(), size.height(), 3);
        const QImage start = pattern(size.width() + 10, size.height() + 8, 99);
        for (int effect = 1; effect <= 28; ++effect) {
            QImage dest = start;
            int steps = 0;
            BitBltWithEffect(dest, 4, 3, size.width(), size.height(), src, 0, 0, effect, 0, [&] { ++steps; });
            ASSERT_GT(steps, 2) << effect;
            dest = start;
            QImage midway;
            int step = 0;
            BitBltWithEffect(dest, 4, 3, size.width(), size.height(), src, 0, 0, effect, 0, [&] {
                if (++step == steps / 2) midway = dest;
            });
            ASSERT_FALSE(midway.isNull()) << effect;
            const QImage inside = midway.copy(rect);
            EXPECT_NE(inside, src) << "effect " << effect << " finished before its last step";
            EXPECT_NE(inside, start.copy(rect)) << "effect " << effect << " had drawn nothing halfway";
            QImage outside = midway;
            QPainter(&outside).drawImage(rect.topLeft(), start.copy(rect));
            EXPECT_EQ(outside, start) << "effect " << effect << " drew outside its rectangle";
            if (effect >= 9 && effect <= 12) continue;
            int newPixels = 0, strangers = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb px = inside.pixel(x, y);
                    if (px == src.pixel(x, y))
                        ++newPixels;
                    else if (px != start.pixel(x + 4, y + 3))
                        ++strangers;
                }
            EXPECT_EQ(strangers, 0) << "effect " << effect << " " << size.width() << "x" << size.height();
            EXPECT_GT(newPixels, 0) << effect;
        }
    }
}

// A slide or push moves whole strips (a fifteenth of the height: 30 rows of
// 450; 5 of 77, which leaves 2 rows over): after each step, bands of the
// rectangle show given rows of the new picture (fresh) or of the old one.
TEST(Transitions, SlidesAndPushesShowTheRightRowsOfBothPictures) {
    struct Band {
        int y0, y1;  // rows of the rectangle
        bool fresh;
        int from;  // the picture's first row shown there
    };
    const struct {
        int effect;
        QSize size;
        int step;  // 1 for the first step shown
        std::vector<Band> bands;
    } cases[] = {
        {9, {600, 450}, 4, {{0, 330, false, 0}, {330, 450, true, 0}}},
        {9, {600, 450}, 15, {{0, 450, true, 0}}},
        {9, {100, 77}, 15, {{0, 2, false, 0}, {2, 77, true, 0}}},
        {10, {600, 450}, 4, {{0, 120, true, 330}, {120, 450, false, 120}}},
        {10, {100, 77}, 15, {{0, 75, true, 2}, {75, 77, false, 75}}},
        {11, {600, 450}, 1, {{0, 420, false, 30}, {420, 450, true, 0}}},
        {11, {600, 450}, 4, {{0, 330, false, 120}, {330, 450, true, 0}}},
        {11, {600, 450}, 15, {{0, 450, true, 0}}},
        {11, {100, 77}, 15, {{0, 2, false, 75}, {2, 77, true, 0}}},
        {12, {600, 450}, 4, {{0, 120, true, 330}, {120, 450, false, 0}}},
        {12, {600, 450}, 14, {{0, 420, true, 30}, {420, 450, false, 0}}},
        {12, {100, 77}, 15, {{0, 75, true, 2}, {75, 77, false, 0}}},
    };
    for (const auto& c : cases) {
        const QRect rect(QPoint(4, 3), c.size);
        const QImage fresh = pattern(c.size.width(), c.size.height(), 3);
        const QImage start = pattern(c.size.width() + 10, c.size.height() + 8, 99);
        const QImage old = start.copy(rect);
        QImage dest = start;
        QImage frame;
        int step = 0;
        BitBltWithEffect(dest, 4, 3, c.size.width(), c.size.height(), fresh, 0, 0, c.effect, 0, [&] {
            if (++step == c.step) frame = dest;
        });
        ASSERT_FALSE(frame.isNull()) << c.effect;
        for (const Band& band : c.bands) {
            const int rows = band.y1 - band.y0;
            EXPECT_EQ(frame.copy(4, 3 + band.y0, c.size.width(), rows),
                      (band.fresh ? fresh : old).copy(0, band.from, c.size.width(), rows))
                << "effect " << c.effect << " " << c.size.height() << " rows, step " << c.step << ", rows "
                << band.y0 << ".." << band.y1;
        }
        QImage outside = frame;
        QPainter(&outside).drawImage(rect.topLeft(), old);
        EXPECT_EQ(outside, start) << "effect " << c.effect << " drew outside its rectangle";
        EXPECT_EQ(dest.copy(rect), fresh) << c.effect;
    }
}

// The dissolve shows whole 7 x 6 cells, more at every step; the columns its
// grid does not reach (920 = 131 cells and 3 columns) come only at the end.
TEST(Transitions, DissolveShowsWholeCellsStepByStep) {
    const int w = 920, h = 580;
    const QImage fresh = pattern(w, h, 3);
    QImage dest = pattern(w, h, 99);
    int shown = 0, lastCells = 0, wrong = 0, growing = 0, early = 0;
    BitBltWithEffect(dest, 0, 0, w, h, fresh, 0, 0, 26, 0, [&] {
        if (++shown == 99) return;  // the end: the whole picture
        int cells = 0;
        for (int y0 = 0; y0 < h; y0 += 6)
            for (int x0 = 0; x0 + 7 <= w; x0 += 7) {
                int newPixels = 0, pixels = 0;
                for (int y = y0; y < std::min(h, y0 + 6); ++y)
                    for (int x = x0; x < x0 + 7; ++x, ++pixels)
                        newPixels += dest.pixel(x, y) == fresh.pixel(x, y);
                if (newPixels == pixels)
                    ++cells;
                else if (newPixels != 0)
                    ++wrong;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 917; x < w; ++x) early += dest.pixel(x, y) == fresh.pixel(x, y);
        growing += cells > lastCells;
        lastCells = cells;
    });
    EXPECT_EQ(shown, 99);
    EXPECT_EQ(wrong, 0) << "cells shown in part";
    EXPECT_EQ(early, 0) << "columns past the grid shown before the end";
    EXPECT_GE(growing, 95) << "steps that showed no new cell";
    EXPECT_EQ(dest, fresh);
}

// Each dissolve picks its cells in a new order: the fifth steps of two
// dissolves of the same pictures differ.
TEST(Transitions, EveryDissolveTakesANewOrder) {
    const QImage fresh = pattern(300, 200, 3), start = pattern(300, 200, 99);
    QImage fifth[2];
    for (QImage& frame : fifth) {
        QImage dest = start;
        int step = 0;
        BitBltWithEffect(dest, 0, 0, 300, 200, fresh, 0, 0, 26, 0, [&] {
            if (++step == 5) frame = dest;
        });
        EXPECT_EQ(dest, fresh);
    }
    EXPECT_NE(fifth[0], fifth[1]);
}

// Pictures of different formats, or a rectangle running past the destination,
// are drawn by a painter instead of row copies: same steps, same end.
TEST(Transitions, MixedFormatsAndClippedRectanglesEndTheSame) {
    const QImage src = pattern(100, 77, 3);
    for (int effect = 1; effect <= 28; ++effect) {
        QImage dest = pattern(110, 85, 99).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage rowCopied = pattern(110, 85, 99);
        const int steps = BitBltWithEffect(dest, 4, 3, 100, 77, src, 0, 0, effect, 0);
        EXPECT_EQ(steps, BitBltWithEffect(rowCopied, 4, 3, 100, 77, src, 0, 0, effect, 0)) << effect;
        EXPECT_EQ(dest.convertToFormat(QImage::Format_RGB32), rowCopied) << effect;

        QImage clipped = pattern(60, 50, 99);
        const QImage before = clipped;
        BitBltWithEffect(clipped, 20, 10, 100, 77, src, 0, 0, effect, 0);
        EXPECT_EQ(clipped.copy(20, 10, 40, 40), src.copy(0, 0, 40, 40)) << effect;
        EXPECT_EQ(clipped.copy(0, 0, 20, 50), before.copy(0, 0, 20, 50)) << effect;
    }
}

TEST(Transitions, StepCountsFollowTheGrid) {
    const QImage src = pattern(600, 450, 1);
    const struct {
        int effect;
        int pauses;
    } cases[] = {{1, 15},  {2, 15},  {5, 8},   {6, 8},  {13, 8}, {14, 8},
                 {19, 30}, {23, 10}, {24, 10}, {25, 0}, {26, 0}};
    for (const auto& c : cases) {
        QImage dest(600, 450, QImage::Format_RGB32);
        EXPECT_EQ(BitBltWithEffect(dest, 0, 0, 600, 450, src, 0, 0, c.effect, 0), c.pauses) << c.effect;
    }
    QImage dest(100, 30, QImage::Format_RGB32);
    EXPECT_EQ(BitBltWithEffect(dest, 0, 0, 100, 30, pattern(100, 30, 1), 0, 0, 1, 0),
              16);  // remainder column
}

TEST(Transitions, AliasesAndOutOfRangeNumbers) {
    EXPECT_EQ(normalizeTransitionEffect(15), 1);
    EXPECT_EQ(normalizeTransitionEffect(16), 2);
    for (int n : {0, 29, -1}) EXPECT_EQ(normalizeTransitionEffect(n), 28);
    // effect 1's first step shows exactly its first column, as does 15's
    for (int effect : {1, 15}) {
        const QImage src = pattern(600, 450, 5);
        QImage dest(600, 450, QImage::Format_RGB32);
        dest.fill(Qt::black);
        QImage firstStep;
        BitBltWithEffect(dest, 0, 0, 600, 450, src, 0, 0, effect, 0, [&] {
            if (firstStep.isNull()) firstStep = dest;
        });
        EXPECT_EQ(firstStep.copy(0, 0, 40, 450), src.copy(0, 0, 40, 450));
        EXPECT_EQ(firstStep.pixel(40, 0), qRgb(0, 0, 0));
    }
}

TEST(Transitions, TooSmallPictureDrawsNothing) {
    QImage dest(14, 100, QImage::Format_RGB32);
    dest.fill(Qt::black);
    const QImage before = dest;
    EXPECT_EQ(BitBltWithEffect(dest, 0, 0, 14, 100, pattern(14, 100, 1), 0, 0, 1, 0), -1);
    EXPECT_EQ(dest, before);
}

}  // namespace
}  // namespace tamsel
