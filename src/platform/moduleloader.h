#pragma once
// Opens the program's modules: the rest of its windows
// (libtamsel-windows.so) after the launcher's first paint, and the modules of
// the outside libraries only a few windows use (the web, charts, printing,
// sound, movies and speech) when one of those first needs them. A module that is missing, cut short or
// not a shared object of this machine is refused with a reason before the
// dynamic loader maps it: mapping a file shorter than its own headers say
// kills the process (SIGBUS) at the first touch of a page past its end. The
// checks read the ELF header, the program headers and the section header
// table's place, nothing more.
#include <QString>

namespace tamsel {

// A module of the program for an executable in the folder: beside it (the
// build tree), else in the installed library folder
// (TAMSEL_MODULE_RELATIVE_DIR, relative to the executable's folder). When
// neither exists, the installed place is named.
QString modulePath(const QString& executableFolder, const QString& fileName);

// Why the file cannot be a loadable module of this program; empty when it
// can be loaded.
QString moduleFileProblem(const QString& path);
// dlopen of a module that passed the checks; null with *reason set otherwise.
void* openModule(const QString& path, QString* reason);

// An entry of the module of that file name beside the running program (as
// modulePath finds it), the module loaded on the first call; null with
// *reason set when the module cannot be loaded or has no such entry. A
// loaded module stays loaded.
void* moduleEntry(const QString& fileName, const char* entry, QString* reason);

// The entry of a module loaded on first use: the caller's weak reference to
// it when the build links the module's code in (the tests', the
// sanitizers'), else the module's (moduleEntry).
template <class Entry>
Entry serviceEntry(Entry linkedIn, const char* fileName, const char* entry, QString* reason) {
    if (linkedIn) return linkedIn;
    return reinterpret_cast<Entry>(moduleEntry(QString::fromLatin1(fileName), entry, reason));
}

// The module of the program's windows for an executable in the folder.
QString windowsModulePath(const QString& executableFolder);
// The learner's message when the windows could not be loaded.
QString windowsModuleMessage(const QString& reason);

}  // namespace tamsel
