#pragma once
// Shows a window of this subsystem modally: application-modal, deleted when
// it closes, and the call returns once it is gone. The wait is a nested event
// loop that ends when the window is destroyed, whoever closes it. The
// application context's modal runner, when set, sees the window instead.
class QWidget;

namespace tamsel {

void runProgressModal(QWidget* window);

}  // namespace tamsel
