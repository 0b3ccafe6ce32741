#include "launcher/deferredwindows.h"

#include "platform/logger.h"

namespace tamsel {

DeferredWindows::DeferredWindows(AppContext& context, Loader loader)
    : LauncherWindows(context), m_loader(std::move(loader)) {}

// The rest goes first: its windows may still refer to the launcher.
DeferredWindows::~DeferredWindows() {
    m_rest.reset();
}

bool DeferredWindows::loadRest() {
    return rest() != nullptr;
}

LauncherWindows* DeferredWindows::rest() {
    if (m_rest || m_failed) return m_rest.get();
    if (m_loader) m_rest = m_loader(*this);
    if (!m_rest) {
        m_failed = true;
        logError(QStringLiteral("the program's windows could not be loaded"));
    }
    return m_rest.get();
}

// The launcher's own windows are shown by the rest once it is there, which
// adds what it does around them.
void DeferredWindows::showLauncher() {
    if (m_rest)
        m_rest->showLauncher();
    else
        LauncherWindows::showLauncher();
}

void DeferredWindows::unloadLauncher() {
    if (m_rest)
        m_rest->unloadLauncher();
    else
        LauncherWindows::unloadLauncher();
}

void DeferredWindows::showMediaPath() {
    if (m_rest)
        m_rest->showMediaPath();
    else
        LauncherWindows::showMediaPath();
}

void DeferredWindows::showSplash(bool waitUntilClosed) {
    if (m_rest)
        m_rest->showSplash(waitUntilClosed);
    else
        LauncherWindows::showSplash(waitUntilClosed);
}

// Every other window comes from the rest.
#define TAMSEL_FORWARD(call) \
    if (LauncherWindows* r = rest()) r->call

void DeferredWindows::openPageWindow() {
    TAMSEL_FORWARD(openPageWindow());
}
void DeferredWindows::showUsers() {
    TAMSEL_FORWARD(showUsers());
}
void DeferredWindows::showSettings() {
    TAMSEL_FORWARD(showSettings());
}
void DeferredWindows::showDictionary(const QString& word) {
    TAMSEL_FORWARD(showDictionary(word));
}
void DeferredWindows::showHelpMovie() {
    TAMSEL_FORWARD(showHelpMovie());
}
void DeferredWindows::showPronunciation() {
    TAMSEL_FORWARD(showPronunciation());
}
void DeferredWindows::showMoviePlayer(const QString& movieText, const QString& subtitleFile) {
    TAMSEL_FORWARD(showMoviePlayer(movieText, subtitleFile));
}
void DeferredWindows::showMovieGame() {
    TAMSEL_FORWARD(showMovieGame());
}
void DeferredWindows::showSpeaking() {
    TAMSEL_FORWARD(showSpeaking());
}
void DeferredWindows::showRolePlay(const QString& objectText, int variant) {
    TAMSEL_FORWARD(showRolePlay(objectText, variant));
}
void DeferredWindows::showRecognizerChoice(QWidget* owner) {
    TAMSEL_FORWARD(showRecognizerChoice(owner));
}
void DeferredWindows::showSpeechTraining(QWidget* owner) {
    TAMSEL_FORWARD(showSpeechTraining(owner));
}
void DeferredWindows::showPackingTools() {
    TAMSEL_FORWARD(showPackingTools());
}
void DeferredWindows::showProgressReport(const QString& pressedPartTag) {
    TAMSEL_FORWARD(showProgressReport(pressedPartTag));
}
void DeferredWindows::quit(int status) {
    if (m_rest)
        m_rest->quit(status);
    else
        LauncherWindows::quit(status);
}

#undef TAMSEL_FORWARD

}  // namespace tamsel
