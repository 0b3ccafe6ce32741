#pragma once
// FormBackup and FormRestore: the settings dialog's "Backup ..." and
// "Restore ..." windows. Each lists "Select a User Name", "default" and the
// users of "Users.inf"; the backup writes the chosen user's folder into an
// ".ndf" file, the restore writes one back into a user's folder (any user,
// not only the one it came from). The file formats and the safety rules are
// in userbackup.h. Messages use the plain message box.
//
// The file dialogs come through a FileChooser, so the windows can be driven
// without a screen.
#include <QDialog>

#include "progress/filechooser.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tamsel {

inline constexpr const char* kBackupFilter = "All (*.ndf)| *.ndf";

// The user list of both windows.
QStringList BackupUserEntries();

class FormBackup : public QDialog {
    Q_OBJECT
public:
    FormBackup(FileChooser& chooser, QWidget* parent = nullptr);

    QComboBox* ComboUsers() const { return m_users; }
    QCheckBox* Check1() const { return m_audio; }
    QLabel* LabelFileSize() const { return m_size; }
    QProgressBar* Picture1() const { return m_bar; }

    // Entry chosen, or the audio box ticked or unticked: the size of the backup.
    void refreshSize();
    // The Backup button; true when a backup file was written.
    bool CmdBackup_Click();

private:
    FileChooser& m_chooser;
    QComboBox* m_users = nullptr;
    QCheckBox* m_audio = nullptr;
    QLabel* m_sizeCaption = nullptr;
    QLabel* m_size = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_backup = nullptr;
    QPushButton* m_exit = nullptr;
};

class FormRestore : public QDialog {
    Q_OBJECT
public:
    FormRestore(FileChooser& chooser, QWidget* parent = nullptr);

    QComboBox* ComboUsers() const { return m_users; }
    // The Restore button; true when every file was restored.
    bool CmdRestore_Click();

private:
    FileChooser& m_chooser;
    QComboBox* m_users = nullptr;
};

// Shown modally by the settings dialog.
void showBackupWindow(QWidget* parent, CommonDialogs& dialogs);
void showRestoreWindow(QWidget* parent, CommonDialogs& dialogs);

}  // namespace tamsel
