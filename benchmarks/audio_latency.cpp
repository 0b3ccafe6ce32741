// Click-to-first-sample latency of the page's two sound back-ends, each as a
// ratio to the floor: a fresh audio sink (same format, same buffer) started
// on the same samples already in memory. All are heard on the null sink's
// monitor (read with parec) of the sound server ./test.sh starts; the time
// runs from the call to the first loud sample there. Program and floor take
// turns in every iteration (benchmarks/interleaved.h); each run's ratio is
// the ratio of its sums, and the runs give min, median and max.
//
//   click_vs_sink:  "Close", "Open" (decode) and "Play" of the page's wave-audio device
//   play_vs_sink:   "Play" on a wave-audio device already open
//   player_vs_sink: the media-player back-end's URL set on a click (opens and starts)
//   sink_ms:        the floor
//
// Run: start the sound server as ./test.sh does, then build/bin/bench_audio_latency.
#include <QApplication>
#include <QAudioSink>
#include <QBuffer>
#include <QProcess>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "benchmain.h"
#include "interleaved.h"
#include "platform/mediaplayercontrol.h"
#include "media/qtwaveaudioengine.h"
#include "platform/waveaudiodevice.h"
#include "platform/wavedata.h"
#include "viewer/pageaudiodevices.h"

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
    // The page's media player, as the page window makes it.
    PageAudioDevices devices = PageAudioDevices::real();
    MediaPlayerControl& player = *devices.WindowsMediaPlayer1;
    // The floor's samples and sink: the clip's own, in memory.
    WaveData samples;
    samples.load(clip);
    QAudioFormat format;
    format.setSampleRate(samples.sampleRate);
    format.setChannelCount(samples.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    const QByteArray bytes(reinterpret_cast<const char*>(samples.samples.constData()),
                           samples.samples.size() * qsizetype(sizeof(int16_t)));
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
    const auto freshSink = [&] {
        buffer.close();
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink->setBufferSize(format.bytesForDuration(60000));  // the wave-audio engine's buffer
        sink->start(&buffer);
    };
    const auto settle = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100) QCoreApplication::processEvents();
    };

    // The monitor's first reading comes late (parec settling): one sink heard before
    // any figure. Each back-end's first play of the process is reported apart.
    monitor.firstLoud(freshSink);
    sink.reset();
    settle();
    const double firstSink = monitor.firstLoud(freshSink);
    sink.reset();
    const double first = monitor.firstLoud([&] {
        device.setFileName(clip);
        device.setCommand("Open");
        device.setCommand("Play");
    });
    device.setCommand("Close");
    const double firstPlayer = monitor.firstLoud([&] { player.setURL(clip); });
    player.stop();
    settle();
    bench::Interleaved click, play, media;
    int missed = 0;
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
        settle();
        const double m = monitor.firstLoud([&] { player.setURL(clip); });
        player.stop();
        settle();
        const double f = monitor.firstLoud(freshSink);
        sink->stop();
        sink.reset();
        settle();
        if (qEnvironmentVariableIsSet("TAMSEL_BENCH_TRACE"))
            fprintf(stderr, "click %.1f play %.1f player %.1f sink %.1f\n", c, p, m, f);
        state.SetIterationTime(std::max(c, 0.0) / 1000.0);
        if (c < 0 || p < 0 || m < 0 || f < 0) {
            ++missed;  // a clip not heard within 3 s is left out of the sums
            continue;
        }
        click.program += c, click.floor += f;
        play.program += p, play.floor += f;
        media.program += m, media.floor += f;
    }
    state.counters["first_click_ms"] = first;
    state.counters["first_player_ms"] = firstPlayer;
    state.counters["first_sink_ms"] = firstSink;
    state.counters["missed"] = missed;
    if (click.floor <= 0) {
        state.SkipWithError("no clip was heard on the monitor");
        return;
    }
    // The sums are in ms: report() divides by the iterations and multiplies by 1000.
    const double n = double(state.iterations());
    state.counters["click_ms"] = click.program / n;
    state.counters["play_ms"] = play.program / n;
    state.counters["player_ms"] = media.program / n;
    click.report(state, "click_vs_sink", "sink_ms");
    play.report(state, "play_vs_sink", "sink_ms");
    media.report(state, "player_vs_sink", "sink_ms");
    bench::floorVerdict(state, bench::kHonest);
    state.counters["sink_ms"] = click.floor / n;
}
BENCHMARK(BM_ClickToFirstSample)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::spread);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runWindowBenchmarks(argc, argv);
}
