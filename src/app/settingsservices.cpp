#include "app/settingsservices.h"

#include "progress/formbackup.h"

namespace tamsel {

void AppSettingsServices::showBackup(QWidget* owner) {
    showBackupWindow(owner);
}

void AppSettingsServices::showRestore(QWidget* owner) {
    showRestoreWindow(owner);
}

}  // namespace tamsel
