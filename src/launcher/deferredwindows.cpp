/*
 * Passes each window request either to a second LauncherWindows object, made on demand by the
 * loader, or to the base class. The launcher, splash, media path dialog and quit use the second
 * object only when it is already there; the other windows go through rest(), which makes it first.
 * The outcome of the single attempt is kept in m_rest and m_failed, and the choice is made anew at
 * each call, so callers can keep one pointer to this object before and after the load.
 */
#include "launcher/deferredwindows.h"

#include "platform/logger.h"

namespace tamsel {

DeferredWindows::DeferredWindows(AppContext& context, Loader loader)
    : LauncherWindows(context), m_loader(std::move(loader)) {}

// The rest goes first: its windows may still refer to the launcher.
DeferredWindows::~DeferredWindows() {
    // reset() empties the pointer before it deletes the object, so a showLauncher() or quit() that
    // comes back here during the teardown runs the base class version.
    m_rest.reset();
}

bool DeferredWindows::loadRest() {
    return rest() != nullptr;
}

LauncherWindows* DeferredWindows::rest() {
    // One attempt only: after a failure this returns null at once, without calling the loader or
    // logging again. An empty loader ends in the same failed state.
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
    // Tests m_rest and does not call rest(), since showing the launcher must not start the load it
    // is meant to come before.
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

void DeferredWindows::showOnlinePage(QWidget* owner) {
    // Unlike the splash above, this page has no version here to fall back on: it triggers the
    // load, and nothing opens if that fails.
    if (LauncherWindows* r = rest()) r->showOnlinePage(owner);
}

// Every other window comes from the rest.
template <typename Call>
void DeferredWindows::forward(Call call) {
    // When the load has failed the call is dropped; the log line written by rest() is then the
    // only sign of it.
    if (LauncherWindows* r = rest()) call(*r);
}

void DeferredWindows::openPageWindow(const CoursePlace& start) {
    forward([&](LauncherWindows& r) { r.openPageWindow(start); });
}
void DeferredWindows::showUsers() {
    forward([&](LauncherWindows& r) { r.showUsers(); });
}
void DeferredWindows::showSettings() {
    forward([&](LauncherWindows& r) { r.showSettings(); });
}
QString DeferredWindows::showDictionary(const QString& word, bool searchNow) {
    // Stays a null string when the rest could not be loaded, because the lambda that fills it
    // never runs.
    QString played;
    forward([&](LauncherWindows& r) { played = r.showDictionary(word, searchNow); });
    return played;
}
void DeferredWindows::showHelpMovie() {
    forward([&](LauncherWindows& r) { r.showHelpMovie(); });
}
void DeferredWindows::showPronunciation(const SpeakingRequest& sentence) {
    forward([&](LauncherWindows& r) { r.showPronunciation(sentence); });
}
void DeferredWindows::showMoviePlayer(const QString& movieText, const QString& subtitleFile) {
    forward([&](LauncherWindows& r) { r.showMoviePlayer(movieText, subtitleFile); });
}
void DeferredWindows::showMovieGame() {
    forward([&](LauncherWindows& r) { r.showMovieGame(); });
}
void DeferredWindows::showSpeaking(const SpeakingRequest& sentence) {
    forward([&](LauncherWindows& r) { r.showSpeaking(sentence); });
}
void DeferredWindows::showRolePlay(const QString& objectText, int variant) {
    forward([&](LauncherWindows& r) { r.showRolePlay(objectText, variant); });
}
void DeferredWindows::showRecognizerChoice(QWidget* owner) {
    forward([&](LauncherWindows& r) { r.showRecognizerChoice(owner); });
}
void DeferredWindows::showSpeechTraining(QWidget* owner) {
    forward([&](LauncherWindows& r) { r.showSpeechTraining(owner); });
}
void DeferredWindows::showPackingTools() {
    forward([&](LauncherWindows& r) { r.showPackingTools(); });
}
void DeferredWindows::showProgressReport(const QString& pressedPartTag) {
    forward([&](LauncherWindows& r) { r.showProgressReport(pressedPartTag); });
}
void DeferredWindows::quit(int status) {
    // Quitting before the rest is there must not load it just to close it again, so the base class
    // ends the program in that case.
    if (m_rest)
        m_rest->quit(status);
    else
        LauncherWindows::quit(status);
}

}  // namespace tamsel
