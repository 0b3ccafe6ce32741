/*
 * Shows the window, then hands it to the context's runner or waits in a local event loop for its
 * destroyed signal.
 */
#include "launcher/modalrun.h"
#include "core/appcontext.h"

#include <QEventLoop>
#include <QPointer>

namespace tamsel {

void runModal(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (const auto& runner = appContext().seams.modalRunner) {
        runner(window);
        return;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Hiding alone does not emit destroyed, so a window already hidden here must not start the
    // wait.
    if (guard && guard->isVisible()) loop.exec();
}

}  // namespace tamsel
