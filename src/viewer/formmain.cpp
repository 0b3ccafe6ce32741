#include "viewer/formmain.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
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
#include "core/options.h"
#include "core/skin.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "viewer/authorpages.h"
#include "viewer/answerwindow.h"
#include "viewer/pageanswers.h"
#include "viewer/pagecommands.h"
#include "viewer/pageeditingport.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageaudio.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageview.h"
#include "viewer/roleplay.h"

namespace tamsel {

namespace {
// The window's own font (its captions' Arial 8.25 pt bold), set before its
// controls are made: they take it as they are made, instead of each being
// told of a change of font afterwards.
QWidget& withWindowFont(QWidget& window) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    window.setFont(f);
    return window;
}
}  // namespace

FormMain* FormMain::openOnCurrentCourse(AppContext& context, int transitionDelayMs,
                                        PageWindowServices services, const CoursePlace& start) {
    return openOnCurrentCourse(new FormMain(context, nullptr, std::move(services)), transitionDelayMs, start);
}

FormMain* FormMain::openOnCurrentCourse(FormMain* form, int transitionDelayMs, const CoursePlace& start) {
    form->m_transitionDelay = transitionDelayMs;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->m_startPlace = start;
    form->Form_Load();
    return form;
}

FormMain::FormMain(AppContext& context, QWidget* parent, PageWindowServices services)
    : SkinnedForm(parent),
      m_context(context),
      m_windowRow(pageWindowRow()),
      m_controls(withWindowFont(*this)),
      m_tabRow(*this, m_session, m_controls),
      m_preview(*this, context.options(), m_tabRow.pageButtons()) {
    setObjectName(QStringLiteral("FormMain"));
    // Every move over the window reaches the page preview's rule.
    setMouseTracking(true);
    m_timerAnimation.setInterval(100);
    m_timerMoveAnimate.setInterval(50);
    m_timerEffectbutons.setInterval(500);
    connect(&m_timerAnimation, &QTimer::timeout, this, &FormMain::TimerAnimation_Timer);
    connect(&m_timerMoveAnimate, &QTimer::timeout, this, &FormMain::TimerMoveAnimate_Timer);
    connect(&m_session, &PageSession::partsChanged, &m_tabRow, &PageTabRow::renderTabs);
    connect(&m_session, &PageSession::pagesChanged, &m_tabRow, &PageTabRow::renderPageButtons);
    connect(&m_tabRow, &PageTabRow::tabClicked, this, &FormMain::CmdTab_Click);
    connect(&m_tabRow, &PageTabRow::pageButtonClicked, this, &FormMain::CmdPageNumber_Click);
    connect(&m_tabRow, &PageTabRow::pageButtonHovered, this, [this](int index) {
        m_preview.show(index, m_session.pageName(index), m_tabRow.pageButtons().value(index),
                       *m_controls.view);
    });
    connect(&m_controls, &PageControls::unitNavigatorClicked, this, &FormMain::ButtonUnitnavigator_Click);
    connect(&m_controls, &PageControls::unitNavigatorHovered, this, &FormMain::ButtonUnitnavigator_MouseMove);
    connect(&m_controls, &PageControls::unitNavigatorLeft, this, &FormMain::ButtonUnitnavigator_MouseMoveOut);
    connect(&m_controls, &PageControls::navigateClicked, this, &FormMain::ButtonNavigate_Click);
    // A tab, page or unit change takes the page preview away, however it came.
    for (auto change : {&PageSession::pageLeaving, &PageSession::partsChanged, &PageSession::pagesChanged,
                        &PageSession::pageChanged})
        connect(&m_session, change, &m_preview, &PagePreview::hide);
    connect(&m_controls, &PageControls::browserMade, this, [this](BrowserView* browser) {
        connect(browser, &BrowserView::beforeNavigate, this, &FormMain::WebBrowser1_BeforeNavigate2);
    });
    WordDictionary* dictionary = services.dictionary;
    m_objectWindows = services.objectWindows;
    if (!m_objectWindows) {
        m_ownObjectWindows = std::make_unique<PageObjectWindows>();
        m_objectWindows = m_ownObjectWindows.get();
    }
    m_progress = services.progress;
    PagePrinter* printer = services.printer;
    auto makeEditing = std::move(services.editing);
    m_services = std::make_unique<PageServices>(*this, m_context, m_document, std::move(services));
    // The presenter composes, shows and saves the page: the concerns below are handed it.
    m_presenter = std::make_unique<PagePresenter>(presenterParts());
    connect(m_presenter.get(), &PagePresenter::pageLoaded, this, &FormMain::pageLoaded);
    connect(m_presenter.get(), &PagePresenter::placeShown, this, &FormMain::showPlace);
    m_interaction = std::make_unique<PageInteraction>(interactionParts(), dictionary);
    m_answerWindow = std::make_unique<FormAnswerWindow>(answerParts(), m_progress);
    m_answers = std::make_unique<PageAnswers>(*m_interaction, *m_answerWindow, m_controls.view);
    m_interaction->attachAnswers(*m_answers);
    if (makeEditing) {
        m_editingPort = makeEditingPort(dictionary);
        m_editing = makeEditing(*m_editingPort);
    }
    m_audioPage = makeAudioPage();
    m_rolePlay = std::make_unique<PageRolePlay>(
        *m_audioPage, [this]() -> AudioBar* { return !m_unloaded && m_audio ? &m_audio->bar() : nullptr; });
    m_commandHost = makeCommandHost();
    m_commands = std::make_unique<PageCommands>(*m_commandHost, *m_answers, *m_objectWindows, printer);
    // The presenter runs the page change on each move of the session.
    m_presenter->attach(*m_answers, m_interaction->painter(), m_editing.get());
}

FormMain::~FormMain() {
    if (m_loaded && !m_unloaded) Form_Unload();
    m_editing.reset();
    // The floating answer box is the canvas's child: it goes before the canvas.
    m_commands.reset();
    m_answers.reset();
}

// The learner's background option, read on the book's open (the settings may
// have changed it since the window was prepared). Taken after the window's
// other controls and its first page: in a window built at the click, the
// picture library's thread is still decoding the background when the
// controls are made, and a window asking for it then would stand in that
// decode instead of going on with its controls and page meanwhile.
void FormMain::applyBackground() {
    const QImage background = LoadResourcePicture(m_controls.skin().background);
    QLabel* backdrop = m_controls.background;
    if (!m_context.options().blackBackground()) {
        setPicture(background);
        backdrop->clear();
        // unused: it would cover the window's corner, which drags the window
        backdrop->hide();
    } else {
        backdrop->setPixmap(QPixmap::fromImage(background));
        backdrop->resize(background.size());
        // The skin covers its place: the window's black is filled around it only.
        backdrop->setAttribute(Qt::WA_OpaquePaintEvent,
                               !background.isNull() && !background.hasAlphaChannel());
        backdrop->lower();
    }
}

bool FormMain::fitsRunningCourse() const {
    if (m_placedForBlack >= 0 && m_placedForBlack != int(m_context.options().blackBackground())) return false;
    return m_controls.fitsRunningSkin();
}

void FormMain::prepareFirstPaint() {
    prepare();
    const QImage background = LoadResourcePicture(m_controls.skin().background);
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

void FormMain::prepare() {
    m_controls.build(m_tabRow);
}

void FormMain::loadPagePictureIndex() {
    const QString index = ResolveFilePath(startup().gJoinedIndexName, true);
    if (index.isEmpty()) {
        logWarning(QStringLiteral("page window: no media archive index for %1").arg(edition().gEditionCode));
        return;
    }
    m_session.setPagePictureIndex(PageNavigation::readPagePictureIndex(winpath::toNative(index)));
}

void FormMain::placeAuthorControls() {
    if (!m_editing) return;
    PageControls& k = m_controls;
    // Clear of the audio bar that shows with a sound.
    const QImage background = LoadResourcePicture(k.skin().background);
    const QSize design = pageSkinWide(k.skin().kind) ? QSize(1024, 768) : QSize(800, 600);
    // where the skin stands in the window (in its middle on the black background)
    const QPoint origin = k.background ? k.background->pos() : QPoint();
    const QRect area(origin, background.isNull() ? design : background.size());
    QVector<QRect> later{k.audioPosition->geometry()};
    // and of its buttons (hidden until then)
    for (const QVector<PictureButton*>* row : {&k.audioButtons, &k.seekButtons})
        for (const PictureButton* b : *row)
            if (!b->size().isEmpty()) later << b->geometry();
    // another unit may open more parts: the row of tabs the book can show
    const QVector<PictureButton*>& tabs = m_tabRow.tabs();
    if (!tabs.isEmpty()) {
        const PictureButton* first = tabs[0];
        const int count = std::max(int(tabs.size()), int(course().gLessonParts.size()));
        later << QRect(first->pos(), QSize(count * (first->width() + m_authorTabGap), first->height()));
    }
    m_editing->placeControls(area, later);
}

void FormMain::Form_Load() {
    const EditionConstants& ed = edition();
    CourseState& c = course();
    PageControls& k = m_controls;
    m_loaded = true;
    if (!ed.gDesignMode)
        loadPagePictureIndex();
    else
        m_session.setPagePictureIndex(authorPageList());
    // A skin built here is the running book's already; one built ahead may
    // have the translate button where another book had it.
    const bool builtAhead = k.built();
    prepare();
    if (builtAhead) k.placeTranslateButton();
    if (m_editing) m_editing->attachTools();
    m_audio = std::make_unique<PageAudio>(audioControls(), *m_audioPage, m_services->makeAudioDevices(),
                                          m_context.options());
    m_interaction->attachAudioBar(&m_audio->bar());
    if (m_editingPort) m_editingPort->attachAudio(m_audio.get());
    // The new-style skin has the word box below the page (the pack series and editions 22 to 26).
    m_services->attach(m_audio.get(), k.translate,
                       m_windowRow.traits().packSeries || k.skin().kind == PageSkinKind::Ravelin);
    // help switch: the option is an off switch
    if (k.showHelp.size() > 1) {
        const bool helpOff = !m_context.options().showHelp();
        pressOption(k.showHelp, helpOff ? 0 : 1);
        if (helpOff)
            m_timerEffectbutons.stop();
        else if (m_windowRow.helpBlinks)
            m_timerEffectbutons.start();
    }
    if (k.showHelp.size() == 1 && m_context.options().showHelp()) {
        k.showHelp[0]->setIsButtonDown(true);
        k.showHelp[0]->MouseDown();
    }
    // After the help switch shows the option: the commands take its selection.
    m_commands->attach(commandControls());
    if (m_windowRow.unitNumberBox) {
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(7);
        QLineEdit* box = k.unitNumber();
        box->setFont(small);
        box->setGeometry(940, 97, 34, 14);
        box->show();
    }
    m_tabRow.pressPageButton(0);
    // the skin's title bar is the same for every book: the open book names itself
    setWindowTitle(c.gBookTitle);
    k.title->setText(c.gBookTitle);
    k.title->setVisible(!c.gBookTitle.isEmpty());
    k.title->raise();
    m_document.readDefaults();
    m_session.clearHistory();
    m_document.setLayers({PFCon, PFVar, PFCav});

    const int tabGap = pageTabGap(ed.gEditionCode, pageWindowRow());
    if (!c.gLessonParts.isEmpty())
        SetCurrentUnitLessonPartAndPage(ed.gEditionCode + m_startPlace.unitCode + c.gLessonParts[0].Letter +
                                            QString::number(m_startPlace.pageNumber + 1),
                                        0, 0, true);
    m_authorTabGap = tabGap;
    applyBackground();
    placeAuthorControls();
    // every later row of page buttons: the controls make way for it
    if (m_editing) connect(&m_session, &PageSession::pagesChanged, this, &FormMain::placeAuthorControls);
    // The tabs of the first unit stand without a gap; the gap holds from the first move on.
    m_tabRow.setGap(tabGap);
    // audio bar hidden until a sound plays
    k.audioPosition->setEnabled(false);
    k.audioPosition->hide();
    for (PictureButton* b : k.audioButtons) b->hide();
    for (PictureButton* b : k.seekButtons) b->hide();

    if (c.gUnitCount < 1) {
        for (PictureButton* t : m_tabRow.tabs()) t->hide();
        for (PictureButton* b : k.unitNavigator) b->hide();
    }
    k.helpLibrary();  // the unit navigator's hover help needs it open

    // With the black background on, the window fills the screen and the skin sits in its middle.
    if (!m_context.options().blackBackground())
        FitFormToPicture(this);
    else
        CenterSkinOnScreen(this, k.background, k.background->pixmap().toImage());
    show();
    raise();
    activateWindow();
    m_context.windows().unloadLauncher();
}

void FormMain::Form_Unload() {
    // What was typed is kept, and a running role play ends with the window.
    if (m_answers) m_answers->commitOpenBox();
    m_unloaded = true;
    m_document.close();
    m_objectWindows->rolePlayRun().stop();
    m_services->unload();
    // Work whose last save failed gets one more try before the window goes.
    m_document.saveAgainIfUnsaved(edition().gDesignMode);
    m_document.writeDefaults();
    m_timerAnimation.stop();
    m_timerMoveAnimate.stop();
    m_timerEffectbutons.stop();
    m_controls.releaseHelpLibrary();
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

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.madeUnitNumber()) {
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
    QLabel* animation = m_controls.titleAnimation;
    animation->setPixmap(QPixmap::fromImage(frame));
    animation->resize(frame.size());
    if (m_animationCounter >= 11) m_timerAnimation.stop();
}

}  // namespace tamsel
