#pragma once
// The phrase's words judged by the shape of the signal over them rather than
// by the model's scores: the syllables a word shows against those it has
// (syllablenuclei.h, syllablegaps.h) and, in loud noise, the frames the
// grammar's path left its last word (lastwordframes.h). The model scores some
// words said for others as well as the words themselves (espeak's "Anna" for
// "Ben" and the other way round); their syllables part them.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

struct WordShapeLimits {
    int minSyllableFrames = 0;                  // 0: syllables not judged
    double minVowelGapDipDb = 0;                // 0: a vowel too many not judged
    int minLastWordSpareFrames = 0;             // 0: the last word's frames not judged
    bool vowelsTooManyInLoudNoise = false;      // a vowel too many judged in loud noise too
    double minHissInLoudNoiseDb = 0;            // 0: a hiss the word does not have not judged
    double minHissInCleanSpeechDb = 0;          // the same outside loud noise; 0: not judged there
    int minStopClosureFrames = 0;               // 0: a voiceless stop's closure not judged
    int minStopClosureFramesInCleanSpeech = 0;  // the same outside loud noise; 0: not judged there

    // The limits that hold for an utterance in loud noise or not; 0: not judged.
    double minHissDb(bool loud) const { return loud ? minHissInLoudNoiseDb : minHissInCleanSpeechDb; }
    int minClosureFrames(bool loud) const { return loud ? minStopClosureFrames : minStopClosureFramesInCleanSpeech; }
};

// Each word's syllable nuclei over its frames of the path, with the gaps of a
// word showing more than its vowels, and with `hiss` each word's hiss
// (wordhiss.h), and with `closures` the closure of a voiceless stop between
// two vowels (stopclosure.h). `signal` is what the decoders heard (the
// denoised samples in loud noise).
QList<WordSyllables> measureWordShapes(const std::vector<DecodedSegment>& path, const WordCheck& words,
                                       const QStringList& spelling, const std::vector<int16_t>& signal,
                                       bool hiss, bool closures);

// Why the words' shapes refuse the phrase, or nothing. A syllable too few is
// judged in clean speech only: loud noise fills the dips between them (a
// person's "disposed" showed one nucleus at 10 dB and at 15 dB, 18 dB above
// the noise). A vowel too many is judged in loud noise too where the limits
// say so: a dip that deep with the voice going on through it is not made by
// the noise; the last word's frames, a hiss the word does not have and a
// voiceless stop's closure (stopclosure.h) in loud noise only (the closure in
// clean speech too where the limits say so).
QString wordShapeRefusal(const QList<WordSyllables>& measured, const std::vector<DecodedSegment>& path,
                         const WordCheck& words, const QStringList& spelling, bool loud,
                         const WordShapeLimits& limits);

}  // namespace tamsel
