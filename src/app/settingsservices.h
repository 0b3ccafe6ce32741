#pragma once
// What the settings dialog opens in the other subsystems: the backup and
// restore windows of the users' folders. Speech training and the engine
// choice keep the dialog's own defaults until the speaking-practice windows
// offer them.
#include "settings/formsettings.h"

namespace tamsel {

class AppSettingsServices : public SettingsServices {
public:
    void showBackup(QWidget* owner) override;
    void showRestore(QWidget* owner) override;
};

}  // namespace tamsel
