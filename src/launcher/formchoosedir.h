#pragma once
// The folder chooser: a drive list and a folder list; "Ok" hands back the
// folder open in the list (chosen()), "Cancel" hands back nothing. Drives are the mounted volumes (mount
// points), shown with their root; a folder given in Windows form ("E:\Course") is resolved through the
// case-insensitive path layer, anything that cannot be opened is skipped and
// the list keeps its own folder.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QLabel;

namespace tamsel {

class FormChooseDir : public QDialog {
    Q_OBJECT
public:
    explicit FormChooseDir(QWidget* parent = nullptr);
    // Loading: opens the given folder when it is longer than two characters,
    // else (or when it cannot be read) the current directory.
    void load(const QString& given);
    QString openFolder() const { return m_folder; }
    // Opens a folder in the list (a double click does the same); false when it cannot be read.
    bool openFolderPath(const QString& nativePath);
    QListWidget* folderList() const { return m_dirs; }
    QComboBox* driveList() const { return m_drives; }
    void pressOk();
    void pressCancel();
    void reject() override;

signals:
    // The chooser closes: the folder of "Ok", or empty for "Cancel".
    void chosen(const QString& folder);

private:
    void fillDrives();
    void driveChosen(int index);
    QComboBox* m_drives = nullptr;
    QListWidget* m_dirs = nullptr;
    QLabel* m_path = nullptr;
    QString m_folder;
};

}  // namespace tamsel
