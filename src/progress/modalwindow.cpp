/*
 * Shows a window modally and waits in a nested event loop until it is destroyed, unless a modal
 * runner takes the window over.
 */
#include "progress/modalwindow.h"

#include "core/appcontext.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace tamsel {

void runProgressModal(QWidget* window) {
    if (!window) return;
    // Turns closing into destruction, which is what ends the loop below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(window);
    window->show();
    window->raise();
    window->activateWindow();
    if (const auto& runner = appContext().seams.modalRunner) {
        runner(window);  // tests see the window instead of waiting
        return;
    }
    // A window already gone or hidden is not waited for, as its destroyed signal might never come.
    if (!guard || !guard->isVisible()) return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace tamsel
