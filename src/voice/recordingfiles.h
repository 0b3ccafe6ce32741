#pragma once
// The learner's recording files of record objects: each is named after its
// page, "R" and a zero-padded number one above the highest present in the
// user's folder ("J5U01L01R001.wav"), and starts as a copy of the course's
// empty template recording, so the recording dialog always opens a file.
//
// Only names whose number is all digits count (a stray "...R_1.wav" or
// "...R00a.wav" is ignored), the next number skips any name already taken,
// and a copy never replaces an existing file: a recording is never lost to a
// new object.
#include <QString>

namespace tamsel {

// "<prefix><number>" (prefix = page name + "R"), the number padded to
// `numberWidth` digits, for the folder's files (native path).
QString nextRecordingName(const QString& folder, const QString& prefix, int numberWidth);

// Copies the template to a new recording file, writable by the learner.
// False (and why) when the recording exists already or the copy fails.
bool createRecordingFile(const QString& templatePath, const QString& recordingPath,
                         QString* error = nullptr);

}  // namespace tamsel
