#pragma once
// The separate grammar program that edition 10's pack 4 starts from its
// launcher. It is found through the registry value
//   HKEY_CURRENT_USER "SoftWare\Quorvin Grammar\" "ExePath"
// (the folder of "Quorvin_Grammar.exe"), and its own CD (volume label
// beginning with "Grammar") must be in a drive. The program is started only
// when ExePath is a non-empty absolute folder and the file in it exists and
// is executable; there is no fallback to a drive root, and no shell is
// involved (the path is never interpreted as a command).
#include <QString>

namespace tamsel {

class Registry;

inline constexpr const char* kGrammarProgramKey = "SoftWare\\Quorvin Grammar\\";
inline constexpr const char* kGrammarProgramFile = "Quorvin_Grammar.exe";

// The program to start, or an empty text with the reason in *problem
// (an empty reason: the key does not exist, which ends the case silently).
QString grammarProgramPath(const Registry& registry, QString* problem);

}  // namespace tamsel
