/*
 * Lets a learner save a user's folder to a backup file and write such a file back into a folder.
 * In both windows entry 0 of the list is a prompt, so an index of 0 or less means that nobody is
 * chosen and the button handlers stop there. A chosen name is turned into a native folder path,
 * and the functions from userbackup do the file work; the windows gather the answers and report
 * the outcome. A handler returns true only when that work went through, and closes its window
 * then.
 */
#include "progress/formbackup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/plainmessage.h"
#include "core/skin.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "progress/userbackup.h"
#include "progress/userstore.h"

namespace tamsel {

namespace {

const char* const kSelectUser = "Please select a User Name and then try again";

// An empty path means that no folder is known for the user; it is passed on unconverted, so
// callers can test for it.
QString nativeUserFolder(const QString& name) {
    const QString folder = UserFolderPath(name);
    return folder.isEmpty() ? QString() : winpath::toNative(folder);
}

// Filled before the caller connects to currentIndexChanged, so adding the entries does not start
// refreshSize while the labels it uses are still null.
QComboBox* makeUserList(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboUsers"));
    combo->addItems(BackupUserEntries());
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

QStringList BackupUserEntries() {
    return QStringList{QStringLiteral("Select a User Name")} + LoadUserList();
}

FormBackup::FormBackup(FileChooser& chooser, QWidget* parent) : QDialog(parent), m_chooser(chooser) {
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Backup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(320, 180);
    auto* caption = new QLabel(QStringLiteral("Backup form User Name:"), this);
    caption->setObjectName(QStringLiteral("LabelUserName"));
    caption->setGeometry(21, 14, 280, 20);
    m_users = makeUserList(this);
    m_users->setGeometry(21, 36, 278, 24);
    m_audio = new QCheckBox(QStringLiteral("Backup Audio Files"), this);
    m_audio->setObjectName(QStringLiteral("Check1"));
    m_audio->setGeometry(21, 68, 200, 20);
    m_audio->setChecked(true);
    m_sizeCaption = new QLabel(QStringLiteral("Total Size:"), this);
    m_sizeCaption->setObjectName(QStringLiteral("Label1"));
    m_sizeCaption->setGeometry(21, 94, 80, 20);
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("LabelFileSize"));
    m_size->setGeometry(101, 94, 120, 20);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("Picture1"));
    m_bar->setGeometry(21, 121, 152, 15);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                       "QProgressBar::chunk { background: #0000FF; }"));
    m_bar->hide();
    m_backup = new QPushButton(QStringLiteral("Backup"), this);
    m_backup->setObjectName(QStringLiteral("CmdBackup"));
    m_backup->setGeometry(130, 145, 80, 26);
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setGeometry(219, 145, 80, 26);
    // Connected only after the labels and the box exist, since refreshSize touches them. The
    // direct call below covers the starting entry, for which no signal comes.
    connect(m_users, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { refreshSize(); });
    connect(m_audio, &QCheckBox::toggled, this, [this] { refreshSize(); });
    connect(m_backup, &QPushButton::clicked, this, [this] { CmdBackup_Click(); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    refreshSize();
    CenterForm(this);
}

// Hides the size, its caption and the audio box while the prompt is selected; otherwise works out
// the size anew for the current user and box.
void FormBackup::refreshSize() {
    const bool chosen = m_users->currentIndex() > 0;
    m_size->setVisible(chosen);
    m_sizeCaption->setVisible(chosen);
    m_audio->setVisible(chosen);
    if (!chosen) return;
    // Override cursors stack, so this one needs exactly one restoreOverrideCursor, and no return
    // may come between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = nativeUserFolder(m_users->currentText());
    m_size->setText(FormatBackupSize(folder.isEmpty() ? 0 : BackupTotalSize(folder, m_audio->isChecked())));
    QApplication::restoreOverrideCursor();
}

bool FormBackup::CmdBackup_Click() {
    if (m_users->currentIndex() <= 0) {
        ShowPlainMessage(QString::fromLatin1(kSelectUser));
        return false;
    }
    // A cancelled dialog closes this window as well, with no file written.
    QString target = m_chooser.saveFileName(this, QString::fromLatin1(kBackupFilter), QString());
    if (target.isEmpty()) {
        close();
        return false;
    }
    if (!target.endsWith(QLatin1String(".ndf"))) target += QStringLiteral(".ndf");
    const QString folder = nativeUserFolder(m_users->currentText());
    // The progress callback runs the event loop, so a click on either button could otherwise start
    // a second backup or close the window in the middle of the write.
    m_backup->setEnabled(false);
    m_exit->setEnabled(false);
    m_bar->setValue(0);
    m_bar->show();
    const QString title = windowTitle();
    const BackupOutcome outcome =
        WriteUserBackup(folder, target, m_audio->isChecked(), [this](int index, int count) {
            // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1. With a
            // count of 4, index 3 sets 4 and fills the bar.
            m_bar->setRange(0, std::max(1, count));
            m_bar->setValue(index + 1);
            setWindowTitle(QString::number(index));
            // Without this the bar and the title would not repaint until the write has ended.
            QApplication::processEvents();
        });
    // Undone before the outcome is looked at, because a failed backup leaves the window open for
    // another try.
    setWindowTitle(title);
    m_backup->setEnabled(true);
    m_exit->setEnabled(true);
    if (!outcome.written) {
        ShowPlainMessage(outcome.error);
        return false;
    }
    // Skipped files do not make the backup fail: they are listed, and the handler still returns
    // true.
    if (!outcome.skipped.isEmpty())
        ShowPlainMessage(QStringLiteral("Backup completed, but these files could not be taken:\r\n") +
                         outcome.skipped.join(QStringLiteral("\r\n")));
    else
        ShowPlainMessage(QStringLiteral("Backup completed successfully."));
    close();
    return true;
}

FormRestore::FormRestore(FileChooser& chooser, QWidget* parent) : QDialog(parent), m_chooser(chooser) {
    setObjectName(QStringLiteral("FormRestore"));
    setWindowTitle(QStringLiteral("Restore"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(320, 120);
    auto* caption = new QLabel(QStringLiteral("Restore to user:"), this);
    caption->setObjectName(QStringLiteral("LabelUserName"));
    caption->setGeometry(21, 14, 280, 20);
    m_users = makeUserList(this);
    m_users->setGeometry(21, 36, 278, 24);
    auto* restore = new QPushButton(QStringLiteral("Restore"), this);
    restore->setObjectName(QStringLiteral("CmdRestore"));
    restore->setGeometry(130, 80, 80, 26);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command1"));
    exit->setGeometry(219, 80, 80, 26);
    connect(restore, &QPushButton::clicked, this, [this] { CmdRestore_Click(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
}

bool FormRestore::CmdRestore_Click() {
    if (m_users->currentIndex() <= 0) {
        ShowPlainMessage(QString::fromLatin1(kSelectUser));
        return false;
    }
    const QString folder = nativeUserFolder(m_users->currentText());
    if (folder.isEmpty()) {
        ShowPlainMessage(QStringLiteral("The folder of this user can't be found."));
        return false;
    }
    // The file is chosen and checked before the learner is asked about the
    // folder's files, so a cancel or a damaged file leaves the folder as it was.
    const QString source = m_chooser.openFileName(this, QString::fromLatin1(kBackupFilter));
    if (source.isEmpty()) {
        close();
        return false;
    }
    QFile in(source);
    const BackupCheck check = in.open(QIODevice::ReadOnly) ? ReadBackupFile(in.readAll()) : BackupCheck{};
    if (!check.ok) {
        // A check that brings no error text is explained by the QFile's errorString, which covers
        // a failed open.
        ShowPlainMessage(QStringLiteral("This file is not a valid user backup (%1); nothing was restored.")
                             .arg(check.error.isEmpty() ? in.errorString() : check.error));
        return false;
    }
    // Stays false for an empty folder and for the answer No; the restore then goes ahead without
    // asking for the folder to be cleared.
    bool clear = false;
    if (!ListFolderFiles(folder).isEmpty())
        clear =
            ShowPlainMessage(QStringLiteral("There are some files in selected user folder, do you wand to "
                                            "delete files? "),
                             PlainButtons::YesNo) == kPlainYes;
    const RestoreOutcome outcome = RestoreUserBackup(source, folder, clear);
    // A refused file and single files that failed both count as failure; the text starts with the
    // general error, then names the files, and the window stays open.
    if (!outcome.checked || !outcome.failed.isEmpty()) {
        QString text = outcome.error;
        if (!outcome.failed.isEmpty())
            text += QStringLiteral("Restore failed for %1 of the files:\r\n").arg(outcome.failed.size()) +
                    outcome.failed.join(QStringLiteral("\r\n"));
        ShowPlainMessage(text);
        return false;
    }
    ShowPlainMessage(QStringLiteral("Restore completed successfully."));
    close();
    return true;
}

void showBackupWindow(QWidget* parent, CommonDialogs& dialogs) {
    // Declared before the form, which keeps a reference to it, so it is destroyed after the form.
    DialogFileChooser chooser(dialogs);
    FormBackup form(chooser, parent);
    form.exec();
}

void showRestoreWindow(QWidget* parent, CommonDialogs& dialogs) {
    DialogFileChooser chooser(dialogs);
    FormRestore form(chooser, parent);
    form.exec();
}

}  // namespace tamsel
