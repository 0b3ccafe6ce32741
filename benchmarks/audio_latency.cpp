// Click-to-first-sample latency of the wave-audio back-end, as a ratio to
// QSoundEffect playing the same clip directly. Both are heard on the null
// sink's monitor (read with parec) of the sound server ./test.sh starts; the time runs
// from the call to the first loud sample there.
//
//   mci_click_ms: "Close", "Open" (decode) and "Play" of the page's device
//   mci_play_ms:  "Play" on a device already open
//   effect_ms:    QSoundEffect::play() with the clip already loaded
//
// Run: start the sound server as ./test.sh does, then build/bin/bench_audio_latency.
#include <QApplication>
#include <QProcess>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/qtwaveaudioengine.h"
#include "platform/waveaudiodevice.h"
#include "platform/wavedata.h"

namespace {

using namespace tamsel;

// Listens on the monitor of the default sink for the first loud sample
// (parec: Qt Multimedia does not list monitor sources).
class Monitor {
public:
    ~Monitor() {
        if (m_parec.state() != QProcess::NotRunning) {
            m_parec.kill();
            m_parec.waitForFinished(1000);
        }
    }
    bool open() {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("@DEFAULT_MONITOR@"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                       QStringLiteral("--rate=22050"), QStringLiteral("--latency-msec=2")});
        return m_parec.waitForStarted(3000);
    }
    void drain() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            m_parec.waitForReadyRead(5);
            m_parec.readAll();
        }
    }
    // ms from `start` until a sample above the threshold arrives; -1 after 3 s.
    double firstLoud(const std::function<void()>& start) {
        drain();
        QElapsedTimer clock;
        clock.start();
        start();
        while (clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            m_parec.waitForReadyRead(1);
            const QByteArray bytes = m_pending + m_parec.readAll();
            m_pending = bytes.size() % 2 ? bytes.right(1) : QByteArray();
            const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
            for (qsizetype i = 0; i < bytes.size() / 2; ++i)
                if (std::abs(s[i]) > 2000) return clock.nsecsElapsed() / 1e6;
        }
        return -1;
    }

private:
    QProcess m_parec;
    QByteArray m_pending;
};

void BM_ClickToFirstSample(benchmark::State& state) {
    if (!hasAudioOutputDevice()) {
        state.SkipWithError("no audio output device: start the sound server as ./test.sh does");
        return;
    }
    Monitor monitor;
    if (!monitor.open()) {
        state.SkipWithError("no monitor source of the output to listen on");
        return;
    }
    QTemporaryDir dir;
    const QString clip = dir.filePath("click.wav");
    {
        // 400 ms of a 660 Hz tone, loud from its first sample.
        WaveData tone;
        tone.sampleRate = 22050;
        for (int i = 0; i < 22050 * 4 / 10; ++i)
            tone.samples.append(int16_t(12000 * std::sin(2 * M_PI * 660 * i / 22050.0)));
        tone.save(clip);
    }
    WaveAudioDevice device;
    device.setDeviceType("WaveAudio");
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(clip));
    QElapsedTimer wait;
    wait.start();
    while (effect.status() != QSoundEffect::Ready && wait.elapsed() < 5000) QCoreApplication::processEvents();

    // The first play of the process also connects to the sound server: reported apart.
    const double firstEffect = monitor.firstLoud([&] { effect.play(); });
    effect.stop();
    const double first = monitor.firstLoud([&] {
        device.setFileName(clip);
        device.setCommand("Open");
        device.setCommand("Play");
    });
    device.setCommand("Close");
    double click = 0, play = 0, direct = 0;
    int n = 0, missed = 0;
    for (auto _ : state) {
        const double c = monitor.firstLoud([&] {
            device.setCommand("Close");
            device.setFileName(clip);
            device.setCommand("Open");
            device.setCommand("Play");
        });
        device.setCommand("Stop");
        device.setTo(0);
        device.setCommand("Seek");
        const double p = monitor.firstLoud([&] { device.setCommand("Play"); });
        device.setCommand("Stop");
        const double e = monitor.firstLoud([&] { effect.play(); });
        effect.stop();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 100) QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("TAMSEL_BENCH_TRACE")) fprintf(stderr, "%.1f %.1f %.1f\n", c, p, e);
        state.SetIterationTime(std::max(c, 0.0) / 1000.0);
        if (c < 0 || p < 0 || e < 0) {
            ++missed;  // a clip not heard within 3 s is left out of the means
            continue;
        }
        click += c, play += p, direct += e, ++n;
    }
    state.counters["first_click_ms"] = first;
    state.counters["first_effect_ms"] = firstEffect;
    state.counters["missed"] = missed;
    if (n == 0) {
        state.SkipWithError("no clip was heard on the monitor");
        return;
    }
    state.counters["mci_click_ms"] = click / n;
    state.counters["mci_play_ms"] = play / n;
    state.counters["effect_ms"] = direct / n;
    state.counters["ratio_click"] = click / direct;
    state.counters["ratio_play"] = play / direct;
}
BENCHMARK(BM_ClickToFirstSample)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
