#pragma once
// How many frames the grammar's path gives the phrase's last word, against
// the least its phones can take. The grammar's path must end with the last
// word whatever was said; when another word was said there and the noise
// hides how unlike it is, the path lays the phrase's words over what was said
// and squeezes the last one into the least frames before the quiet: espeak's
// en-us "Let's eat." in white noise 10 dB below it gave the line's "go" 7
// frames, one more than its two phones' least. Said, the shortest last word
// of the sentence benchmark's lines had 10 frames to spare.
#include <vector>

#include "media/pocketsphinxdecoder.h"

namespace tamsel {

struct WordCheck;

// The model's states per phone: a phone lasts at least that many frames.
constexpr int kFramesPerPhoneAtLeast = 3;

// The frames of the path's last word beyond the least its phones take (its
// shortest pronunciation's); -1 when the path has no word or its words are not
// the check's.
int lastWordSpareFrames(const std::vector<DecodedSegment>& path, const WordCheck& words);

}  // namespace tamsel
