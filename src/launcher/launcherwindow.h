#pragma once
// How the rest of the program reaches the launcher, and the windows the
// launcher opens that belong to other subsystems. installLauncherWindows()
// (called once from the app's wiring) makes showFreshLauncher() the
// program's ShowFormSelectBook and opens the page window on a book.
//
// Hooks left empty do nothing but log: a subsystem not built yet (the users
// window, the settings dialog) leaves its button without effect.
#include <functional>

namespace tamsel {

class FormSelectBook;

// Loads and shows a new launcher (the old one, if any, is hidden and deleted
// later). Returns the new window.
FormSelectBook* showFreshLauncher();
// The launcher on screen, or null.
FormSelectBook* currentLauncher();

void installLauncherWindows();

// Opens the page window (FormMain) on the current-course state.
void setPageWindowOpener(std::function<void()> open);
void openPageWindow();
// FormUser, modal.
void setUsersDialog(std::function<void()> show);
void showUsersDialog();
// FormSettings, modal.
void setSettingsDialog(std::function<void()> show);
void showSettingsDialog();
// FormCDPath, modal.
void setMediaPathDialog(std::function<void()> show);
void showMediaPathDialog();
// FormHelpMovie, modal.
void setHelpMovieWindow(std::function<void()> show);
void showHelpMovieWindow();
// The packing tools window "w", modal (author mode).
void setPackingToolsWindow(std::function<void()> show);
void showPackingToolsWindow();

// Ends the run after the launcher's Exit: the default leaves through the
// application's event loop with the status; tests record it instead.
void setLauncherQuit(std::function<void(int status)> quit);
void quitFromLauncher(int status);

}  // namespace tamsel
