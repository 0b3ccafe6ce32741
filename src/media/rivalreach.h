#pragma once
// Where the rival the word check heard in place of the phrase's last word
// stops, against the voice. The check's path ends in the trailing quiet at
// no cost, so a rival that fits only the last word's start can end there and
// hand the rest of the word to the quiet: espeak's British "first" fits the
// model's "good" better than "first" over its first half, and "good" won the
// word with a tenth of a second of the word's voice left after it. A word said
// in the target's place ("clubs" for "hearts", "good" for "first") fits its
// rival to the end of the voice.
#include <vector>

#include "media/pocketsphinxdecoder.h"

namespace tamsel {

// A rival heard in the last word's place that stops this many loud frames
// or more before the word's voice ends was not said there.
inline constexpr int kMinVoiceAfterRivalFrames = 8;

// The loud frames of the last word's own frames (the grammar's path) that
// the word check's path gives to quiet or noise after the rival it heard
// there; -1 when it heard the word itself (or free phones) there.
// grammar: the grammar's path of the phrase (fillers included); check: the
// word check's path; loud: per frame of the utterance, whether it is speech.
int voiceLeftByLastRival(const std::vector<DecodedSegment>& grammar, const std::vector<DecodedSegment>& check,
                         const std::vector<bool>& loud);

}  // namespace tamsel
