#pragma once
// File, folder and platform services with the exact edge results the callers
// test. Paths are Windows-style texts (folders end with "\"); every access to
// the file system goes through winpath::toNative. Windows-only services are
// stood in for here: there is no Windows or system folder (empty texts), the
// temporary folder is the process's private one, "Appdata" is the user's
// application-data location, fonts are added for this program only, and the
// platform is never the Windows 9x family.
#include <QList>
#include <QString>

#include "platform/volumes.h"

namespace tamsel {

// True when the path names a file that can be opened for reading. Blanks
// around it, surrounding double quotes and a trailing backslash are ignored.
bool FileExists(const QString& path);
// Opens a web address or file in the user's default program, through the
// context's desktop (core/desktop.h); false for an empty address.
bool OpenAddress(const QString& address);
// OpenAddress for a learner's own click: when nothing could open the address
// (no web browser installed) a message box says so and names it.
bool OpenAddressOrSay(const QString& address);
// The mounted volumes, as the context's desktop lists them.
QList<VolumeInfo> ListVolumes();
// True when the folder exists (an empty one included).
bool DirExists(const QString& folder);
// Appends "\" (after trimming trailing blanks) unless the path ends in "\" or "/".
void EnsureTrailingSeparator(QString& path);
// "\" for an empty path; unchanged when it ends in "\"; else the path and "\".
QString AddBackslash(const QString& path);
QString TextBeforeNul(const QString& text);

// A native path ("/home/x/") in the program's own form ("\home\x\").
QString toWindowsPath(const QString& nativePath);

// Empty here: this platform has no Windows folder or system folder.
QString GetWindowsFolder();
QString GetSystemFolder();
// The private temporary folder of this process, ending with "\".
QString GetTempFolder();
// The application-data folder ending with "\": TAMSEL_APPDATA_DIR when set,
// else the user's data location and "tamsel".
QString GetAppDataFolder();
// Points the application-data folder elsewhere (tests, tools); empty restores the default.
void setAppDataFolder(const QString& nativeFolder);

// Adds the font file for this program's windows (never system-wide); a missing
// file is looked for in the Windows fonts folder, which does not exist here.
// Returns the number of font families added, 0 on failure.
int InstallFont(const QString& path);
// Removes a font that InstallFont added from the same path; false when none was.
bool RemoveFont(const QString& path);

// The platform code of the setup-kit library's GetWinPlatform: 2 (the NT family).
int GetWinPlatform();
bool IsWindows9x();
// The setup-kit support library is not needed here (GetWinPlatform is our
// own): always present. Logs once that the check is stood in for.
bool SetupKitLibraryPresent();
QString SetupKitLibraryName();

// Phrase cleaning for speech comparison. The one phrase normaliser (the
// sentence, the recognizer's alternatives, the role play's candidates): "-"
// and "/" become blanks, runs of blanks shrink, double quotes become blanks.
QString NormalizePhraseText(const QString& text);
QString StripBracketsAndQuotes(const QString& text);
QString StripBracketsAndSlashes(const QString& text);
QString StripPunctuation(const QString& text);

}  // namespace tamsel
