#pragma once
// The printed pages of unit 1 of books J5, J6 and J8 that the page window's
// step draws (the unit's other pages are other steps'): each page its own
// lesson, with its own reading text beside the unit's illustration and an
// exercise whose three gaps stand where the page's answer boxes are, and on
// a tall or wide page a second section that fills it.
#include <QImage>
#include <QRect>
#include <QString>

namespace tamsel::sample {

// Where the exercise's answer box i (0 to 2) of a unit-1 page stands.
QRect unitOneGap(int i);

// The key of gap i of the page ("eight/8": the accepted answers joined by
// "/", as the pointer shows them over the gap while the answers are shown);
// empty for a page without such a lesson.
QString unitOneKey(const QString& page, int i);

// Draws the page's lesson over the whole picture (its size chosen by the
// caller); false when the page has no lesson of its own.
bool drawUnitOnePage(QImage& img, const QString& page, int seed);

}  // namespace tamsel::sample
