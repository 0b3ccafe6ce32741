/*
 * Finds the path's last spoken word and measures its frames against its phones' least.
 */
#include "media/lastwordframes.h"

#include "media/recognizerdecoders.h"

namespace tamsel {

int lastWordSpareFrames(const std::vector<DecodedSegment>& path, const WordCheck& words) {
    const DecodedSegment* last = nullptr;
    int said = 0;
    for (const DecodedSegment& s : path) {
        if (s.filler()) continue;
        last = &s;
        ++said;
    }
    if (!last || said != words.phoneCounts.size()) return -1;
    // Frames 10 to 22 with two phones: 13 - 6 leaves 7.
    return last->lastFrame - last->firstFrame + 1 - kFramesPerPhoneAtLeast * words.phoneCounts.last();
}

}  // namespace tamsel
