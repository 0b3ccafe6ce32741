#include "core/editionstart.h"

#include <QDateTime>
#include <QStringList>

#include <cstdlib>

#include "core/appcontext.h"
#include "core/startsteps.h"
#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/editionstart_table.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/plainmessage.h"
#include "core/programproperties.h"
#include "core/singleinstance.h"
#include "core/skin.h"
#include "core/startup.h"
#include "core/stringtable.h"
#include "platform/logger.h"
#include "platform/starttrace.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

void trace(const editionstart::StartHooks& hooks, const char* code) {
    if (hooks.traces) DebugTrace(QStringLiteral("module1 %1 :%2").arg(hooks.procedureName, code));
}

// The edition's CD label loop: asks for the disc (OK and Cancel) until a CD
// drive carries a label beginning with the prefix. False when the learner
// cancelled and the program was ended.
bool runLabelLoop(const EditionRow& row) {
    const QString prefix = QString::fromLatin1(row.labelPrefix);
    const QString prompt = InsertCdPromptText(QString::fromLatin1(row.discNames));
    for (;;) {
        QString root;
        if (FindCdDriveByLabel(prefix, &root)) {
            edition().gContentRoot = root;
            return true;
        }
        if (!canShowMessageBox()) {
            // Nobody can be asked: asking again would never end.
            logError(QStringLiteral("course disc %1 not found and no window to ask for it").arg(prefix));
            ExitProgram();
            return false;
        }
        // Cancel, or a box closed without a choice, ends the program.
        if (ShowMessage(prompt, kButtonsOkCancel, false, editionstart::labelLoopFontSize()) != kResultOk) {
            ExitProgram();
            return false;
        }
    }
}

// The picture library from the program's "Res\dll\" folder. False (after
// the message and the exit) when it is missing or cannot be read.
bool loadPictureLibrary() {
    const QString name = edition().gResourceDll;
    const QString path = ResolveFilePath(name, false);
    if (!path.isEmpty() && FileExists(path)) {
        if (LoadPictureLibrary(path)) return true;
        logError(QStringLiteral("picture library %1 cannot be read").arg(path));
    }
    ReportStartupError(-1001, name);
    ExitProgram();
    return false;
}

void installFonts(int16_t editionId) {
    bool allInstalled = true;
    for (const QString& font : EditionFontFiles(editionId)) {
        const QString path = ResolveFilePath(font, true);
        if (path.isEmpty() || InstallFont(path) <= 0) {
            logWarning(QStringLiteral("font %1 could not be loaded").arg(path.isEmpty() ? font : path));
            allInstalled = false;
        }
    }
    if (!allInstalled) ReportStartupError(-1003, QString());
}

bool setupKitPresent() {
    if (SetupKitLibraryPresent()) return true;
    ShowPlainMessage(SetupKitLibraryName() + QStringLiteral(" not found."));
    ExitProgram();
    return false;
}

void runProcedure(int16_t editionId, const editionstart::StartHooks& hooks) {
    EditionConstants& e = edition();
    // 1-2. Program folder; a second instance ends silently.
    e.gProgramFolder = AddBackslash(ApplicationPath());
    startup().gEditionId = editionId;
    if (AnotherInstanceRunning()) {
        EndProcessSilently();
        return;
    }
    // 3. Constants. From the program selector, edition 10 runs the pack it chose
    // there, and author and CD mode follow the edition's developer switches.
    const bool selector = startup().gSelectorMode;
    const int chosen = editionPack(e, editionId);
    const bool runsChosen = selector && editionTraitsFor(editionId, chosen).selectorRunsItsPack;
    const int pack = runsChosen && editionRow(editionId, chosen) ? chosen : 0;
    if (!applyEditionConstants(editionId, pack)) {
        logError(QStringLiteral("edition %1 has no constants").arg(editionId));
        return;
    }
    const EditionRow* row = editionRow(editionId, pack);
    if (!row) return;
    const ProgramProperties properties(editionId);
    if (selector) {
        e.gRunFromCd = properties.compile();
        e.gDesignMode = properties.design();
    }

    // 4. Hard-disk option.
    if (properties.runFromHard()) {
        e.gRunFromCd = false;
        if (const int disc = editionstart::hardPathDiscFor(editionId, row->hardPathDisc))
            e.gContentRoot = properties.hardPath(disc);
    }

    // 5. Width check.
    if (row->widthCheck) {
        if (startup().gScreenWidth < 1024) {
            e.gWideScreen = 0;
            WarnScreenResolution();
        } else {
            e.gWideScreen = 1;
        }
        if (editionTraits().packSeries)
            e.gWideScreen = 1;  // the pack series keeps the wide layout at any width
    }

    // 6. Picture library.
    startStamp("picture library");
    if (!loadPictureLibrary()) return;
    startStamp("skin decode ahead");
    appContext().startSteps().pictureLibraryOpened();
    startStamp("skin decode ahead begun");
    if (row->showsSplashFirst) appContext().windows().showSplash(true);

    if (hooks.searchBeforeModeTest) {
        QString root;
        if (FindCdDriveByLabel(QString::fromLatin1(row->labelPrefix), &root)) e.gContentRoot = root;
    }
    if (row->location == ContentLocation::LoopThenTable && e.gRunFromCd && !runLabelLoop(*row)) return;

    // 7. Author mode: the program folder holds the content.
    if (e.gDesignMode && !hooks.noAuthorModeStep) e.gContentRoot = e.gProgramFolder;

    // 8. Content location.
    switch (row->location) {
        case ContentLocation::LabelLoop:
            if (e.gRunFromCd && !runLabelLoop(*row)) return;
            break;
        case ContentLocation::LabelTable:
        case ContentLocation::LoopThenTable:
            if (LocateCourseMedia(kButtonsInsertCd) == kMediaCancelled) return;
            break;
        case ContentLocation::ProgramFolder:
            break;
    }
    trace(hooks, "20001");

    // 9. Fonts, for this program only.
    startStamp("fonts installed");
    installFonts(editionId);
    if (hooks.fontHook) hooks.fontHook();
    startStamp("fonts installed end");
    trace(hooks, "20002");

    // 10. Setup-kit support library.
    if (row->setupKitCheck && !setupKitPresent()) return;

    // 11. Random seed.
    if (row->seedsRandom) std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));
    trace(hooks, "20003");

    // 12. Launcher (or the splash window that shows it when it closes).
    if (hooks.splashBeforeLauncher) appContext().windows().showSplash(true);
    if (e.gStartWithSplash)
        appContext().windows().showSplash(false);
    else
        ShowFormSelectBook();
    startStamp("launcher shown");
    trace(hooks, "20004");
}

}  // namespace

QStringList EditionFontFiles(int16_t editionId) {
    QStringList fonts = {QStringLiteral("Tamsel.fon"), QStringLiteral("LIQUIDCR.TTF"),
                         QStringLiteral("wingding.ttf")};
    const EditionRow* row = editionRow(editionId, 0);
    if (row && row->installsDehFont) fonts << QStringLiteral("DEH_F1.fon");
    return fonts;
}

bool EditionHasNoAuthorRoot(int16_t editionId) {
    const editionstart::StartHooks* hooks = editionstart::startHooks(editionId);
    return hooks && hooks->noAuthorModeStep;
}

bool EditionNeedsItsDisc(int16_t editionId, bool designMode) {
    const EditionRow* row = editionRow(editionId, 0);
    if (!row || row->location != ContentLocation::LabelLoop || row->hardPathDisc != 0) return false;
    return !designMode || EditionHasNoAuthorRoot(editionId);
}

void RunEditionStartProcedure(int16_t editionId) {
    const editionstart::StartHooks* hooks = editionstart::startHooks(editionId);
    if (!hooks) {
        logError(QStringLiteral("no start procedure for edition %1").arg(editionId));
        return;
    }
    runProcedure(editionId, *hooks);
}

void MainFenwhistle() {
    RunEditionStartProcedure(21);
}

QString EditionProcedureName(int16_t editionId) {
    const editionstart::StartHooks* hooks = editionstart::startHooks(editionId);
    return hooks ? QString::fromLatin1(hooks->procedureName) : QString();
}

}  // namespace tamsel
