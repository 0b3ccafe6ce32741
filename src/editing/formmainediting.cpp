/*
 * Joins the page window to the author's tools. The constructor builds the dialogs and the
 * PageEditor around a hidden owner widget and hands the editor to the host; attachTools then makes
 * the controls, at once in author mode and otherwise after the first paint. Buttons pass their
 * clicks to the editor or the host, or change a copy of the object list and give it back. The
 * object grid and the properties window are made on demand and deleted on closing, so their
 * pointers are tested before use.
 */
#include "editing/formmainediting.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "editing/authorcontrols.h"
#include "editing/authorpalette.h"
#include "editing/editorchoices.h"
#include "editing/formcontrolprops.h"
#include "editing/frmspellit.h"
#include "editing/authorfilebox.h"
#include "editing/formproperties.h"
#include "editing/pagemaintenance.h"
#include "editing/formmainmediaservices.h"
#include "viewer/pageeditinghost.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Text colours of the ReadOnly box: red while ticked, green while clear or after a save.
const QColor kTickedColor(255, 0, 0);
const QColor kClearColor(0, 255, 0);

// A path that is empty or names no file is passed over, so callers need not check whether a page
// has the file.
void setReadOnlyAttribute(const QString& path, bool readOnly) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    QFile::Permissions p = QFile::permissions(path);
    // Ticking takes write permission from everybody; clearing gives it back to the owner and the
    // current user, not to group or others.
    if (readOnly)
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        p |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, p);  // a failure keeps the attributes
}

}  // namespace

FormMainEditing::FormMainEditing(PageEditingHost& host, CommonDialogs& dialogs)
    : m_host(host), m_choices(dialogs) {
    // The owner of the part's windows and dialogs: an empty hidden child at
    // the page window's corner, so they are the page window's and centre on it.
    m_owner = new QWidget;
    m_owner->setObjectName(QStringLiteral("EditingOwner"));
    m_owner->setGeometry(0, 0, 0, 0);
    m_owner->hide();
    host.adoptWidget(m_owner);
    // Author mode is handed over as a function, so that the dialogs can ask for its present value
    // instead of keeping the one from construction.
    m_dialogs = std::make_unique<PageObjectDialogs>(
        m_owner, [] { return edition().gDesignMode; }, dialogs);
    m_dialogs->setRecordDialog([&host](PageObject& working) { return host.showRecordDialog(working); });
    // The editor needs the dialogs and the media services need the editor, which fixes the order
    // of these steps.
    m_editor = std::make_unique<PageEditor>(host, *this, *m_dialogs);
    m_dialogs->media().setServices(std::make_unique<FormMainMediaServices>(host, *m_editor, m_owner));
    // Comes last, when the editor is ready for use. The destructor takes it back with a null
    // pointer.
    host.attachEditing(m_editor.get());
}

namespace {

// Runs the work once the window has been painted for the first time, behind
// that paint in the event loop; gone with the window or when deleted first.
class AfterFirstPaint : public QObject {
public:
    // Being a child of the window, the object dies with it, and its pending timer then does
    // nothing.
    AfterFirstPaint(QWidget* window, std::function<void()> work) : QObject(window), m_work(std::move(work)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // A filter sees the paint before the window handles it, hence the zero timer, which runs
        // after control is back in the event loop. The flag keeps further paints from posting
        // again.
        if (event->type() == QEvent::Paint && !m_posted) {
            m_posted = true;
            QTimer::singleShot(0, this, [this] {
                // The work moves to a local variable because it could delete this object; nothing
                // of the object is touched once it runs.
                const std::function<void()> work = std::move(m_work);
                deleteLater();
                work();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
    bool m_posted = false;
};

}  // namespace

void FormMainEditing::attachTools() {
    // Needed in both modes, so it comes before the author mode test.
    m_host.armTools([this](int index) { m_editor->ButtonTools_Click(index); });
    if (designMode()) {
        // The boxes must exist before attachAuthorControls, which shows and raises the file box.
        makeAuthorBoxes();
        attachAuthorControls();
        return;
    }
    // Outside author mode the boxes are hidden: they are made after the
    // window's first paint, which would wait for them (a check box and a text
    // box, the first to take the application's font).
    QWidget* window = m_owner && m_owner->parentWidget() ? m_owner->window() : nullptr;
    // Without a page window there is no paint to wait for, so the boxes are made now.
    if (!window) {
        makeAuthorBoxes();
        return;
    }
    // A repeated call drops the job still waiting, so that no two of them are pending.
    delete m_boxesLater.data();
    m_boxesLater = new AfterFirstPaint(window, [this] {
        // The boxes may have been made by another call in the meantime; a second set would replace
        // the pointers to the first.
        if (!m_checkReadonly) makeAuthorBoxes();
    });
}

void FormMainEditing::makeAuthorBoxes() {
    // The author's Save and ReadOnly box and the remembered file box, shown
    // in author mode only.
    m_checkReadonly = new QCheckBox(QStringLiteral("ReadOnly"));
    m_cmdSave = new QPushButton(QStringLiteral("Save"));
    // (one an author's dialog asked for meanwhile is taken, with its text)
    m_fileBox = registeredAuthorFileBox(m_owner);
    if (!m_fileBox) m_fileBox = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(m_checkReadonly), static_cast<QWidget*>(m_cmdSave),
                       static_cast<QWidget*>(m_fileBox)}) {
        // The host adopts the box before its visibility is set, since a widget shown without a
        // parent would open as a window of its own.
        m_host.adoptWidget(w);
        w->setVisible(designMode());
    }
    m_checkReadonly->setObjectName(QStringLiteral("CheckReadonly"));
    setReadOnlyBoxLook(m_checkReadonly, layout());
    // toggled also fires when code changes the tick, so pageLoaded and setReadOnlyTicked run the
    // same handler as the author's click, though only if the state really changes.
    QObject::connect(m_checkReadonly, &QCheckBox::toggled, m_checkReadonly,
                     [this] { CheckReadonly_Click(); });
    // The object name is also the key to the control's place, here and in placeControls, so a
    // changed name changes the place too.
    m_cmdSave->setObjectName(QStringLiteral("CmdSave"));
    m_cmdSave->setGeometry(authorControlPlace(m_cmdSave->objectName(), layout()));
    QObject::connect(m_cmdSave, &QPushButton::clicked, m_cmdSave, [this] { m_editor->CmdSave_Click(); });
    setUpAuthorFileBox(m_fileBox, layout());
    // Registering makes this the box that registeredAuthorFileBox finds, so that dialogs and the
    // page window share one remembered name.
    registerAuthorFileBox(m_fileBox);
}

void FormMainEditing::attachAuthorControls() {
    PageEditingHost& host = m_host;
    m_palette = new AuthorPalette(nullptr);
    m_host.adoptWidget(m_palette);
    // The palette is the context object of its own connections, so they end when it is deleted.
    QObject::connect(m_palette, &AuthorPalette::paletteClicked, m_palette,
                     [this](int index) { m_editor->CmdObject_Click(index); });
    QObject::connect(m_palette, &AuthorPalette::textToTextBoxClicked, m_palette,
                     [this] { CmdConvertTextToTextbox_Click(); });
    // The page must be drawn again, as the switch alone does not change what is already on the
    // screen.
    QObject::connect(m_palette, &AuthorPalette::infoToggled, m_palette, [&host](bool on) {
        host.showObjectDetails(on);
        host.recompose();
    });
    m_palette->move(authorControlPlace(m_palette->objectName(), layout()).topLeft());
    // Zero means the edition has no height of its own and the table's place stands. placeControls
    // applies the same rule.
    if (const int top = editionTraits().paletteTop) m_palette->move(m_palette->x(), top);
    QObject::connect(m_palette, &AuthorPalette::spellCheckClicked, m_palette,
                     [this] { runPageSpellCheck(m_host, m_owner); });
    m_palette->show();
    m_palette->raise();

    m_cmdControlProps = makeAuthorButton(host, layout(), "CmdControlProps", QStringLiteral("Props"));
    QObject::connect(m_cmdControlProps, &QPushButton::clicked, m_cmdControlProps,
                     [this] { CmdControlProps_Click(); });
    m_cmdDelExtraControls =
        makeAuthorButton(host, layout(), "CmdDelExtraControls", QStringLiteral("Del Extra Controls"));
    QObject::connect(m_cmdDelExtraControls, &QPushButton::clicked, m_cmdDelExtraControls,
                     [this] { CmdDelExtraControls_Click(); });
    // The page history, the whole page's marking and the learner's answers file.
    m_cmdPrev = makeAuthorButton(host, layout(), "CmdPrev", QStringLiteral("Prev"));
    QObject::connect(m_cmdPrev, &QPushButton::clicked, m_cmdPrev, [&host] { host.previousPage(); });
    m_cmdNext = makeAuthorButton(host, layout(), "CmdNext", QStringLiteral("Next"));
    QObject::connect(m_cmdNext, &QPushButton::clicked, m_cmdNext, [&host] { host.nextPage(); });
    m_command2 = makeAuthorButton(host, layout(), "Command2", QStringLiteral("Check answer"));
    QObject::connect(m_command2, &QPushButton::clicked, m_command2, [&host] { host.markWholePage(); });
    m_cmdDelCavFile = makeAuthorButton(host, layout(), "CmdDelCavFile", QStringLiteral("Del Cav"));
    QObject::connect(m_cmdDelCavFile, &QPushButton::clicked, m_cmdDelCavFile,
                     [this] { CmdDelCavFile_Click(); });

    // The vertical scroll value after every vertical scroll.
    m_textVscrollValue =
        makeAuthorReadout(host, layout(), "TextVscrollValue", QStringLiteral("Vertical scroll value"));
    QLineEdit* readout = m_textVscrollValue;
    // The call returns the present scroll value besides watching for changes, so the readout can
    // be filled before the first scroll.
    const int value =
        host.watchVerticalScroll(readout, [readout](int value) { readout->setText(QString::number(value)); });
    readout->setText(QString::number(value));
    // The hovered script line's plain translation.
    m_labelMeaning2 = makeAuthorReadout(host, layout(), "LabelMeaning2",
                                        QStringLiteral("Translation of the line under the pointer"));
    // The host keeps this function, so the destructor replaces it with an empty one.
    host.showTranslations([box = m_labelMeaning2](const QString& translation) {
        if (box) box->setText(translation);
    });

    m_fileBox->show();
    // The file box was adopted before the palette and the buttons, and would otherwise lie beneath
    // them.
    m_fileBox->raise();
}

// Works in three steps: put the controls back to their home places, add the file box and the audio
// label, then let placeAuthorControls settle them around the reserved and occupied areas. It can
// be called repeatedly, as it starts from the table and not from the current positions.
void FormMainEditing::placeControls(const QRect& skinArea, const QVector<QRect>& reserved) {
    // The controls are the page window's children, placed among its others.
    QList<QWidget*> controls;
    // Outside author mode many of these were never made, so null pointers are left out.
    for (QWidget* w : {static_cast<QWidget*>(m_palette), static_cast<QWidget*>(m_cmdPrev),
                       static_cast<QWidget*>(m_cmdNext), static_cast<QWidget*>(m_cmdSave),
                       static_cast<QWidget*>(m_cmdControlProps), static_cast<QWidget*>(m_command2),
                       static_cast<QWidget*>(m_cmdDelCavFile), static_cast<QWidget*>(m_checkReadonly),
                       static_cast<QWidget*>(m_cmdDelExtraControls),
                       static_cast<QWidget*>(m_textVscrollValue), static_cast<QWidget*>(m_labelMeaning2)})
        if (w) controls << w;
    // Each starts from its own place again: a control that made way for a
    // long row of page buttons comes back when the row is short.
    // (the table's places are the skin's: skinArea's corner is where the skin stands)
    const QPoint origin = skinArea.topLeft();
    for (QWidget* w : controls) {
        QPoint home = authorControlPlace(w->objectName(), layout()).topLeft();
        if (w == m_palette)
            if (const int top = editionTraits().paletteTop) home.setY(top);
        // With the skin's corner at (20, 30), a home place of (5, 400) becomes (25, 430) in the
        // window.
        w->move(home + origin);
    }
    // the remembered file box at its place, at least as wide
    if (m_fileBox && m_fileBox->isVisibleTo(m_fileBox->parentWidget())) {
        const QRect place = authorControlPlace(m_fileBox->objectName(), layout()).translated(origin);
        if (!place.isNull()) m_fileBox->move(place.topLeft());
        // The box is widened to its place but never narrowed, so a wider one keeps its width.
        if (m_fileBox->width() < place.width()) m_fileBox->resize(place.width(), m_fileBox->height());
        controls << m_fileBox;
    }
    // the audio position label (the window's), placed with them the same way
    QRect label = m_host.audioLabelArea();
    // A null area means there is no audio label to place, and it is then left out below as well.
    if (!label.isNull()) {
        const QRect place = authorControlPlace(QStringLiteral("LabelPos"), layout()).translated(origin);
        if (!place.isNull()) label.moveTopLeft(place.topLeft());
        if (label.width() < place.width()) label.setWidth(place.width());
    }
    QVector<QRect> bands;
    // The bands come in skin coordinates, like the places, and need the same shift.
    for (const QRect& band : authorPaletteBands(layout(), skinArea.size())) bands << band.translated(origin);
    // Controls that found no free place come back as the result and are logged by name. The label
    // goes in by pointer, so its final rectangle is read from the same variable afterwards.
    for (QWidget* w :
         placeAuthorControls(skinArea, controls, reserved + m_host.occupiedAreas(), bands, &label))
        logWarning(QStringLiteral("author mode: no free place for %1").arg(w->objectName()));
    if (!label.isNull()) m_host.placeAudioLabel(label);
}

void FormMainEditing::CmdDelCavFile_Click() {
    // What is typed in an open box would otherwise be written back at once.
    m_host.commitAnswerBox();
    const QString cav = ResolveFilePath(m_host.pageName() + QStringLiteral(".Cav"), false);
    const QString native = cav.isEmpty() ? QString() : winpath::toNative(cav);
    // No answers file means nothing to delete, and the page is not reloaded.
    if (native.isEmpty() || !QFile::exists(native)) return;
    if (!QFile::remove(native)) {
        // On failure the page stays as it is, still matching the file on the disk.
        logWarning(QStringLiteral("cannot delete the answers file ") + native);
        return;
    }
    logInfo(QStringLiteral("deleted the answers file ") + native);
    // The objects on the screen still carry the deleted answers until they are read again.
    m_host.reloadObjects();
}

AuthorPalette* FormMainEditing::palette() const {
    return m_palette;
}

FormProperties* FormMainEditing::propertiesWindow() const {
    return m_properties;
}

FormControlProps* FormMainEditing::objectGrid() const {
    return m_grid;
}

bool FormMainEditing::infoShown() const {
    // Without a palette, as outside author mode, the details count as not shown.
    return m_palette && m_palette->infoBox()->isChecked();
}

void FormMainEditing::CmdControlProps_Click() {
    if (!m_grid) {
        m_grid = new FormControlProps(m_host, m_editor->gesture(), m_owner);
        // Closing deletes the window, and the next press makes a new one; this relies on m_grid
        // being null again by then.
        m_grid->setAttribute(Qt::WA_DeleteOnClose);
        m_grid->move(m_owner->mapToGlobal(QPoint(300, 420)));
    }
    // Runs on each press, so pressing again refreshes a grid that is already open.
    m_grid->showObjects();
}

void FormMainEditing::CmdDelExtraControls_Click() {
    // Marked objects stay on the screen until the next drawing; the next save leaves them out.
    QVector<PageObject> list = m_host.objects();
    // The function changes the copy and returns a count. The page gets the list back only if
    // something changed, so a refused question leaves it untouched.
    if (DelExtraControls(list, [this](const QString& text) { return askYesNo(text); }) > 0)
        m_host.replaceObjects(list);
}

void FormMainEditing::CmdConvertTextToTextbox_Click() {
    QVector<PageObject> list = m_host.objects();
    if (ConvertTextToTextbox(list, [this](const QString& text) { return askYesNo(text); }) > 0)
        m_host.replaceObjects(list);
}

// Makes the window at first use and returns the same one until it is closed. It shares the
// editor's working copy instead of having its own.
FormProperties* FormMainEditing::makeProperties() {
    if (!m_properties) {
        m_properties = new FormProperties(m_host, *this, m_editor->gesture(), m_editor->workingCopy(),
                                          m_choices, m_owner);
        m_properties->setAttribute(Qt::WA_DeleteOnClose);
        m_properties->move(m_owner->mapToGlobal(QPoint(640, 120)));
    }
    return m_properties;
}

void FormMainEditing::showSelectBoxProperties(int index) {
    makeProperties()->showForSelectBox(index);
}

void FormMainEditing::showObjectProperties(PageObject& working) {
    // A window of its own: the select box's window stays as it is.
    FormProperties single(m_host, *this, m_editor->gesture(), working, m_choices, m_owner);
    single.move(m_owner->mapToGlobal(QPoint(640, 120)));
    single.execForObject();
}

void FormMainEditing::holdPropertiesSelectBox(int index) {
    // Passes the index to an open window and never opens one.
    if (m_properties) m_properties->holdSelectBox(index);
}

void FormMainEditing::setRememberedFile(const QString& name) {
    // Goes through the shared function instead of m_fileBox, which may not have been made yet
    // outside author mode.
    setRememberedFileName(m_owner, name);
}

void FormMainEditing::markSaved() {
    if (!m_checkReadonly) return;
    QPalette p = m_checkReadonly->palette();
    // Changes the colour alone; the tick, and with it the files' attributes, stay as they are.
    p.setColor(QPalette::WindowText, kClearColor);
    m_checkReadonly->setPalette(p);
}

void FormMainEditing::refreshProperties() {
    if (m_properties) m_properties->RefreshBoxes();
}

FormMainEditing::~FormMainEditing() {
    // The waiting job calls back into this object, so it has to go first.
    delete m_boxesLater.data();
    m_host.showTranslations({});
    // The editor is destroyed after this body ends, so the host must let go of its pointer now.
    m_host.attachEditing(nullptr);
}

bool FormMainEditing::keyPress(QKeyEvent* event) {
    // In author mode the spell check gets the key first, and one it takes does not reach the
    // editor.
    if (designMode() && spellCheckKey(event, m_host, m_owner)) return true;
    return m_editor->keyPress(event->key(), event->modifiers());
}

void FormMainEditing::pageLoaded(bool contentReadOnly) {
    if (!designMode() || !m_checkReadonly) return;
    // If the tick changes, this runs CheckReadonly_Click, which also sets the host's flag and the
    // attributes of the new page's files.
    m_checkReadonly->setChecked(contentReadOnly);
    // The windows that act on the page's objects do not carry over to another page.
    if (m_properties) m_properties->RefreshBoxes();
    // The grid still lists the former page's objects, and a press on a row would act at places
    // that mean nothing here.
    if (m_grid) m_grid->close();
}

bool FormMainEditing::designMode() const {
    return edition().gDesignMode;
}

QString FormMainEditing::recordingFolder() const {
    const QString probe = QStringLiteral("R.wav");
    const QString path = winpath::toNativeOutput(ResolveFilePath(probe, false, kWavLearner));
    // Resolves a file name to learn its folder, then cuts the name off: "D:\Rec\R.wav" loses 5
    // characters and leaves "D:\Rec\", with the separator kept.
    return path.isEmpty() ? QString() : path.left(path.size() - probe.size());
}

QString FormMainEditing::templateRecordingPath() const {
    return winpath::toNative(ResolveFilePath(QStringLiteral("STU0L0R000.WAV"), true, kWavTemplate));
}

int FormMainEditing::voiceNumberWidth() const {
    const int w = course().gVoiceNumberWidth;
    // A course without a positive width gets three digits.
    return w > 0 ? w : 3;
}

bool FormMainEditing::locateMedia() {
    return LocateCourseMedia(1) != 0;
}

bool FormMainEditing::askYesNo(const QString& text) {
    // Every answer other than OK counts as no.
    return ShowMessage(text, kButtonsOkCancel) == kResultOk;
}

bool FormMainEditing::readOnlyTicked() const {
    // Before the box is made, the answer is no.
    return m_checkReadonly && m_checkReadonly->isChecked();
}

void FormMainEditing::setReadOnlyTicked(bool ticked) {
    if (m_checkReadonly) m_checkReadonly->setChecked(ticked);
}

void FormMainEditing::CheckReadonly_Click() {
    const bool ticked = readOnlyTicked();
    QPalette p = m_checkReadonly->palette();
    p.setColor(QPalette::WindowText, ticked ? kTickedColor : kClearColor);
    m_checkReadonly->setPalette(p);
    m_host.setContentReadOnly(ticked);
    // A page may have one of the two files or both; setReadOnlyAttribute passes over a missing
    // one.
    for (const char* ext : {".con", ".Can"}) {
        const QString path = ResolveFilePath(m_host.pageName() + QLatin1String(ext), false);
        setReadOnlyAttribute(winpath::toNative(path), ticked);
    }
}

PageEditingMaker pageEditingMaker(CommonDialogs& dialogs) {
    // The dialogs are held by reference, so they must outlive the returned maker and the parts it
    // makes.
    return [&dialogs](PageEditingHost& host) -> std::unique_ptr<PageEditingPart> {
        return std::make_unique<FormMainEditing>(host, dialogs);
    };
}

FormMainEditing& pageEditing(PageEditingPart* part) {
    // The caller must pass the part made by pageEditingMaker; null or a part of another type
    // breaks the assertion.
    auto* editing = dynamic_cast<FormMainEditing*>(part);
    Q_ASSERT(editing);
    return *editing;
}

}  // namespace tamsel
