#pragma once
// The learner's own recording of a dialogue's script line: one WAV file in the
// current user's folder named after the line's sound file without its
// four-character extension, "_", the line's start in whole ms and ".wav"
// ("V1U02L01.wav" at 950 ms: "V1U02L01_950.wav"). The say-the-sentence window
// writes it; the role play and the Sound Scripts menu play it; the role-play
// start dialog lists and deletes it. Every one of them finds it here.
#include <QString>

namespace tamsel {

// The file name; the sound's name may carry the blank or NUL padding of its record field.
QString learnerRecordingName(const QString& waveName, int startMs);
// The native path in the current user's folder ("" when there is no user folder).
QString learnerRecordingPath(const QString& waveName, int startMs);

}  // namespace tamsel
