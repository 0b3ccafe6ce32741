// Loaded into a Qt program by scripts/bench-launcher.sh (LD_PRELOAD), so the
// program itself is measured unchanged. At the first paint of any widget it
// waits for that paint to finish, prints one line
//   probe: first_paint_ms=... peak_rss_kb=... window=...
// to stdout and ends the program. The time runs from TAMSEL_PROBE_T0_US
// (wall clock in microseconds, read by the script just before it starts the
// program), so it covers loading the program and its libraries too; the peak
// is the resident set's high-water mark (VmHWM) at that moment.
//
// "That moment" is the end of the event that painted: a window's expose or
// update request paints its widgets and flushes them to the screen before
// it returns, so the probe delivers those events itself and reads the peak
// as soon as one of them has painted, before the event loop turns again. A
// reading taken later (a timer after the paint) would take in whatever the
// program queued behind its paint, at a point that depends on the load.
//
// A click instead (scripts/bench-open-book.sh): with TAMSEL_PROBE_CLICK=NAME
// the probe clicks the child widget NAME of the window that painted first (a
// left press and release at its centre, posted, as the display's events of a
// learner's click are queued behind what the program has queued itself),
// TAMSEL_PROBE_CLICK_AFTER_MS after the end of that paint (0: at once), and
// ends the program at the end of the first paint of a window whose class is
// TAMSEL_PROBE_UNTIL, printing
//   probe: open_ms=... module_ms=... open_faults=... size=WxH window=...
// open_ms runs from the click to the end of that paint; module_ms is how long
// loading the program's windows module (dlopen of libtamsel-windows.so) took
// in it; open_faults, the process's page faults in it; size, the window's.
// With BENCH_OPEN_MARKS set, the click and the end on the monotonic clock go
// to standard error with the window thread's id ("open_marks TID FROM TO"),
// to cut a profile (perf record -k CLOCK_MONOTONIC) to them. With
// TAMSEL_PROBE_SHOT=FILE.png the screen as the X server holds it then (the
// window's first paint, flushed) is saved there after the figures are taken,
// to compare two builds' first paint pixel for pixel; without a click, the
// screen at the first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long long nowMicroseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return now.tv_sec * 1000000LL + now.tv_usec;
}

long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// With TAMSEL_PROBE_SMAPS set, the process's mappings at the paint are
// copied there, to see what the resident memory is made of.
void copyMappings() {
    const QString to = qEnvironmentVariable("TAMSEL_PROBE_SMAPS");
    if (to.isEmpty()) return;
    QFile from(QStringLiteral("/proc/self/smaps"));
    QFile out(to);
    if (from.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(from.readAll());
}

// The screen as the X server holds it, when TAMSEL_PROBE_SHOT names a file.
void saveShot() {
    const QString shot = qEnvironmentVariable("TAMSEL_PROBE_SHOT");
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !shot.isEmpty())
        screen->grabWindow(0).save(shot);
}

void report(const QString& window) {
    const long long t0 = qEnvironmentVariable("TAMSEL_PROBE_T0_US").toLongLong();
    const double ms = t0 > 0 ? double(nowMicroseconds() - t0) / 1000.0 : -1;
    const long peak = peakResidentKb();
    copyMappings();  // after the reading: the copy takes memory of its own
    std::printf("probe: first_paint_ms=%.1f peak_rss_kb=%ld window=%s\n", ms, peak,
                window.toUtf8().constData());
    std::fflush(stdout);
    saveShot();
    _exit(0);
}

// The click's settings, read once.
struct ClickOrder {
    QString button = qEnvironmentVariable("TAMSEL_PROBE_CLICK");
    int afterMs = qEnvironmentVariableIntValue("TAMSEL_PROBE_CLICK_AFTER_MS");
    QByteArray until = qgetenv("TAMSEL_PROBE_UNTIL");
};

// Time spent loading the windows module, in microseconds (dlopen below).
long long g_moduleUs = 0;

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long pageFaults() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_minflt + usage.ru_majflt;
}

// The clicked window's figures, from the click to the end of its first paint.
class OpenClock {
public:
    void start() {
        m_us = nowMicroseconds();
        m_mark = monotonicSeconds();
        m_faults = pageFaults();
        m_moduleUs = g_moduleUs;
    }
    [[noreturn]] void report(const QWidget* window) const {
        if (qEnvironmentVariableIsSet("BENCH_OPEN_MARKS"))
            std::fprintf(stderr, "open_marks %d %.6f %.6f\n", int(gettid()), m_mark, monotonicSeconds());
        std::printf("probe: open_ms=%.2f module_ms=%.2f open_faults=%ld size=%dx%d window=%s\n",
                    double(nowMicroseconds() - m_us) / 1000.0, double(g_moduleUs - m_moduleUs) / 1000.0,
                    pageFaults() - m_faults, window->width(), window->height(),
                    window->metaObject()->className());
        std::fflush(stdout);
        saveShot();
        _exit(0);
    }

private:
    long long m_us = 0;
    double m_mark = 0;
    long m_faults = 0;
    long long m_moduleUs = 0;
};

// A left click at the widget's centre, posted.
void postClick(QWidget* button) {
    const QPointF local = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(local);
    const QPointF scene = button->mapTo(button->window(), local);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, local, scene, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, local, scene, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class FirstPaintProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (m_seen) return false;
        if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && !m_delivering) {
            // Delivered here, so the reading comes right after its paint and flush.
            m_delivering = true;
            QCoreApplication::sendEvent(watched, event);
            m_delivering = false;
            if (m_clicked) {
                if (m_until) m_clock.report(m_until);
            } else if (!m_painted.isEmpty()) {
                if (m_order.button.isEmpty()) report(m_painted);
                click();
            }
            return true;
        }
        if (type != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        if (m_clicked) {
            if (m_delivering && !m_until && window->inherits(m_order.until.constData())) m_until = window;
            return false;
        }
        const QString name =
            QString::fromLatin1(window->metaObject()->className()) + "/" + window->objectName();
        if (m_delivering) {
            if (m_painted.isEmpty()) {
                m_painted = name;
                m_firstWindow = window;
            }
            return false;
        }
        // A paint outside an expose or update request (a widget's repaint()
        // called directly): the timer fires once it has been done and flushed.
        if (!m_order.button.isEmpty()) {
            m_clicked = true;  // no other paint waits for the click
            m_painted = name;
            m_firstWindow = window;
            QTimer::singleShot(0, this, [this] { click(); });
            return false;
        }
        m_seen = true;
        QTimer::singleShot(0, [name] { report(name); });
        return false;
    }

private:
    // The first window has painted: its button is clicked, now or later.
    void click() {
        m_clicked = true;
        auto* button = m_firstWindow ? m_firstWindow->findChild<QWidget*>(m_order.button) : nullptr;
        if (!button) {
            std::printf("probe: no widget %s in %s\n", qPrintable(m_order.button), qPrintable(m_painted));
            std::fflush(stdout);
            _exit(1);
        }
        const auto now = [this, target = QPointer<QWidget>(button)] {
            if (!target) _exit(1);
            m_clock.start();
            postClick(target);
        };
        if (m_order.afterMs > 0)
            QTimer::singleShot(m_order.afterMs, now);
        else
            now();
    }

    bool m_seen = false;
    bool m_delivering = false;
    QString m_painted;  // the window of the first paint inside a delivery
    QPointer<QWidget> m_firstWindow;
    const ClickOrder m_order;
    bool m_clicked = false;
    OpenClock m_clock;
    QPointer<QWidget> m_until;  // the clicked window, once it has painted inside a delivery
};

}  // namespace

// The program's own dlopen, timed when it loads the windows module.
extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (!file || !std::strstr(file, "libtamsel-windows")) return next(file, mode);
    const long long from = nowMicroseconds();
    void* handle = next(file, mode);
    g_moduleUs += nowMicroseconds() - from;
    return handle;
}

namespace {

void installProbe() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
