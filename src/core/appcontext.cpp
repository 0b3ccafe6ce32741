
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "platform/commondialogs.h"
#include "core/desktop.h"
#include "core/editionconstants.h"
#include "core/messagebox.h"
#include "core/modality.h"
#include "core/plainmessage.h"
#include "core/startsteps.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "platform/registry.h"

namespace tamsel {

namespace {

// Not owned: whoever installs a context keeps it alive, and its destructor clears this pointer.
AppContext* g_installed = nullptr;

// The service given, or the default one for null.
template <typename Service>
std::unique_ptr<Service> orDefault(std::unique_ptr<Service> service) {
    // Setters that go through here can take null to return to the default service, so they never
    // leave their member empty.
    return service ? std::move(service) : std::make_unique<Service>();
}

}  // namespace

// --- WindowDirectory ---------------------------------------------------------------

WindowDirectory::~WindowDirectory() = default;

void WindowDirectory::notAvailable(const char* what) {
    logInfo(QStringLiteral("%1 is not available in this build").arg(QLatin1String(what)));
}

void WindowDirectory::showLauncher() {
    // Without a launcher a plain window with the edition's title stands in,
    // so a start-up still shows something and can be closed.
    static QPointer<QWidget> plain;
    // Closing the window deletes it, which resets the QPointer, so the next call builds a new one.
    // While it still exists, the same window is shown again.
    if (!plain) {
        plain = new QWidget;
        plain->setAttribute(Qt::WA_DeleteOnClose);
        plain->resize(800, 600);
        plain->setWindowTitle(EditionCaption());
    }
    plain->show();
}
void WindowDirectory::unloadLauncher() {}
void WindowDirectory::openPageWindow(const CoursePlace&) {
    notAvailable("the page window");
}
void WindowDirectory::showUsers() {
    notAvailable("the users window");
}
void WindowDirectory::showSettings() {
    notAvailable("the settings dialog");
}
void WindowDirectory::showMediaPath() {
    notAvailable("the media path dialog");
}
QString WindowDirectory::showDictionary(const QString&, bool) {
    notAvailable("the dictionary");
    // The caller gets an empty string, as no dictionary was opened to supply a text.
    return {};
}
void WindowDirectory::showHelpMovie() {
    notAvailable("the help movie");
}
void WindowDirectory::showPronunciation(const SpeakingRequest&) {
    notAvailable("the pronunciation graph");
}
void WindowDirectory::showMoviePlayer(const QString&, const QString&) {
    notAvailable("the movie player");
}
void WindowDirectory::showMovieGame() {
    notAvailable("the movie quiz");
}
void WindowDirectory::showSpeaking(const SpeakingRequest&) {
    notAvailable("the say-the-sentence window");
}
void WindowDirectory::showRolePlay(const QString&, int) {
    notAvailable("the role play");
}
void WindowDirectory::showRecognizerChoice(QWidget*) {
    notAvailable("the recognizer choice");
}
void WindowDirectory::showSpeechTraining(QWidget*) {
    notAvailable("the microphone set-up");
}
void WindowDirectory::showPackingTools() {
    notAvailable("the packing tools");
}
void WindowDirectory::showProgressReport(const QString&) {
    notAvailable("the progress report");
}
void WindowDirectory::showSplash(bool) {
    notAvailable("the splash window");
}
// Returns before the program ends, because the zero timer fires only when control is back in the
// event loop. The status is captured by value since this call is over by then.
void WindowDirectory::quit(int status) {
    // Leave through the event loop so that windows deleted later are gone
    // and every store is closed normally.
    QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
}

// --- AppContext ------------------------------------------------------------------------

AppContext::AppContext()
    : m_registry(std::make_unique<Registry>()),
      m_options(std::make_unique<CourseOptions>()),
      m_windows(std::make_unique<WindowDirectory>()),
      m_dialogs(std::make_unique<CommonDialogs>()),
      m_startSteps(std::make_unique<StartSteps>()),
      m_messagePresenter(std::make_unique<MessagePresenter>()),
      m_plainMessagePresenter(std::make_unique<PlainMessagePresenter>()),
      m_modality(std::make_unique<Modality>()),
      m_desktop(std::make_unique<Desktop>()) {}

AppContext::~AppContext() {
    // Only the installed context clears the pointer, so destroying another one leaves the current
    // choice alone. Without this, appContext would hand out a reference to a destroyed object.
    if (g_installed == this) g_installed = nullptr;
}

void AppContext::setPictureLibrary(std::unique_ptr<PictureLibrary> library) {
    // Unlike the other services, the library has no default: the constructor does not create one
    // and null is stored as given, so users of it must allow for its absence.
    m_pictureLibrary = std::move(library);
}

void AppContext::setStartSteps(std::unique_ptr<StartSteps> steps) {
    // The context takes ownership of the new service and lets go of the previous one, so a pointer
    // to the old one should not be kept across this call. The same holds for the setters below.
    m_startSteps = orDefault(std::move(steps));
}

void AppContext::setMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
    m_messagePresenter = orDefault(std::move(presenter));
}

void AppContext::setPlainMessagePresenter(std::unique_ptr<PlainMessagePresenter> presenter) {
    m_plainMessagePresenter = orDefault(std::move(presenter));
}

void AppContext::setModality(std::unique_ptr<Modality> modality) {
    m_modality = orDefault(std::move(modality));
}

void AppContext::setDesktop(std::unique_ptr<Desktop> desktop) {
    m_desktop = orDefault(std::move(desktop));
}

void AppContext::setWindows(std::unique_ptr<WindowDirectory> windows) {
    // Null brings back the plain WindowDirectory, with its log entries in place of windows.
    m_windows = orDefault(std::move(windows));
}

AppContext& appContext() {
    if (g_installed) return *g_installed;
    // Built on the first call made while nothing is installed, then kept until the program exits.
    // Services set on it do not carry over to a context installed later, so installation belongs
    // before the first use.
    static AppContext fallback;
    return fallback;
}

void installAppContext(AppContext* context) {
    // Null is allowed and returns appContext to the fallback. A context replaced here is not
    // destroyed.
    g_installed = context;
}

}  // namespace tamsel
