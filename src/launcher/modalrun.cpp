#include "launcher/modalrun.h"

#include <QEventLoop>
#include <QPointer>

namespace tamsel {

namespace {
ModalRunner& testRunner() {
    static ModalRunner runner;
    return runner;
}
}  // namespace

void setModalRunnerForTests(ModalRunner runner) {
    testRunner() = std::move(runner);
}

void runModal(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (testRunner()) {
        testRunner()(window);
        return;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (guard && guard->isVisible()) loop.exec();
}

}  // namespace tamsel
