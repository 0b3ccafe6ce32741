// tamsel-dev: looks inside the program's formats without its windows.
#include <QApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/appcontext.h"
#include "core/displaymode.h"
#include "devcommand.h"

namespace tamsel::dev {

// The registrars are static objects in several source files, and the order in which those are
// initialised is not fixed. A static inside the function is built on first use, so the list exists
// for whichever registrar runs first.
std::vector<DevCommand>& devCommands() {
    static std::vector<DevCommand> commands;
    return commands;
}

void out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

// The fixed status lets a handler end with "return fail(...)".
int fail(const QString& text) {
    std::fputs(("tamsel-dev: " + text + "\n").toUtf8().constData(), stderr);
    return 2;
}

}  // namespace tamsel::dev

namespace {

// A command that needs no window gets a core application only.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // This runs before any application object exists, so it compares the raw argv[1]. A missing or
    // unknown name falls through to the window application. argc is taken by reference because Qt
    // keeps that reference for the application's lifetime.
    const auto& cmds = tamsel::dev::devCommands();
    const bool fileCommand = argc > 1 && std::any_of(cmds.begin(), cmds.end(), [&](const auto& c) {
                                 return !c.needsWindow && qstrcmp(c.name, argv[1]) == 0;
                             });
    if (fileCommand) return std::make_unique<QCoreApplication>(argc, argv);
    // Qt picks its platform while the application is constructed, so the variable must be set
    // before that; a value from the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows at the scale factor the program would draw them at.
    return tamsel::MakeFittedApplication(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    auto& cmds = tamsel::dev::devCommands();
    // Registration order varies with the build, so the help list is sorted by name.
    std::sort(cmds.begin(), cmds.end(),
              [](const auto& a, const auto& b) { return qstrcmp(a.name, b.name) < 0; });
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args[0] == "--help" || args[0] == "help") {
        tamsel::dev::out("usage: tamsel-dev COMMAND [ARGS]\ncommands:");
        for (const auto& c : cmds) tamsel::dev::out(QString("  %1 %2").arg(c.name, c.usage));
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    tamsel::AppContext context;
    // The context is a local of main, so each way out below uninstalls it before it is destroyed.
    tamsel::installAppContext(&context);
    for (const auto& c : cmds)
        if (name == c.name) {
            const int status = c.run(args);
            tamsel::installAppContext(nullptr);
            return status;
        }
    tamsel::installAppContext(nullptr);
    return tamsel::dev::fail("unknown command " + name);
}
