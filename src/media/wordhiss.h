#pragma once
// A measure of each decoded word from the signal rather than the model: the
// hiss over its frames (the 4 to 8 kHz band standing above the 300 to 3000
// Hz band in one 25 ms window) where its pronunciation has no sound that
// hisses (S, Z, SH, ZH, CH, JH, and the bursts of T and D). In loud noise
// the model fits some words said in another's place as well as the phrase's
// own: espeak's "taxi" said for "coffee" (the noise takes its "t" and "ks"
// from the scores) and "tired" for "fine". In the cleaned signal their
// bursts and frication stand 9 to 24 dB above the voiced band; espeak's
// right words with no hissing sound stay within 2 dB of it, and people's "f"
// and "th" (flat frications, not hisses) reached 6 and 8 dB. What the
// suppressor leaves of the noise is flat, and a vowel's band holds far more.
// Clean speech, measured on the signal as heard, gives the same picture with
// more room: "taxi" said for "coffee" 19.5 to 20.4 dB, right words up to 9.3
// (a person's "three"), en-gb's "fine" before "thanks" 14.9.
//
// The grammar's borders fall a few frames off: the hissing frames a word
// starts with after a word that ends hissing ("Let's go"), or ends with
// before one that starts so, are its neighbour's.
#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// The power of four bands of frame f's 25 ms Hann window, in dB: 80 to 400 Hz
// (a nasal's murmur), 300 to 3000 Hz (the voice), 1000 to 3000 Hz (the upper
// formants) and 4 to 8 kHz (a hiss). Nothing for a window past the samples.
struct FrameBands {
    double low = 0;
    double voiced = 0;
    double formants = 0;
    double high = 0;
};
std::optional<FrameBands> frameBandsDb(const int16_t* samples, size_t count, int frame);

// Fills each word's hiss (WordSyllables::hiss) for the words wordSyllables()
// made from the same path; words with a hissing sound keep "not measured".
void measureWordHiss(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                     const WordCheck& check, const std::vector<int16_t>& samples);

// The words (as the phrase writes them) whose hiss reaches minHissDb.
QStringList wordsHissingUnlikeThemselves(const QList<WordSyllables>& words, double minHissDb);

}  // namespace tamsel
