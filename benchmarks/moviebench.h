#pragma once
// What the movie player's benchmarks share: book J8 opened as its launcher
// button leaves the course state, the moment a window is first painted, the
// video window of a player, and a click as the mouse gives it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "core/globals.h"
#include "interleaved.h"
#include "launcher/bookactions.h"
#include "samplecourse.h"

namespace tamsel::bench {

// Book J8, unit 01, as its launcher button leaves the course state.
inline bool openBookJ8() {
    static bool done = false;
    if (done) return true;
    if (!prepareSampleEdition()) return false;
    const BookTable& table = bookTableFenwhistle();
    if (const BookEntry* book = bookByCode(table, u"J8")) {
        BookServices services;
        services.locateMedia = [](int) { return 0; };
        services.showUsers = [] {};
        openBook(table, *book, services);
    }
    course().gStartUnit = QStringLiteral("U01");
    done = true;
    return true;
}

// The moment a window is first painted: its expose or update request is
// handled here, so the time taken after it includes the paint and the flush
// (a paint event of `painted` must have come inside it).
class PaintedClock : public QObject {
public:
    PaintedClock(QWindow* window, QObject* painted) : m_window(window), m_painted(painted) {
        window->installEventFilter(this);
        if (painted != window) painted->installEventFilter(this);
    }
    ~PaintedClock() override {
        if (m_window) m_window->removeEventFilter(this);
        if (m_painted && m_painted != m_window) m_painted->removeEventFilter(this);
    }
    bool done() const { return m_done; }
    Clock::time_point at() const { return m_at; }
    // Only a request handled after this holds counts (a video frame has arrived).
    std::function<bool()> ready = [] { return true; };

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_painted && event->type() == QEvent::Paint) ++m_paints;
        if (m_done || watched != m_window ||
            (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        const bool counts = ready();
        static_cast<QObject*>(m_window)->event(event);
        if (counts && (m_paints > 0 || m_painted == m_window)) {
            m_done = true;
            m_at = Clock::now();
        }
        return true;  // handled above
    }

private:
    QPointer<QWindow> m_window;
    QPointer<QObject> m_painted;
    int m_paints = 0;
    bool m_done = false;
    Clock::time_point m_at;
};

template <class Done>
bool runUntil(Done done, int boundMs = 5000) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < boundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The native window the player's video widget draws in.
inline QWindow* videoWindowOf(QWidget* player) {
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (qstrcmp(w->metaObject()->className(), "QVideoWindow") != 0) continue;
        QWindow* top = w;
        while (top->parent()) top = top->parent();
        if (top == player->windowHandle()) return w;
    }
    return nullptr;
}

inline void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

}  // namespace tamsel::bench
