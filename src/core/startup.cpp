#include "core/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/desktop.h"
#include "core/courseoptions.h"
#include "core/displaymode.h"
#include "core/editionconstants.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/medialocation.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/plainmessage.h"
#include "core/persianshaping.h"
#include "core/programproperties.h"
#include "core/singleinstance.h"
#include "core/skin.h"
#include "core/startsteps.h"
#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/registry.h"
#include "platform/starttrace.h"
#include "platform/tempfolder.h"
#include "platform/winpath.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Runs one start-up step; a step that throws is logged and skipped.
template <typename F>
void step(const char* name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logError(QStringLiteral("start-up step skipped (%1): %2")
                     .arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        logError(QStringLiteral("start-up step skipped (%1)").arg(QLatin1String(name)));
    }
}

// Without the higher layers' start procedure: the least an edition needs to show its launcher.
void minimalEditionStart(int16_t editionId) {
    edition().gProgramFolder = AddBackslash(ApplicationPath());
    if (AnotherInstanceRunning()) {
        EndProcessSilently();
        return;
    }
    if (!applyEditionConstants(editionId)) {
        logError(QStringLiteral("no start procedure for edition %1").arg(editionId));
        return;
    }
    ShowFormSelectBook();
}

// Ends the process at once through the context's desktop (a test's stands in),
// after the work that waited for an idle second.
void endProcess() {
    RunIdleWorkNow();
    appContext().desktop().endProcess(0);
}

// Creates the folder unless it exists; false when it cannot.
bool makeFolder(const QString& windowsFolder) {
    const QString native = winpath::toNative(windowsFolder);
    if (QFileInfo(native).isDir()) return true;
    if (QDir().mkdir(native)) return true;
    logError(QStringLiteral("could not create the folder ") + windowsFolder);
    return false;
}

// Holds the start's last steps until the first paint of a window shown by the
// start procedure: they are posted behind the paint at low priority, so the
// launcher is on screen first. Input that comes sooner (a click, a key, a
// close) runs them before it is delivered, so no window ever acts on a start
// that is not finished; a window that is never painted gets them after 500 ms.
class FirstPaintWatch : public QObject {
public:
    static void start(std::function<void()> steps) {
        auto* watch = new FirstPaintWatch(std::move(steps));
        s_current = watch;
        qApp->installEventFilter(watch);
        QTimer::singleShot(500, watch, [] { finish(); });
    }
    // Adds work after the steps; false when no start is waiting.
    static bool append(std::function<void()> more) {
        if (!s_current) return false;
        s_current->m_steps = [steps = std::move(s_current->m_steps), more = std::move(more)] {
            steps();
            more();
        };
        return true;
    }
    // True while finish runs for input that came before the first paint's turn.
    static bool finishingForInput() { return s_forInput; }
    static void finish() {
        FirstPaintWatch* watch = std::exchange(s_current, nullptr);
        if (!watch) return;
        qApp->removeEventFilter(watch);
        const std::function<void()> steps = std::exchange(watch->m_steps, {});
        watch->deleteLater();
        steps();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (!m_posted && watched->isWidgetType()) {
                    m_posted = true;
                    QCoreApplication::postEvent(this, new QEvent(kFinishEvent), Qt::LowEventPriority);
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Wheel:
            case QEvent::Close: {
                const bool before = std::exchange(s_forInput, true);
                finish();
                s_forInput = before;
                break;
            }
            default:
                break;
        }
        return false;
    }
    bool event(QEvent* event) override {
        if (event->type() != kFinishEvent) return QObject::event(event);
        finish();
        return true;
    }

private:
    static constexpr QEvent::Type kFinishEvent = QEvent::Type(QEvent::User + 737);
    explicit FirstPaintWatch(std::function<void()> steps) : m_steps(std::move(steps)) {}
    static inline FirstPaintWatch* s_current = nullptr;
    static inline bool s_forInput = false;
    std::function<void()> m_steps;
    bool m_posted = false;
};

// Work that waits until no input has come for a second: the timer starts
// again at each press, key or wheel, so a click's window opens first. When it
// runs out, the work goes behind the events already queued (a click posted in
// that instant re-arms it instead). Before the application ends, what still
// waits runs.
class IdleWork : public QObject {
public:
    static void add(std::function<void()> work) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            work();
            return;
        }
        if (!s_current) s_current = new IdleWork;
        s_current->m_work.push_back(std::move(work));
        s_current->m_timer.start();
    }
    static void runNow() {
        IdleWork* idle = std::exchange(s_current, nullptr);
        if (!idle) return;
        const std::vector<std::function<void()>> work = std::exchange(idle->m_work, {});
        idle->deleteLater();
        for (const std::function<void()>& w : work) w();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kRunEvent) return QObject::event(event);
        if (!m_timer.isActive()) runNow();
        return true;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                m_timer.start();
                break;
            default:
                break;
        }
        return false;
    }

private:
    static constexpr int kIdleMs = 1000;
    static constexpr QEvent::Type kRunEvent = QEvent::Type(QEvent::User + 738);
    IdleWork() {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);  // never ahead of a click timed at the same second
        m_timer.setInterval(kIdleMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QCoreApplication::postEvent(this, new QEvent(kRunEvent), Qt::LowEventPriority);
        });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [] { runNow(); });
        qApp->installEventFilter(this);
    }
    static inline IdleWork* s_current = nullptr;
    std::vector<std::function<void()>> m_work;
    QTimer m_timer;
};

// At once when no window is on screen (nothing to paint first) or no event loop can come.
void finishStartupAfterFirstPaint(std::function<void()> steps) {
    FirstPaintWatch::finish();  // a start before this one left nothing behind
    bool shown = false;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets()) shown = shown || w->isVisible();
    if (!shown) {
        steps();
        return;
    }
    FirstPaintWatch::start(std::move(steps));
}

}  // namespace

// --- the start's steps without the higher layers ---------------------------------

StartSteps::~StartSteps() = default;
void StartSteps::startEdition(int16_t editionId) {
    minimalEditionStart(editionId);
}
void StartSteps::buildMeaningNotFoundTexts() {
    BuildMeaningNotFoundTexts();
}
void StartSteps::loadShapingTables() {
    LoadShapingTables();
}
void StartSteps::pictureLibraryOpened() {}
int16_t StartSteps::checkCourseMedia(int16_t) {
    return kMediaPresent;
}

QString ApplicationPath() {
    QString path = appContext().applicationPath;
    if (path.isEmpty() && QCoreApplication::instance()) path = QCoreApplication::applicationDirPath();
    if (path.isEmpty()) return {};
    path = toWindowsPath(QDir::cleanPath(QDir(winpath::toNative(path)).absolutePath()));
    while (path.size() > 1 && path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path;
}

void Main() {
    MainAs(21);
}

void MainAs(int16_t editionId) {
    StartupState& s = startup();
    holdLeftoverTempCleanup();
    step("temp folder", [&] { s.gTempFolder = GetTempFolder(); });
    step("archive names", [&] {
        s.gJoinedIndexName = QStringLiteral("Index.idx");
        s.gJoinedDataName = QStringLiteral("joined.dlx");
    });
    step("not-found texts", [&] { appContext().startSteps().buildMeaningNotFoundTexts(); });
    step("script reuse", [&] { s.gReuseLastSoundScript = true; });
    step("screen size", [&] { StoreScreenSize(); });
    step("user and edition", [&] {
        s.gUserName = QStringLiteral("default");
        s.gEditionId = editionId;
    });
    step("display check", [&] {
        if (IsDisplayAt96Dpi()) return;
        ShowPlainMessage(
            QStringLiteral("The program will not work properly in this mode.") + kCrLf +
            QStringLiteral("It's better to change your sett your windows DPI Setting to Normal size") +
            kCrLf + QStringLiteral("you can set it from this address:") + kCrLf +
            QStringLiteral("Control Panel-> Display-> Settings -> Advanced -> DPI setting -> Normal "
                           "size(96 DPI)"));
    });
    step("edition start procedure", [&] {
        if (!editionRow(s.gEditionId)) return;
        appContext().startSteps().startEdition(s.gEditionId);
    });
    // The rest waits until the window the procedure showed is painted (see FinishStartup).
    auto rest = [] {
        startStamp("last steps begin");
        // A restore killed half-way is repaired before a user folder is made.
        step("leftover saves", [&] { RemoveLeftoverSaves(); });
        startStamp("leftover saves done");
        step("user folders", [&] { SetUserFolderOption(); });
        startStamp("user folders done");
        WhenIdle([] { step("leftover temporary folders", [] { removeHeldLeftoverTempFolders(); }); });
        step("shaping tables", [&] { appContext().startSteps().loadShapingTables(); });
        startStamp("last steps end");
    };
    finishStartupAfterFirstPaint(std::move(rest));
}

void FinishStartup() {
    FirstPaintWatch::finish();
}

void AfterStartup(std::function<void()> work) {
    if (!FirstPaintWatch::append(work)) work();
}

bool StartFinishingForInput() {
    return FirstPaintWatch::finishingForInput();
}

void WhenIdle(std::function<void()> work) {
    IdleWork::add(std::move(work));
}

void RunIdleWorkNow() {
    IdleWork::runNow();
}

namespace {

// <Appdata><edition key>\Res, the users' folder of "Limited" mode.
// Empty when there is no application-data folder (never the current directory).
QString limitedResFolder() {
    const int16_t id = startup().gEditionId;
    const QString appData = GetAppDataFolder();
    if (appData.isEmpty()) return {};
    return appData + QString::number(id) + GetPackSuffix(id) + QStringLiteral("\\Res");
}

// The names "Users.inf" in folder lists, as they stand (an entry no check
// would accept still keeps its folder from being taken for a leftover).
QStringList listedUsers(const QString& nativeRes) {
    QFile f(QDir(nativeRes).filePath(QStringLiteral("Users.inf")));
    QStringList names;
    if (!f.open(QIODevice::ReadOnly)) return names;
    for (const QString& line : decode1256(f.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) names << line.trimmed();
    return names;
}

void removeLeftoversInRes(const QString& nativeRes, const QDateTime& started) {
    if (nativeRes.isEmpty() || !QFileInfo(nativeRes).isDir()) return;
    const QStringList users = listedUsers(nativeRes) << QStringLiteral("default");
    removeLeftoverSaves(nativeRes, started, users);
    // The users' own folders, and no other: content folders lie beside them.
    for (const QFileInfo& sub :
         QDir(nativeRes).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!sub.isSymLink() && users.contains(sub.fileName(), Qt::CaseInsensitive))
            removeLeftoverSaves(sub.filePath(), started);
}

}  // namespace

void RemoveLeftoverSaves() {
    const QDateTime started = processStartTime();
    QStringList done;
    const QString& program = edition().gProgramFolder;
    for (const QString& res :
         {program.isEmpty() ? QString() : program + QStringLiteral("Res"), limitedResFolder()}) {
        if (res.isEmpty()) continue;
        const QString native = QDir::cleanPath(winpath::toNative(res));
        if (done.contains(native)) continue;
        done << native;
        removeLeftoversInRes(native, started);
    }
    removeLeftoverSaves(appContext().registry().root(), started);
}

void ShowFormSelectBook() {
    // The launcher's loading runs now, before Main reads the playback option
    // and prepares the user folders.
    appContext().windows().showLauncher();
}

bool probeFolderWritable(const QString& windowsFolder) {
    const QString native = winpath::toNative(windowsFolder);
    if (QFileInfo::exists(native)) return true;  // already there: counts as writable without a test
    return appContext().desktop().canMakeFolder(native);
}

void SetUserFolderOption() {
    const int16_t id = startup().gEditionId;
    ProgramProperties properties(id);
    const QString appData = GetAppDataFolder();                                   // A
    const QString keyFolder = appData + QString::number(id) + GetPackSuffix(id);  // A + K
    const QString resFolder = limitedResFolder();                                 // R
    const QString userFolder = resFolder + QStringLiteral("\\default");           // D
    const QString& progressFile = edition().gProgressFile;
    const QString progressPath = userFolder + QLatin1Char('\\') + progressFile;

    if (properties.limited() && DirExists(keyFolder) && DirExists(resFolder) && DirExists(userFolder) &&
        (!editionTraits().packSeries || FileExists(progressPath)))
        return;

    // Where the property reads "False" already, storing it (a save of the
    // hive to disc) waits for an idle second: the first click need not.
    if (properties.limitedUnstored()) {
        WhenIdle([id] {
            ProgramProperties later(id);
            if (later.limitedUnstored()) later.setLimited(false);
        });
    } else {
        properties.setLimited(false);
    }

    // An unknown program folder never stands for the current directory.
    const QString& program = edition().gProgramFolder;
    if (!program.isEmpty() && probeFolderWritable(program + QStringLiteral("Res\\test1234"))) return;

    QDir().mkpath(winpath::toNative(appData));  // the stand-in for Appdata may not exist yet
    if (!probeFolderWritable(appData + QStringLiteral("test123"))) {
        ShowPlainMessage(QStringLiteral("there is no write access to foler ") + appData);
        ExitProgram();
        return;
    }

    properties.setLimited(true);
    if (!makeFolder(keyFolder) || !makeFolder(resFolder) || !makeFolder(userFolder)) return;

    if (editionTraits().packSeries && !progressFile.isEmpty() && !FileExists(progressPath)) {
        const QString templ = winpath::toNative(program + QStringLiteral("res\\xml\\") + progressFile);
        if (!QFile::copy(templ, winpath::toNative(progressPath)))
            logWarning(QStringLiteral("could not copy the progress template ") + templ);
    }
}

void WarnScreenResolution() {
    ShowPlainMessage(QStringLiteral("For better resolution set your windows reolution to : 1024x768") +
                     kCrLf + QStringLiteral("you can set it from this address:") + kCrLf +
                     QStringLiteral("Control Panel-> Display-> Settings -> Screen resolution"));
    // The system's display settings cannot be opened from here: the learner changes them.
    logInfo(
        QStringLiteral("the display settings cannot be opened on this platform; change the screen size "
                       "in the desktop's own settings"));
    const int answer = ShowPlainMessage(
        QStringLiteral("Please set your 'Screen resolution' and press Ok to continue."),
        PlainButtons::OkCancel, QStringLiteral("Screen resolution warning!"), PlainIcon::Exclamation);
    if (answer != kPlainOk) ExitProgram();
}

int16_t ReportStartupError(int16_t code, const QString& name) {
    const QString notFound = QStringLiteral("File Not Found:") + name;
    const QString fonts = QStringLiteral("Can't Load Font Files");
    switch (code) {
        case -1001:
            logWarning(notFound);
            ShowPlainMessage(notFound);
            break;
        case -1002:
            logWarning(notFound);
            ShowMessage(notFound, 1, false, 0, QString());
            break;
        case -1003:
            logWarning(fonts);
            ShowMessage(fonts, 1, false, 0, QString());
            break;
        default:
            break;
    }
    return 0;
}

void ExitProgram() {
    if (edition().gDebugMode) ShowPlainMessage(QStringLiteral("Exit Happened Here"));
    step("free picture library", [] { FreePictureLibrary(); });
    step("remove fonts", [] {
        for (const char* font : {"Tamsel.fon", "Deh_f1.fon"}) {
            const QString path = ResolveFilePath(QString::fromLatin1(font), true, 0);
            if (!path.isEmpty()) RemoveFont(path);
        }
    });
    logInfo(QStringLiteral("program ended through the exit procedure"));
    endProcess();
}

void EndProcessSilently() {
    endProcess();
}

}  // namespace tamsel
