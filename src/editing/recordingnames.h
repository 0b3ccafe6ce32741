#pragma once
// The numbers of the learner's recordings of a page: page name, "R" and a
// number zero-padded to the voice-number width ("J5U01L01R004.wav") in the
// user folder.
//
// Only names whose number is all digits count, so a stray "...R00a.wav" or
// "...R_1.wav" cannot win the count; the next number is one above the highest
// and never names a file that exists (a number too long for the width simply
// takes more digits).
#include <QString>

namespace tamsel {

// The next free recording number after prefix (page name + "R") in folder
// (native, ending with "/"), zero-padded to width.
QString NextRecordingNumber(const QString& folder, const QString& prefix, int width);

}  // namespace tamsel
