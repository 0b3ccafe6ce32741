/*
 * Shows a window modally, or takes one already shown, and holds the caller until it is gone.
 */
#include "controls/modalrun.h"

#include <QWidget>

#include "core/appcontext.h"
#include "core/modality.h"

namespace tamsel {

void runModal(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Qt applies modality at show, so it is set first.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    appContext().modality().waitUntilClosed(window);
}

void waitWhileShown(QWidget* window) {
    waitForWindow(window, true);
}

}  // namespace tamsel
