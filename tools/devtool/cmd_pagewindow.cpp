// tamsel-dev pagewindow --program DIR --registry DIR --book J5 [--page NAME] [--narrow] [--preview N] [--shot
// OUT.png] Starts the page window without the launcher: takes the program folder and registry hives of an
// installation (the sample course), fills the edition's constants and runs the book steps of the edition-21
// book with that content code (as its launcher button does), opens FormMain, optionally goes to a page by
// name (J5U01L01) and prints what the window shows; --preview shows the preview of page button N as the
// pointer would; --shot saves a picture of the window.
#include <QApplication>
#include <QDir>
#include <QLabel>

#include "core/appcontext.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/startup.h"
#include "devcommand.h"
#include "launcher/bookactions.h"
#include "platform/registry.h"
#include "viewer/formmain.h"
#include "viewer/pageview.h"

namespace tamsel::dev {
namespace {

// The start-up values the page window reads, as edition 21's start procedure
// leaves them on a 1,024-pixel screen in hard-disk mode.
bool startEdition21(const QString& program, bool wide) {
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
    if (ReadProgramProperty(21, QStringLiteral("RunFromHard"))) {
        e.gRunFromCd = false;
        e.gContentRoot = ReadProgramPropertyText(21, QStringLiteral("HardPath1"));
    }
    e.gWideScreen = wide ? 1 : 0;
    const QString library = ResolveFilePath(e.gResourceDll, false);
    if (library.isEmpty() || !LoadPictureLibrary(library)) return false;
    SetUserFolderOption();
    return true;
}

QString describe(FormMain& form) {
    QStringList lines;
    lines << QStringLiteral("page %1  tag %2  unit caption \"%3\"")
                 .arg(form.currentPageName(), form.currentPageTag(), form.unitCaption()->text());
    QStringList tabs;
    for (PictureButton* t : form.tabs())
        if (t->isVisible())
            tabs << QStringLiteral("%1%2(%3)")
                        .arg(t == form.tabs().value(form.currentTab()) ? "*" : "", t->caption(),
                             t->property("Tag").toString());
    lines << QStringLiteral("tabs: ") + tabs.join(' ');
    QStringList pages;
    for (PictureButton* b : form.pageButtons())
        if (b->isVisible()) pages << (b->value() ? "*" : "") + b->caption();
    lines << QStringLiteral("page buttons: ") + pages.join(' ');
    lines << QStringLiteral("page %1x%2  vscroll max %3 %4  hscroll max %5 %6")
                 .arg(form.canvas().size().width())
                 .arg(form.canvas().size().height())
                 .arg(form.vScroll()->Max())
                 .arg(form.vScroll()->isEnabled() ? "enabled" : "disabled")
                 .arg(form.hScroll()->Max())
                 .arg(form.hScroll()->isEnabled() ? "enabled" : "disabled");
    lines << QStringLiteral("objects: %1").arg(form.pageObjects().size());
    return lines.join('\n');
}

int runPageWindow(const QStringList& args) {
    QString program, registry, book = QStringLiteral("J5"), page, shot;
    bool wide = true;
    int preview = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--program" && hasValue)
            program = args[++i];
        else if (a == "--registry" && hasValue)
            registry = args[++i];
        else if (a == "--book" && hasValue)
            book = args[++i].toUpper();
        else if (a == "--page" && hasValue)
            page = args[++i];
        else if (a == "--shot" && hasValue)
            shot = args[++i];
        else if (a == "--preview" && hasValue)
            preview = args[++i].toInt();
        else if (a == "--narrow")
            wide = false;
        else
            return fail("pagewindow: unknown argument " + a);
    }
    if (program.isEmpty() || registry.isEmpty())
        return fail("pagewindow: --program and --registry are needed");
    appContext().registry().setRoot(QDir(registry).absolutePath());
    // Messages go to stderr; nobody is there to answer them.
    appContext().messagePresenter = [](const MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        MessageButtonPressed(0, false, r.optionName);
    };
    if (!startEdition21(QDir(program).absolutePath() + '/', wide))
        return fail("pagewindow: the program folder has no readable picture library");

    const BookTable& table = bookTableFenwhistle();
    const BookEntry* entry = nullptr;
    for (const BookEntry& b : table.books)
        if (QString::fromLatin1(b.code) == book) entry = &b;
    if (!entry) return fail("pagewindow: edition 21 has no book " + book);
    BookServices services;
    services.locateMedia = [](int buttonSet) { return int(LocateCourseMedia(int16_t(buttonSet))); };
    services.showUsers = [] {};
    if (openBook(table, *entry, services) != BookOutcome::OpenPageWindow)
        return fail("pagewindow: the book's media check was cancelled");

    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    if (!page.isEmpty()) form->SetCurrentUnitLessonPartAndPage(page, 0, 0, true);
    if (preview > 0) form->CmdPageNumber_MouseMove(preview - 1);
    QApplication::processEvents();
    out(describe(*form));
    if (!shot.isEmpty() && !form->grab().save(shot)) return fail("cannot write " + shot);
    form->close();
    QApplication::processEvents();
    FreePictureLibrary();
    return 0;
}

}  // namespace
}  // namespace tamsel::dev

TAMSEL_DEV_COMMAND(
    pageWindow, "pagewindow",
    "--program DIR --registry DIR [--book J5] [--page NAME] [--narrow] [--preview N] [--shot OUT.png]",
    tamsel::dev::runPageWindow);
