#pragma once
// Start-up and exit. Main prepares the process-wide state in a fixed order,
// runs the edition's start procedure (which shows the launcher without
// waiting), then reads the playback option, prepares the user folders, clears
// what unfinished saves (and ended processes' temporary folders) left and
// loads the shaping tables; from then on the event loop drives the program.
// When the procedure put a window on screen, those last steps wait until it
// is painted (FinishStartup): the learner sees the launcher sooner, and any
// input that comes first runs them before it is handled. Every step is checked and a failing one is logged
// and skipped.
//
// User folders: in the program's "Res\" folder while it can be written
// ("Limited" = "False"); otherwise ("Limited" = "True") under the
// application-data folder A: A\<edition key>\Res\default\ .
//
// Seams for tests (the edition procedure, the write probe of the folder test,
// the process exit) are members of the application context.
#include <QString>
#include <cstdint>
#include <functional>

namespace tamsel {

// The process entry after the application object exists.
void Main();
// Main for another edition (the developer program selector): the same steps
// with the edition's start procedure.
void MainAs(int16_t editionId);
// Runs the start's last steps now if they still wait for the first paint.
void FinishStartup();
// Runs the work right after the start's last steps (at once when they ran).
void AfterStartup(std::function<void()> work);
// True while the start's last steps (and the work after them) run because
// input came before the launcher's first paint had its turn: a click or key
// the learner gave at once, which is handled right after them.
bool StartFinishingForInput();
// Runs work no click waits for (housekeeping, a save no reader would see
// yet) once the program has had no input for a second; at once without a
// window system. What still waits runs before the program ends.
void WhenIdle(std::function<void()> work);
// Runs the work still waiting for an idle second now.
void RunIdleWorkNow();

// Main's edition procedure and its table steps are the application
// context's start steps (core/startsteps.h).

// The application's path, Windows-style, without a trailing separator.
QString ApplicationPath();

// Shows the launcher window without waiting.
void ShowFormSelectBook();
void SetUserFolderOption();
// Clears what saves killed before this process started left in the users'
// folders (the program's "Res" and the application-data one of "Limited"
// mode), each listed user's folder, "default"'s and the registry's folder
// (temporary save files, unfinished restores; see platform/atomicsave.h). A
// folder a restore set aside goes back first; a folder "Users.inf" lists is
// never a leftover. It runs before anything at start creates a user folder.
void RemoveLeftoverSaves();
// The resolution warning; returns only when the learner chose OK (Cancel ends the program).
void WarnScreenResolution();
// -1001: plain box "File Not Found:" + name; -1002: the same, skinned; -1003:
// skinned "Can't Load Font Files"; other codes show nothing. Always 0.
int16_t ReportStartupError(int16_t code, const QString& name);
// Frees the picture library, removes the two fonts and ends the process.
// Returns only when a test replaced the exit.
void ExitProgram();

// Creates and removes a test folder (native path); false on a path or access
// error. The probe is the context's desktop's (a test's answers instead).
bool probeFolderWritable(const QString& windowsFolder);
// The second instance's silent end (status 0).
void EndProcessSilently();

}  // namespace tamsel
