#pragma once
// Start-up and exit. Main prepares the process-wide state in a fixed order,
// runs the edition's start procedure (which shows the launcher without
// waiting), then reads the playback option, prepares the user folders and
// loads the shaping tables; from then on the event loop drives the program.
// Every step is checked and a failing one is logged and skipped.
//
// User folders: in the program's "Res\" folder while it can be written
// ("Limited" = "False"); otherwise ("Limited" = "True") under the
// application-data folder A: A\<edition key>\Res\default\ .
//
// Seams for tests: the edition procedure, the write probe of the folder test
// and the process exit can be replaced.
#include <QString>
#include <cstdint>

#include <functional>

namespace tamsel {

// The process entry after the application object exists.
void Main();

// Installs the start procedure that Main calls with gEditionId. Without one,
// Main runs a minimal procedure: program folder, single instance, constants,
// launcher.
using EditionStartProcedure = std::function<void(int16_t editionId)>;
void setEditionStartProcedure(EditionStartProcedure procedure);

// Replace two steps of Main (the Persian not-found texts, the shaping tables) in tests.
void setMeaningNotFoundBuilder(std::function<void()> build);
void setShapingTablesLoader(std::function<void()> load);

// The program folder that start-up takes as gProgramFolder (native or
// Windows-style; empty: the executable's folder).
void setApplicationPath(const QString& folder);
// The application's path, Windows-style, without a trailing separator.
QString ApplicationPath();

// Shows the launcher window without waiting.
void ShowFormSelectBook();
void SetUserFolderOption();
// The resolution warning; returns only when the learner chose OK (Cancel ends the program).
void WarnScreenResolution();
// -1001: plain box "File Not Found:" + name; -1002: the same, skinned; -1003:
// skinned "Can't Load Font Files"; other codes show nothing. Always 0.
int16_t ReportStartupError(int16_t code, const QString& name);
// Frees the picture library, removes the two fonts and ends the process.
// Returns only when a test replaced the exit.
void ExitProgram();

// Test seams.
// Creates and removes a test folder (native path); false on a path or access error.
using FolderWriteProbe = std::function<bool(const QString& nativeFolder)>;
void setFolderWriteProbe(FolderWriteProbe probe);  // empty: the real probe
bool probeFolderWritable(const QString& windowsFolder);
using ExitHandler = std::function<void(int status)>;
void setExitHandler(ExitHandler handler);  // empty: end the process
// The second instance's silent end (status 0).
void EndProcessSilently();

}  // namespace tamsel
