#pragma once
// What the settings dialog opens in the other subsystems: the backup and
// restore windows of the users' folders, and the speaking-practice windows
// (the microphone set-up in place of the engine's training, the recognizer
// choice).
#include "settings/formsettings.h"

namespace tamsel {

class AppSettingsServices : public SettingsServices {
public:
    void showBackup(QWidget* owner) override;
    void showRestore(QWidget* owner) override;
    void trainProfile(QWidget* owner) override;
    void chooseEngine(QWidget* owner) override;
};

}  // namespace tamsel
