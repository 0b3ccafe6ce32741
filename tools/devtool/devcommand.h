#pragma once
// Subcommands of the developer tool register themselves from their own file:
//   TAMSEL_DEV_COMMAND(resolve, "resolve", "NAME [--mode cd|hard|author] ...", runResolve);
// The handler gets the arguments after the subcommand's name, prints to
// stdout and returns the process exit status.
#include <QStringList>

#include <functional>
#include <vector>

namespace tamsel::dev {

struct DevCommand {
    const char* name;
    const char* usage;
    std::function<int(const QStringList&)> run;
    // False for commands that only read and write files: they run without a
    // display connection, fonts or the widget classes, which costs far more
    // than a dump of a small file.
    bool needsWindow = true;
};

std::vector<DevCommand>& devCommands();

struct DevCommandRegistrar {
    explicit DevCommandRegistrar(DevCommand c) { devCommands().push_back(std::move(c)); }
};

// Writes text to stdout with a trailing newline.
void out(const QString& text);
// Writes an error to stderr and returns 2.
int fail(const QString& text);

}  // namespace tamsel::dev

#define TAMSEL_DEV_COMMAND(ident, name, usage, fn) \
    static const ::tamsel::dev::DevCommandRegistrar ident##_registrar{{name, usage, fn}};
#define TAMSEL_DEV_FILE_COMMAND(ident, name, usage, fn) \
    static const ::tamsel::dev::DevCommandRegistrar ident##_registrar{{name, usage, fn, false}};
