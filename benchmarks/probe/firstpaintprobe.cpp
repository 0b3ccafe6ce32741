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
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>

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

void report(const QString& window) {
    const long long t0 = qEnvironmentVariable("TAMSEL_PROBE_T0_US").toLongLong();
    const double ms = t0 > 0 ? double(nowMicroseconds() - t0) / 1000.0 : -1;
    const long peak = peakResidentKb();
    copyMappings();  // after the reading: the copy takes memory of its own
    std::printf("probe: first_paint_ms=%.1f peak_rss_kb=%ld window=%s\n", ms, peak,
                window.toUtf8().constData());
    std::fflush(stdout);
    _exit(0);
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
            if (!m_painted.isEmpty()) report(m_painted);
            return true;
        }
        if (type != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        const QString name =
            QString::fromLatin1(window->metaObject()->className()) + "/" + window->objectName();
        if (m_delivering) {
            if (m_painted.isEmpty()) m_painted = name;
            return false;
        }
        // A paint outside an expose or update request (a widget's repaint()
        // called directly): the timer fires once it has been done and flushed.
        m_seen = true;
        QTimer::singleShot(0, [name] { report(name); });
        return false;
    }

private:
    bool m_seen = false;
    bool m_delivering = false;
    QString m_painted;  // the window of the first paint inside a delivery
};

void installProbe() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
