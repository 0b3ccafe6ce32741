// The program's executable: command-line switches, then the start-up of core.
//   --program-folder DIR  the program folder (default: the executable's folder)
//   --registry DIR        the folder of the registry hives (like TAMSEL_REGISTRY_DIR)
//   --select-program [N]  the developer program selector instead of edition 21
//                         (with N: its button for edition N is pressed at once)
//   --help, --version     print and end (before any window or display is opened)
//
// Without --program-folder the course is looked for where courselocation.h
// says; the learner is asked for it when none is found.
//
// The executable holds the start and the launcher; the rest of the program
// (every other window, with the media, chart and speech libraries) is the
// module next to it, loaded once the launcher is painted, or at once when a
// window of the rest is asked for sooner. So the learner sees the launcher
// without waiting for libraries it does not show. A module that cannot be
// loaded is told in a message box before the launcher takes a click, and the
// program ends.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QWidget>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

#include <clocale>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "app/courselocation.h"
#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/displaymode.h"
#include "core/plainmessage.h"
#include "core/programicon.h"
#include "core/programsettings.h"
#include "core/singleinstance.h"
#include "core/editiontable.h"
#include "core/startup.h"
#include "launcher/deferredwindows.h"
#include "platform/logger.h"
#include "platform/moduleloader.h"
#include "platform/pagememory.h"
#include "platform/processend.h"
#include "platform/registry.h"
#include "platform/starttrace.h"

namespace {

// Reads our switches; Qt's own were taken by QApplication already.
// 0: the fixed edition; -1: the selector alone; N: the selector starting edition N.
int gSelectorStart = 0;
QString gSwitchFolder;

const char kUsage[] =
    "Usage: tamsel [OPTION]...\n"
    "Self-study player for a language course: pick a book in the launcher, then work\n"
    "through it page by page.\n"
    "\n"
    "  --program-folder DIR   the course's program folder (the one holding Res/dll)\n"
    "  --registry DIR         the folder of the program's settings hives\n"
    "                         (default: ~/.config/tamsel/registry, or TAMSEL_REGISTRY_DIR)\n"
    "  --select-program [N]   the developer program selector (N: start edition N at once)\n"
    "  --help                 show this text and end\n"
    "  --version              show the program's version and end\n"
    "\n"
    "Without --program-folder the course is the folder chosen in the program before\n"
    "(kept in ~/.config/tamsel/tamsel.conf), else the program's own folder; when none\n"
    "holds a course, the program says so and offers to choose its folder.\n"
    "tamsel-sample FOLDER builds a sample course; its program folder is FOLDER/program.\n";

// --help and --version are answered before the application starts, so they
// need no display. True when one was given (and answered).
bool answerInfoSwitch(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (qstrcmp(argv[i], "--version") == 0) {
            std::printf("tamsel %s\n", TAMSEL_VERSION);
            return true;
        }
    }
    return false;
}

void applySwitches(tamsel::AppContext& context, const QStringList& args) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--program-folder") && hasValue) {
            gSwitchFolder = args[++i];
        } else if (a == QLatin1String("--registry") && hasValue) {
            context.registry().setRoot(args[++i]);
        } else if (a == QLatin1String("--select-program")) {
            gSelectorStart = -1;
            if (hasValue && args[i + 1].toInt() > 0) gSelectorStart = args[++i].toInt();
        } else {
            std::fprintf(stderr, "tamsel: ignoring unknown switch %s\n", a.toLocal8Bit().constData());
        }
    }
}

// The course's program folder: the switch's, the remembered one or the
// program's own; the learner is asked when none holds the course. Empty when
// the learner gave up. The developer selector runs every edition on the
// folder it is given, as before.
QString courseFolder() {
    if (gSelectorStart) return gSwitchFolder;
    constexpr int kEdition = 21;
    QStringList passedOver;
    const QString found = tamsel::findCourseFolder(
        {gSwitchFolder, tamsel::rememberedCourseFolder(), QCoreApplication::applicationDirPath()}, kEdition,
        &passedOver);
    if (!found.isEmpty()) return found;
    for (const QString& reason : passedOver) tamsel::logWarning(QStringLiteral("no course: ") + reason);
    return tamsel::askForCourseFolder(passedOver, kEdition);
}

#ifdef TAMSEL_WINDOWS_BUILT_IN
}  // namespace
extern "C" tamsel::LauncherWindows* tamselWindowsAfterLauncher(tamsel::AppContext*, tamsel::LauncherWindows*);
extern "C" QWidget* tamselProgramSelector(tamsel::AppContext*, int);
namespace {

// The sanitizer build links the rest into the executable (windowsmodule.cpp).
void* restEntry(const char* name) {
    if (qstrcmp(name, "tamselWindowsAfterLauncher") == 0)
        return reinterpret_cast<void*>(&tamselWindowsAfterLauncher);
    if (qstrcmp(name, "tamselProgramSelector") == 0) return reinterpret_cast<void*>(&tamselProgramSelector);
    return nullptr;
}
#else
// The module of the rest of the program, loaded once; an entry of it by name.
// A module that cannot be loaded is told in a message box and ends the
// program: the launcher would take a click it cannot answer.
void* restEntry(const char* name) {
    static void* module = [] {
        const QString path = tamsel::windowsModulePath(QCoreApplication::applicationDirPath());
        QString reason;
        void* handle = tamsel::openModule(path, &reason);
        if (!handle) {
            tamsel::logError(QStringLiteral("cannot load %1: %2").arg(path, reason));
            tamsel::ShowPlainMessage(tamsel::windowsModuleMessage(reason), tamsel::PlainButtons::Ok, {},
                                     tamsel::PlainIcon::Exclamation);
            tamsel::ExitProgram();
        } else {
            tamsel::logInfo(QStringLiteral("the program's windows are loaded from %1").arg(path));
        }
        return handle;
    }();
    return module ? dlsym(module, name) : nullptr;
}
#endif

std::unique_ptr<tamsel::LauncherWindows> loadRest(tamsel::AppContext& context,
                                                  tamsel::LauncherWindows& owner) {
    using Make = tamsel::LauncherWindows* (*)(tamsel::AppContext*, tamsel::LauncherWindows*);
    tamsel::startStamp("windows module loads");
    auto make = reinterpret_cast<Make>(restEntry("tamselWindowsAfterLauncher"));
    tamsel::startStamp("windows module loaded");
    return std::unique_ptr<tamsel::LauncherWindows>(make ? make(&context, &owner) : nullptr);
}

}  // namespace

namespace tamsel {
namespace {

// The font system's start on a thread of its own from the program's first
// moment: fontconfig reads its configuration and maps the fonts' caches (the
// same first call Qt makes) while the application connects to the display,
// when the processor mostly waits on the display server's replies; once
// there is an application (listFonts), Qt lists the fonts installed. The
// locale is set first, as the application sets it, so the configuration's
// numbers are not read while the application changes it.
//
// Once the start has shown the launcher, its fonts installed (sortFallbacks),
// the thread asks for the windows' family once more: where the machine lacks
// it, the first font of it a thread asks for waits while the font system
// sorts every font installed by likeness and Qt matches the families that
// stand in against its list. Qt keeps both for the process (the font engines
// are each thread's own), so the page window's first captions find them
// ready. The thread runs beside the launcher's first paint, at the lowest
// priority so the paint keeps the processors (it still ends some 3 ms after
// the launcher is shown, in the time the paint waits on the display server),
// and is joined before the windows module loads.
//
// The family the windows draw their captions and texts in.
constexpr char kWindowsFontFamily[] = "Arial";
// The thread's niceness while it sorts: the lowest.
constexpr int kSortNice = 19;

class FontsAhead {
public:
    FontsAhead() {
        std::setlocale(LC_ALL, "");
        m_thread = std::thread([list = m_list.get_future(), sort = m_sort.get_future()]() mutable {
            startStamp("font configuration begins");
            FcInit();
            startStamp("font configuration ends");
            if (!list.get()) return;
            QFontDatabase::families();
            startStamp("fonts listed");
            if (!sort.get()) return;
            // Beside the launcher's paint it takes only the time the paint
            // leaves (on Linux the call sets this thread's own priority).
            setpriority(PRIO_PROCESS, 0, kSortNice);
            // Qt keeps the order by family, style, style hint and script: any
            // size or weight of the family serves.
            QFontInfo(QFont(QString::fromLatin1(kWindowsFontFamily))).family();
            startStamp("fallbacks sorted");
        });
    }
    ~FontsAhead() { join(); }
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // The application exists: the fonts are listed after the configuration.
    void listFonts() { release(m_list, m_listReleased, true); }
    // The edition's fonts are installed (they are among those sorted): the
    // windows' family is asked for next.
    void sortFallbacks() { release(m_sort, m_sortReleased, true); }
    // Waits for the thread; it ends after the step it is in.
    void join() {
        release(m_list, m_listReleased, false);
        release(m_sort, m_sortReleased, false);
        if (m_thread.joinable()) m_thread.join();
    }

private:
    static void release(std::promise<bool>& step, bool& released, bool go) {
        if (released) return;
        released = true;
        step.set_value(go);
    }

    std::promise<bool> m_list;
    std::promise<bool> m_sort;
    bool m_listReleased = false;
    bool m_sortReleased = false;
    std::thread m_thread;
};

}  // namespace
}  // namespace tamsel

namespace {

int runProgram(int argc, char** argv) {
    if (answerInfoSwitch(argc, argv)) return 0;
    tamsel::startStamp("main");
    tamsel::keepPageMemory();
    tamsel::FontsAhead fonts;
    // Windows are placed and dragged by the program, which Wayland does not allow.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QString scaleNote;
    const std::unique_ptr<QApplication> fitted = tamsel::MakeFittedApplication(argc, argv, &scaleNote);
    QApplication& app = *fitted;
    tamsel::startStamp("application made");
    if (!scaleNote.isEmpty()) tamsel::logInfo(scaleNote);
    QApplication::setApplicationName(QStringLiteral("tamsel"));
    QApplication::setApplicationVersion(QStringLiteral(TAMSEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tamsel.Tamsel"));
    QApplication::setWindowIcon(tamsel::programIcon());
    tamsel::AppContext context;
    tamsel::installAppContext(&context);
    applySwitches(context, app.arguments());
    // A second start ends at once and silently, before it looks for a course
    // (the edition's start asks the same lock again and finds it ours).
    if (!gSelectorStart && !tamsel::acquireInstanceLock(tamsel::defaultEditionKey(21))) {
        tamsel::installAppContext(nullptr);
        return 0;
    }
    context.applicationPath = courseFolder();
    if (!gSelectorStart && context.applicationPath.isEmpty()) {
        tamsel::installAppContext(nullptr);
        return 1;
    }
    std::unique_ptr<QWidget> selector;
    if (gSelectorStart) {
        using Selector = QWidget* (*)(tamsel::AppContext*, int);
        auto show = reinterpret_cast<Selector>(restEntry("tamselProgramSelector"));
        if (!show) return 1;
        selector.reset(show(&context, gSelectorStart));
    } else {
        auto windows = std::make_unique<tamsel::DeferredWindows>(
            context, [&context](tamsel::LauncherWindows& owner) { return loadRest(context, owner); });
        tamsel::DeferredWindows* directory = windows.get();
        context.setWindows(std::move(windows));
        tamsel::wireStart(context);
        // The font system lists the fonts installed while the start opens the
        // registry and the picture library (the launcher draws no text, but
        // the first window opened from it does at once; the fonts wait for it
        // when they come).
        fonts.listFonts();
        tamsel::startStamp("start begins");
        tamsel::Main();
        tamsel::startStamp("start ends");
        // The launcher is shown, the edition's fonts installed; joined once
        // it has painted (a click then waits for what is left of it, which
        // the page window's first captions would wait for anyway).
        fonts.sortFallbacks();
        tamsel::AfterStartup([directory, &fonts] {
            fonts.join();
            tamsel::startStamp("fonts joined");
            directory->loadRest();
        });
    }
    const int status = app.exec();
    fonts.join();
    selector.reset();
    tamsel::installAppContext(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The application and everything of ours is gone when runProgram returns.
    tamsel::endProcess(runProgram(argc, argv));
}
