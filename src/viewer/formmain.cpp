#include "viewer/formmain.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTransform>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/options.h"
#include "core/skin.h"
#include "platform/boundedread.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "platform/winpath.h"
#include "viewer/authorpages.h"
#include "viewer/answerwindow.h"
#include "viewer/pageanswers.h"
#include "viewer/pagecommands.h"
#include "viewer/pageeditinghost.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageaudio.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pagepointer.h"
#include "viewer/pageview.h"
#include "viewer/roleplay.h"

namespace tamsel {

namespace {

// Learner files through the path manager; content members from the
// object-file archive of the program folder.
class ArchivePageLocator : public PageFileLocator {
public:
    explicit ArchivePageLocator(std::function<JoinedArchive()> objectArchive)
        : m_objectArchive(std::move(objectArchive)) {}
    QString resolve(const QString& fileName) override {
        const QString path = ResolveFilePath(fileName, false);
        return path.isEmpty() ? QString() : winpath::toNative(path);
    }
    QString extractObjectMember(const QString& member, const QString& tempName) override {
        const QString out = winpath::toNative(startup().gTempFolder + tempName);
        return ExtractJoinedCodFile(member, out, QStringLiteral("index.COX"), QStringLiteral("Joined.COD"));
    }
    bool readObjectMember(const QString& member, const QString&, QByteArray* data) override {
        return m_objectArchive().read(member, data, kLargestContentFile);
    }

private:
    std::function<JoinedArchive()> m_objectArchive;
};

// The page window's own places, which no skin moves in edition 21.
struct DesignPlaces {
    QRect pictureMain;
    QPoint firstTab;
    QPoint firstPageButton;
    QRect unitCaption;
};

DesignPlaces designPlaces(bool wide) {
    if (wide) return {{37, 104, 908, 562}, {37, 44}, {37, 76}, {300, 24, 424, 20}};
    return {{22, 104, 699, 412}, {22, 44}, {22, 76}, {200, 24, 400, 20}};
}

}  // namespace

FormMain* FormMain::openOnCurrentCourse(AppContext& context, int transitionDelayMs, PageWindowServices services,
                                        const CoursePlace& start) {
    return openOnCurrentCourse(new FormMain(context, nullptr, std::move(services)), transitionDelayMs, start);
}

FormMain* FormMain::openOnCurrentCourse(FormMain* form, int transitionDelayMs, const CoursePlace& start) {
    form->setTransitionDelay(transitionDelayMs);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The session holds the place from here on; the rest of the program asks it.
    form->m_context.setPlaceReader(form, [form] { return form->m_session.place(); });
    form->m_startPlace = start;
    form->Form_Load();
    return form;
}

FormMain::FormMain(AppContext& context, QWidget* parent, PageWindowServices services)
    : SkinnedForm(parent), m_context(context) {
    setObjectName(QStringLiteral("FormMain"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    m_locator = std::make_unique<ArchivePageLocator>([this] { return objectArchive(); });
    m_pageFiles = std::make_unique<PageFiles>(*m_locator);
    m_pageFiles->setReadOnlyWarning([this](const QString& path, bool designMode) {
        if (designMode) {
            // The author is told unless the page's content was loaded read-only on purpose.
            if (!m_contentReadOnly) ShowPlainMessage(QStringLiteral("File Is Readonly and can't be save!"));
            return;
        }
        ShowMessage(QStringLiteral("File Is Readonly and can't be save!") + QStringLiteral("\n") +
                        winpath::fileName(path),
                    1);
    });
    m_pageFiles->setSaveFailureWarning([](const QString&, const QString& reason) {
        ShowMessage(QStringLiteral("Your work on this page could not be saved (%1).").arg(reason),
                    kButtonsOk);
    });
    m_timerAnimation.setInterval(100);
    m_timerMoveAnimate.setInterval(50);
    m_timerFastNavigate.setInterval(50);
    m_timerEffectbutons.setInterval(500);
    connect(&m_timerAnimation, &QTimer::timeout, this, &FormMain::TimerAnimation_Timer);
    connect(&m_session, &PageSession::partsChanged, this, &FormMain::renderTabs);
    connect(&m_session, &PageSession::pagesChanged, this, &FormMain::renderPageButtons);
    m_windowRow = pageWindowRow();
    createControls();
    WordDictionary* dictionary = services.dictionary;
    m_objectWindows = services.objectWindows;
    if (!m_objectWindows) {
        m_ownObjectWindows = std::make_unique<PageObjectWindows>();
        m_objectWindows = m_ownObjectWindows.get();
    }
    m_progress = services.progress;
    PagePrinter* printer = services.printer;
    auto makeEditing = std::move(services.editing);
    m_services = std::make_unique<PageServices>(*this, m_context, m_pageObjects, std::move(services));
    m_interaction = std::make_unique<PageInteraction>(interactionParts(), dictionary);
    if (makeEditing) {
        m_editingHost = makeEditingHost();
        m_editing = makeEditing(*m_editingHost);
    }
    m_answerWindow = std::make_unique<FormAnswerWindow>(answerParts(), m_progress);
    m_answers = std::make_unique<PageAnswers>(*m_interaction, *m_answerWindow, m_pictureMain);
    m_audioPage = makeAudioPage();
    m_rolePlay = std::make_unique<PageRolePlay>(
        *m_audioPage, [this]() -> AudioBar* { return !m_unloaded && m_audio ? &m_audio->bar() : nullptr; });
    m_commandHost = makeCommandHost();
    m_commands = std::make_unique<PageCommands>(*m_commandHost, *m_answers, *m_objectWindows, printer);
    // The page window, its answers, audio and services follow the session's
    // moves, in the order connected here.
    connect(&m_session, &PageSession::pageLeaving, m_answers.get(), &PageAnswers::pageLeaving);
    connect(&m_session, &PageSession::pageChanging, this, &FormMain::startNextPicture);
    connect(&m_session, &PageSession::pageChanging, this, &FormMain::putPageAway);
    connect(&m_session, &PageSession::pageChanging, this, [this] { m_services->pageChanging(); });
    connect(&m_session, &PageSession::pageChanged, this, &FormMain::loadCurrentPage);
    connect(&m_session, &PageSession::pageChanged, this, [this] { m_services->pageOpened(); });
    connect(&m_session, &PageSession::pageChanged, this, &FormMain::showCurrentPage);
    connect(&m_session, &PageSession::placeChanged, this, &FormMain::showPlace);
}

FormMain::~FormMain() {
    m_context.clearPlaceReader(this);
    if (m_loaded && !m_unloaded) Form_Unload();
    m_editing.reset();
    // The floating answer box is the canvas's child: it goes before the canvas.
    m_commands.reset();
    m_answers.reset();
}

JoinedArchive FormMain::objectArchive() {
    if (m_changeObjectArchive) return *m_changeObjectArchive;
    return JoinedArchive::open(JoinedKind::CodFile, QStringLiteral("index.COX"),
                               QStringLiteral("Joined.COD"));
}

PageFiles* FormMain::pageFiles() {
    return m_pageFiles.get();
}

void FormMain::createControls() {
    m_pictureBackground = new QLabel(this);
    m_pictureBackground->setObjectName("PictureBackground");
    // A move over the skin reaches the window (which hides the page preview):
    // a child without tracking would swallow it.
    m_pictureBackground->setMouseTracking(true);
    m_pictureMain = new PageView(this);
    m_pictureMain->setObjectName("PictureMain");
    // It paints each of its pixels from its viewport: the skin below it is
    // not drawn first.
    m_pictureMain->setAttribute(Qt::WA_OpaquePaintEvent);
    m_webBrowser1 = new BrowserView(this);
    m_webBrowser1->setObjectName("WebBrowser1");
    m_webBrowser1->hide();
    m_vScroll1 = new SkinScrollBar(Qt::Vertical, this);
    m_vScroll1->setObjectName("VScroll1");
    m_vScroll1->setSmallChange(10);
    m_vScroll1->setHideThumbWhenDisabled(true);
    m_hScroll1 = new SkinScrollBar(Qt::Horizontal, this);
    m_hScroll1->setObjectName("HScroll1");
    m_hScroll1->setHideThumbWhenDisabled(true);
    m_hScrollAudio = new SkinScrollBar(Qt::Horizontal, this);
    m_hScrollAudio->setObjectName("HScrollAudio");
    m_volume = new SkinScrollBar(Qt::Vertical, this);
    m_volume->setObjectName("Volume");
    m_volume2 = new SkinScrollBar(Qt::Horizontal, this);
    m_volume2->setObjectName("Volume2");
    m_volume2->hide();
    m_label1 = new QLabel(this);
    m_label1->setObjectName("Label1");
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setMouseTracking(true);
    m_label1->setStyleSheet("color: white; background: transparent;");
    m_labelTitle = new QLabel(this);
    m_labelTitle->setObjectName("LabelTitle");
    m_labelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelTitle->setStyleSheet("color: white; background: transparent;");
    m_labelTitle->setGeometry(180, 0, 400, 24);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    m_labelTitle->setFont(titleFont);
    m_labelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pictureAnimation = new QLabel(this);
    m_pictureAnimation->setObjectName("PictureAnimation");
    m_pictureAnimation->hide();
    m_imageShowHelpText = new QLabel(this);
    m_imageShowHelpText->setObjectName("imageShowHelpText");
    m_imageShowHelpText->setMouseTracking(true);
    // shown only by the skins of the pack editions
    m_textUnitNumber = new QLineEdit(this);
    m_textUnitNumber->setObjectName("TextUnitNumber");
    m_textUnitNumber->setAlignment(Qt::AlignCenter);
    m_textUnitNumber->setMaxLength(3);
    m_textUnitNumber->setFrame(false);
    m_textUnitNumber->hide();
    m_textUnitNumber->installEventFilter(this);
    m_picture2 = new QLabel(this);
    m_picture2->setObjectName("Picture2");
    m_picture2->move(818, 354);
    m_picture2->hide();
    m_pictureFarsi = new QLabel(this);
    m_pictureFarsi->setObjectName("PictureFarsi");
    m_pictureFarsi->setStyleSheet("background: white; border: 1px solid #20364f;");
    m_pictureFarsi->hide();
    m_pictureFarsi->setMouseTracking(true);
    m_pictureFarsi->installEventFilter(this);
    m_image1 = new QLabel(m_pictureFarsi);
    m_image1->setObjectName("Image1");
    m_image1->setScaledContents(true);
    m_image1->setMouseTracking(true);
    m_image1->installEventFilter(this);
    setMouseTracking(true);
    // A quick move off the window along its header may send no move over
    // the background at all: leaving the window takes the preview away too.
    installEventFilter(this);

    // Scrolling commits an open answer box (it would stand at its old place).
    connect(m_vScroll1, &SkinScrollBar::Change, this, [this] {
        if (m_quietScroll) return;
        if (m_answers) m_answers->commitOpenBox();
        BitbltPicture();
    });
    connect(m_hScroll1, &SkinScrollBar::Change, this, [this] {
        if (m_quietScroll) return;
        if (m_answers) m_answers->commitOpenBox();
        BitbltPicture();
    });
    connect(m_pictureMain, &PageView::WheelScroll, this, &FormMain::MouseWheel1_WheelScroll);
    connect(m_pictureMain, &PageView::MouseMove, this, &FormMain::SetPictureFarsi);
    connect(&m_timerMoveAnimate, &QTimer::timeout, this, &FormMain::TimerMoveAnimate_Timer);
    connect(m_webBrowser1, &BrowserView::beforeNavigate, this, &FormMain::WebBrowser1_BeforeNavigate2);
}

PictureLibrary* FormMain::helpLibrary() {
    if (!m_helpLibrary && !m_helpLibraryTried) {
        m_helpLibraryTried = true;
        const QString path = ResolveFilePath(QStringLiteral("Help.dll"), false);
        if (!path.isEmpty()) m_helpLibrary = OpenPictureLibrary(path);
        if (!m_helpLibrary) logInfo(QStringLiteral("page window: no help picture library"));
    }
    return m_helpLibrary.get();
}

PictureButton* FormMain::makeButton(const PageSkinElement* e, QWidget* parent) {
    auto* b = new PictureButton(parent);
    if (!e) return b;
    b->setObjectName(QStringLiteral("%1_%2").arg(e->control).arg(e->index));
    PictureLibrary* help = e->fromHelpLibrary ? helpLibrary() : nullptr;
    auto load = [&](const QString& name) {
        if (name.isEmpty()) return QImage();
        return e->fromHelpLibrary ? LoadResourcePicture(help, name) : LoadResourcePicture(name);
    };
    if (e->programBitmapUp) {
        b->setPicture(LoadProgramBitmap(e->programBitmapUp));
        b->setPictureDown(LoadProgramBitmap(e->programBitmapDown));
    } else {
        b->setPicture(load(e->up));
        b->setPictureDown(load(e->down));
        if (!e->move.isEmpty()) b->setPictureMove(load(e->move));
        if (!e->disable.isEmpty()) b->setPictureDisable(load(e->disable));
    }
    b->setToolTip(e->tooltip);
    if (b->picture().isNull() && e->kind == PageControl::ButtonAudioF) {
        // the seek buttons' own faces stand in for the library's
        const int up = e->index == 0 ? 101 : 103;
        b->setPicture(LoadProgramBitmap(up));
        b->setPictureDown(LoadProgramBitmap(up + 1));
    }
    const QString says =
        e->tooltip.isEmpty() && e->kind == PageControl::ButtonShowHelp ? QStringLiteral("Help") : e->tooltip;
    if (b->picture().isNull() && !says.isEmpty() && e->kind != PageControl::CmdTab &&
        e->kind != PageControl::CmdPageNumber) {
        // A face missing from the library: a small plain face that says what
        // the button does, kept within the room the skin's places leave.
        logWarning(QStringLiteral("page window: no picture %1 for %2").arg(e->up, b->objectName()));
        QFont small = b->font();
        small.setPixelSize(10);
        b->setFont(small);
        const QFontMetrics fm(small);
        const int skinWidth = pageSkinWide(m_skin.kind) ? 1024 : 800;
        const int room = std::max(16, std::min(52, skinWidth - std::max(0, e->place.x())));
        const int width = std::min(room, fm.horizontalAdvance(says) + 8);
        b->resize(width, fm.height() + 6);
        b->setCaption(fm.elidedText(says, Qt::ElideRight, width - 4));
    }
    b->setVisible(e->visible);
    return b;
}

void FormMain::placeElement(const PageSkinElement& e, QWidget* w, QWidget* previous) {
    QPoint at = w->pos();
    if (e.place.x() >= 0) at.setX(e.place.x());
    if (e.place.y() >= 0) at.setY(e.place.y());
    if (e.placeRightOfPrevious && previous) {
        // A row: right of the element before (the tools step by their own
        // width), on the same top unless the skin names one.
        const int step = e.stepByOwnWidth ? w->width() : previous->width();
        at.setX(previous->x() + step + e.gap);
        if (e.place.y() < 0) at.setY(previous->y());
    }
    w->move(at);
}

// The learner's background option, read on the book's open (the settings may
// have changed it since the window was prepared).
void FormMain::applySkin() {
    prepare();
    const QImage background = LoadResourcePicture(m_skin.background);
    const bool blackBackOff = !m_context.options().blackBackground();
    if (blackBackOff) {
        setPicture(background);
        m_pictureBackground->clear();
        // unused: it would cover the window's corner, which drags the window
        m_pictureBackground->hide();
    } else {
        m_pictureBackground->setPixmap(QPixmap::fromImage(background));
        m_pictureBackground->resize(background.size());
        // The skin covers its place: the window's black is filled around it only.
        m_pictureBackground->setAttribute(Qt::WA_OpaquePaintEvent,
                                          !background.isNull() && !background.hasAlphaChannel());
        m_pictureBackground->lower();
    }
}

bool FormMain::fitsRunningCourse() const {
    if (m_placedForBlack >= 0 && m_placedForBlack != int(m_context.options().blackBackground())) return false;
    if (!m_prepared) return true;
    PageSkin now = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    const PageSkinElement* had = m_skin.find(PageControl::ButtonTranslate);
    for (PageSkinElement& e : now.elements) {
        if (e.kind != PageControl::ButtonTranslate || !had) continue;
        e.place = had->place;
        e.visible = had->visible;
    }
    return now == m_skin;
}

void FormMain::prepareFirstPaint() {
    prepare();
    const QImage background = LoadResourcePicture(m_skin.background);
    const bool black = m_context.options().blackBackground();
    m_placedForBlack = int(black);
    winId();
    if (black) {
        // As CenterSkinOnScreen leaves it, but for the children, which
        // Form_Load moves into the middle once the book's controls are in.
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        if (shown) setGeometry(shown->geometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    const QSize size = black ? this->size() : background.size();
    if (size.isEmpty()) return;
    QBackingStore* store = backingStore();
    if (!store) return;
    store->resize(size);
    const QRect all(QPoint(), size);
    store->beginPaint(all);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter p(device);
        p.fillRect(all, Qt::black);
    }
    store->endPaint();
}

// A book's table may move the translate button (and show or hide it with its place).
void FormMain::placeTranslateButton() {
    if (!m_buttonTranslate) return;
    const PageSkin now = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    const PageSkinElement* e = now.find(PageControl::ButtonTranslate);
    for (PageSkinElement& had : m_skin.elements) {
        if (had.kind != PageControl::ButtonTranslate || !e) continue;
        if (had.place == e->place && had.visible == e->visible) return;
        had = *e;
        placeElement(*e, m_buttonTranslate, nullptr);
        m_buttonTranslate->setVisible(e->visible);
        return;
    }
}

void FormMain::prepare() {
    if (m_prepared) return;
    m_prepared = true;
    const bool wide = pageSkinWide(choosePageSkin());
    m_skin = buildPageSkin(choosePageSkin(), wide);
    const DesignPlaces design = designPlaces(wide);

    const bool canvasMoved = m_skin.canvasPlace.x() >= 0;
    m_pictureMain->move(canvasMoved ? m_skin.canvasPlace : design.pictureMain.topLeft());
    m_pictureMain->resizeViewport(design.pictureMain.size() - QSize(0, m_skin.canvasShorter));
    m_label1->setGeometry(design.unitCaption);
    if (m_skin.unitCaptionHidden) m_label1->hide();
    // the Ravelin skin's tabs start right under its title bar
    if (canvasMoved) m_labelTitle->resize(m_labelTitle->width(), 20);

    QWidget* previous = nullptr;
    for (const PageSkinElement& e : m_skin.elements) {
        QWidget* w = nullptr;
        SkinScrollBar* bar = nullptr;
        switch (e.kind) {
            case PageControl::ButtonTranslate:
                w = m_buttonTranslate = makeButton(&e, this);
                break;
            case PageControl::ButtonShowHelp: {
                auto* b = makeButton(&e, this);
                // two option buttons, or one toggle where the skin has one
                const bool single = !m_skin.find(PageControl::ButtonShowHelp, 1);
                b->setButtonStyle(single ? PictureButton::ToggleButton : PictureButton::OptionButton);
                m_buttonShowHelp.append(b);
                w = b;
                break;
            }
            case PageControl::ImageShowHelpText: {
                const QImage text = LoadResourcePicture(helpLibrary(), e.up);
                m_imageShowHelpText->setPixmap(QPixmap::fromImage(text));
                m_imageShowHelpText->resize(text.size());
                m_imageShowHelpText->raise();
                w = m_imageShowHelpText;
                break;
            }
            case PageControl::ButtonControl:
                m_buttonControl.append(makeButton(&e, this)), w = m_buttonControl.last();
                break;
            case PageControl::CmdTab: {
                auto* b = makeButton(&e, this);
                b->setButtonStyle(PictureButton::OptionButton);
                b->setForeColor(Qt::white);
                b->move(design.firstTab);
                m_cmdTab = {b};
                wireTab(b, 0);
                w = b;
                break;
            }
            case PageControl::CmdPageNumber: {
                auto* b = makeButton(&e, this);
                b->setButtonStyle(PictureButton::OptionButton);
                b->setForeColor(Qt::white);
                b->move(design.firstPageButton);
                m_cmdPageNumber = {b};
                wirePageButton(b, 0);
                w = b;
                break;
            }
            case PageControl::CheckCorrectAnswer:
                w = m_checkCorrectAnswer = makeButton(&e, this);
                m_checkCorrectAnswer->setButtonStyle(PictureButton::ToggleButton);
                break;
            case PageControl::ButtonTools:
                m_buttonTools.append(makeButton(&e, this)), w = m_buttonTools.last();
                break;
            case PageControl::ButtonPrint:
                w = m_buttonPrint = makeButton(&e, this);
                break;
            case PageControl::ButtonAudio:
                m_buttonAudio.append(makeButton(&e, this)), w = m_buttonAudio.last();
                break;
            case PageControl::ButtonAudioF:
                m_buttonAudioF.append(makeButton(&e, this)), w = m_buttonAudioF.last();
                break;
            case PageControl::ButtonUnitnavigator:
                m_buttonUnitnavigator.append(makeButton(&e, this)), w = m_buttonUnitnavigator.last();
                break;
            case PageControl::VScroll1:
                bar = m_vScroll1;
                break;
            case PageControl::HScroll1:
                bar = m_hScroll1;
                break;
            case PageControl::HScrollAudio:
                bar = m_hScrollAudio;
                break;
            case PageControl::Volume:
                bar = m_volume;
                break;
            case PageControl::PictureVolumeEffect:  // the audio's (PageAudio)
                break;
            case PageControl::ButtonNavigate: {
                auto* b = makeButton(&e, this);
                b->setMoveAnimate(true);
                b->setEnabled(false);
                const int index = int(m_buttonNavigate.size());
                connect(b, &PictureButton::Click, this, [this, index] { ButtonNavigate_Click(index); });
                m_buttonNavigate.append(b);
                w = b;
                break;
            }
            case PageControl::Volume2:
                bar = m_volume2;
                break;
        }
        if (bar) {
            bar->setNavigationButtonFlag(!e.prevUp.isEmpty());
            bar->setPrevUpPic(LoadResourcePicture(e.prevUp));
            bar->setPrevDownPic(LoadResourcePicture(e.prevDown));
            bar->setNextUpPic(LoadResourcePicture(e.nextUp));
            bar->setNextDownPic(LoadResourcePicture(e.nextDown));
            QImage thumb = LoadResourcePicture(e.thumb);
            QImage track = LoadResourcePicture(e.track);
            if (bar->orientation() == Qt::Horizontal && track.height() > track.width()) {
                // an upright track (a library drawn for the vertical bar) lies down
                track = track.transformed(QTransform().rotate(-90));
                thumb = thumb.transformed(QTransform().rotate(-90));
            }
            bar->setThumbPic(thumb);
            bar->setPicture(track);
            // vertical bars take their track's size (the horizontal ones do it themselves)
            if (bar->orientation() == Qt::Vertical && !track.isNull()) bar->resize(track.size());
            if (bar == m_hScrollAudio) bar->setMin(0), bar->setMax(40);
            if (bar == m_volume) bar->setMax(32767), bar->setValue(32767 - GetWaveVolume());
            // the horizontal bar's value is the volume itself
            if (bar == m_volume2) bar->setMax(32766), bar->setValue(std::min(GetWaveVolume(), 32766));
            bar->Init();
            bar->setVisible(e.visible && bar != m_hScrollAudio);
            w = bar;
        }
        if (w) {
            placeElement(e, w, previous);
            if (bar == m_vScroll1 && m_skin.vScrollBesideCanvas)
                w->move(m_pictureMain->geometry().topRight() + QPoint(1, 0));
            previous = w;
        }
    }
    m_vScroll1->setSmallChange(10);
    m_vScroll1->setHideThumbWhenDisabled(true);
    for (int i = 0; i < m_buttonUnitnavigator.size(); ++i) {
        connect(m_buttonUnitnavigator[i], &PictureButton::Click, this,
                [this, i] { ButtonUnitnavigator_Click(i); });
        connect(m_buttonUnitnavigator[i], &PictureButton::MouseMoveEvent, this,
                [this, i] { ButtonUnitnavigator_MouseMove(i); });
        connect(m_buttonUnitnavigator[i], &PictureButton::MouseMoveOut, this,
                &FormMain::ButtonUnitnavigator_MouseMoveOut);
    }
    // The control buttons, print, help switch and Show Answer: PageCommands::attach.
}

void FormMain::pressOption(QVector<PictureButton*>& group, int index) {
    for (int i = 0; i < group.size(); ++i)
        if (group[i]) group[i]->setValue(i == index ? 1 : 0);
}

void FormMain::loadPagePictureIndex() {
    const QString index = ResolveFilePath(startup().gJoinedIndexName, true);
    if (index.isEmpty()) {
        logWarning(QStringLiteral("page window: no media archive index for %1").arg(edition().gEditionCode));
        return;
    }
    m_session.setPagePictureIndex(PageNavigation::readPagePictureIndex(winpath::toNative(index)));
}

void FormMain::Form_Load() {
    const EditionConstants& ed = edition();
    CourseState& c = course();
    m_loaded = true;
    if (!ed.gDesignMode)
        loadPagePictureIndex();
    else
        m_session.setPagePictureIndex(authorPageList());
    applySkin();
    placeTranslateButton();
    if (m_editing) m_editing->attachTools();
    m_audio = std::make_unique<PageAudio>(audioControls(), *m_audioPage, m_services->makeAudioDevices(),
                                          m_context.options());
    m_services->attach(m_audio.get(), m_buttonTranslate, m_windowRow.traits().packSeries);
    // help switch: the option is an off switch
    if (m_buttonShowHelp.size() > 1) {
        const bool helpOff = !m_context.options().showHelp();
        pressOption(m_buttonShowHelp, helpOff ? 0 : 1);
        if (helpOff)
            m_timerEffectbutons.stop();
        else if (m_windowRow.helpBlinks)
            m_timerEffectbutons.start();
    }
    if (m_buttonShowHelp.size() == 1 && m_context.options().showHelp()) {
        m_buttonShowHelp[0]->setIsButtonDown(true);
        m_buttonShowHelp[0]->MouseDown();
    }
    // After the help switch shows the option: the commands take its selection.
    m_commands->attach(commandControls());
    if (m_windowRow.unitNumberBox) {
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(7);
        m_textUnitNumber->setFont(small);
        m_textUnitNumber->setGeometry(940, 97, 34, 14);
        m_textUnitNumber->show();
    }
    if (!m_cmdPageNumber.isEmpty()) m_cmdPageNumber[0]->setValue(1);
    // the skin's title bar is the same for every book: the open book names itself
    setWindowTitle(c.gBookTitle);
    m_labelTitle->setText(c.gBookTitle);
    m_labelTitle->setVisible(!c.gBookTitle.isEmpty());
    m_labelTitle->raise();
    m_pageFiles->readDefaults(m_defaultObjects);
    m_session.clearHistory();
    m_pageLayers = {PFCon, PFVar, PFCav};

    if (!c.gLessonParts.isEmpty())
        SetCurrentUnitLessonPartAndPage(
            ed.gEditionCode + m_startPlace.unitCode + c.gLessonParts[0].Letter +
                QString::number(m_startPlace.pageNumber + 1),
            0, 0, true);
    // The author's controls around the page as the skin shows it, clear of
    // the audio bar that shows with a sound.
    if (m_editing) {
        const QImage background = LoadResourcePicture(m_skin.background);
        const QSize design = pageSkinWide(m_skin.kind) ? QSize(1024, 768) : QSize(800, 600);
        const QRect area(QPoint(0, 0), background.isNull() ? design : background.size());
        QVector<QRect> later{m_hScrollAudio->geometry()};
        // another unit may open more parts: the row of tabs the book can show
        if (!m_cmdTab.isEmpty()) {
            const PictureButton* first = m_cmdTab[0];
            const int tabs = std::max(int(m_cmdTab.size()), int(c.gLessonParts.size()));
            const int step = first->width() + pageTabGap(ed.gEditionCode, pageWindowRow());
            later << QRect(first->pos(), QSize(tabs * step, first->height()));
        }
        m_editing->placeControls(area, later);
    }
    // audio bar hidden until a sound plays
    m_hScrollAudio->setEnabled(false);
    m_hScrollAudio->hide();
    for (PictureButton* b : m_buttonAudio) b->hide();
    for (PictureButton* b : m_buttonAudioF) b->hide();

    m_tabGap = pageTabGap(ed.gEditionCode, pageWindowRow());

    if (c.gUnitCount < 1) {
        for (PictureButton* t : m_cmdTab) t->hide();
        for (PictureButton* b : m_buttonUnitnavigator) b->hide();
    }
    helpLibrary();  // the unit navigator's hover help needs it open

    // With the black background on, the window fills the screen and the skin sits in its middle.
    if (!m_context.options().blackBackground())
        FitFormToPicture(this);
    else
        CenterSkinOnScreen(this, m_pictureBackground, m_pictureBackground->pixmap().toImage());
    show();
    raise();
    activateWindow();
    m_context.windows().unloadLauncher();
}

void FormMain::Form_Unload() {
    // What was typed is kept, and a running role play ends with the window.
    if (m_answers) m_answers->commitOpenBox();
    m_unloaded = true;
    m_objectWindows->rolePlayRun().stop();
    m_services->unload();
    // Work whose last save failed gets one more try before the window goes.
    m_pageFiles->saveAgainIfUnsaved(m_pageObjects, edition().gDesignMode);
    m_pageFiles->writeDefaults(m_defaultObjects);
    m_timerAnimation.stop();
    m_timerMoveAnimate.stop();
    m_timerEffectbutons.stop();
    m_helpLibrary.reset();
}

void FormMain::ExitToLauncher() {
    m_context.windows().showLauncher();
    close();
}

void FormMain::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Form_Unload();
    ReleaseFormPictures(this);
    event->accept();
}

void FormMain::keyPressEvent(QKeyEvent* event) {
    if (m_editing && m_editing->keyPress(event)) return;
    const bool leaves = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
    m_commands->keyDown(event);
    if (!leaves) SkinnedForm::keyPressEvent(event);
}

void FormMain::paintEvent(QPaintEvent* event) {
    SkinnedForm::paintEvent(event);
    if (m_animationCounter == 11) {
        m_animationCounter = 10;
        TimerAnimation_Timer();
    }
}

void FormMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) showMaximized();
    SkinnedForm::changeEvent(event);
}

void FormMain::mouseMoveEvent(QMouseEvent* event) {
    SetPictureFarsi();
    SkinnedForm::mouseMoveEvent(event);
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_pictureFarsi || watched == m_image1) && event->type() == QEvent::MouseMove)
        SetPictureFarsi();
    if (watched == this && event->type() == QEvent::Leave && !m_pictureFarsi->isHidden()) SetPictureFarsi();
    if (watched == m_textUnitNumber) {
        if (event->type() == QEvent::FocusIn) TextUnitNumber_GotFocus();
        if (event->type() == QEvent::FocusOut) TextUnitNumber_LostFocus();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                TextUnitNumber_KeyPress(13);
                return true;
            }
        }
    }
    return SkinnedForm::eventFilter(watched, event);
}

void FormMain::TimerAnimation_Timer() {
    ++m_animationCounter;
    const QImage frame = LoadResourcePicture(QStringLiteral("Mainform_Morrowgate%1").arg(m_animationCounter));
    m_pictureAnimation->setPixmap(QPixmap::fromImage(frame));
    m_pictureAnimation->resize(frame.size());
    if (m_animationCounter >= 11) m_timerAnimation.stop();
}

}  // namespace tamsel
