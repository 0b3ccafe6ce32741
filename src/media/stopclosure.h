#pragma once
// A measure of each decoded word from the signal rather than the model: the
// closure of a voiceless stop that its pronunciation puts between two vowels
// ("report": R IH P AO R T). Said, a P or a K there stops the voice: the
// voiced frames of the first vowel give way to frames with no voice at all
// (the closure, then the burst and its breath) before the second vowel's.
// espeak's en-us "letter" said for "report" fits the model as well as the
// line's word in loud noise, but its T between the vowels is a flap, and the
// voice goes on through it. A T is left out (a flap is how people say it
// too: "meeting", "meters"), and so is a stop beside another consonant.
//
// Measured on the signal the decoders heard (the cleaned one in loud noise),
// frame by frame over the word's frames of the grammar's path: how periodic
// each 25 ms window is (syllablegaps.h's frameVoicing) and the voiced band's
// energy (syllablenuclei.h, unsmoothed). Of the stretches short of voice that
// lie between two voiced frames of the word, the one with the most frames
// where the voice stops: none at all, or the band 20 dB below the vowels on
// either side. In loud noise a flap's brief dip lets the noise in and shows
// two or three such frames; a P's closure, with the breath after its burst
// that the suppressor takes with the noise, seven to nine.
#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// Fills each word's closure (WordSyllables::closure) for the words
// wordSyllables() made from the same path; words without a P or a K between
// two vowels in every pronunciation keep "not measured", and so do words that
// show fewer than two voiced frames.
void measureStopClosures(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                         const WordCheck& check, const std::vector<int16_t>& samples);

// The words (as the phrase writes them) of at least minFrames frames that were
// measured and show fewer than minClosedFrames where the voice stops between
// two voiced ones.
QStringList wordsWithoutStopClosure(const QList<WordSyllables>& words, int minFrames, int minClosedFrames);

}  // namespace tamsel
