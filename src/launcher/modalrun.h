#pragma once
// Shows a launcher window modally: application-modal, and the call returns
// when the window is gone (closed and deleted). The wait is a nested event
// loop guarded by a QPointer, so a window deleted from anywhere ends it.
// Tests install a runner that sees the window instead of waiting (the
// runner may close it or leave it open; the caller must not rely on either).
#include <QWidget>

#include <functional>

namespace tamsel {

// Takes ownership: the window is deleted when it closes (WA_DeleteOnClose).
void runModal(QWidget* window);

using ModalRunner = std::function<void(QWidget* window)>;
// Null restores the real wait.
void setModalRunnerForTests(ModalRunner runner);

}  // namespace tamsel
