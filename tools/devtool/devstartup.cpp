/*
 * Puts the developer tool in the state edition 21's windows expect, by filling the shared start-up
 * and edition values directly. startSampleTool sets the registry root and diverts messages before
 * it starts the edition; openSampleBook then opens a book through the launcher's own openBook.
 * Both report failure as a text that begins with the command's name, and success as an empty
 * string.
 */
#include "devstartup.h"

#include <cstdio>

#include <QDir>

#include "core/appcontext.h"
#include "core/messagebox.h"
#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "core/skin.h"
#include "core/startup.h"
#include "launcher/bookactions.h"
#include "platform/registry.h"
#include "scriptedservices.h"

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
    // The edition fields assigned by hand below come after this call, so their values are the ones
    // that stand.
    if (!applyEditionConstants(21, 300)) return false;
    EditionConstants& e = edition();
    e.gPack21 = 300;
    e.gProgramFolder = AddBackslash(ApplicationPath());
    const ProgramProperties properties(21);
    // When this is false, both fields keep what they already hold.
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
    // The answer is given inside show itself, so the caller does not wait for a press.
    scripted::messageBox().show = [](const MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        MessageButtonPressed(0, false, r.optionName);
    };
}

QString startSampleTool(const QString& command, const QString& program, const QString& registry, bool wide) {
    // The root comes first, so that registry reads during the start already go to this folder.
    appContext().registry().setRoot(QDir(registry).absolutePath());
    reportMessagesOnStderr();
    // absolutePath drops a trailing slash, so "/x/prog" and "/x/prog/" both become "/x/prog/".
    if (!startSampleEdition21(QDir(program).absolutePath() + '/', wide))
        return command + QStringLiteral(": the program folder has no readable picture library");
    return {};
}

QString openSampleBook(const QString& command, const QString& code) {
    const BookTable& table = bookTableFenwhistle();
    const BookEntry* entry = bookByCode(table, code);
    if (!entry) return QStringLiteral("%1: edition 21 has no book %2").arg(command, code);
    BookServices services;
    services.locateMedia = [](int buttonSet) { return int(LocateCourseMedia(int16_t(buttonSet))); };
    services.showUsers = [] {};
    // Every outcome but an opened page window is reported as a cancelled check.
    if (openBook(table, *entry, services) != BookOutcome::OpenPageWindow)
        return QStringLiteral("%1: the media check of book %2 was cancelled").arg(command, code);
    return {};
}

}  // namespace tamsel::dev
