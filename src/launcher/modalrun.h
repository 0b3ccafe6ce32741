#pragma once
// Shows a launcher window modally: application-modal, and the call returns
// when the window is gone (closed and deleted). The wait is a nested event
// loop guarded by a QPointer, so a window deleted from anywhere ends it.
// The context's seams.modalRunner, when set, sees the window instead of the
// wait (it may close it or leave it open; the caller must not rely on either).
#include <QWidget>

namespace tamsel {

// Takes ownership: the window is deleted when it closes (WA_DeleteOnClose).
void runModal(QWidget* window);

}  // namespace tamsel
