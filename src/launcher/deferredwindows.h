#pragma once
// The window directory of a start that shows the launcher before the rest of
// the program is there. The launcher, its splash and its media path dialog
// are its own; every other window comes from the directory the loader makes,
// which takes over the launcher on screen. The executable loads the rest
// (with its media, chart and speech libraries) once the launcher is painted,
// or at once when a window of the rest is asked for sooner.
#include <functional>
#include <memory>

#include "launcher/launcherwindow.h"

namespace tamsel {

class DeferredWindows : public LauncherWindows {
public:
    // Makes the rest's directory; it is handed this one to share the launcher.
    using Loader = std::function<std::unique_ptr<LauncherWindows>(LauncherWindows& launcherOwner)>;
    DeferredWindows(AppContext& context, Loader loader);
    ~DeferredWindows() override;

    // Loads the rest now unless it is there; false when it could not be loaded.
    bool loadRest();
    bool restLoaded() const { return m_rest != nullptr; }

    void showLauncher() override;
    void unloadLauncher() override;
    void showMediaPath() override;
    void showSplash(bool waitUntilClosed) override;
    void showOnlinePage(QWidget* owner) override;

    void openPageWindow(const CoursePlace& start) override;
    void showUsers() override;
    void showSettings() override;
    QString showDictionary(const QString& word, bool searchNow) override;
    void showHelpMovie() override;
    void showPronunciation(const SpeakingRequest& sentence) override;
    void showMoviePlayer(const QString& movieText, const QString& subtitleFile) override;
    void showMovieGame() override;
    void showSpeaking(const SpeakingRequest& sentence) override;
    void showRolePlay(const QString& objectText, int variant) override;
    void showRecognizerChoice(QWidget* owner) override;
    void showSpeechTraining(QWidget* owner) override;
    void showPackingTools() override;
    void showProgressReport(const QString& pressedPartTag) override;
    void quit(int status) override;

private:
    // The rest, loaded when needed; null (and logged) when it cannot be.
    LauncherWindows* rest();
    template <typename Call>
    void forward(Call call);

    Loader m_loader;
    std::unique_ptr<LauncherWindows> m_rest;
    bool m_failed = false;
};

}  // namespace tamsel
