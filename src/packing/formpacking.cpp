/*
 * Builds the packing window and runs its commands on the chosen folder. Folder and pattern feed
 * refreshFiles, whose list is the input of the checks and rewrites, while the joins hand folder
 * and pattern to Packer. A longer command is enclosed by begin and end, which share m_running and
 * m_cancelled; step, called in between, shows progress and tells whether to go on. A command that
 * needs its own pattern must set it before it reads listedPaths. Messages and questions pass
 * through say and ask, so the services given to the constructor can replace the dialogs.
 */
#include "packing/formpacking.h"

#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "packing/contentchecks.h"
#include "packing/packer.h"
#include "packing/packingpatterns.h"
#include "packing/scriptreport.h"
#include "platform/wavedata.h"
#include "platform/winpath.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

QString programFolderNative() {
    return winpath::toNative(edition().gProgramFolder);
}

}  // namespace

FormPacking::FormPacking(QWidget* parent, PackingServices services)
    : QWidget(parent, Qt::Window), m_services(std::move(services)) {
    setObjectName(QStringLiteral("w"));
    setWindowTitle(QStringLiteral("N2"));
    // Closing the window deletes it, so it has to be created with new, and a pointer kept
    // elsewhere dangles after the close unless it is a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    // Both sides must exist before setFolder runs below: it writes to the folder box, moves the
    // tree and fills the file list.
    layout->addWidget(buildFileSide(), 1);
    layout->addWidget(buildCommandSide(), 3);

    // The folder list opens on the program's "Res\uni"; without it, on the program folder.
    const QString uni = winpath::toNative(edition().gProgramFolder + QStringLiteral("Res\\uni"));
    if (QFileInfo(uni).isDir())
        setFolder(uni);
    else if (!edition().gProgramFolder.isEmpty())
        setFolder(programFolderNative());
    // The box starts from the edition's setting; later the filter and program buttons may tick it,
    // and a successful object file join clears it.
    m_invertPageFiles->setChecked(edition().gInvertedClips);
    // Comes last because the sizes are measured on the finished layout.
    fitToScreen();
}

void FormPacking::fitToScreen() {
    // Its design size, or the screen less room for a title bar. The course
    // buttons take as many columns as the screen's height needs (their
    // height follows the font), so on a 1024 x 768 screen every command stays
    // within reach with any font set.
    constexpr int kTitleBarRoom = 40;
    // Without any screen the fallback rectangle leaves room for exactly the design size of 1180 x
    // 720.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1180, 720 + kTitleBarRoom);
    const QSize room(available.width(), available.height() - kTitleBarRoom);
    ensurePolished();  // the sizes below are the style's and the font's
    // The buttons' Ignored size policy makes the layout disregard their preferred width, so the
    // caption's width is set as an explicit minimum.
    for (QPushButton* b : m_courseButtons) b->setMinimumWidth(b->minimumSizeHint().width());
    // More columns mean fewer rows, so the loop starts with the fewest and stops at the first
    // arrangement whose minimum height fits. If none fits, the last one tried stays.
    for (int columns = kCourseColumns; columns <= kMostCourseColumns; ++columns) {
        arrangeCourseButtons(columns);
        layout()->activate();
        const QSize minimum = minimumSizeHint();
        // The first arrangement is kept even when it is too wide, since there is no narrower one
        // to go back to.
        if (minimum.width() > room.width() && columns > kCourseColumns) {
            arrangeCourseButtons(columns - 1);  // too wide: the last arrangement that fitted across
            layout()->activate();
            break;
        }
        if (minimum.height() <= room.height()) break;
    }
    // An available area of 1024 x 768 leaves a room of 1024 x 728, which gives a window of 1024 x
    // 720 unless the layout's minimum is larger.
    const QSize size(std::min(1180, room.width()), std::min(720, room.height()));
    resize(size.expandedTo(minimumSizeHint()));
    // When the minimum size exceeds the room, the offsets would turn negative; holding them at 0
    // keeps the upper left corner on the screen.
    move(available.left() + std::max(0, (available.width() - width()) / 2),
         available.top() + std::max(0, (room.height() - height()) / 2));
}

// May be called repeatedly with different column counts. Columns beyond the count get stretch 0,
// so that a wider arrangement tried before leaves no empty columns that take up width.
void FormPacking::arrangeCourseButtons(int columns) {
    // Removing a button from the grid neither deletes nor reparents it, so the same buttons can be
    // laid out again.
    for (QPushButton* b : m_courseButtons) m_courseGrid->removeWidget(b);
    // The cell number counts across the rows. With 6 columns and 8 filter buttons, the first
    // program button moves from cell 8 to (8 + 5) / 6 * 6 = 12, the start of the third row.
    int cell = 0;
    for (int i = 0; i < m_courseButtons.size(); ++i) {
        // The program buttons start on a row of their own.
        if (i == m_firstProgramButton) cell = (cell + columns - 1) / columns * columns;
        m_courseGrid->addWidget(m_courseButtons[i], cell / columns, cell % columns);
        ++cell;
    }
    // Equal columns, whatever the captions' widths.
    for (int c = 0; c < kMostCourseColumns; ++c) m_courseGrid->setColumnStretch(c, c < columns ? 1 : 0);
    m_courseColumns = columns;
}

// The folder box reports the end of its editing when it loses the focus,
// which it does while the window's children go: there is no window left to
// tell by then.
FormPacking::~FormPacking() {
    if (m_folderEdit) m_folderEdit->disconnect(this);
}

QWidget* FormPacking::buildFileSide() {
    auto* side = new QWidget(this);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    m_folderEdit = new QLineEdit(side);
    m_folderEdit->setObjectName(QStringLiteral("Dir1Path"));
    // The signal comes on Enter and on loss of focus. setFolder writes the cleaned path back with
    // setText, which does not emit it, so there is no loop.
    connect(m_folderEdit, &QLineEdit::editingFinished, this, [this] { setFolder(m_folderEdit->text()); });
    v->addWidget(m_folderEdit);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    m_folderTree = new QTreeView(side);
    m_folderTree->setObjectName(QStringLiteral("Dir1"));
    m_folderTree->setModel(m_folders);
    // Column 0 holds the names; the model's other columns, such as size and date, are hidden.
    for (int c = 1; c < m_folders->columnCount(); ++c) m_folderTree->hideColumn(c);
    m_folderTree->header()->hide();
    // Folder names are shown whole: the column is as wide as the longest
    // name shown, and the tree scrolls sideways when that is wider than it.
    m_folderTree->header()->setStretchLastSection(false);
    m_folderTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_folderTree->setTextElideMode(Qt::ElideNone);
    // The model reads folders as they are opened: follow the chosen one once it is there.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString&) {
        // The chosen folder is looked up afresh on each load, because the user may have picked
        // another one meanwhile. Expanding its parents can start further loads, which lead back
        // here until the tree has settled.
        const QModelIndex index = m_folders->index(folder());
        if (!index.isValid()) return;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) m_folderTree->expand(p);
        m_folderTree->setCurrentIndex(index);
        m_folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    });
    // Only a mouse click gives this signal; the setCurrentIndex call in setFolder does not, so the
    // two do not call each other in a circle.
    connect(m_folderTree, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { setFolder(m_folders->filePath(i)); });
    v->addWidget(m_folderTree, 2);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(new QLabel(QStringLiteral("Pattern"), side));
    m_patternEdit = new QLineEdit(QStringLiteral("*.*"), side);
    m_patternEdit->setObjectName(QStringLiteral("File1Pattern"));
    connect(m_patternEdit, &QLineEdit::editingFinished, this, &FormPacking::refreshFiles);
    patternRow->addWidget(m_patternEdit);
    v->addLayout(patternRow);
    m_files = new QListWidget(side);
    m_files->setObjectName(QStringLiteral("File1"));
    v->addWidget(m_files, 3);
    return side;
}

// Creates a button that ignores clicks while a command runs, in addition to begin disabling the
// whole command area. The callback is copied into the connection, so callers may pass a temporary
// lambda.
QPushButton* FormPacking::addCommand(QWidget* parent, const QString& caption, const char* name,
                                     const std::function<void()>& run) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this, run] {
        if (!m_running) run();
    });
    return b;
}

QWidget* FormPacking::buildCommandSide() {
    auto* side = new QWidget(this);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);
    // This widget holds the command groups and nothing else. The progress row belongs to the outer
    // widget, so Cancel stays usable when begin disables the commands.
    m_commands = new QWidget(side);
    auto* cv = new QVBoxLayout(m_commands);
    cv->setContentsMargins(0, 0, 0, 0);

    auto* output = new QGroupBox(QStringLiteral("Output"), m_commands);
    auto* og = new QGridLayout(output);
    // The two radio buttons exclude each other because they share a parent, without a button
    // group.
    m_local = new QRadioButton(QStringLiteral("Local"), output);
    m_local->setObjectName(QStringLiteral("OptionPath0"));
    m_global = new QRadioButton(QStringLiteral("Global"), output);
    m_global->setObjectName(QStringLiteral("OptionPath1"));
    m_local->setChecked(true);
    m_exportPath = new QLineEdit(output);
    // pressProgram overwrites this path; afterwards it can be edited by hand.
    m_exportPath->setObjectName(QStringLiteral("TextExportPath"));
    og->addWidget(m_local, 0, 0);
    og->addWidget(m_global, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("Export Path"), output), 0, 2);
    og->addWidget(m_exportPath, 0, 3);
    m_checkPictures = new QCheckBox(QStringLiteral("Check Pictures"), output);
    m_checkPictures->setObjectName(QStringLiteral("Check1"));
    m_check2 = new QCheckBox(QStringLiteral("Check2"), output);
    m_check2->setObjectName(QStringLiteral("Check2"));
    m_invertPageFiles = new QCheckBox(QStringLiteral("Invert page files"), output);
    m_invertPageFiles->setObjectName(QStringLiteral("CheckInvertPageFiles"));
    m_selected = new QLabel(QStringLiteral("No program chosen"), output);
    og->addWidget(m_checkPictures, 0, 4);
    og->addWidget(m_check2, 0, 5);
    og->addWidget(m_invertPageFiles, 0, 6);
    og->addWidget(m_selected, 0, 7);
    og->setColumnStretch(3, 1);
    og->setColumnStretch(7, 1);
    cv->addWidget(output);

    auto* filters = new QGroupBox(QStringLiteral("Course filters and programs"), m_commands);
    m_courseGrid = new QGridLayout(filters);
    m_courseGrid->setSpacing(2);
    const auto filterButtons = packingFilterButtons();
    for (int i = 0; i < int(filterButtons.size()); ++i) {
        // Hidden entries are skipped but keep their place in the table, so the captured index
        // still finds the right entry in pressFilter.
        if (!filterButtons[i].visible) continue;
        m_courseButtons << addCommand(filters, QString::fromLatin1(filterButtons[i].caption), "CmdBookName",
                                      [this, i] { pressFilter(i); });
    }
    // The index -1 stands for the demo filter, which has no entry in the table.
    m_courseButtons << addCommand(filters, QStringLiteral("Filter For Demo"), "FilterForDemo",
                                  [this] { pressFilter(-1); });
    // Must be taken after the last filter button and before the first program button:
    // arrangeCourseButtons starts a new row at this index.
    m_firstProgramButton = int(m_courseButtons.size());
    const auto programs = packingProgramButtons();
    for (int i = 0; i < int(programs.size()); ++i) {
        auto* b = addCommand(filters, QString::fromLatin1(programs[i].caption), "CmdSelectProgram",
                             [this, i] { pressProgram(i); });
        b->setToolTip(QStringLiteral("Edition %1").arg(programs[i].edition));
        m_courseButtons << b;
    }
    // The columns share the width equally, but never below a caption's width.
    for (QPushButton* b : m_courseButtons) b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A provisional arrangement; fitToScreen chooses the final number of columns when the whole
    // window exists.
    arrangeCourseButtons(kCourseColumns);
    cv->addWidget(filters);

    auto* joins = new QGroupBox(QStringLiteral("Join"), m_commands);
    auto* jg = new QGridLayout(joins);
    // The join buttons share one method and differ in the JoinKind they pass, which decides output
    // folder, inversion and what follows the join.
    jg->addWidget(addCommand(joins, QStringLiteral("Join Jpg Files and waves"), "CmdJoin",
                             [this] { join(JoinKind::Media); }),
                  0, 0);
    jg->addWidget(addCommand(joins, QStringLiteral("Join Jpg Files and waves (Large size)"), "JoineLargeSize",
                             [this] { join(JoinKind::MediaLarge); }),
                  0, 1);
    jg->addWidget(addCommand(joins, QStringLiteral("Join Jpg Files and waves (Ravelin)"), "CmdJoinRavelin",
                             [this] { join(JoinKind::Ravelin); }),
                  0, 2);
    jg->addWidget(addCommand(joins, QStringLiteral("Join CON files and CAN"), "CmdJoin2",
                             [this] { join(JoinKind::ObjectFiles); }),
                  1, 0);
    jg->addWidget(addCommand(joins, QStringLiteral("Morrowgate Grammar Pack"), "CpackGrammar",
                             [this] { join(JoinKind::Grammar); }),
                  1, 1);
    jg->addWidget(addCommand(joins, QStringLiteral("Export from Packed Data"), "CmdExport",
                             [this] { exportMembers(); }),
                  1, 2);
    cv->addWidget(joins);

    auto* checks = new QGroupBox(QStringLiteral("Checks and reports"), m_commands);
    auto* cg = new QGridLayout(checks);
    cg->addWidget(
        addCommand(checks, QStringLiteral("Check Can Files And Calculate Total Question"),
                   "CmdCheckCanFilesAndCalculateTotalQuestion", [this] { calculateTotalQuestions(); }),
        0, 0);
    cg->addWidget(addCommand(checks, QStringLiteral("Change Properties"), "CmdChangeProperties",
                             [this] { changeProperties(); }),
                  0, 1);
    cg->addWidget(addCommand(checks, QStringLiteral("Change Properties 680 to 908"),
                             "CmdChangeProperties680To908", [this] { rescalePages(); }),
                  0, 2);
    cg->addWidget(addCommand(checks, QStringLiteral("Check Con Files And Calculate Total Wave time"),
                             "CheckConFilesAndCalculateTotaWavetime", [this] { calculateWaveTimes(); }),
                  1, 2);
    cg->addWidget(addCommand(checks, QStringLiteral("Calc Sound Scripts"), "CmdCalcSoundScripts",
                             [this] { calcSoundScripts(); }),
                  1, 0);
    cg->addWidget(addCommand(checks, QStringLiteral("Command1"), "Command1", [this] { longestText(); }), 1,
                  1);
    for (int c = 0; c < 3; ++c) cg->setColumnStretch(c, 1);
    cv->addWidget(checks);
    v->addWidget(m_commands);
    // The groups keep little room around their buttons: the window's height
    // is what a 1024 x 768 screen runs out of first.
    for (QGroupBox* box : m_commands->findChildren<QGroupBox*>()) {
        box->layout()->setContentsMargins(6, 2, 6, 4);
        box->layout()->setSpacing(2);
    }

    auto* progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(side);
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would show Qt's moving
    // busy indicator.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), side);
    m_cancel->setEnabled(false);
    // The click only sets a flag. A command notices it when its next step call returns false, so
    // the file in hand is finished first.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    v->addLayout(progressRow);

    auto* bottom = new QHBoxLayout;
    m_errors = new QListWidget(side);
    m_errors->setObjectName(QStringLiteral("ListError"));
    m_picture = new QLabel(side);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setFixedSize(120, 90);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setText(QStringLiteral("Picture test"));
    auto* errorsBox = new QVBoxLayout;
    errorsBox->addWidget(new QLabel(QStringLiteral("Files that failed"), side));
    errorsBox->addWidget(m_errors);
    bottom->addLayout(errorsBox, 1);
    bottom->addWidget(m_picture, 0, Qt::AlignBottom);
    v->addLayout(bottom, 1);
    return side;
}

// The folder box is the one place where the current folder is kept, so a path being typed is
// already seen here before setFolder has cleaned it.
QString FormPacking::folder() const {
    return m_folderEdit->text();
}

// Makes a folder the current one in the box, the tree and the file list. The box must be set
// first, since refreshFiles and the tree's load handler read the folder from it. A path unknown to
// the model leaves the tree where it is, but the file list is still read again.
void FormPacking::setFolder(const QString& nativeFolder) {
    const QString clean = QDir::cleanPath(nativeFolder);
    m_folderEdit->setText(clean);
    const QModelIndex index = m_folders->index(clean);
    if (index.isValid()) {
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) m_folderTree->expand(p);
        m_folderTree->setCurrentIndex(index);
        m_folderTree->scrollTo(index);
    }
    refreshFiles();
}

QString FormPacking::pattern() const {
    return m_patternEdit->text();
}

// setText does not emit editingFinished, so the list has to be refreshed here explicitly.
void FormPacking::setPattern(const QString& pattern) {
    m_patternEdit->setText(pattern);
    refreshFiles();
}

void FormPacking::refreshFiles() {
    m_files->clear();
    m_files->addItems(Packer::listFiles(folder(), pattern()));
}

QStringList FormPacking::listedFiles() const {
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i) names << m_files->item(i)->text();
    return names;
}

// The names come from the last refresh and the folder from the box as it stands now; setFolder
// keeps the two in step by refreshing at once.
QStringList FormPacking::listedPaths() const {
    QStringList paths;
    const QDir dir(folder());
    for (const QString& n : listedFiles()) paths << dir.filePath(n);
    return paths;
}

QStringList FormPacking::errorList() const {
    QStringList list;
    for (int i = 0; i < m_errors->count(); ++i) list << m_errors->item(i)->text();
    return list;
}

bool FormPacking::invertPageFiles() const {
    return m_invertPageFiles->isChecked();
}

// Applies a filter button's pattern; any negative index means the demo filter. The inversion box
// is only ever ticked here, so a filter that does not set inversion leaves an earlier tick in
// place.
void FormPacking::pressFilter(int index) {
    const auto filters = packingFilterButtons();
    if (index < 0) {
        setPattern(demoFilterPattern());
        m_invertPageFiles->setChecked(true);
        return;
    }
    if (index >= int(filters.size())) return;
    setPattern(QString::fromLatin1(filters[index].pattern));
    if (filters[index].setsInversion) m_invertPageFiles->setChecked(true);
}

void FormPacking::pressProgram(int index) {
    const auto programs = packingProgramButtons();
    if (index < 0 || index >= int(programs.size())) return;
    const ProgramButton& p = programs[index];
    // The choice is kept twice: the member decides the inversion of the media joins and of the
    // export, and the edition's field carries it outside this window.
    m_selectedEdition = p.edition;
    edition().gSelectedEdition = p.edition;
    bool invert = false;
    // Depends on Check2 as it is at this moment; ticking it later has no effect until a program
    // button is pressed again. An empty pattern leaves the current one in force.
    const QString pattern = programPattern(p, m_check2->isChecked(), edition().gPack10, &invert);
    if (!pattern.isEmpty()) setPattern(pattern);
    if (invert) m_invertPageFiles->setChecked(true);  // never off
    m_exportPath->setText(winpath::toNative(ProgramProperties(p.edition).hardPath(1)));
    m_selected->setText(
        QStringLiteral("Program: %1 (edition %2)").arg(QString::fromLatin1(p.caption)).arg(p.edition));
}

QString FormPacking::exportPath() const {
    return m_exportPath->text().trimmed();
}

// Opens a command's run and returns false if another is still active. Each successful call needs a
// matching end on every way out, or the command area stays disabled.
bool FormPacking::begin() {
    if (m_running) return false;
    m_running = true;
    m_cancelled = false;
    m_commands->setEnabled(false);
    m_cancel->setEnabled(true);
    // Errors of the previous run vanish here, so a command must add its own lines after this call.
    m_errors->clear();
    return true;
}

// Restores the window after a run. Since say and ask use the window title for their dialogs, one
// opened after this call has the plain title, while one opened during a run has the caption of the
// last step.
void FormPacking::end() {
    m_running = false;
    m_commands->setEnabled(true);
    m_cancel->setEnabled(false);
    setWindowTitle(QStringLiteral("N2"));
}

// Reports one unit of work, counted from 0, and returns false once Cancel was pressed. Index 0 of
// 4 shows the bar at 1 of 4. A total of 0 is raised to 1 so that the bar does not turn into a busy
// indicator.
bool FormPacking::step(int index, int total, const QString& caption) {
    setWindowTitle(caption);
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(std::min(index + 1, std::max(total, 1)));
    // Lets Qt repaint the window and deliver a click on Cancel; without it the flag could not
    // change while a command's loop runs.
    QApplication::processEvents();
    return !m_cancelled;
}

// With a message service installed no dialog appears, so commands can run without anyone at the
// screen.
void FormPacking::say(const QString& text) {
    if (m_services.message) {
        m_services.message(text);
        return;
    }
    QMessageBox::information(this, windowTitle(), text);
}

// Anything but Yes counts as a refusal.
bool FormPacking::ask(const QString& question) {
    if (m_services.confirm) return m_services.confirm(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// Runs a join from the window's present settings. The request is complete before Packer starts,
// and the errors found are listed even if the join stops halfway.
void FormPacking::join(JoinKind kind) {
    if (!begin()) return;
    PackRequest request;
    request.kind = kind;
    request.folder = folder();
    request.pattern = pattern();
    request.checkPictures = m_checkPictures->isChecked();
    const bool objects = kind == JoinKind::ObjectFiles || kind == JoinKind::Grammar;
    // With Local chosen the request's output folder keeps its default. With Global, object files
    // go to the setup tree below the export path and media go to the export path itself.
    if (m_global->isChecked())
        request.outputFolder =
            objects ? QDir(exportPath()).filePath(QStringLiteral("Setup Files/AppPath/Res/UNI"))
                    : exportPath();
    // Media joins take their inversion from the chosen edition's traits, each size from its own
    // trait; object file joins follow the check box; the Ravelin join keeps the request's default.
    switch (kind) {
        case JoinKind::Media:
            request.inverted = editionTraitsFor(m_selectedEdition).invertedMedia;
            break;
        case JoinKind::MediaLarge:
            request.inverted = editionTraitsFor(m_selectedEdition).invertedLargeMedia;
            break;
        case JoinKind::Ravelin:
            break;
        case JoinKind::ObjectFiles:
        case JoinKind::Grammar:
            request.inverted = invertPageFiles();
            break;
    }
    // The packer's callback passes on step's answer, which is how Cancel reaches the join.
    const PackResult result = Packer::run(request, [this, kind](int index, int total, int) {
        return step(index, total, Packer::progressCaption(kind, index, total));
    });
    m_errors->addItems(result.errorList);
    if (request.checkPictures) {
        // The picture box shows the last picture of the list as it was tested.
        const QStringList paths = listedPaths();
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            if (it->endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
                m_picture->setPixmap(QPixmap(*it).scaled(m_picture->size(), Qt::KeepAspectRatio));
                break;
            }
    }
    // Inversion applies to one successful object file join; the next one needs the box ticked
    // again, by hand or through a filter or program button. After a failure the tick stays for
    // another try.
    if (objects && result.ok) m_invertPageFiles->setChecked(false);
    // The window moves on to the folder "D3" below the joined one, whether or not the join
    // succeeded.
    if (kind == JoinKind::Grammar) setFolder(QDir(request.folder).filePath(QStringLiteral("D3")));
    // The run is closed before the messages below, so the commands are enabled again on both ways
    // out.
    end();
    if (!result.ok) {
        say(QStringLiteral("The join stopped: %1").arg(result.error));
        return;
    }
    // Read again, since the join may have changed what the folder holds.
    refreshFiles();
    say(QStringLiteral("end"));
}

// Unpacks the current folder's pair "Index.IDX" and "Joined.DLX" into the export path, whatever
// the Local and Global buttons say.
void FormPacking::exportMembers() {
    const QDir dir(folder());
    const QString index = dir.filePath(QStringLiteral("Index.IDX"));
    const QString data = dir.filePath(QStringLiteral("Joined.DLX"));
    // Tested before begin, so this way out needs no end.
    if (exportPath().isEmpty() || !QFileInfo(exportPath()).isDir()) {
        say(QStringLiteral("Export Path is not a folder: ") + exportPath());
        return;
    }
    if (!begin()) return;
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function. The inversion comes from the same trait as in the Media join, so the two
    // agree as long as the same program is chosen.
    const MemberExport result = tamsel::exportMembers(
        index, data, editionTraitsFor(m_selectedEdition).invertedMedia, exportPath(),
        [this](int i, int n) { return step(i, n, QStringLiteral(" %1 from  %2").arg(i).arg(n)); });
    m_errors->addItems(result.errors);
    end();
    say(QStringLiteral("%1 members exported to %2").arg(result.exported).arg(exportPath()));
}

void FormPacking::calcSoundScripts() {
    // Replaces the user's pattern for good; the list must show the matching files before
    // listedPaths is read below.
    setPattern(QStringLiteral("D?u??l*.Con"));
    if (!begin()) return;
    const ScriptReport report = buildScriptReport(listedPaths());
    const QString path = QDir(programFolderNative()).filePath(QStringLiteral("ScriptReport.txt"));
    const bool written = writeScriptReport(report, path);
    // After a failed write the error line is added, and the count of script lines is shown all the
    // same, because it comes from the report in memory.
    end();
    if (!written) m_errors->addItem(QStringLiteral("%1: cannot be written").arg(path));
    say(QString::number(report.scriptLines));
    say(QStringLiteral("end"));
}

// Looks at both kinds of object file in the folder, whatever pattern was set before. It works in
// one pass without begin and end, so it leaves the error list as it is.
void FormPacking::longestText() {
    setPattern(QStringLiteral("*.Con;*.Can"));
    say(QStringLiteral("end    ") + QStringLiteral(" %1").arg(longestObjectText(listedPaths())));
}

// Works on the files listed under the user's own pattern, unlike rescalePages, which sets one.
// Files that isRewritableObjectFile refuses are left out before the question, so the number asked
// about is the number processed.
void FormPacking::changeProperties() {
    QStringList files;
    for (const QString& p : listedPaths())
        if (isRewritableObjectFile(p)) files << p;
    if (files.isEmpty()) {
        say(QStringLiteral("No page object files (.con, .can) in the list."));
        return;
    }
    if (!ask(QStringLiteral("Turn the sound links of %1 page object files into script lines?")
                 .arg(files.size())))
        return;
    if (!begin()) return;
    int changed = 0;
    for (int i = 0; i < files.size(); ++i) {
        QString error;
        if (!rewriteObjectFile(
                files[i],
                [&](QVector<PageObject>& r) { changed += convertSoundLinks(r, m_services.meaning); }, &error))
            m_errors->addItem(error);
        // Asked after the file was rewritten: a cancelled run leaves the files up to this one
        // changed and the later ones untouched. A repeat picks up the rest, as converted links are
        // skipped.
        if (!step(i, int(files.size()), QStringLiteral(" %1").arg(i))) break;
    }
    end();
    say(QStringLiteral("end (%1 sound links changed)").arg(changed));
}

void FormPacking::rescalePages() {
    // Narrows the list to object files whose names begin with "p" and have at least one more
    // character before the extension.
    setPattern(QStringLiteral("p?*.Con;p?*.Can"));
    QStringList files;
    for (const QString& p : listedPaths())
        if (isRewritableObjectFile(p)) files << p;
    if (files.isEmpty()) {
        say(QStringLiteral("No page object files match p?*.Con;p?*.Can."));
        return;
    }
    if (!ask(QStringLiteral("Scale every object of %1 page object files by 1.335 (680 to 908 pixels)?\n"
                            "Files already scaled would be scaled again.")
                 .arg(files.size())))
        return;
    if (!begin()) return;
    for (int i = 0; i < files.size(); ++i) {
        QString error;
        if (!rewriteObjectFile(
                files[i],
                [](QVector<PageObject>& r) {
                    for (PageObject& o : r) rescaleObject(o);
                },
                &error))
            m_errors->addItem(error);
        // After a cancel the files up to this one are scaled and the rest are not, so running the
        // command again over the same list would scale the first ones twice.
        if (!step(i, int(files.size()), QStringLiteral(" %1").arg(i))) break;
    }
    end();
    say(QStringLiteral("end"));
}

// Counts the questions of the edition's answer files and enters them in the progress document.
// Files are gathered into a group while their unit and part letter stay the same, and the group is
// written when the key changes. This relies on the files of a group standing next to each other in
// the list: a group met in two pieces would have its first total overwritten by the second.
void FormPacking::calculateTotalQuestions() {
    const QString code = edition().gEditionCode;
    QStringList parts;
    for (const char* part : {"L", "Z", "F", "S", "P", "W"})
        parts << code + QStringLiteral("U??") + QString::fromLatin1(part) + QStringLiteral("*.can");
    setPattern(parts.join(QLatin1Char(';')));
    const QString file = edition().gProgressFile;
    XmlDocument doc;
    // Loaded before begin, so an unreadable document needs no end.
    if (!LoadXMLFile(doc, file)) {
        say(QStringLiteral("The progress document %1 cannot be read.").arg(file));
        return;
    }
    if (!begin()) return;
    TotalsResult result;
    QVector<PageObject> group;
    QString groupKey, groupUnit;
    // Writes the gathered group and empties it. An empty group is passed over, which covers the
    // first key change, when nothing has been gathered yet.
    auto total = [&] {
        if (group.isEmpty()) return;
        writeExerciseTotals(doc, edition().gProgressRootTag, groupUnit, countExerciseQuestions(group), result,
                            [this, &groupUnit, &groupKey](const QString& path, int count) {
                                // Told first and asked second; answering No stops the whole run.
                                say(QStringLiteral("Entry doesn't found in XML File!"));
                                return ask(QStringLiteral("Currentunit :%1\nCurrentLesson:%2\nGroupName :%3\n"
                                                          "Totalquestion: %4")
                                               .arg(groupUnit, groupKey.right(1), path)
                                               .arg(count));
                            });
        group.clear();
    };
    const QStringList paths = listedPaths();
    for (int i = 0; i < paths.size() && !result.stopped; ++i) {
        const QFileInfo info(paths[i]);
        // Skipped before its key is looked at, so an empty file does not start a group.
        if (info.size() == 0) continue;
        // "K1U01L02.can" gives the key "U01L" and, further down, the unit "U01".
        const QString key = pageGroupOf(info.fileName());
        if (key != groupKey) {
            // Must come before the key and unit are replaced: the lambda refers to both, and the
            // records gathered so far belong to the old ones.
            total();
            groupKey = key;
            groupUnit = key.left(3);
            // Cancel is noticed when a new group begins. The old group is already written and the
            // list of records empty, so the call after the loop adds nothing, and the totals up to
            // here are still saved.
            if (!step(i, int(paths.size()), info.fileName())) break;
        }
        QFile f(paths[i]);
        if (!f.open(QIODevice::ReadOnly)) {
            m_errors->addItem(QStringLiteral("%1: cannot be read").arg(paths[i]));
            continue;
        }
        for (const PageObject& o : parsePageObjects(f.readAll())) {
            const QString invalid = invalidAnswerObject(o);
            // An invalid record is reported with its file but still joins the group and is
            // counted.
            if (!invalid.isEmpty()) m_errors->addItem(invalid + paths[i]);
            group.append(o);
        }
    }
    // The last group has no key change after it and is written here. After a stop the records
    // gathered belong to the following group and must stay out of the document.
    if (!result.stopped) total();
    end();
    if (result.stopped) return;  // nothing saved
    // The totals are shown even if saving fails; the failure appears in the error list.
    if (!SaveXMLFile(doc, file)) m_errors->addItem(QStringLiteral("%1: cannot be saved").arg(file));
    say(QString::number(result.total));
    say(QStringLiteral("End"));
}

}  // namespace tamsel

namespace tamsel {

// Enters the lengths of the sounds named in the edition's ".con" files in the progress document.
// The measuring itself is done by writeSoundDurations; this method supplies the files, finds and
// loads each sound, and saves the result.
void FormPacking::calculateWaveTimes() {
    const QString code = edition().gEditionCode;
    QStringList parts;
    for (const char* part : {"L", "Z", "S", "P", "W"})
        parts << code + QStringLiteral("U??") + QString::fromLatin1(part) + QStringLiteral("*.con");
    setPattern(parts.join(QLatin1Char(';')));
    const QString file = edition().gProgressFile;
    XmlDocument doc;
    if (!LoadXMLFile(doc, file)) {
        say(QStringLiteral("The progress document %1 cannot be read.").arg(file));
        return;
    }
    if (!begin()) return;
    // Empty files are left out here, so they are not opened at all.
    QStringList files;
    for (const QString& p : listedPaths())
        if (QFileInfo(p).size() > 0) files << p;
    const DurationsResult result =
        writeSoundDurations(doc, edition().gProgressRootTag, files, [](const QString& sound) -> qint64 {
            const QString path = ResolveFilePath(sound, true, -2);
            WaveData wave;
            // A name that leads to no file and a file that does not load both give -1, which comes
            // back as a "Sound cannot be opened" line.
            if (path.isEmpty() || !wave.load(winpath::toNative(path))) return -1;
            return wave.lengthMs();
        });
    m_errors->addItems(result.errorLines);
    // The error lines also go to "Errors.txt" in the program folder.
    QFile errors(QDir(programFolderNative()).filePath(QStringLiteral("Errors.txt")));
    // Truncating means the file holds the latest run alone and ends up empty when there were no
    // errors.
    if (errors.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString& line : result.errorLines) errors.write(line.toUtf8() + "\r\n");
    // Saved even when some sounds failed, so the lengths that were found are kept. A failed save
    // is shown in the list but comes too late for "Errors.txt".
    if (!SaveXMLFile(doc, file)) m_errors->addItem(QStringLiteral("%1: cannot be saved").arg(file));
    end();
    say(QStringLiteral("End"));
}

}  // namespace tamsel
