#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "fuzztarget.h"
#include "platform/registry.h"

namespace tamsel::fuzz {

bool writeFile(const QString& nativePath, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(nativePath).path());
    QFile f(nativePath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void useScratchInstallation(const QString& scratch) {
    // Never the user's own registry or application data.
    qputenv("TAMSEL_REGISTRY_DIR", QFile::encodeName(scratch + QStringLiteral("/registry")));
    qputenv("TAMSEL_APPDATA_DIR", QFile::encodeName(scratch + QStringLiteral("/appdata")));
    appContext().registry().setRoot(scratch + QStringLiteral("/registry"));
    for (const char* folder :
         {"program/Res/default", "program/Res/UNI", "cd1/123.tzh/bin", "temp", "appdata"})
        QDir().mkpath(scratch + QLatin1Char('/') + QLatin1String(folder));
    applyEditionConstants(21, 300);
    StartupState& s = startup();
    s.gEditionId = 21;
    s.gUserName = QStringLiteral("default");
    s.gTempFolder = toWindowsPath(scratch + QStringLiteral("/temp/"));
    EditionConstants& e = edition();
    e.gProgramFolder = toWindowsPath(scratch + QStringLiteral("/program/"));
    e.gContentRoot = toWindowsPath(scratch + QStringLiteral("/cd1/"));
    e.gRunFromCd = false;
}

}  // namespace tamsel::fuzz
