#pragma once
// Small WAV files for the sample course and tests: PCM 16-bit mono, with the
// canonical 44-byte RIFF header, and text spoken by espeak-ng.
#include <QByteArray>
#include <QString>

namespace tamsel::sample {

// A sine tone of the given frequency and length (22,050 Hz), faded in and out.
QByteArray sineWave(int frequency, int milliseconds);
// Text spoken by espeak-ng (English voice) as WAV bytes; empty when espeak-ng
// is missing or fails.
QByteArray spokenWave(const QString& text, const QString& voice = QStringLiteral("en-us"));
// The length in milliseconds of a PCM WAV file's data (0 for anything else).
int waveDurationMs(const QByteArray& wav);

}  // namespace tamsel::sample
