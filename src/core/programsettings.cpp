/*
 * Stores one course folder in an INI file and reads it back. Each function opens its own QSettings
 * on the same path, so nothing is held in memory between calls.
 */
#include "core/programsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/logger.h"

namespace tamsel {
namespace {

const QString kFolderKey = QStringLiteral("Course/Folder");

}  // namespace

QString programSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tamsel/tamsel.conf");
}

QString rememberedCourseFolder() {
    if (!QFileInfo::exists(programSettingsPath())) return {};
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    return settings.value(kFolderKey).toString();
}

bool rememberCourseFolder(const QString& folder) {
    // QSettings writes the file whole through a temporary file and a rename.
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    // Made absolute against the current directory of this moment, as a later start may run from
    // another one.
    settings.setValue(kFolderKey, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // setValue() changes only memory; without this, status() could not yet tell of a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        logWarning(QStringLiteral("could not keep the course folder in %1").arg(programSettingsPath()));
        return false;
    }
    return true;
}

}  // namespace tamsel
