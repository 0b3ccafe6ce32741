#pragma once
// The program's services, built once by the executable (and afresh by the
// test main for every test) and handed to every window at construction: the
// picture libraries, the registry, the playback volume, the message
// presenters, the modal waits, the machine outside the program, the start's
// steps that belong to higher layers, and the directory through which
// windows of different subsystems open each other. Core's free procedures
// (ShowMessage, the options, the skin services) reach the installed context
// through appContext(); nothing else in the program holds process-wide
// callbacks or window pointers.
//
// Each service has the real behaviour by default (a plain box, the
// machine's volumes, the process exit, a modal wait, ...); tests install
// their own to see or answer what would otherwise block or reach the
// machine. Setting null installs the default again.
#include <QString>
#include <cstdint>
#include <memory>

#include "core/courseplace.h"
#include "core/speakingrequest.h"

class QWidget;

namespace tamsel {

class CommonDialogs;
class CourseOptions;
class Desktop;
class MessagePresenter;
class Modality;
class PictureLibrary;
class PlainMessagePresenter;
class Registry;
class StartSteps;

// Opens the windows of the higher layers by name. The executable installs
// the real directory; the default one logs that a window is not available
// (a subsystem not built, or a test that does not need it).
class WindowDirectory {
public:
    virtual ~WindowDirectory();
    // Loads and shows a fresh launcher; an open one is unloaded.
    virtual void showLauncher();
    // Unloads the launcher on screen, if any (the page window has opened).
    virtual void unloadLauncher();
    // Opens the page window on the current book at the start place.
    virtual void openPageWindow(const CoursePlace& start);
    virtual void showUsers();
    virtual void showSettings();
    virtual void showMediaPath();
    // The dictionary, modal; searchNow looks the word up at once. Returns the
    // file name of the last pronunciation the author played in it (author
    // mode; empty otherwise).
    virtual QString showDictionary(const QString& word, bool searchNow);
    virtual void showHelpMovie();
    // The pronunciation graph on the sentence.
    virtual void showPronunciation(const SpeakingRequest& sentence);
    // A page's Movie object: its Text (the movie's file name) and Picmask
    // (the subtitle file's name); modal over the page window.
    virtual void showMoviePlayer(const QString& movieText, const QString& subtitleFile);
    // The movie quiz on the open unit's movie (modal).
    virtual void showMovieGame();
    // The say-the-sentence window over the page window, on the sentence.
    virtual void showSpeaking(const SpeakingRequest& sentence);
    // The press on a Role Play object ("<wave>:<Name1>,<Name2>,", variant 0
    // normal, 1 test); returns when the role play is over.
    virtual void showRolePlay(const QString& objectText, int variant);
    // The settings dialog's speech buttons: the recognizer choice and the
    // microphone set-up in place of the recognizer's training.
    virtual void showRecognizerChoice(QWidget* owner);
    virtual void showSpeechTraining(QWidget* owner);
    virtual void showPackingTools();
    // The progress report of the editions that keep a progress file, opened
    // from the page window with the letter of its pressed part tab.
    virtual void showProgressReport(const QString& pressedPartTag);
    // The splash of the editions that have one; waitUntilClosed blocks in a
    // local event loop until it has faded.
    virtual void showSplash(bool waitUntilClosed);
    // Ends the run through the event loop with the status.
    virtual void quit(int status);

protected:
    static void notAvailable(const char* what);
};

class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Registry& registry() { return *m_registry; }
    CourseOptions& options() { return *m_options; }
    // The common dialogs and their run-long state (tests give it a scripted backend).
    CommonDialogs& dialogs() { return *m_dialogs; }

    // The edition's picture library (null until loaded); replacing it frees
    // the old one and its decoded pictures.
    PictureLibrary* pictureLibrary() const { return m_pictureLibrary.get(); }
    void setPictureLibrary(std::unique_ptr<PictureLibrary> library);

    WindowDirectory& windows() { return *m_windows; }
    void setWindows(std::unique_ptr<WindowDirectory> windows);

    // The program's own playback volume as the wave device's 32-bit value
    // (left channel low word, right high word).
    uint32_t waveDeviceValue = 0xFFFFFFFFu;

    // The skinned box of ShowMessage (core/messagebox.h; the default has no
    // window, the executable installs the skinned form) and the plain box of
    // start-up and exit (core/plainmessage.h).
    MessagePresenter& messagePresenter() { return *m_messagePresenter; }
    void setMessagePresenter(std::unique_ptr<MessagePresenter> presenter);
    PlainMessagePresenter& plainMessagePresenter() { return *m_plainMessagePresenter; }
    void setPlainMessagePresenter(std::unique_ptr<PlainMessagePresenter> presenter);

    // The modal waits (core/modality.h) and the machine outside the program's
    // windows and files (core/desktop.h).
    Modality& modality() { return *m_modality; }
    void setModality(std::unique_ptr<Modality> modality);
    Desktop& desktop() { return *m_desktop; }
    void setDesktop(std::unique_ptr<Desktop> desktop);

    // The program folder start-up takes as gProgramFolder (native or
    // Windows-style; empty: the executable's folder).
    QString applicationPath;

    // The start's steps that belong to higher layers (core/startsteps.h);
    // null installs the default.
    StartSteps& startSteps() { return *m_startSteps; }
    void setStartSteps(std::unique_ptr<StartSteps> steps);

private:
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<CourseOptions> m_options;
    std::unique_ptr<PictureLibrary> m_pictureLibrary;
    std::unique_ptr<WindowDirectory> m_windows;
    std::unique_ptr<CommonDialogs> m_dialogs;
    std::unique_ptr<StartSteps> m_startSteps;
    std::unique_ptr<MessagePresenter> m_messagePresenter;
    std::unique_ptr<PlainMessagePresenter> m_plainMessagePresenter;
    std::unique_ptr<Modality> m_modality;
    std::unique_ptr<Desktop> m_desktop;
};

// The installed context. The executable and the test main install one; a
// process that installed none gets a default context on first use.
AppContext& appContext();
// Makes the context the installed one (null: back to the default). The
// caller keeps ownership and must uninstall it before destroying it.
void installAppContext(AppContext* context);

}  // namespace tamsel
