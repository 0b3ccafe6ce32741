/*
 * Turns lines of text into 16-bit mono samples and wave files. speakLines groups the lines by
 * voice, has espeak-ng speak each group into one numbered wave in a temporary folder, and
 * splitAtBreaks cuts that wave back into lines by its long silences. A line left without samples
 * gets a tone. joinedWave then strings the samples together and reports when each line is heard,
 * and waveOf puts a header before them. trimSilence and splitAtBreaks share one loudness limit,
 * 600, and should change together.
 */
#include "samplespeech.h"

#include <QFile>
#include <QString>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

#include "wavewriter.h"

namespace tamsel::sample {

// The search starts at byte 12, behind the RIFF and WAVE marks. Eight more bytes skip the chunk's
// name and its size, which is not read: everything up to the end counts as samples.
QByteArray pcmOf(const QByteArray& wav) {
    const int data = wav.indexOf("data", 12);
    return data < 0 ? QByteArray() : wav.mid(data + 8);
}

QByteArray trimSilence(const QByteArray& pcm) {
    const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    qsizetype first = 0, last = n - 1;
    while (first < n && std::abs(s[first]) < 600) ++first;
    while (last > first && std::abs(s[last]) < 600) --last;
    // Nothing reached 600, so the result is empty, which speakLines takes as a line not spoken.
    if (first >= n) return {};
    // 22050 / 50 is 441 samples, the 20 ms kept on either side as far as the recording reaches.
    const qsizetype margin = kSpeechRate / 50;
    first = std::max<qsizetype>(0, first - margin);
    last = std::min(n - 1, last + margin);
    return pcm.mid(first * 2, (last - first + 1) * 2);
}

// Borrows the header of an empty tone, then corrects its two sizes: the one at byte 4 counts all
// that follows it, the one after "data" only the samples. With a 44-byte header and 1000 bytes of
// samples they become 1036 and 1000.
QByteArray waveOf(const QByteArray& pcm) {
    QByteArray wav = sineWave(440, 0);  // a valid header, no samples
    const int data = wav.indexOf("data", 12);
    wav.truncate(data + 8);
    wav += pcm;
    qToLittleEndian(quint32(wav.size() - 8), wav.data() + 4);
    qToLittleEndian(quint32(pcm.size()), wav.data() + data + 4);
    return wav;
}

QByteArray joinedWave(const QVector<QByteArray>& lines, int pauseMs, QVector<QPair<int, int>>* spans) {
    QByteArray pcm;
    for (const QByteArray& line : lines) {
        // Times come from the total sample count, so rounding does not add up from line to line.
        // The product is 64-bit because 32 bits would overflow after about 97 seconds of sound.
        const int from = int(qint64(pcm.size() / 2) * 1000 / kSpeechRate);
        pcm += line;
        const int to = int(qint64(pcm.size() / 2) * 1000 / kSpeechRate);
        if (spans) spans->append({from, to});
        // Doubling comes last so the byte count stays even and the next line starts on a whole
        // sample: 500 ms gives 11025 samples, 22050 bytes.
        pcm += QByteArray(kSpeechRate * pauseMs / 1000 * 2, '\0');
    }
    return waveOf(pcm);
}

namespace {

// Lines of one voice spoken by one espeak-ng process, a long break between
// them (its start-up costs far more than a line), then told apart again at
// those breaks.
constexpr int kBreakMs = 1500;
// A batch that fails or splits wrongly loses all its lines to tones, so this also limits how many
// are lost together.
constexpr int kBatch = 24;

struct Batch {
    QString voice;
    QVector<int> lines;  // indexes into the request
};

// Escaping keeps characters such as & and < in a line from being read as markup.
QString ssmlOf(const QVector<SpeechLine>& lines, const Batch& batch) {
    QString text = QStringLiteral("<speak>");
    for (int i : batch.lines)
        text += lines[i].text.toHtmlEscaped() + QStringLiteral("<break time=\"%1ms\"/>").arg(kBreakMs);
    return text + QStringLiteral("</speak>");
}

// The voiced stretches of the samples, split where the silence is longer
// than most of a break; empty when their number is not count.
QVector<QByteArray> splitAtBreaks(const QByteArray& pcm, int count) {
    const auto* s = reinterpret_cast<const int16_t*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    // Two thirds of the break: 22050 samples, one second. Shorter pauses inside a sentence do not
    // split it.
    const qsizetype gap = qsizetype(kSpeechRate) * kBreakMs * 2 / 3 / 1000;
    QVector<QByteArray> parts;
    qsizetype start = -1, quiet = 0;
    // Runs one step past the last sample so that a stretch still open at the end is closed too.
    for (qsizetype i = 0; i <= n; ++i) {
        const bool loud = i < n && std::abs(s[i]) >= 600;
        if (loud) {
            if (start < 0) start = i;
            quiet = 0;
        } else if (start >= 0 && (++quiet >= gap || i == n)) {
            parts.append(trimSilence(pcm.mid(start * 2, (i - start) * 2)));
            start = -1;
            quiet = 0;
        }
    }
    // With a wrong count no part can be matched to its line for certain, so all are dropped.
    if (parts.size() != count) return {};
    return parts;
}

}  // namespace

QVector<QByteArray> speakLines(const QVector<SpeechLine>& lines, bool quick) {
    QVector<QByteArray> out(lines.size());
    QTemporaryDir folder;
    if (!quick && folder.isValid()) {
        QVector<Batch> batches;
        for (int i = 0; i < lines.size(); ++i) {
            // Takes the first batch of this voice that has room. Indexes are appended in request
            // order, which the matching of parts to lines relies on.
            auto open = std::find_if(batches.begin(), batches.end(), [&](const Batch& b) {
                return b.voice == lines[i].voice && b.lines.size() < kBatch;
            });
            if (open == batches.end()) {
                batches.append({lines[i].voice, {}});
                open = batches.end() - 1;
            }
            open->lines.append(i);
        }
        const int parallel = std::max(2, QThread::idealThreadCount());
        std::deque<std::pair<int, std::unique_ptr<QProcess>>> running;
        // Waits for the oldest process and files its parts under their lines. Any failure just
        // returns, leaving those lines empty for the tone loop below.
        auto finish = [&] {
            auto [index, process] = std::move(running.front());
            running.pop_front();
            if (!process->waitForFinished(60000) || process->exitStatus() != QProcess::NormalExit ||
                process->exitCode() != 0)
                return;
            QFile file(folder.filePath(QString::number(index) + ".wav"));
            if (!file.open(QIODevice::ReadOnly)) return;
            const Batch& batch = batches[index];
            const QVector<QByteArray> parts = splitAtBreaks(pcmOf(file.readAll()), int(batch.lines.size()));
            for (int k = 0; k < parts.size(); ++k) out[batch.lines[k]] = parts[k];
        };
        for (int b = 0; b < batches.size(); ++b) {
            if (int(running.size()) >= parallel) finish();
            auto process = std::make_unique<QProcess>();
            process->start(
                QStringLiteral("espeak-ng"),
                {QStringLiteral("-m"), QStringLiteral("-v"), batches[b].voice, QStringLiteral("-w"),
                 folder.filePath(QString::number(b) + ".wav"), ssmlOf(lines, batches[b])});
            running.emplace_back(b, std::move(process));
        }
        while (!running.empty()) finish();
    }
    int tones = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (out[i].isEmpty()) {
            ++tones;
            // A tone about as long as the line would be spoken.
            const int ms = std::clamp(int(lines[i].text.size()) * 55, 500, 4000);
            // 55 ms a character: 20 characters give 1100 ms, fewer than 10 give 500 and more than
            // 72 give 4000. The pitch climbs from 330 to 605 Hz over six lines, so neighbours
            // sound different.
            out[i] = pcmOf(sineWave(330 + 55 * (i % 6), ms));
        }
    if (tones && !quick)
        std::fprintf(stderr, "tamsel-sample: %d of %d lines not spoken, tones instead\n", tones,
                     int(lines.size()));
    return out;
}

}  // namespace tamsel::sample
