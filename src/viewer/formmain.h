#pragma once
// The page window: the borderless, skinned window in which the learner works
// through a book. It is the page's chrome: the skin and its controls
// (PageControls), the tabs and page buttons (PageTabRow), the page preview
// (PagePreview), the unit navigator, the history buttons and the title. The
// page's data is the document (PageDocument); where the learner is, the
// session (PageSession); the page change and the one composition of the
// page, the presenter (PagePresenter). Object drawing, the pointer, the audio
// bar, answers and the window's commands plug into the hooks they name.
// Tests look inside through FormMainProbe.
#include <QTimer>

#include <memory>

#include "core/appcontext.h"
#include "core/skinnedform.h"
#include "viewer/pageanimation.h"
#include "viewer/pagecanvas.h"
#include "viewer/pagecontrols.h"
#include "viewer/pagedocument.h"
#include "viewer/pagepresenter.h"
#include "viewer/pagepreview.h"
#include "viewer/pageservices.h"
#include "viewer/pagesession.h"
#include "viewer/pagetabrow.h"
#include "viewer/pagewindowlink.h"
#include "viewer/pagewindowrow.h"

namespace tamsel {

class AudioBarPage;
class FormAnswerWindow;
class PageAnswers;
class PageAudio;
class PageCommandHost;
class PageCommands;
class PageEditingPort;
class PageInteraction;
class PageObjectWindows;
class PageRolePlay;
class ProgressRecorder;
class WordDictionary;
struct AnswerWindowParts;
struct PageAudioControls;
struct PageCommandControls;
struct PageInteractionParts;

class FormMain : public SkinnedForm {
    Q_OBJECT
    friend class FormMainProbe;

public:
    // services: the dictionary and the audio devices the executable (or a test) hands in.
    explicit FormMain(AppContext& context, QWidget* parent = nullptr, PageWindowServices services = {});
    ~FormMain() override;

    // Opens a fresh page window on the current book at the start place (the
    // book action's call: the launcher hands the book's start over); the
    // transition pause is 50 ms (tools and tests pass 0). The launcher is
    // reached through the context's window directory: shown again by Exit
    // and F4, unloaded once this window is up.
    static FormMain* openOnCurrentCourse(AppContext& context, int transitionDelayMs = 50,
                                         PageWindowServices services = {},
                                         const CoursePlace& start = bookStartPlace());
    // The same on a window built ahead (PageWindowSpare): hidden, never
    // loaded, perhaps prepared; it is shown on the book as a fresh one is.
    static FormMain* openOnCurrentCourse(FormMain* form, int transitionDelayMs,
                                         const CoursePlace& start = bookStartPlace());
    // Builds what the window's skin holds for the running edition, whatever
    // the book and the learner's options: the skinned controls with their
    // pictures, the scroll bars, the page viewport. Form_Load does it when it
    // was not done ahead; doing it again does nothing.
    void prepare();
    bool prepared() const { return m_controls.built(); }
    // The window's place on screen and the memory of its first paint made
    // ahead, for the learner's background option as it stands: the native
    // window, on the black background its full-screen geometry, state and
    // black, and the backing store at the window's size, touched once.
    void prepareFirstPaint();
    // Whether a window prepared ahead holds the skin the running edition and
    // book build (the book's own translate button place aside, which
    // Form_Load sets), and was placed for the background option as it stands.
    bool fitsRunningCourse() const;
    bool loaded() const { return m_loaded; }

    // Where the learner is: the session moves (session().goTo), the window follows it.
    PageSession& session() { return m_session; }
    // The page shown: its objects, defaults, layers and files.
    PageDocument& document() { return m_document; }
    // What the windows a page object opens hold of this window.
    PageWindowLink link();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AudioPage;
    class CommandHost;

    // Load steps in order; returns when the first page shows.
    void Form_Load();
    void Form_Unload();
    void applyBackground();
    void loadPagePictureIndex();
    // Author mode: the author's controls around the page as the skin shows
    // it and the current row of page buttons (again at every new row).
    void placeAuthorControls();
    // Exit button and F4: the launcher comes back and this window goes.
    void ExitToLauncher();

    // Navigation (formmainnavigation.cpp): the session moves, the window follows.
    void SetCurrentUnitLessonPartAndPage(const QString& tag, int hScrollValue, int vScrollValue,
                                         bool add2Stack);
    // A tab pressed: the session moves to that part (the start part's tab: on to the next unit).
    void CmdTab_Click(int index);
    void CmdPageNumber_Click(int index);
    void ButtonUnitnavigator_Click(int index);
    void CmdPrev_Click();
    void CmdNext_Click();
    void ButtonNavigate_Click(int index);
    void CheckNavigationButton();
    // HTML page links.
    void WebBrowser1_BeforeNavigate2(const QString& url);
    // The unit-number box: focus empties it, leaving shows the unit again,
    // Enter goes to the unit typed (kept within the book's units).
    void TextUnitNumber_GotFocus();
    void TextUnitNumber_LostFocus();
    void TextUnitNumber_KeyPress(int keyAscii);
    void SetCurrentUnitName();
    // The chrome's share of a page change (PagePresenter::changePage): the
    // history and page buttons once the objects are in, the unit's caption
    // and the title animation after a move to a tag.
    void pageLoaded();
    void showPlace();
    void TransitionBlt();
    void TimerAnimation_Timer();

    // What the pointer brings up without a click (formmainhover.cpp): the
    // unit navigator's help picture ("HelpUnits" of "Help.dll") and the
    // hover strip of a page object (the hover handling copies the object in
    // and starts the 50 ms timer, and stops it when the pointer leaves).
    void ButtonUnitnavigator_MouseMove(int index);
    void ButtonUnitnavigator_MouseMoveOut();
    void startHoverAnimation(const PageObject& object);
    void stopHoverAnimation();
    void TimerMoveAnimate_Timer();

    // The window's parts each concern is handed (formmainparts.cpp).
    PageInteractionParts interactionParts();
    AnswerWindowParts answerParts();
    PageAudioControls audioControls();
    PageCommandControls commandControls();
    PagePresenterParts presenterParts();
    std::unique_ptr<AudioBarPage> makeAudioPage();
    std::unique_ptr<PageCommandHost> makeCommandHost();
    std::unique_ptr<PageEditingPort> makeEditingPort(WordDictionary* dictionary);

    AppContext& m_context;
    PageDocument m_document;
    PageSession m_session;
    CoursePlace m_startPlace;  // where Form_Load opens the book
    PageWindowRow m_windowRow;
    PageCanvas m_canvas;
    PageControls m_controls;
    PageTabRow m_tabRow;
    PagePreview m_preview;

    // The page the audio bar highlights script lines on; outlives m_audio.
    std::unique_ptr<AudioBarPage> m_audioPage;
    std::unique_ptr<PageAudio> m_audio;

    QTimer m_timerAnimation;    // the title animation
    QTimer m_timerMoveAnimate;  // the hover strip
    QTimer m_timerEffectbutons;
    int m_animationCounter = 0;
    PageObject m_currentObject;  // the hovered object the strip animation draws
    HoverStripAnimation m_hoverAnimation;
    int m_transitionDelay = 50;
    bool m_loaded = false;
    int m_authorTabGap = 0;     // the gap of the tab row the author's controls keep clear of
    int m_placedForBlack = -1;  // the background option prepareFirstPaint placed the window for
    bool m_unloaded = false;

    std::unique_ptr<PageServices> m_services;
    std::unique_ptr<PageInteraction> m_interaction;
    // The window's side the editing part uses; outlives m_editing.
    std::unique_ptr<PageEditingPort> m_editingPort;
    std::unique_ptr<PageEditingPart> m_editing;
    std::unique_ptr<PageObjectWindows> m_ownObjectWindows;
    PageObjectWindows* m_objectWindows = nullptr;
    ProgressRecorder* m_progress = nullptr;
    std::unique_ptr<FormAnswerWindow> m_answerWindow;
    std::unique_ptr<PageAnswers> m_answers;
    std::unique_ptr<PageRolePlay> m_rolePlay;
    std::unique_ptr<PageCommandHost> m_commandHost;
    std::unique_ptr<PageCommands> m_commands;
    std::unique_ptr<PagePresenter> m_presenter;
};

}  // namespace tamsel
