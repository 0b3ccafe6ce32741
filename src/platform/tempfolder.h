#pragma once
// A private temporary folder per process (mode 0700), removed at exit, in
// place of %TEMP%. The program's fixed temporary file names ("Temp134~2.tmp",
// "MyVoice.wav", ...) live inside it, so no other user can read or swap them.
#include <QString>

namespace tamsel {

// Native path, ending with "/".
QString privateTempFolder();

}  // namespace tamsel
