// tamsel-dev launcher-layout [--pack 100|200|300] [--fitted] [--author] [--library LIB.dll] [--png OUT.png]
// Loads the edition-21 launcher offscreen and prints every button (index,
// visibility, place, size, tooltip, pictures). Without a library the buttons
// have no pictures; --png saves a picture of the window.
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/skin.h"
#include "devcommand.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherdump.h"
#include "launcher/launcherwindow.h"
#include "platform/registry.h"

namespace tamsel::dev {
namespace {

int runLauncherLayout(const QStringList& args) {
    int pack = 300;
    bool fitted = false, author = false;
    QString library, png;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--pack" && i + 1 < args.size())
            pack = args[++i].toInt();
        else if (a == "--fitted")
            fitted = true;
        else if (a == "--black")
            fitted = false;
        else if (a == "--author")
            author = true;
        else if (a == "--library" && i + 1 < args.size())
            library = args[++i];
        else if (a == "--png" && i + 1 < args.size())
            png = args[++i];
        else
            return fail("launcher-layout: unknown argument " + a);
    }
    // Options go to a throw-away registry, never the user's.
    QTemporaryDir registry;
    appContext().registry().setRoot(registry.path());
    applyEditionConstants(21, pack);
    startup().gEditionId = 21;
    edition().gPack21 = int16_t(pack);
    edition().gDesignMode = author;
    WriteBoolOption("OptionBlackBack", fitted);
    if (!library.isEmpty() && !LoadPictureLibrary(QDir(library).absolutePath()))
        return fail("cannot read library " + library);
    LauncherWindows windows(appContext());
    FormSelectBook* form = windows.showFreshLauncher();
    out(dumpLayout(*form).trimmed());
    if (!png.isEmpty() && !form->grab().save(png)) return fail("cannot write " + png);
    FreePictureLibrary();
    return 0;
}

}  // namespace
}  // namespace tamsel::dev

TAMSEL_DEV_COMMAND(launcherLayout, "launcher-layout",
                   "[--pack 100|200|300] [--fitted|--black] [--author] [--library LIB.dll] [--png OUT.png]",
                   tamsel::dev::runLauncherLayout);
