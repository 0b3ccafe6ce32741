#include "controls/modalrun.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "core/uiseams.h"

namespace tamsel {

namespace {

// Ends the loop when the watched window is no longer visible.
class HiddenWatch : public QObject {
public:
    HiddenWatch(QWidget* window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window->installEventFilter(this);
    }
    ~HiddenWatch() override {
        if (m_window) m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Hide && !m_window->isVisible()) m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop& m_loop;
};

void waitFor(QWidget* window, bool endWhenHidden) {
    QPointer<QWidget> guard(window);
    if (!guard || !guard->isVisible()) return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (endWhenHidden) {
        HiddenWatch watch(window, loop);
        loop.exec();
    } else {
        loop.exec();
    }
}

}  // namespace

void runModal(QWidget* window) {
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (runModalBySeam(window)) return;
    waitFor(window, false);
}

void waitWhileShown(QWidget* window) {
    waitFor(window, true);
}

}  // namespace tamsel
