#pragma once
// Our stand-in for the platform's shell calls: opening a web address or a
// local file in the user's default program, and starting another program.
// No command shell is involved: a program gets its arguments as a list, so no
// text is ever interpreted.
#include <QString>
#include <QStringList>

namespace tamsel {

class Shell {
public:
    // Opens an address ("http://...", "file:...") or a local file path in the
    // default browser or viewer. Failures are logged and otherwise ignored.
    static bool openAddress(const QString& address);
    // Starts a program detached; false (logged) when it cannot be started.
    static bool startProgram(const QString& program, const QStringList& arguments,
                             const QString& workingFolder = {});

    // The URL openAddress would open ("www..." gets "http://", a bare path
    // becomes a file URL).
    static QString addressUrl(const QString& address);
};

}  // namespace tamsel
