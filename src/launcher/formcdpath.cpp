/*
 * Edits where the running edition finds its CD copies and stores the answer as program properties.
 * load() must run before the dialog is shown: it hides the second CD's controls where they don't
 * apply and fills in the stored state. Folders enter through chooseFolder() or by typing, and both
 * routes meet in pressOk(), which brings them to one form, checks them, writes them and only then
 * changes the global gRunFromCd flag.
 */
#include "launcher/formcdpath.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>

#include "controls/modalrun.h"
#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "core/skin.h"
#include "launcher/formchoosedir.h"
#include "launcher/formhelpmediapath.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// Paths relative to the chosen folder, joined by plain concatenation, so the folder must already
// end with a backslash.
constexpr const char* kMarkerFiles[] = {"Autorun.exe", "123.tzh\\setup.exe", "123.tzh\\wav\\STU0L0R000.wav"};

// The folder in the program's own form, ending with "\" (empty stays empty).
QString folderText(const QString& folder) {
    // "E:\Course" becomes "E:\Course\" and a text that already ends that way is kept. Empty text
    // gets no backslash, as a lone one would stand for a root folder and no longer count as empty.
    QString f = toWindowsPath(folder.trimmed());
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('\\'))) f += QLatin1Char('\\');
    return f;
}

QString chooseWithDialog(const QString& current) {
    QString folder = current;
    // The QPointer turns null if the chooser is deleted during the modal run, which makes the test
    // after it valid.
    QPointer<FormChooseDir> chooser = new FormChooseDir;
    // The slot writes to a local variable by reference, so this connection must not outlive the
    // function. A Cancel arrives here as an empty string and replaces the current folder.
    const auto answer =
        QObject::connect(chooser, &FormChooseDir::chosen, [&folder](const QString& f) { folder = f; });
    chooser->load(current);
    runModal(chooser);
    // A chooser still open (a test's modal runner) answers nobody any more.
    if (chooser) QObject::disconnect(answer);
    return folder;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

}  // namespace

FormCDPath::FormCDPath(FolderChooser chooser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_chooser(chooser ? std::move(chooser) : FolderChooser(chooseWithDialog)) {
    setObjectName("FormCDPath");
    setWindowTitle("Media Path");
    setFixedSize(312, 184);
    m_check = new QCheckBox("Run from Hard Disk", this);
    m_check->setObjectName("CheckRunFromHard");
    m_check->setGeometry(10, 16, 133, 23);
    m_frame = new QGroupBox("Choose Folder", this);
    m_frame->setObjectName("Frame1");
    m_frame->setGeometry(10, 42, 289, 95);
    m_frame->hide();
    m_cd1 = button(m_frame, "CmdCD1", "CD1...", QRect(12, 24, 49, 25));
    m_path1 = new QLineEdit(m_frame);
    m_path1->setObjectName("TextPath1");
    m_path1->setGeometry(72, 24, 201, 27);
    m_cd2 = button(m_frame, "CmdCD2", "CD2...", QRect(12, 52, 49, 25));
    m_path2 = new QLineEdit(m_frame);
    m_path2->setObjectName("TextPath2");
    m_path2->setGeometry(72, 52, 201, 27);
    auto* ok = button(this, "CmdOk", "Ok", QRect(54, 146, 49, 27));
    auto* cancel = button(this, "CmdCancel", "Cancel", QRect(128, 146, 49, 27));
    auto* help = button(this, "CmdHelp", "Help", QRect(204, 146, 49, 27));
    ok->setDefault(true);
    // clicked() reports only the user's clicks, not setChecked(), which is why load() calls
    // checkClicked() itself.
    connect(m_check, &QCheckBox::clicked, this, &FormCDPath::checkClicked);
    connect(m_cd1, &QPushButton::clicked, this, [this] { chooseFolder(1); });
    connect(m_cd2, &QPushButton::clicked, this, [this] { chooseFolder(2); });
    connect(ok, &QPushButton::clicked, this, &FormCDPath::pressOk);
    connect(cancel, &QPushButton::clicked, this, &FormCDPath::pressCancel);
    connect(help, &QPushButton::clicked, this, &FormCDPath::pressHelp);
}

bool FormCDPath::twoCds() const {
    // Editions with more than two CDs also count here, but only two folders are ever asked for.
    return GetEditionCdCount(startup().gEditionId) >= 2;
}

void FormCDPath::load() {
    const bool fromHard = ProgramProperties(startup().gEditionId).runFromHard();
    if (!twoCds()) {
        m_path2->hide();
        m_cd2->hide();
    }
    m_check->setChecked(fromHard);
    if (fromHard) checkClicked();
    CenterForm(this);
}

void FormCDPath::fillFromProperties() {
    const ProgramProperties properties(startup().gEditionId);
    // Both folders are read even in a one-CD edition, where the second box is hidden and pressOk()
    // ignores it.
    m_path1->setText(properties.hardPath(1));
    m_path2->setText(properties.hardPath(2));
}

void FormCDPath::checkClicked() {
    m_frame->setVisible(m_check->isChecked());
    // Each tick reads the stored folders again, so text typed before unticking the box is replaced
    // when it is ticked once more.
    if (m_check->isChecked()) fillFromProperties();
}

bool FormCDPath::holdsCdCopy(const QString& folder) {
    const QString base = folderText(folder);
    // Without this test an empty folder would make the markers relative paths, looked up wherever
    // the program happens to run.
    if (base.isEmpty()) return false;
    for (const char* marker : kMarkerFiles)
        if (FileExists(base + QLatin1String(marker))) return true;
    return false;
}

void FormCDPath::chooseFolder(int cd) {
    QLineEdit* box = path(cd);
    const QString chosen = m_chooser(box->text());
    // Empty means cancelled: the box keeps its text and no message appears.
    if (chosen.isEmpty()) return;
    // The box changes only for a folder that passes, so a wrong choice leaves the earlier one in
    // place.
    if (holdsCdCopy(chosen)) {
        box->setText(folderText(chosen));
        return;
    }
    ShowMessage(cd == 2 ? "Invalid Path CD2" : "Invalid Path CD1", kButtonsOk);
}

void FormCDPath::pressOk() {
    ProgramProperties properties(startup().gEditionId);
    // The cleaned text goes back into the box first, so the folder checked, the one stored and the
    // one on screen are the same.
    m_path1->setText(folderText(m_path1->text()));
    if (!m_check->isChecked()) {
        // The global flag follows the stored property: if the write fails, this run keeps its
        // setting and the dialog stays open. The stored folders are left alone, ready for the next
        // tick.
        if (!properties.setRunFromHard(false)) return;
        edition().gRunFromCd = true;
        accept();
        return;
    }
    if (!holdsCdCopy(m_path1->text())) {
        ShowMessage("Invalid Path of CD1", kButtonsOk);
        return;
    }
    const bool second = twoCds();
    // The hidden second box is neither checked nor written for a one-CD edition, since the learner
    // could not correct it.
    if (second) {
        m_path2->setText(folderText(m_path2->text()));
        if (!holdsCdCopy(m_path2->text())) {
            ShowMessage("Invalid Path of CD2", kButtonsOk);
            return;
        }
    }
    // A failed write is reported by the options layer; the dialog stays open.
    bool written = properties.setHardPath(1, m_path1->text()) &&
                   (!second || properties.setHardPath(2, m_path2->text())) && properties.setRunFromHard(true);
    if (!written) return;
    // One-CD editions keep the CD for this run; the folder counts from the next start.
    if (second) edition().gRunFromCd = false;
    logInfo(QString("media path: running from %1").arg(m_path1->text()));
    accept();
}

void FormCDPath::pressCancel() {
    reject();
}

void FormCDPath::pressHelp() {
    auto* help = new FormHelpMediaPath;
    help->load();
    runModal(help);
}

void FormCDPath::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pressCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tamsel
