#include "launcher/launcherwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "core/windowhooks.h"
#include "launcher/formselectbook.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

struct Hooks {
    std::function<void()> pageWindow;
    std::function<void()> users;
    std::function<void()> settings;
    std::function<void()> mediaPath;
    std::function<void()> helpMovie;
    std::function<void()> packingTools;
    std::function<void(int)> quit;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

QPointer<FormSelectBook>& current() {
    static QPointer<FormSelectBook> form;
    return form;
}

void run(const std::function<void()>& hook, const char* what) {
    if (hook)
        hook();
    else
        logInfo(QString("launcher: %1 is not available in this build").arg(what));
}

}  // namespace

FormSelectBook* showFreshLauncher() {
    if (current() && !current()->isUnloading()) current()->unloadLater();
    auto* form = new FormSelectBook;
    current() = form;
    form->load();
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

FormSelectBook* currentLauncher() {
    FormSelectBook* f = current();
    return f && !f->isUnloading() ? f : nullptr;
}

void installLauncherWindows() {
    setShowLauncher([] { showFreshLauncher(); });
}

void setPageWindowOpener(std::function<void()> open) {
    hooks().pageWindow = std::move(open);
}
void openPageWindow() {
    run(hooks().pageWindow, "the page window");
}
void setUsersDialog(std::function<void()> show) {
    hooks().users = std::move(show);
}
void showUsersDialog() {
    run(hooks().users, "the users window");
}
void setSettingsDialog(std::function<void()> show) {
    hooks().settings = std::move(show);
}
void showSettingsDialog() {
    run(hooks().settings, "the settings dialog");
}
void setMediaPathDialog(std::function<void()> show) {
    hooks().mediaPath = std::move(show);
}
void showMediaPathDialog() {
    run(hooks().mediaPath, "the media path dialog");
}
void setHelpMovieWindow(std::function<void()> show) {
    hooks().helpMovie = std::move(show);
}
void showHelpMovieWindow() {
    run(hooks().helpMovie, "the help movie");
}
void setPackingToolsWindow(std::function<void()> show) {
    hooks().packingTools = std::move(show);
}
void showPackingToolsWindow() {
    run(hooks().packingTools, "the packing tools");
}

void setLauncherQuit(std::function<void(int)> quit) {
    hooks().quit = std::move(quit);
}

void quitFromLauncher(int status) {
    if (hooks().quit) {
        hooks().quit(status);
        return;
    }
    // Leave through the event loop so that windows deleted later are gone
    // and every store is closed normally.
    QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
}

}  // namespace tamsel
