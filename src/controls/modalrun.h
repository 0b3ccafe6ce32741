#pragma once
// The one modal wait of the program's windows. Both calls run a nested event
// loop guarded by a QPointer, so a window that goes from anywhere (closed,
// deleted by its owner, taken along by its parent) ends the wait; neither
// ever deletes a window itself, least of all inside one of its handlers.
//
// runModal() shows a window the program hands over: application-modal,
// deleted after it closes (WA_DeleteOnClose, so later, from the event loop),
// and the call returns once it is destroyed. The wait is the context's
// modality's (core/modality.h): a test's sees the window instead of the wait
// (it may close it or leave it open; the caller must not rely on either).
//
// waitWhileShown() waits on a window its caller owns and has shown: it returns
// once the window is hidden (closed or hidden) or destroyed, at once when it is
// not visible to begin with. A minimised window is still shown.
class QWidget;

namespace tamsel {

// Takes ownership: the window is deleted when it closes.
void runModal(QWidget* window);

void waitWhileShown(QWidget* window);

}  // namespace tamsel
