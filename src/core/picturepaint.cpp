/*
 * Both overloads pass one shared loop a callback that blits their own picture type. The loop
 * visits the rectangles of the region, clips to the part that the picture covers and blits only
 * that part.
 */
#include "core/picturepaint.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

namespace tamsel {
namespace {

template <typename Picture, typename Draw>
void drawEachRect(QPainter& painter, const QRegion& region, const QPoint& at, const Picture& picture,
                  Draw draw) {
    const QRect whole(at, picture.size());
    painter.save();
    for (const QRect& part : region) {
        const QRect target = part & whole;
        if (target.isEmpty()) continue;
        // Replaces the clip of the pass before, and the caller's own clip with it, until restore()
        // puts the caller's back.
        painter.setClipRect(target);
        // With at (10, 20), a target starting at (50, 60) is copied from (40, 40) in the picture.
        draw(target.topLeft(), target.translated(-at));
    }
    painter.restore();
}

}  // namespace

void drawPictureRectByRect(QPainter& painter, const QRegion& region, const QPoint& at,
                           const QImage& picture) {
    drawEachRect(painter, region, at, picture,
                 [&](const QPoint& to, const QRect& from) { painter.drawImage(to, picture, from); });
}

void drawPictureRectByRect(QPainter& painter, const QRegion& region, const QPoint& at,
                           const QPixmap& picture) {
    drawEachRect(painter, region, at, picture,
                 [&](const QPoint& to, const QRect& from) { painter.drawPixmap(to, picture, from); });
}

}  // namespace tamsel
