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
#include <cstdint>

namespace tamsel {

inline constexpr int16_t kWavTemplate = -3;  // template sounds: B Wav\ .
inline constexpr int16_t kWavCourse = -2;    // course sounds: B <edition code>\ .
inline constexpr int16_t kWavLearner = -1;   // the learner's recordings: the user folder

QString ResolveFilePath(const QString& fileName, bool contentSwitch, int16_t wavMode = 0);
// "Con", "var", "Can", "Cav" for kinds 1 to 4; empty for any other.
QString GetObjectFileExtension(uint8_t kind);
// The edition code and the movie's file name without its first two and last
// four characters, then ".tit"; empty for a path without a separator.
QString GetSubtitleFileName(const QString& moviePath);

// One row of the extension table, for the developer tool's listing.
struct ResolveRule {
    const char* keys;
    const char* path;
};
extern const ResolveRule kResolveRules[];
extern const int kResolveRuleCount;

}  // namespace tamsel
