#pragma once
// Runs a speaking window modally: application-modal, and the call returns
// when the window is gone (closed and deleted later, never inside its own
// handler). The wait is a nested event loop that ends when the window is
// destroyed. The context's seams.modalRunner, when set, sees the window
// instead of the wait.
class QWidget;

namespace tamsel {

// Takes ownership: the window is deleted when it closes.
void runSpeechWindow(QWidget* window);

}  // namespace tamsel
