#pragma once
// The program's modal waits. A window the program runs modally has been
// shown; waitUntilClosed() returns once it is destroyed. A skinned message
// box on screen is told to messageBoxShown() before its wait. This default
// waits in a nested event loop and does nothing for a box; tests install one
// that sees the window instead of the wait (it may close it or leave it
// open) or answers the box (the application context owns it,
// core/appcontext.h).
class QWidget;

namespace tamsel {

class Modality {
public:
    virtual ~Modality();
    virtual void waitUntilClosed(QWidget* window);
    virtual void messageBoxShown(QWidget* box);
};

// The one nested wait on a window: returns once the window is destroyed, or
// with untilHidden also once it is hidden; at once when it is not visible.
// A QPointer guards it, so a window that goes from anywhere ends the wait.
void waitForWindow(QWidget* window, bool untilHidden);

}  // namespace tamsel
