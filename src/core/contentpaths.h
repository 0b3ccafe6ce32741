#pragma once
// Maps a bare content or user file name to its full Windows-style path by the
// name's three-letter extension, the content switch (course content under
// gContentRoot "123.tzh\", or the program's "Res\" folder), the WAV mode, the
// current edition code and unit, the user and the "Limited" property (user
// files under the application-data folder, <Appdata>\<edition key>\Res\<user>\).
// Nothing is cached: every call reads the globals and "Limited" afresh.
// Safety: an empty result means "not found". A name, user name or edition
// code that could leave its folder (separators, "..", control characters)
// gives an empty result, and so does an empty content root or program folder,
// so a path never falls back on the current directory.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tamsel {

inline constexpr int16_t kWavTemplate = -3;  // template sounds: B Wav\ .
inline constexpr int16_t kWavCourse = -2;    // course sounds: B <edition code>\ .
inline constexpr int16_t kWavLearner = -1;   // the learner's recordings: the user folder

// unitOnScreen: the unit ("U02") whose page pictures lie with the book's
// content (a JPG named after the edition code and that unit); empty: the
// book's start unit, where a book opens.
QString ResolveFilePath(const QString& fileName, bool contentSwitch, int16_t wavMode = 0,
                        const QString& unitOnScreen = {});
// Whether a user name may name a folder of the users' own: one safe name,
// neither one of the program's folders beside the users' ("dll", "xml",
// "UNI", "Far", whatever the letter case) nor beginning with the program's
// own temporary names (".tamsel-"). A user of another name has no folder:
// none of their files is placed anywhere.
bool IsUserFolderName(const QString& name);
// The program's folders beside the users', as listed above.
const QStringList& ProgramFolderNames();
// "Con", "var", "Can", "Cav" for kinds 1 to 4; empty for any other.
QString GetObjectFileExtension(uint8_t kind);
// The edition code and the movie's file name without its first two and last
// four characters, then ".tit"; empty for a path without a separator.
QString GetSubtitleFileName(const QString& moviePath);

// Where a rule puts a file (see the table in contentpaths.cpp).
enum class ResolvePlace {
    Wave,           // by the wave mode
    PagePicture,    // the book's folder for the unit on screen, else the folder
    Base,           // B folder name
    BaseCode,       // B folder <code>\ name
    RootCode,       // R folder <code>\ name
    Root,           // R name
    User,           // U name, or L name when Limited
    ObjectArchive,  // B folder name, or B folder <library>\ name when only that exists
    Fixed,          // folder name
    ProgramRes,     // <program>Res\ name, or LP name when Limited
    Xml,            // switch on: <program>folder name; off: as User
};

// One row of the extension table: the extensions it serves (blank-separated;
// "other" for the rest), where it puts the file, and its description for the
// developer tool's listing.
struct ResolveRule {
    const char* keys;
    ResolvePlace place;
    const char* folder;
    const char* path;
};
extern const ResolveRule kResolveRules[];
extern const int kResolveRuleCount;
// The rule ResolveFilePath applies to a file name.
const ResolveRule& resolveRuleFor(const QString& fileName);

}  // namespace tamsel
