/*
 * Passes each request on with its owner widget: backup and restore go straight to their windows
 * with the context's dialogs, the other two through the context's window directory, fetched at
 * each call.
 */
#include "app/settingsservices.h"

#include "core/appcontext.h"
#include "progress/formbackup.h"

namespace tamsel {

void AppSettingsServices::showBackup(QWidget* owner) {
    showBackupWindow(owner, appContext().dialogs());
}

void AppSettingsServices::showRestore(QWidget* owner) {
    showRestoreWindow(owner, appContext().dialogs());
}

void AppSettingsServices::trainProfile(QWidget* owner) {
    appContext().windows().showSpeechTraining(owner);
}

void AppSettingsServices::chooseEngine(QWidget* owner) {
    appContext().windows().showRecognizerChoice(owner);
}

}  // namespace tamsel
