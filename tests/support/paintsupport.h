#pragma once
// Helpers for tests of how a window paints a picture behind its controls.
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace tamsel::test {

// A picture with a different colour at every pixel (and, with alpha, a
// different alpha across it): a part drawn from the wrong place shows.
QImage patternedImage(QSize size, bool alpha = false);

// Five opaque controls that paint themselves blue, over a window of 200 x
// 150 or more: the window leaves their places out of what it paints below
// them. Returns their places.
QList<QRect> addOpaqueControls(QWidget* window);

}  // namespace tamsel::test
