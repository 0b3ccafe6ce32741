#pragma once
// Opens the module of the program's windows (libtamsel-windows.so beside the
// executable). A module that is missing, cut short or not a shared object of
// this machine is refused with a reason before the dynamic loader maps it:
// mapping a file shorter than its own headers say kills the process (SIGBUS)
// at the first touch of a page past its end. The checks read the ELF header,
// the program headers and the section header table's place, nothing more.
#include <QString>

namespace tamsel {

// The module of the rest of the program for an executable in the folder:
// beside it (the build tree), else in the installed library folder
// (TAMSEL_MODULE_RELATIVE_DIR, relative to the executable's folder). When
// neither exists, the installed place is named.
QString windowsModulePath(const QString& executableFolder);

// Why the file cannot be a loadable module of this program; empty when it
// can be loaded.
QString windowsModuleFileProblem(const QString& path);
// dlopen of a module that passed the checks; null with *reason set otherwise.
void* openWindowsModule(const QString& path, QString* reason);

// The learner's message when the windows could not be loaded.
QString windowsModuleMessage(const QString& reason);

}  // namespace tamsel
