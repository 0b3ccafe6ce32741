/*
 * Lets the user walk through folders and reports the open one through the chosen() signal.
 * m_folder is the single state: openFolderPath() alone changes it, and the drive list, the folder
 * list and load() all go through that method. Callers connect to chosen() first, then call load(),
 * then run the dialog; closing it by Ok or Cancel emits the signal before the dialog ends.
 */
#include "launcher/formchoosedir.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "core/globals.h"
#include "core/skin.h"
#include "platform/winpath.h"

namespace tamsel {

FormChooseDir::FormChooseDir(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint) {
    setObjectName("FormChooseDir");
    setWindowTitle("Open");
    setFixedSize(214, 190);
    m_drives = new QComboBox(this);
    m_drives->setObjectName("Drive1");
    m_drives->setGeometry(8, 12, 199, 22);
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName("Dir1");
    m_dirs->setGeometry(8, 40, 199, 96);
    m_path = new QLabel(this);
    m_path->setGeometry(8, 140, 199, 16);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("CmdOk");
    ok->setGeometry(18, 162, 49, 22);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CmdCancel");
    cancel->setGeometry(140, 162, 49, 22);
    connect(ok, &QPushButton::clicked, this, &FormChooseDir::pressOk);
    connect(cancel, &QPushButton::clicked, this, &FormChooseDir::pressCancel);
    connect(m_dirs, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString name = item->text();
        // ".." is joined to the open folder and shortened later by cleanPath(): from "/media/disc"
        // it gives "/media/disc/..", which becomes "/media".
        openFolderPath(name == ".." ? QDir(m_folder).absoluteFilePath("..") : QDir(m_folder).filePath(name));
    });
    fillDrives();
    // activated() fires for the user's choice only, so selecting the drive in load() does not open
    // its root over the folder just opened.
    connect(m_drives, &QComboBox::activated, this, &FormChooseDir::driveChosen);
}

void FormChooseDir::fillDrives() {
    m_drives->clear();
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots << v.rootPath();
    // The home folder gives the list an entry even when no volume is ready; removeDuplicates()
    // covers a home that is itself a mount point.
    roots << QDir::homePath();
    roots.removeDuplicates();
    for (const QString& r : roots) m_drives->addItem(r, r);
}

void FormChooseDir::driveChosen(int index) {
    if (index < 0) return;
    openFolderPath(m_drives->itemData(index).toString());
}

bool FormChooseDir::openFolderPath(const QString& nativePath) {
    QDir dir(nativePath);
    // All tests come before the first change, so a failed call leaves folder, list and label as
    // they were. The empty path needs its own test because QDir takes it for the current
    // directory.
    if (nativePath.isEmpty() || !dir.exists() || !dir.isReadable()) return false;
    m_folder = QDir::cleanPath(dir.absolutePath());
    m_dirs->clear();
    if (!dir.isRoot()) m_dirs->addItem("..");
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        m_dirs->addItem(name);
    m_path->setText(m_folder);
    m_path->setToolTip(m_folder);
    return true;
}

void FormChooseDir::load(const QString& given) {
    bool opened = false;
    // A bare "E:" has two characters and is passed over, while "E:\" has three and is tried.
    if (given.size() > 2) opened = openFolderPath(winpath::toNative(given));
    if (!opened) opened = openFolderPath(QDir::currentPath());
    // Select the drive that holds the open folder.
    int best = -1, bestLength = -1;
    // The longest matching root wins. For "/media/disc/course" both "/" and "/media/disc" match,
    // and the second is taken because 11 characters beat 1.
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemData(i).toString();
        if (m_folder.startsWith(root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) m_drives->setCurrentIndex(best);
    CenterForm(this);
}

void FormChooseDir::pressOk() {
    // Sent before done(), so the listener has the folder by the time a modal run returns. done()
    // does not pass through reject(), so no empty answer follows.
    emit chosen(m_folder);
    done(QDialog::Accepted);
}

void FormChooseDir::pressCancel() {
    reject();
}

// Esc and the window's close button are a Cancel too.
void FormChooseDir::reject() {
    // pressCancel() relies on this emit and sends none itself, which keeps it to one signal per
    // cancel.
    emit chosen(QString());
    QDialog::reject();
}

}  // namespace tamsel
