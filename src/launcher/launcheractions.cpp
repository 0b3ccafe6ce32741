#include "launcher/launcheractions.h"
#include "core/fileservices.h"

#include <QFileInfo>
#include <QPointer>

#include "controls/modalrun.h"
#include "core/displaymode.h"
#include "core/courseplace.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "launcher/bookactions.h"
#include "launcher/formabout.h"
#include "launcher/formhelp.h"
#include "launcher/formproducts.h"
#include "launcher/formselectbook.h"
#include "launcher/grammarprogram.h"
#include "launcher/launcherlayout.h"
#include "launcher/launcherwindow.h"
#include "core/joinedarchive.h"
#include "core/startup.h"
#include "platform/logger.h"
#include "platform/shell.h"

namespace tamsel {

namespace {

// The book's intro sound goes to "Temp134~2.wav" for the page window; in
// author mode the page window takes it from the content folder itself.
void prepareIntroSound(const BookEntry& book) {
    if (!book.introSound || edition().gDesignMode) return;
    QString member = QString::fromLatin1(book.introSound);
    member.chop(4);  // less ".wav"
    const QString out = startup().gTempFolder + "Temp134~2.wav";
    if (ExtractJoinedClip(member, out, startup().gJoinedIndexName, startup().gJoinedDataName).isEmpty())
        logWarning("book " + QString::fromLatin1(book.code) + ": intro sound " + member + " not extracted");
}

void openBookFromLauncher(FormSelectBook& form, const BookTable& table, const BookEntry& book) {
    BookServices services;
    services.locateMedia = [](int buttonSet) { return int(LocateCourseMedia(int16_t(buttonSet))); };
    services.locateMediaExact = [](int buttonSet) { return int(LocateCourseMediaExact(int16_t(buttonSet))); };
    services.showUsers = [&form] { form.context().windows().showUsers(); };
    QPointer<FormSelectBook> guard(&form);
    if (openBook(table, book, services) != BookOutcome::OpenPageWindow) return;
    prepareIntroSound(book);
    if (guard) guard->timerTamsel().stop();
    logInfo(QString("book %1 opened on %2").arg(book.button, edition().gEditionCode));
    // The page window replaces the launcher; the launcher goes once this
    // handler has returned.
    if (!guard) return;
    guard->context().windows().openPageWindow(bookStartPlace());
    if (guard) guard->unloadLater();
}

void showAbout(FormSelectBook& form) {
    auto* about = new FormAbout(&form);
    about->load();
    runModal(about);
}

// The grammar program of pack 4: its CD first (asking until it is there or
// the learner cancels), then its registered folder.
void startGrammarProgram(FormSelectBook& form) {
    QString drive;
    while (!FindCdDriveByLabel("Grammar", &drive)) {
        if (ShowMessage(InsertCdPromptText("Grammar"), kButtonsOkCancel, false, 0, QString()) ==
            kResultCancel)
            return;
    }
    edition().gContentRoot = drive;
    QString problem;
    const QString program = grammarProgramPath(form.context().registry(), &problem);
    if (program.isEmpty()) {
        if (!problem.isEmpty()) logWarning("grammar program: " + problem);
        return;
    }
    if (!Shell::startProgram(program, {}, QFileInfo(program).absolutePath()))
        logWarning("grammar program: cannot start " + program);
}

// The exit question from the message file: the message lookup checks the
// content media first; a cancelled prompt leaves the question without text.
bool runLauncherExitFromMessageFile(FormSelectBook& form) {
    AppContext& context = form.context();
    const QString question = GetMessageText(int16_t(course().gStringBase + 147));
    QPointer<FormSelectBook> guard(&form);
    if (ShowMessage(question, kButtonsOkCancel, false, 0, QString()) != kResultOk) return false;
    FreePictureLibrary();
    RestoreDisplayMode();
    if (guard) guard->unloadLater();
    context.windows().quit(0);
    return true;
}

// Edition 13 asks the usual question and ends through the common program end.
void runLauncherExitProgram(FormSelectBook& form) {
    const QString question = LoadResString(course().gStringBase + 147);
    if (ShowMessage(question, kButtonsOkCancel, false, 0, QString()) != kResultOk) return;
    ExitProgram();
}

}  // namespace

void showProducts(FormSelectBook& form) {
    auto* products = new FormProducts(&form);
    products->load();
    runModal(products);
}

void showHelpPicture(FormSelectBook& form, const char* pictureName) {
    auto* help = new FormHelp(&form);
    help->load(QString::fromLatin1(pictureName));
    runModal(help);
}

bool runLauncherExit(FormSelectBook& form) {
    AppContext& context = form.context();
    const QString question = LoadResString(course().gStringBase + 147);
    // The question waits in its own event loop; the launcher may be gone when it returns.
    QPointer<FormSelectBook> guard(&form);
    if (ShowMessage(question, kButtonsOkCancel, false, 0, QString()) != kResultOk) return false;
    FreePictureLibrary();
    RestoreDisplayMode();
    if (guard) guard->unloadLater();
    logInfo("program ended from the launcher");
    context.windows().quit(0);
    return true;
}

void runLauncherAction(FormSelectBook& form, int index) {
    const BookTable* table = bookTableFor(startup().gEditionId);
    if (!table) {
        logWarning(QString("launcher: edition %1 has no action member").arg(startup().gEditionId));
        return;
    }
    // Edition 2's builds write their book's state (or code) at every press.
    runPressPrelude(*table);
    switch (actionFor(*table, index)) {
        case LauncherAction::None:
            break;
        case LauncherAction::BookWithoutCode:
            // The button names no book of its own: opening "the current one"
            // would show a book of zero units, so it does nothing.
            logInfo(QString("launcher: button %1 names no book").arg(index));
            break;
        case LauncherAction::ExitFromMessageFile:
            runLauncherExitFromMessageFile(form);
            break;
        case LauncherAction::ExitProgram:
            runLauncherExitProgram(form);
            break;
        case LauncherAction::HelpOrMovie:
            if (edition().gHasHelpMovie)
                form.context().windows().showHelpMovie();
            else
                showHelpPicture(form, "Documnet");
            break;
        case LauncherAction::FirmWebSite:
            OpenAddressOrSay(
                QString::fromLatin1(table->firmWebAddress ? table->firmWebAddress : kMakerWebAddress));
            break;
        case LauncherAction::GrammarProgram:
            startGrammarProgram(form);
            break;
        case LauncherAction::Book:
            if (const BookEntry* book = bookFor(*table, index)) openBookFromLauncher(form, *table, *book);
            break;
        case LauncherAction::About:
            showAbout(form);
            break;
        case LauncherAction::Help:
            showHelpPicture(form, "Documnet");
            break;
        case LauncherAction::ProductHelp:
            showHelpPicture(form, "Products");
            break;
        case LauncherAction::HelpMovie:
            form.context().windows().showHelpMovie();
            break;
        case LauncherAction::Products:
            showProducts(form);
            break;
        case LauncherAction::WebSite:
            OpenAddressOrSay(QString::fromLatin1(kMakerWebAddress));
            break;
        case LauncherAction::Minimize:
            form.setWindowState((form.windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
            break;
        case LauncherAction::Users:
            form.context().windows().showUsers();
            break;
        case LauncherAction::NotActive:
            ShowMessage("It's not active in this version!", kButtonsOk, false, 0, QString());
            break;
        case LauncherAction::Exit:
            runLauncherExit(form);
            break;
    }
}

}  // namespace tamsel
