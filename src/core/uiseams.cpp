/*
 * Looks up the context's seam at every call and takes the ordinary path when that seam is empty.
 */
#include "core/uiseams.h"

#include <QCursor>

#include "core/appcontext.h"

namespace tamsel {

// True comes only after the runner has returned.
bool runModalBySeam(QWidget* window) {
    const auto& runner = appContext().seams.modalRunner;
    if (!runner) return false;
    runner(window);
    return true;
}

void tellMessageBoxShown(QWidget* box) {
    if (const auto& shown = appContext().seams.messageBoxShown) shown(box);
}

QPoint pointerPosition() {
    const auto& seam = appContext().seams.cursorPosition;
    return seam ? seam() : QCursor::pos();
}

}  // namespace tamsel
