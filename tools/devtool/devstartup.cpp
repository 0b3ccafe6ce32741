#include "devstartup.h"

#include <cstdio>

#include "core/appcontext.h"
#include "core/messagebox.h"
#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "core/skin.h"
#include "core/startup.h"

namespace tamsel::dev {

bool startSampleEdition21(const QString& program, bool wide) {
    appContext().applicationPath = program;
    StartupState& s = startup();
    s.gTempFolder = GetTempFolder();
    s.gJoinedIndexName = QStringLiteral("Index.idx");
    s.gJoinedDataName = QStringLiteral("joined.dlx");
    s.gUserName = QStringLiteral("default");
    s.gEditionId = 21;
    s.gScreenWidth = wide ? 1024 : 800;
    if (!applyEditionConstants(21, 300)) return false;
    EditionConstants& e = edition();
    e.gPack21 = 300;
    e.gProgramFolder = AddBackslash(ApplicationPath());
    const ProgramProperties properties(21);
    if (properties.runFromHard()) {
        e.gRunFromCd = false;
        e.gContentRoot = properties.hardPath(1);
    }
    e.gWideScreen = wide ? 1 : 0;
    const QString library = ResolveFilePath(e.gResourceDll, false);
    if (library.isEmpty() || !LoadPictureLibrary(library)) return false;
    SetUserFolderOption();
    return true;
}

void reportMessagesOnStderr() {
    appContext().messagePresenter = [](const MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        MessageButtonPressed(0, false, r.optionName);
    };
}

}  // namespace tamsel::dev
