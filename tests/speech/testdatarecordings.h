#pragma once
// Recordings of people reading English sentences, from the Debian package
// pocketsphinx-testdata, with their transcripts as the sentences a page would
// ask for, and for each one or two versions with one word changed: a content
// word (a card's rank or suit, a number, a direction, a verb, a noun or an
// adjective of the book) replaced by another of the same kind that a learner
// could be asked to say in its place ("ten of hearts" for "ten of clubs").
// The speech tests and bench_speech_words judge the say-the-sentence verdicts
// on them; the files are found through the package and never copied.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/audioconverter.h"

namespace tamsel::testdata {

struct Recording {
    const char* file;        // under the package's data folder
    const char* sentence;    // its transcript, as a page writes it
    const char* changed[2];  // with one word changed; the second may be empty
};

// The package's "numbers.raw" is left out: its words could not be established.
// "something.raw" has no transcript in the package; its words are what the
// engine's decoder hears with the US model's language model and what its
// phone loop hears, and the recording plainly is.
// "dhd.2934z.raw" is named by its digits (z: zero), as the engine hears them.
inline const Recording kRecordings[] = {
    {"cards/001.wav", "Ten of clubs.", {"Ten of hearts.", "Nine of clubs."}},
    {"cards/002.wav", "Four queen of clubs.", {"Four king of clubs.", "Four queen of spades."}},
    {"cards/003.wav", "Seven of clubs.", {"Seven of spades.", "Three of clubs."}},
    {"cards/004.wav", "Five five.", {"Five nine.", ""}},
    {"cards/005.wav",
     "Eight of spades, four of clubs, seven of hearts.",
     {"Eight of spades, four of clubs, seven of diamonds.",
      "Eight of spades, five of clubs, seven of hearts."}},
    {"goforward.raw", "Go forward ten meters.", {"Go backward ten meters.", "Go forward nine meters."}},
    {"something.raw",
     "Go somewhere and do something.",
     {"Go anywhere and do something.", "Go somewhere and do nothing."}},
    {"tidigits/dhd.2934z.raw",
     "Two nine three four zero.",
     {"Two nine three five zero.", "Two five three four zero."}},
    {"librivox/sense_and_sensibility_01_austen_64kb-0870.wav",
     "And Mister John Dashwood had then leisure to consider how much there might be prudently in his "
     "power to do for them.",
     {"And Mister John Dashwood had then pleasure to consider how much there might be prudently in his "
      "power to do for them.",
      "And Mister John Dashwood had then leisure to consider how much there might be prudently in his "
      "purse to do for them."}},
    {"librivox/sense_and_sensibility_01_austen_64kb-0880.wav",
     "He was not an ill disposed young man.",
     {"He was not an ill disposed old man.", "He was not an ill disposed young woman."}},
    {"librivox/sense_and_sensibility_01_austen_64kb-0890.wav",
     "Unless to be rather cold hearted and rather selfish is to be ill disposed.",
     {"Unless to be rather warm hearted and rather selfish is to be ill disposed.",
      "Unless to be rather cold hearted and rather foolish is to be ill disposed."}},
    // The reader says "a" twice, as the transcript has it.
    {"librivox/sense_and_sensibility_01_austen_64kb-0920.wav",
     "Had he married a more a amiable woman he might have been made still more respectable than he was.",
     {"Had he married a more a amiable lady he might have been made still more respectable than he was.",
      "Had he married a more a amiable woman he might have been made still more comfortable than he was."}},
    {"librivox/sense_and_sensibility_01_austen_64kb-0930.wav",
     "He might even have been made amiable himself.",
     {"He might even have been made happy himself.", "He might even have been made respectable himself."}},
};

// The package's data folder with a trailing slash, from the package's own
// file list; empty when the package is not installed.
inline QString folder() {
    static const QString found = [] {
        QProcess query;
        query.start(QStringLiteral("dpkg-query"),
                    {QStringLiteral("-L"), QStringLiteral("pocketsphinx-testdata")});
        query.waitForFinished();
        for (const QByteArray& line : query.readAllStandardOutput().split('\n'))
            if (line.endsWith("/cards/001.wav")) {
                QDir data = QFileInfo(QString::fromLocal8Bit(line)).dir();
                data.cdUp();
                return data.path() + QLatin1Char('/');
            }
        return QString();
    }();
    return found;
}

// The page's dialogue for a target said as recording `said`: every
// recording's sentence, `target` in place of the one said.
inline QStringList dialogue(int said, const QString& target) {
    QStringList lines;
    for (const Recording& r : kRecordings) lines << QString::fromLatin1(r.sentence);
    lines[said] = target;
    return lines;
}

// A recording as 16-bit mono samples: a WAV file, or 16 kHz 16-bit
// little-endian mono without a header (".raw", as the package ships them).
inline MonoClip read(const Recording& r) {
    const QString path = folder() + QLatin1String(r.file);
    if (!path.endsWith(QLatin1String(".raw"))) return AudioConverter::readMono(path).value_or(MonoClip{});
    QFile f(path);
    MonoClip clip;
    if (!f.open(QIODevice::ReadOnly)) return clip;
    const QByteArray bytes = f.readAll();
    clip.sampleRate = 16000;
    clip.samples.resize(size_t(bytes.size()) / 2);
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = int16_t(uint8_t(bytes[int(2 * i)]) | (uint8_t(bytes[int(2 * i + 1)]) << 8));
    return clip;
}

}  // namespace tamsel::testdata
