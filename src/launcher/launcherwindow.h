#pragma once
// The launcher's part of the window directory: loads a fresh launcher (the
// old one is hidden and deleted later), knows the one on screen and keeps the
// launcher state that survives a reload. The executable's directory derives
// from it and adds the windows of the other subsystems; tests derive from it
// to record what the launcher opens.
#include <QPointer>

#include "core/appcontext.h"

namespace tamsel {

class FormSelectBook;

// What a reloaded launcher remembers of the earlier ones in this run.
struct LauncherSession {
    bool tutorialHandled = false;
    int16_t logoFrame = 0;
    bool onlinePageShown = false;
};

class LauncherWindows : public WindowDirectory {
public:
    explicit LauncherWindows(AppContext& context) : m_context(context) {}
    // The launcher it made goes with it.
    ~LauncherWindows() override;

    // Shows the launcher: the one on screen is raised, never doubled.
    void showLauncher() override;
    void unloadLauncher() override;
    // The media path dialog, modal.
    void showMediaPath() override;
    // The splash; when it is not waited for, it shows the launcher as it closes.
    void showSplash(bool waitUntilClosed) override;

    // Loads and shows a new launcher; returns it.
    FormSelectBook* showFreshLauncher();
    // The launcher on screen (not unloading), or null.
    FormSelectBook* currentLauncher() const;

    AppContext& context() const { return m_context; }
    LauncherSession& session() { return m_session; }

private:
    AppContext& m_context;
    QPointer<FormSelectBook> m_current;
    LauncherSession m_session;
};

}  // namespace tamsel
