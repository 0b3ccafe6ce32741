/*
 * Opens the launcher and the dialogs around it, and keeps track of which launcher is current. The
 * pointer to it lives in a Home that several directories may share, so each of them sees the same
 * window. A launcher that is unloading still exists for a while but counts as gone, which lets a
 * new one take its place at once.
 */
#include "launcher/launcherwindow.h"

#include "controls/modalrun.h"
#include "launcher/formcdpath.h"
#include "launcher/formselectbook.h"
#include "launcher/formsplash.h"
#include "platform/logger.h"
#include "platform/starttrace.h"

namespace tamsel {

LauncherWindows::~LauncherWindows() = default;

// The pointer is null when the window was already deleted, and deleting null does nothing.
LauncherWindows::Home::~Home() {
    delete current.data();
}

FormSelectBook* LauncherWindows::showFreshLauncher() {
    if (m_home->current && !m_home->current->isUnloading()) m_home->current->unloadLater();
    startStamp("launcher made");
    auto* form = new FormSelectBook(*this);
    // Stored before load(), so that a request for the launcher during loading finds this one.
    m_home->current = form;
    startStamp("launcher loads");
    form->load();
    startStamp("launcher shows");
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void LauncherWindows::showLauncher() {
    // A start procedure may ask twice (a splash that shows it as it closes,
    // then the procedure itself): one launcher, loaded once.
    if (FormSelectBook* f = currentLauncher()) {
        f->raise();
        f->activateWindow();
        return;
    }
    showFreshLauncher();
}

FormSelectBook* LauncherWindows::currentLauncher() const {
    FormSelectBook* f = m_home->current;
    return f && !f->isUnloading() ? f : nullptr;
}

void LauncherWindows::unloadLauncher() {
    if (FormSelectBook* f = currentLauncher()) f->unloadLater();
}

void LauncherWindows::showMediaPath() {
    auto* dialog = new FormCDPath;
    dialog->load();
    runModal(dialog);
}

void LauncherWindows::showOnlinePage(QWidget*) {
    logInfo(QStringLiteral("the online page comes with the program's windows, which are not loaded"));
}

void LauncherWindows::showSplash(bool waitUntilClosed) {
    // A waited splash leaves the launcher to the start procedure that waits.
    std::function<void()> then;
    // The callback holds this directory, which must therefore outlive a splash that is not waited
    // for.
    if (!waitUntilClosed) then = [this] { showFreshLauncher(); };
    auto* splash = new FormSplash(std::move(then));
    splash->load();
    if (waitUntilClosed) {
        runModal(splash);
    } else {
        // show() returns at once and no pointer is kept here, so the splash must delete itself.
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
    }
}

}  // namespace tamsel
