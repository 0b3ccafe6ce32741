#pragma once
// The fixed numbers of the joined archive format, shared by every writer and
// reader: an index file of fixed records sorted by upper-cased, blank-trimmed
// name (binary order) and a data file of members stored back to back, each
// as its last c bytes followed by its first L - c bytes, optionally with every
// byte complemented. Changing any value here breaks every shipped archive.
#include <cstdint>

namespace tamsel::joined {

// Index records: name (ANSI, blank-padded, cut to the field), then the
// 1-based Offset and the Split value, both 32-bit signed little-endian.
inline constexpr int kNameSize = 12;
inline constexpr int kRecordSize = kNameSize + 8;  // JoinedIndexEntry
inline constexpr int kLongNameSize = 64;
inline constexpr int kLongRecordSize = kLongNameSize + 8;  // JoinedIndexEntryLong

// Split = kSplitFactor * cut - kSplitBias; a reader gets the cut back as
// (Split + kSplitBias) / kSplitFactor, which divides exactly for every value a
// writer stores (anything else marks a damaged record).
inline constexpr int32_t kSplitFactor = 7;
inline constexpr int32_t kSplitBias = 1913;

// Cut range of the writer: media joins draw the cut from kCutMinimum to L and
// take kCutReduction off a cut equal to L; object-file joins draw it from
// kCutMinimum to L - kCutMargin. The packing tool refuses files too short
// for the range (it lists them with the files that failed); the writer
// itself would store such a file uncut (cut 0), which every reader accepts.
inline constexpr int32_t kCutMinimum = 2;
inline constexpr int32_t kCutReduction = 1;
inline constexpr int32_t kCutMargin = 2;

// The closing member the packing tool appends so that the last real member
// has a following record; its name sorts after every letter and digit.
inline constexpr const char* kClosingMemberName = "zzzz";

// Shift of the packed subtitle lines (ScrambleText / UnscrambleText), applied
// to each byte of the Windows-1256 text modulo 256.
inline constexpr int kScrambleShift = 3;

constexpr int32_t splitFromCut(int32_t cut) {
    return kSplitFactor * cut - kSplitBias;
}

}  // namespace tamsel::joined
