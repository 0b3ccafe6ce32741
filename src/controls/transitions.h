#pragma once
// Page transitions: a new picture replaces the shown one piece by piece in
// one of 28 effects (wipes, pushes, slides, boxes, blinds, combs, growing
// cells, a random dissolve), pausing after each step. The rectangle is cut
// into a grid of strips a fifteenth of its size (plus a remainder strip);
// every step copies some cells of the source 1:1 to the same place of the
// destination (the slides and pushes move the rows shown by a strip and copy
// the strip that comes in) and then shows the destination (stepShown) and
// pauses.
//
// Runs on the calling thread and blocks it for all its steps. When it ends,
// the destination rectangle holds exactly the source: what no step left in its
// final place (strips an effect's grid does not reach) is copied at the end. A picture less than 15 pixels
// wide or high has no grid: nothing is drawn and the result is -1.
#include <QImage>

#include <functional>

namespace tamsel {

// 15 is drawn as 1, 16 as 2, anything outside 1..28 as 28.
int normalizeTransitionEffect(int effect);

// Blocks for ms milliseconds without letting window events run.
void TransitionDelay(int ms);

// Copies width x height of src (from 0, 0; from srcX for effect 23) onto dest at
// (destX, destY). Returns the number of pauses taken, or -1 when nothing was drawn.
int BitBltWithEffect(QImage& dest, int destX, int destY, int width, int height, const QImage& src, int srcX,
                     int srcY, int effect, int delayMs, const std::function<void()>& stepShown = {});

}  // namespace tamsel
