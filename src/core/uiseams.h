#pragma once
// The stand-ins the controls ask for, from the installed context's seams
// (core/appcontext.h: tests and tools script them there). Without a seam
// each gives the real behaviour.
#include <QPoint>

class QWidget;

namespace tamsel {

// Hands a modal window to the scripted runner instead of a wait; false
// when there is none (the caller waits itself).
bool runModalBySeam(QWidget* window);
// A skinned message box is on screen (the seam may answer or close it).
void tellMessageBoxShown(QWidget* box);
// The pointer's place on the screen.
QPoint pointerPosition();

}  // namespace tamsel
