/*
 * Shows a window application-modally and waits in a local event loop until it is destroyed, unless
 * a modal runner takes over.
 */
#include "speech/speechwindows.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "core/appcontext.h"

namespace tamsel {

void runSpeechWindow(QWidget* window) {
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
    // A window already gone or hidden by now is not waited for, since its destroyed signal might
    // never reach the loop.
    if (guard && guard->isVisible()) loop.exec();
}

}  // namespace tamsel
