#pragma once
// The launcher's part of the window directory: loads a fresh launcher (the
// old one is hidden and deleted later), knows the one on screen and keeps the
// launcher state that survives a reload. The executable's directory derives
// from it and adds the windows of the other subsystems; tests derive from it
// to record what the launcher opens.
#include <QPointer>

#include <memory>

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
    // The online start page over the launcher (it shows itself once the
    // service asks for a page). It makes web requests, so it comes with the
    // rest of the program: the executable's launcher paints without the
    // network libraries. Here: logged, and nothing opened.
    virtual void showOnlinePage(QWidget* owner);

    // Loads and shows a new launcher; returns it.
    FormSelectBook* showFreshLauncher();
    // The launcher on screen (not unloading), or null.
    FormSelectBook* currentLauncher() const;

    AppContext& context() const { return m_context; }
    LauncherSession& session() { return m_home->session; }

    // From now on this directory and the other keep one launcher and one
    // session between them (the one the other has): a directory that comes
    // later (the rest of the program, loaded after the launcher's first
    // paint) takes over the launcher already on screen.
    void shareLauncherWith(LauncherWindows& other) { m_home = other.m_home; }

private:
    // The launcher on screen goes with the last directory that shares it.
    struct Home {
        ~Home();
        QPointer<FormSelectBook> current;
        LauncherSession session;
    };
    AppContext& m_context;
    std::shared_ptr<Home> m_home = std::make_shared<Home>();
};

}  // namespace tamsel
