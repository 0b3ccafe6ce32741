#include "launcher/launcheractions.h"
#include "core/fileservices.h"

#include <QPointer>

#include "core/displaymode.h"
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
#include "launcher/launcherlayout.h"
#include "launcher/launcherwindow.h"
#include "launcher/modalrun.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

void openBookFromLauncher(FormSelectBook& form, const BookTable& table, const BookEntry& book) {
    BookServices services;
    services.locateMedia = [](int buttonSet) { return int(LocateCourseMedia(int16_t(buttonSet))); };
    services.showUsers = [&form] { form.context().windows().showUsers(); };
    QPointer<FormSelectBook> guard(&form);
    if (openBook(table, book, services) != BookOutcome::OpenPageWindow) return;
    if (guard) guard->timerTamsel().stop();
    logInfo(QString("book %1 opened on %2").arg(book.button, edition().gEditionCode));
    // The page window replaces the launcher; the launcher goes once this
    // handler has returned.
    if (!guard) return;
    guard->context().windows().openPageWindow();
    if (guard) guard->unloadLater();
}

void showAbout(FormSelectBook& form) {
    auto* about = new FormAbout(&form);
    about->load();
    runModal(about);
}

}  // namespace

void showProducts(FormSelectBook& form) {
    auto* products = new FormProducts(&form);
    products->load();
    runModal(products);
}

void showHelpPicture(FormSelectBook& form, const char* pictureName) {
    course().gHelpPictureName = QString::fromLatin1(pictureName);
    auto* help = new FormHelp(&form);
    help->load();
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
    switch (actionFor(*table, index)) {
        case LauncherAction::None:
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
            OpenAddress(QString::fromLatin1(kMakerWebAddress));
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
