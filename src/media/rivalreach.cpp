#include "media/rivalreach.h"

#include <algorithm>

#include "media/recognizerdecoders.h"

namespace tamsel {

int voiceLeftByLastRival(const std::vector<DecodedSegment>& grammar, const std::vector<DecodedSegment>& check,
                         const std::vector<bool>& loud) {
    const DecodedSegment* word = nullptr;
    const DecodedSegment* heard = nullptr;
    for (const DecodedSegment& s : grammar)
        if (!s.filler()) word = &s;
    for (const DecodedSegment& s : check)
        if (!s.filler()) heard = &s;
    if (!word || !heard || !isRivalWord(heard->word)) return -1;
    // After the check's last word there is only quiet or noise in its path.
    int frames = 0;
    for (int f = std::max(heard->lastFrame + 1, 0); f <= word->lastFrame && size_t(f) < loud.size(); ++f)
        frames += loud[size_t(f)];
    return frames;
}

}  // namespace tamsel
