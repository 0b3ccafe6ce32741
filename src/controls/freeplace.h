#pragma once
// Where a control that would cover others goes instead: the free place of
// its size nearest to where it wants to stand, inside an area.
#include <QRect>
#include <QVector>

namespace tamsel {

// Whether r stands in the area clear of every obstacle (touching is clear).
bool isFreePlace(const QRect& r, const QRect& area, const QVector<QRect>& obstacles);

// The free place for a control of want's size nearest to want (moves across
// count less than moves up or down); want itself when it is free, a null
// rectangle when no place is.
QRect nearestFreePlace(const QRect& want, const QRect& area, const QVector<QRect>& obstacles);

}  // namespace tamsel
