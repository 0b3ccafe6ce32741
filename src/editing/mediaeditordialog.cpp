/*
 * Builds the common frame of the media and link dialogs: the window, its command buttons, the icon
 * row, the file list, the status line and the audition player. A concrete dialog calls the
 * building helpers first, then fills the list and presses the model's icon; clicks change the
 * selected index, which readIcon hands back to the model. Sounds go through the services, which
 * turn a bare name into a path, to a device the dialog borrows and closes whenever it ends. The
 * default services and the edition's content folder are defined here too.
 */
#include "editing/mediaeditordialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

#include "controls/picturebutton.h"
#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/skin.h"
#include "platform/logger.h"
#include "platform/waveaudiodevice.h"
#include "platform/winpath.h"
#include "editing/mediadialogservices.h"

namespace tamsel {

QString MediaDialogServices::courseSoundPath(const QString& fileName) {
    const QString name = fileName.trimmed();
    // isBareFileName lets an empty name pass, so emptiness is tested separately; either way the
    // caller gets "" and plays nothing.
    if (!isBareFileName(name) || name.isEmpty()) return {};
    const QString path = ResolveFilePath(name, true, kWavCourse);
    return path.isEmpty() ? QString() : winpath::toNative(path);
}

QString MediaDialogServices::rememberedFile(const MediaDialogState& state) const {
    return state.rememberedFile;
}

void MediaDialogServices::setRememberedFile(MediaDialogState& state, const QString& name) {
    state.rememberedFile = name;
}

QString MediaDialogServices::pageFolder() const {
    return editionContentFolder();
}

// The program folder must already end in a backslash, since the parts are simply joined: "C:\T\"
// and code "22" give "C:\T\123.tzh\22\". Without a program folder, or with a code that is not a
// plain path component, the result is "", which fillFileList shows as an empty list.
QString editionContentFolder() {
    const EditionConstants& e = edition();
    if (e.gProgramFolder.isEmpty() || !winpath::isSafeComponent(e.gEditionCode)) return {};
    return e.gProgramFolder + QStringLiteral("123.tzh\\") + e.gEditionCode + QLatin1Char('\\');
}

MediaEditorDialog::MediaEditorDialog(PageObject& working, CommonDialogs& choices,
                                     MediaDialogServices& services, MediaDialogState& state,
                                     const QString& caption, QSize size, QWidget* parent)
    : EditorDialog(working, choices, parent), m_choices(choices), m_services(services), m_state(state) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    setPalette(QGuiApplication::palette());
    resize(size);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    // Placed from the designed size, not from a layout: in a window 300 high the line starts at
    // 278, so controls of the concrete dialogs should end above the last 22 pixels.
    m_status->setGeometry(8, size.height() - 22, size.width() - 16, 18);
    QPalette red = m_status->palette();
    red.setColor(QPalette::WindowText, QColor(190, 0, 0));
    m_status->setPalette(red);
    // Borrowed from the services, not owned. The member is a QPointer, so it turns null if the
    // device is destroyed first, and each use tests for that.
    m_player = services.auditionDevice();
    connect(this, &EditorDialog::closed, this, [this] { closePlayer(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Covers a dialog deleted without having been closed; after a normal close this finds the device
// not open and does nothing.
MediaEditorDialog::~MediaEditorDialog() {
    closePlayer();
}

QPushButton* MediaEditorDialog::addCommand(const QString& caption, const QString& objectName,
                                           QRect geometry) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setGeometry(geometry);
    // Qt lets Enter press an auto-default button in a dialog; with this off, Enter in a text box
    // does not set off a command such as Delete.
    b->setAutoDefault(false);
    return b;
}

// Buttons 75 wide stand 83 apart, which leaves gaps of 8 and makes the row 241 wide. The lambdas
// call ok() at click time, so the concrete dialog's override runs.
void MediaEditorDialog::addStandardCommands(QPoint at) {
    connect(addCommand(QStringLiteral("Ok"), QStringLiteral("CmdOK"), QRect(at, QSize(75, 27))),
            &QPushButton::clicked, this, [this] { ok(); });
    connect(addCommand(QStringLiteral("Cancel"), QStringLiteral("CmdCancel"),
                       QRect(at + QPoint(83, 0), QSize(75, 27))),
            &QPushButton::clicked, this, [this] { cancel(); });
    connect(addCommand(QStringLiteral("Delete"), QStringLiteral("CmdDelete"),
                       QRect(at + QPoint(166, 0), QSize(75, 27))),
            &QPushButton::clicked, this, [this] { deleteObject(); });
}

QLabel* MediaEditorDialog::addLabel(const QString& caption, QPoint at) {
    auto* l = new QLabel(caption, this);
    l->move(at);
    l->adjustSize();
    return l;
}

// Meant to be called once per dialog: i serves both as the index into names and as the position in
// m_icons, and a second call would place and select against the first row's buttons.
void MediaEditorDialog::buildIconRow(const QStringList& names, QPoint first, int wrapAt, QPoint secondRow) {
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        PictureButton* b = name.isEmpty() ? newIconButton(i, {}, {}, {})
                                          : newIconButton(i, name, name + QLatin1String("Down"),
                                                          name + QLatin1String("Move"));
        // True for an empty name as well as for a set the library lacks. The slot also gives the
        // button a picture before the next element is placed from its width.
        if (b->picture().isNull()) {
            // A set without a picture: a faint empty slot, so the author sees the button.
            QImage slot(24, 24, QImage::Format_RGB32);
            slot.fill(palette().color(QPalette::Window));
            QPainter p(&slot);
            p.setPen(QPen(QColor(180, 180, 180), 1, Qt::DashLine));
            p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
            p.end();
            b->setPicture(slot);
        }
        b->setToolTip(name);
        b->setProperty("Tag", name);
        QPoint at = first;
        // The wrap is tested before the left neighbour, otherwise the wrapped element would
        // continue the first row. Elsewhere a neighbour at x 10 with width 24 puts this one at x
        // 38.
        if (i == wrapAt) {
            at = secondRow;
        } else if (i > 0) {
            const PictureButton* prev = m_icons[i - 1];
            at = QPoint(prev->x() + prev->width() + 4, prev->y());
        }
        b->move(at);
        b->show();
        m_icons.append(b);
        connect(b, &PictureButton::Click, this, [this, i] { iconClicked(i); });
    }
}

void MediaEditorDialog::pressIcon(const IconChoice& choice) {
    for (PictureButton* b : m_icons) b->setValue(0);
    // Set before the press below, so that if setValue raises Click, iconClicked sees the index as
    // already selected and returns. With pressed false no button is down, yet the index still
    // counts as the selection.
    m_selectedIcon = choice.selected;
    if (choice.pressed && m_icons.value(choice.selected)) m_icons[choice.selected]->setValue(1);
}

// Copies just the index; names and pressed stay as the model had them.
void MediaEditorDialog::readIcon(IconChoice& choice) const {
    choice.selected = m_selectedIcon;
}

// Keeps the row exclusive by releasing the old button by hand. value() yields null for an index
// outside the row, and the new button is set only if the click has not already pressed it.
void MediaEditorDialog::iconClicked(int index) {
    if (index == m_selectedIcon) return;
    if (PictureButton* old = m_icons.value(m_selectedIcon)) old->setValue(0);
    if (PictureButton* now = m_icons.value(index); now && now->value() != 1) now->setValue(1);
    m_selectedIcon = index;
}

QListWidget* MediaEditorDialog::addFileList(QRect geometry) {
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("FileSoundFileName"));
    m_fileList->setGeometry(geometry);
    return m_fileList;
}

void MediaEditorDialog::fillFileList(const QString& folder, const QString& patterns) {
    if (!m_fileList) return;
    // Cleared before the folder is checked, so a missing folder leaves an empty list, not the
    // previous folder's files.
    m_fileList->clear();
    const QString native = folder.isEmpty() ? QString() : winpath::toNative(folder);
    if (native.isEmpty() || !QDir(native).exists()) return;  // the author can still type a name
    QStringList filters;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) filters << p.trimmed();
    QDir dir(native);
    // Names arrive from the CD in any case: the patterns match ignoring it.
    QStringList names;
    // The converted wildcard is anchored to the whole name: "*.wav" takes "A.WAV" but not
    // "a.wav.bak". Patterns are trimmed, so "*.wav; *.mp3" works with the blank.
    QVector<QRegularExpression> res;
    for (const QString& f : filters)
        res.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(f),
                                      QRegularExpression::CaseInsensitiveOption));
    // Going through the files rather than the patterns keeps one sorted order and lists a file
    // once even when two patterns match it.
    for (const QString& n : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (std::any_of(res.begin(), res.end(),
                        [&](const QRegularExpression& r) { return r.match(n).hasMatch(); }))
            names << n;
    m_fileList->addItems(names);
}

// Needs a filled list, so call it after fillFileList. On -1 the current row is left as it was.
int MediaEditorDialog::selectRemembered() {
    if (!m_fileList) return -1;
    QStringList entries;
    for (int i = 0; i < m_fileList->count(); ++i) entries << m_fileList->item(i)->text();
    const int row = rememberedEntry(entries, remembered());
    if (row >= 0) m_fileList->setCurrentRow(row);
    return row;
}

QString MediaEditorDialog::remembered() const {
    return m_services.rememberedFile(m_state);
}

void MediaEditorDialog::remember(const QString& name) {
    m_services.setRememberedFile(m_state, name);
}

void MediaEditorDialog::showBadName(const QString& name) {
    m_status->setText(
        QStringLiteral("\"%1\": only a file name without a folder can be used.").arg(name.trimmed()));
}

void MediaEditorDialog::audition(const QString& fileName, int64_t from, int64_t to) {
    if (!m_player) return;
    // Comes before the name is checked, so a running audition stops even when the new name is not
    // found.
    m_player->setCommand(QStringLiteral("Close"));
    const QString path = m_services.courseSoundPath(fileName);
    if (path.isEmpty()) {
        logInfo(QStringLiteral("audition: %1 is not a course sound").arg(fileName.trimmed()));
        return;
    }
    m_player->setFileName(path);
    m_player->setNotify(true);
    m_player->setWait(false);
    m_player->setCommand(QStringLiteral("open"));
    // The range has to be set between opening and playing. From 1500 and to -1 sets just the
    // start, so the sound plays from 1.5 seconds on.
    if (from >= 0) m_player->setFrom(from);
    if (to >= 0) m_player->setTo(to);
    m_player->setCommand(QStringLiteral("Play"));
}

// The closed signal, closeEvent and the destructor can all lead here for one dialog; the mode test
// makes the repeated calls do nothing.
void MediaEditorDialog::closePlayer() {
    if (m_player && m_player->Mode() != WaveAudioDevice::ModeNotOpen)
        m_player->setCommand(QStringLiteral("Close"));
}

// 0 also stands for no device or no open file, so a caller cannot tell that from a sound at its
// start.
qint64 MediaEditorDialog::playerPosition() const {
    return m_player && m_player->Mode() != WaveAudioDevice::ModeNotOpen ? m_player->Position() : 0;
}

qint64 MediaEditorDialog::playerLength() const {
    return m_player && m_player->Mode() != WaveAudioDevice::ModeNotOpen ? m_player->Length() : 0;
}

// This handler and the mouse and paint ones below call QWidget directly, which bypasses
// EditorDialog's versions; calling the base class here would bring its behaviour back.
void MediaEditorDialog::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);  // no F4 in this family
}

void MediaEditorDialog::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);  // not dragged by the background
}

void MediaEditorDialog::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}

void MediaEditorDialog::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}

// Unlike the handlers above, this one must go on to EditorDialog, whose closing still applies to
// this family.
void MediaEditorDialog::closeEvent(QCloseEvent* event) {
    closePlayer();
    EditorDialog::closeEvent(event);
}

}  // namespace tamsel
