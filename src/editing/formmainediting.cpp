#include "editing/formmainediting.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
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
#include "viewer/pageaudio.h"
#include "viewer/hoverfeedback.h"
#include "viewer/pageanswers.h"
#include "viewer/pageeditinghost.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageview.h"
#include "viewer/scriptlines.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

const QColor kTickedColor(255, 0, 0);
const QColor kClearColor(0, 255, 0);

void setReadOnlyAttribute(const QString& path, bool readOnly) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    QFile::Permissions p = QFile::permissions(path);
    if (readOnly)
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        p |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, p);  // a failure keeps the attributes
}

}  // namespace

FormMainEditing::FormMainEditing(PageEditingHost& host, CommonDialogs& dialogs) : m_host(host), m_choices(dialogs) {
    m_dialogs =
        std::make_unique<PageObjectDialogs>(&host.window(), [] { return edition().gDesignMode; }, dialogs);
    m_dialogs->setRecordDialog(
        [&host](PageObject& working) { return host.objectWindows().showRecordDialog(working); });
    m_editor = std::make_unique<PageEditor>(host.interaction(), *this, *m_dialogs, host.defaultObjects());
    m_dialogs->media().setServices(std::make_unique<FormMainMediaServices>(host, *m_editor));
    PagePointer& pointer = host.interaction().pointer();
    pointer.setEditing(m_editor.get());
    m_editor->setPointer(&pointer);
}

void FormMainEditing::attachTools() {
    QWidget& form = m_host.window();
    const QVector<PictureButton*>& tools = m_host.toolButtons();
    for (int i = 0; i < tools.size(); ++i) {
        tools[i]->setButtonStyle(PictureButton::OptionButton);
        QObject::connect(tools[i], &PictureButton::Click, &form,
                         [this, i] { m_editor->ButtonTools_Click(i); });
    }

    // The author's Save and ReadOnly box, shown in author mode only.
    m_checkReadonly = new QCheckBox(QStringLiteral("ReadOnly"), &form);
    m_checkReadonly->setObjectName(QStringLiteral("CheckReadonly"));
    setReadOnlyBoxLook(m_checkReadonly);
    QObject::connect(m_checkReadonly, &QCheckBox::toggled, &form, [this] { CheckReadonly_Click(); });
    m_cmdSave = new QPushButton(QStringLiteral("Save"), &form);
    m_cmdSave->setObjectName(QStringLiteral("CmdSave"));
    m_cmdSave->setGeometry(authorControlPlace(m_cmdSave->objectName()));
    QObject::connect(m_cmdSave, &QPushButton::clicked, &form, [this] { m_editor->CmdSave_Click(); });
    m_checkReadonly->setVisible(designMode());
    m_cmdSave->setVisible(designMode());
    authorFileBox(&form);
    if (designMode()) attachAuthorControls();
}

void FormMainEditing::attachAuthorControls() {
    QWidget& form = m_host.window();
    PageEditingHost& host = m_host;
    m_palette = new AuthorPalette(&form);
    QObject::connect(m_palette, &AuthorPalette::paletteClicked, &form,
                     [this](int index) { m_editor->CmdObject_Click(index); });
    QObject::connect(m_palette, &AuthorPalette::textToTextBoxClicked, &form,
                     [this] { CmdConvertTextToTextbox_Click(); });
    QObject::connect(m_palette, &AuthorPalette::infoToggled, &form, [&host](bool on) {
        host.interaction().setShowInfo(on);
        host.recompose();
    });
    m_palette->move(authorControlPlace(m_palette->objectName()).topLeft());
    if (const int top = editionTraits().paletteTop) m_palette->move(m_palette->x(), top);
    QObject::connect(m_palette, &AuthorPalette::spellCheckClicked, &form,
                     [&host, &form] { runPageSpellCheck(host.interaction(), &form); });
    m_palette->show();
    m_palette->raise();

    m_cmdControlProps = makeAuthorButton(&form, "CmdControlProps", QStringLiteral("Props"));
    QObject::connect(m_cmdControlProps, &QPushButton::clicked, &form, [this] { CmdControlProps_Click(); });
    m_cmdDelExtraControls =
        makeAuthorButton(&form, "CmdDelExtraControls", QStringLiteral("Del Extra Controls"));
    QObject::connect(m_cmdDelExtraControls, &QPushButton::clicked, &form,
                     [this] { CmdDelExtraControls_Click(); });
    // The page history, the whole page's marking and the learner's answers file.
    m_cmdPrev = makeAuthorButton(&form, "CmdPrev", QStringLiteral("Prev"));
    QObject::connect(m_cmdPrev, &QPushButton::clicked, &form, [&host] { host.previousPage(); });
    m_cmdNext = makeAuthorButton(&form, "CmdNext", QStringLiteral("Next"));
    QObject::connect(m_cmdNext, &QPushButton::clicked, &form, [&host] { host.nextPage(); });
    m_command2 = makeAuthorButton(&form, "Command2", QStringLiteral("Check answer"));
    QObject::connect(m_command2, &QPushButton::clicked, &form, [&host] { host.answers().Command2_Click(); });
    m_cmdDelCavFile = makeAuthorButton(&form, "CmdDelCavFile", QStringLiteral("Del Cav"));
    QObject::connect(m_cmdDelCavFile, &QPushButton::clicked, &form, [this] { CmdDelCavFile_Click(); });

    // The vertical scroll value after every vertical scroll.
    m_textVscrollValue =
        makeAuthorReadout(&form, "TextVscrollValue", QStringLiteral("Vertical scroll value"));
    if (SkinScrollBar* bar = host.verticalScroll()) {
        m_textVscrollValue->setText(QString::number(bar->Value()));
        QObject::connect(bar, &SkinScrollBar::Change, m_textVscrollValue,
                         [this, bar] { m_textVscrollValue->setText(QString::number(bar->Value())); });
    }
    // The hovered script line's plain translation.
    m_labelMeaning2 = makeAuthorReadout(&form, "LabelMeaning2",
                                        QStringLiteral("Translation of the line under the pointer"));
    host.interaction().hover().setTranslationBox(m_labelMeaning2);

    QLineEdit* fileBox = authorFileBox(&form);
    fileBox->show();
    fileBox->raise();
}

void FormMainEditing::placeControls(const QRect& skinArea, const QVector<QRect>& reserved) {
    QWidget& form = m_host.window();
    QList<QWidget*> controls;
    for (QWidget* w : {static_cast<QWidget*>(m_palette), static_cast<QWidget*>(m_cmdPrev),
                       static_cast<QWidget*>(m_cmdNext), static_cast<QWidget*>(m_cmdSave),
                       static_cast<QWidget*>(m_cmdControlProps), static_cast<QWidget*>(m_command2),
                       static_cast<QWidget*>(m_cmdDelCavFile), static_cast<QWidget*>(m_checkReadonly),
                       static_cast<QWidget*>(m_cmdDelExtraControls), static_cast<QWidget*>(m_textVscrollValue),
                       static_cast<QWidget*>(m_labelMeaning2)})
        if (w) controls << w;
    // the remembered file box and the audio position label
    for (const char* name : {"Text1", "LabelPos"})
        if (auto* w = form.findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(&form)) continue;
            const QRect place = authorControlPlace(w->objectName());
            if (!place.isNull()) w->move(place.topLeft());
            if (w->width() < place.width()) w->resize(place.width(), w->height());
            controls << w;
        }
    for (QWidget* w : placeAuthorControls(form, skinArea, controls, reserved))
        logWarning(QStringLiteral("author mode: no free place for %1").arg(w->objectName()));
}

void FormMainEditing::CmdDelCavFile_Click() {
    // What is typed in an open box would otherwise be written back at once.
    m_host.answers().commitOpenBox();
    const QString cav = ResolveFilePath(pageName() + QStringLiteral(".Cav"), false);
    const QString native = cav.isEmpty() ? QString() : winpath::toNative(cav);
    if (native.isEmpty() || !QFile::exists(native)) return;
    if (!QFile::remove(native)) {
        logWarning(QStringLiteral("cannot delete the answers file ") + native);
        return;
    }
    logInfo(QStringLiteral("deleted the answers file ") + native);
    m_host.objects().clear();
    m_host.loadObjects();
    m_host.recompose();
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
    return m_palette && m_palette->infoBox()->isChecked();
}

void FormMainEditing::CmdControlProps_Click() {
    if (!m_grid) {
        m_grid =
            new FormControlProps(m_host.interaction(), &m_host.interaction().pointer(), &m_host.window());
        m_grid->setAttribute(Qt::WA_DeleteOnClose);
        m_grid->move(m_host.window().mapToGlobal(QPoint(300, 420)));
    }
    m_grid->showObjects();
}

void FormMainEditing::CmdDelExtraControls_Click() {
    // Marked objects stay on the screen until the next drawing; the next save leaves them out.
    DelExtraControls(m_host.objects(), [this](const QString& text) { return askYesNo(text); });
}

void FormMainEditing::CmdConvertTextToTextbox_Click() {
    ConvertTextToTextbox(m_host.objects(), [this](const QString& text) { return askYesNo(text); });
}

FormProperties* FormMainEditing::makeProperties() {
    if (!m_properties) {
        m_properties = new FormProperties(m_host.interaction(), *this, &m_host.interaction().pointer(),
                                          m_editor->workingCopy(), m_choices, &m_host.window());
        m_properties->setAttribute(Qt::WA_DeleteOnClose);
        m_properties->move(m_host.window().mapToGlobal(QPoint(640, 120)));
    }
    return m_properties;
}

void FormMainEditing::showSelectBoxProperties(int index) {
    makeProperties()->showForSelectBox(index);
}

void FormMainEditing::showObjectProperties(PageObject& working) {
    // A window of its own: the select box's window stays as it is.
    FormProperties single(m_host.interaction(), *this, &m_host.interaction().pointer(), working,
                          m_choices, &m_host.window());
    single.move(m_host.window().mapToGlobal(QPoint(640, 120)));
    single.execForObject();
}

void FormMainEditing::holdPropertiesSelectBox(int index) {
    if (m_properties) m_properties->holdSelectBox(index);
}

void FormMainEditing::setRememberedFile(const QString& name) {
    setRememberedFileName(&m_host.window(), name);
}

void FormMainEditing::markSaved() {
    if (!m_checkReadonly) return;
    QPalette p = m_checkReadonly->palette();
    p.setColor(QPalette::WindowText, kClearColor);
    m_checkReadonly->setPalette(p);
}

void FormMainEditing::refreshProperties() {
    if (m_properties) m_properties->RefreshBoxes();
}

FormMainEditing::~FormMainEditing() {
    m_host.interaction().pointer().setEditing(nullptr);
}

bool FormMainEditing::keyPress(QKeyEvent* event) {
    if (designMode() && spellCheckKey(event, m_host.interaction(), &m_host.window())) return true;
    return m_editor->keyPress(event->key(), event->modifiers());
}

void FormMainEditing::pageLoaded(bool contentReadOnly) {
    if (!designMode() || !m_checkReadonly) return;
    m_checkReadonly->setChecked(contentReadOnly);
    // The windows that act on the page's objects do not carry over to another page.
    if (m_properties) m_properties->RefreshBoxes();
    if (m_grid) m_grid->close();
}

bool FormMainEditing::designMode() const {
    return edition().gDesignMode;
}

QString FormMainEditing::pageName() const {
    return m_host.pageName();
}

QString FormMainEditing::recordingFolder() const {
    const QString probe = QStringLiteral("R.wav");
    const QString path = winpath::toNativeOutput(ResolveFilePath(probe, false, kWavLearner));
    return path.isEmpty() ? QString() : path.left(path.size() - probe.size());
}

QString FormMainEditing::templateRecordingPath() const {
    return winpath::toNative(ResolveFilePath(QStringLiteral("STU0L0R000.WAV"), true, kWavTemplate));
}

int FormMainEditing::voiceNumberWidth() const {
    const int w = course().gVoiceNumberWidth;
    return w > 0 ? w : 3;
}

void FormMainEditing::closePagePlayer() {
    if (PageAudio* audio = m_host.audio()) audio->bar().closeSound();
}

bool FormMainEditing::locateMedia() {
    return LocateCourseMedia(1) != 0;
}

void FormMainEditing::showCompareVoice(const QString& soundName) {
    m_host.objectWindows().showCompareVoice(soundName);
}

void FormMainEditing::showScriptLineMenu(int index, int x, int y) {
    PageAudio* audio = m_host.audio();
    if (!audio || index < 0 || index >= m_host.objects().size()) return;
    ScriptLines& lines = audio->lines();
    lines.CurrentObject = index;
    lines.SetPopupMenuItems(m_host.objects()[index].Solid);
    lines.popUpMenu(m_host.view(), m_host.view()->mapToGlobal(QPoint(x, y)));
}

void FormMainEditing::stopAudioBar() {
    if (PageAudio* audio = m_host.audio()) audio->bar().ButtonAudio_Click(2);
}

void FormMainEditing::disableCorrectAnswer(bool reload) {
    PictureButton* toggle = m_host.showAnswerButton();
    if (!toggle || toggle->value() != 1) return;
    toggle->setValue(0);
    m_host.layers() = {PFCon, PFVar, PFCav};
    if (reload) {
        m_host.loadObjects();
        m_host.recompose();
    }
}

void FormMainEditing::releaseToolButton(int index) {
    if (PictureButton* b = m_host.toolButtons().value(index)) b->setValue(0);
}

bool FormMainEditing::askYesNo(const QString& text) {
    return ShowMessage(text, kButtonsOkCancel) == kResultOk;
}

bool FormMainEditing::readOnlyTicked() const {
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
    for (const char* ext : {".con", ".Can"}) {
        const QString path = ResolveFilePath(pageName() + QLatin1String(ext), false);
        setReadOnlyAttribute(winpath::toNative(path), ticked);
    }
}

std::function<std::unique_ptr<PageEditingPart>(PageEditingHost&)> pageEditingMaker(CommonDialogs& dialogs) {
    return [&dialogs](PageEditingHost& host) -> std::unique_ptr<PageEditingPart> {
        return std::make_unique<FormMainEditing>(host, dialogs);
    };
}

PageWindowServices withPageEditing(CommonDialogs& dialogs, PageWindowServices services) {
    services.editing = pageEditingMaker(dialogs);
    return services;
}

FormMainEditing& pageEditing(PageEditingPart* part) {
    auto* editing = dynamic_cast<FormMainEditing*>(part);
    Q_ASSERT(editing);
    return *editing;
}

}  // namespace tamsel
