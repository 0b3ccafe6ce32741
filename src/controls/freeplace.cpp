/*
 * Searches an area for a place of a wanted size clear of all obstacles, by trying positions on a
 * two-pixel grid.
 */
#include "controls/freeplace.h"

#include <climits>
#include <cstdlib>

namespace tamsel {

bool isFreePlace(const QRect& r, const QRect& area, const QVector<QRect>& obstacles) {
    if (!area.contains(r)) return false;
    for (const QRect& o : obstacles)
        if (o.intersects(r)) return false;
    return true;
}

QRect nearestFreePlace(const QRect& want, const QRect& area, const QVector<QRect>& obstacles) {
    if (isFreePlace(want, area, obstacles)) return want;
    QRect best;
    long bestDistance = LONG_MAX;
    constexpr int kStep = 2;
    // bottom() is the last row inside the area, hence the + 1.
    for (int y = area.top(); y + want.height() <= area.bottom() + 1; y += kStep)
        for (int x = area.left(); x + want.width() <= area.right() + 1; x += kStep) {
            // Ten pixels across cost 10, ten down cost 20. Equal costs keep the earlier find: the
            // higher, then the more left.
            const long distance = std::labs(x - want.x()) + 2L * std::labs(y - want.y());
            if (distance >= bestDistance) continue;
            const QRect r(QPoint(x, y), want.size());
            if (!isFreePlace(r, area, obstacles)) continue;
            best = r;
            bestDistance = distance;
        }
    return best;
}

}  // namespace tamsel
