#pragma once
// Speech for the sample's pages: lines spoken by espeak-ng, the lines of one
// voice by one process with long breaks between them (a process's start costs
// far more than a line) and several processes at a time, told apart at the
// breaks and trimmed of the silence around the voice, and joined into one
// sound with a pause after each line, so a script line's span (PicDown,
// PicMove) is exactly where its line is heard. --quick (tests) and a missing espeak-ng give tones of the same
// shape. All sounds are 16-bit mono PCM at 22,050 Hz (espeak-ng's own form).
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace tamsel::sample {

constexpr int kSpeechRate = 22050;

struct SpeechLine {
    QString text;
    QString voice;
};

// The samples of each line, in order: spoken and trimmed, or a tone when
// quick or when the line could not be spoken.
QVector<QByteArray> speakLines(const QVector<SpeechLine>& lines, bool quick);

// The 16-bit samples of a mono wave (after its "data" chunk header).
QByteArray pcmOf(const QByteArray& wav);
// Cuts the silence before and after the voice, keeping 20 ms of breath.
QByteArray trimSilence(const QByteArray& pcm);
// A wave file of the samples.
QByteArray waveOf(const QByteArray& pcm);

// One sound of the lines with pauseMs of silence after each; spans gets each
// line's [from, to) in milliseconds.
QByteArray joinedWave(const QVector<QByteArray>& lines, int pauseMs, QVector<QPair<int, int>>* spans);

}  // namespace tamsel::sample
