#pragma once
// The speech benchmarks' clips: a sentence spoken by espeak-ng with quiet
// around it, and a clip with sox's white noise mixed in at a signal-to-noise
// ratio taken over the speech's loud frames.
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audioconverter.h"

namespace tamsel::bench {

inline bool writeWav(const MonoClip& clip, const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(AudioConverter::wavBytes(clip)) > 0;
}

inline double meanSquare(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? sum / double(n) : 0;
}

// What espeak-ng is given for a printed line: its signs are not read out.
inline QString spokenLine(const QString& line) {
    QString t = line;
    t.replace(QLatin1Char('/'), QLatin1Char(' '))
        .remove(QLatin1Char('"'))
        .replace(QLatin1String(" - "), QLatin1String(", "));
    return t;
}

// The text said by an espeak-ng voice at `speed` words a minute into `path`,
// with quietSeconds of quiet before and after it.
inline bool speakTo(const QString& text, const QString& voice, int speed, double quietSeconds,
                    const QString& path) {
    const QString raw = path + QStringLiteral(".raw.wav");
    QProcess::execute(QStringLiteral("espeak-ng"),
                      {"-v", voice, "-s", QString::number(speed), "-w", raw, spokenLine(text)});
    MonoClip clip = AudioConverter::readMono(raw).value_or(MonoClip{});
    QFile::remove(raw);
    if (clip.samples.empty()) return false;
    const size_t quiet = size_t(quietSeconds * clip.sampleRate);
    clip.samples.insert(clip.samples.begin(), quiet, 0);
    clip.samples.insert(clip.samples.end(), quiet, 0);
    return writeWav(clip, path);
}

// `clean` with white noise mixed in by sox (repeatable) into `path`, snrDb
// below the speech's power over its loud 10 ms frames (those within 30 dB of
// the loudest). `scratch` is a folder for sox's own files.
inline bool addNoise(const QString& clean, double snrDb, const QString& path, const QString& scratch) {
    const MonoClip clip = AudioConverter::readMono(clean).value_or(MonoClip{});
    if (clip.samples.empty()) return false;
    const size_t frame = size_t(clip.sampleRate / 100);
    std::vector<double> powers;
    for (size_t at = 0; at + frame <= clip.samples.size(); at += frame)
        powers.push_back(meanSquare(clip.samples.data() + at, frame));
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    double speech = 0;
    int loud = 0;
    for (double p : powers)
        if (p > loudest * 1e-3) speech += p, ++loud;
    speech = loud ? speech / loud : 1;
    // sox's white noise at volume v, measured once per sample rate, sets the
    // volume for the ratio. Measured once for all rates, a clip's noise
    // depended on the rate of the first clip the process mixed.
    static std::map<int, double> unitPowers;
    double& unitPower = unitPowers[clip.sampleRate];
    const QString seconds = QString::number(clip.seconds(), 'f', 3);
    const QString rate = QString::number(clip.sampleRate);
    if (unitPower == 0) {
        const QString probe = scratch + QStringLiteral("/noise-probe.wav");
        QProcess::execute(QStringLiteral("sox"), {"-R", "-n", "-r", rate, "-c", "1", "-b", "16", probe,
                                                  "synth", "5", "whitenoise", "vol", "0.1"});
        const MonoClip p = AudioConverter::readMono(probe).value_or(MonoClip{});
        unitPower = meanSquare(p.samples.data(), p.samples.size()) / (0.1 * 0.1);
    }
    const double volume = std::sqrt(speech / std::pow(10.0, snrDb / 10.0) / unitPower);
    const QString noise = scratch + QStringLiteral("/noise.wav");
    QProcess::execute(QStringLiteral("sox"), {"-R", "-n", "-r", rate, "-c", "1", "-b", "16", noise, "synth",
                                              seconds, "whitenoise", "vol", QString::number(volume, 'f', 6)});
    QProcess::execute(QStringLiteral("sox"), {"-R", "-m", "-v", "1", clean, "-v", "1", noise, path});
    return QFile::exists(path);
}

}  // namespace tamsel::bench
