/*
 * Runs the program's modal waits as nested event loops: waitUntilClosed() goes through
 * waitForWindow(), which returns once the window is destroyed or, on request, hidden, while other
 * events go on being handled.
 */
#include "core/modality.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace tamsel {

namespace {

// Ends the loop when the watched window is no longer visible.
class HiddenWatch : public QObject {
public:
    HiddenWatch(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window->installEventFilter(this);
    }
    ~HiddenWatch() override {
        // The window may have been destroyed during the wait; the QPointer is then null.
        if (m_window) m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A minimised window can also get a Hide event while isVisible() stays true; the last test
        // keeps the wait going then.
        if (watched == m_window && event->type() == QEvent::Hide && !m_window->isVisible()) m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop& m_loop;
};

}  // namespace

void waitForWindow(QWidget* window, bool untilHidden) {
    QPointer<QWidget> guard(window);
    if (!guard || !guard->isVisible()) return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (untilHidden) {
        HiddenWatch watch(window, loop);
        loop.exec();
    } else {
        loop.exec();
    }
}

Modality::~Modality() = default;

void Modality::waitUntilClosed(QWidget* window) {
    waitForWindow(window, false);
}

void Modality::messageBoxShown(QWidget*) {}

}  // namespace tamsel
