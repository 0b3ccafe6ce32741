#pragma once
// A private temporary folder per process (mode 0700), removed at exit, in
// place of %TEMP%. The program's fixed temporary file names ("Temp134~2.tmp",
// "MyVoice.wav", ...) live inside it, so no other user can read or swap them.
#include <QString>

namespace tamsel {

// Native path, ending with "/". The folder is named "tamsel-<pid>-XXXXXX";
// the first call removes the folders that processes no longer running left
// behind (a program that was killed never removed its own).
QString privateTempFolder();

// Removes the "tamsel-<pid>-*" folders in the parent whose process is gone;
// returns how many were removed. Folders of running processes and anything
// not named so are kept.
int removeLeftoverTempFolders(const QString& parent);

// Start-up: the first privateTempFolder() after this leaves the leftovers of
// ended processes for removeHeldLeftoverTempFolders(), which the start runs
// once its first window is on screen.
void holdLeftoverTempCleanup();
int removeHeldLeftoverTempFolders();

// Removes this process's folder and what is in it, if one was made; called
// as the process ends (endProcess). A later privateTempFolder() would give
// the removed path.
void removePrivateTempFolder();

}  // namespace tamsel
