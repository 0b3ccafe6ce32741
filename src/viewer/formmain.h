#pragma once
// The page window: the borderless, skinned window in which the learner works
// through a book. It only wires its concerns together: page files
// (PageFiles), names and history (PageNavigation, PageHistory), the page
// buffer and viewport (PageCanvas, PageView), the skin (PageSkin) and the
// transitions. Object drawing, the pointer, the audio bar, answers and the
// window's commands plug into the hooks they name.
//
// Invariants: gPageObjects is the object list of the page shown, in load
// order; PageLayers is 1, 2, 4 (3 in place of 2 while answers are shown);
// the scroll bars' maxima never go below 0.
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

#include "core/appcontext.h"
#include "core/joinedarchive.h"
#include "core/skinnedform.h"
#include "platform/rasterpicture.h"
#include "viewer/pagecanvas.h"
#include "viewer/pageanimation.h"
#include "viewer/pagefiles.h"
#include "viewer/pagenavigation.h"
#include "viewer/pagesession.h"
#include "viewer/pageobject.h"
#include "viewer/pageservices.h"
#include "viewer/pageskin.h"

class QLabel;
class QLineEdit;

namespace tamsel {

class BrowserView;
class FormAnswerWindow;
class PageAnswers;
class PageCommands;
class PageCommandHost;
class PageEditingHost;
struct AnswerWindowParts;
struct PageAudioControls;
struct PageCommandControls;
struct PageInteractionParts;
class PageInteraction;
class PageObjectWindows;
class ProgressRecorder;
class PageRolePlay;
class PageAudio;
class AudioBarPage;
class PictureLibrary;
class PageView;
class PictureButton;
class SkinScrollBar;

class FormMain : public SkinnedForm {
    Q_OBJECT
public:
    // services: the dictionary and the audio devices the executable (or a test) hands in.
    explicit FormMain(AppContext& context, QWidget* parent = nullptr, PageWindowServices services = {});
    ~FormMain() override;

    // Opens a fresh page window on the current book at the start place (the
    // book action's call: the launcher hands the book's start over); the
    // transition pause is 50 ms (tools and tests pass 0). The
    // launcher is reached through the context's window directory: shown again
    // by Exit and F4, unloaded once this window is up.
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
    bool prepared() const { return m_prepared; }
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

    // Navigation: the session moves (session().goTo), the window follows its signals.
    void SetCurrentUnitLessonPartAndPage(const QString& tag, int hScrollValue, int vScrollValue,
                                         bool add2Stack);
    void CmdPageNumber_Click(int index);
    void CmdPrev_Click();
    void CmdNext_Click();
    // HTML page links.
    void WebBrowser1_BeforeNavigate2(const QString& url);

    // Page preview: a page button's picture, shrunk, while the pointer is on it.
    void CmdPageNumber_MouseMove(int index);
    void SetPictureFarsi();

    // Hover strip of a page object: the hover handling copies the object in
    // and starts the 50 ms timer, and stops it when the pointer leaves.
    void startHoverAnimation(const PageObject& object);
    void stopHoverAnimation();
    void TimerMoveAnimate_Timer();
    // The page's objects written back to its files.
    void SaveObjects2File();

    // State other parts read.
    QVector<PageObject>& pageObjects() { return m_pageObjects; }
    QVector<PageObject>& defaultObjects() { return m_defaultObjects; }
    QVector<int>& pageLayers() { return m_pageLayers; }
    const PageHistory& history() const { return m_session.history(); }
    // Where the learner is: the tabs and page buttons are drawn from it.
    PageSession& session() { return m_session; }
    const PageSession& session() const { return m_session; }
    PageCanvas& canvas() { return m_canvas; }
    PageView* pictureMain() const { return m_pictureMain; }
    SkinScrollBar* vScroll() const { return m_vScroll1; }
    SkinScrollBar* hScroll() const { return m_hScroll1; }
    BrowserView* webBrowser() const { return m_webBrowser1; }
    const QVector<PictureButton*>& tabs() const { return m_cmdTab; }
    const QVector<PictureButton*>& pageButtons() const { return m_cmdPageNumber; }
    PictureButton* unitNavigator(int i) const { return m_buttonUnitnavigator.value(i); }
    PictureButton* historyButton(int i) const { return m_buttonNavigate.value(i); }
    QLabel* unitCaption() const { return m_label1; }
    QString currentPageName() const;
    int animationCounter() const { return m_animationCounter; }
    QLineEdit* unitNumberBox() const { return m_textUnitNumber; }
    QLabel* pagePreview() const { return m_pictureFarsi; }
    QLabel* helpPicture() const { return m_picture2; }
    int previewedPageButton() const { return m_previewedPageButton; }
    const QTimer& hoverTimer() const { return m_timerMoveAnimate; }
    const QTimer& titleTimer() const { return m_timerAnimation; }
    PictureButton* translateButton() const { return m_buttonTranslate; }
    PictureButton* showAnswerButton() const { return m_checkCorrectAnswer; }
    // Page objects: drawing, pointer, hover feedback and message popups.
    PageInteraction& interaction() const { return *m_interaction; }
    // The audio bar, the script lines and the hidden players (after Form_Load).
    PageAudio* audio() const { return m_audio.get(); }
    // The learner's annotation tools, insertion, the edit dispatch and resizing.
    // The editing part the executable handed in (null: the window only shows pages).
    PageEditingPart* editing() const { return m_editing.get(); }
    const QVector<PictureButton*>& toolButtons() const { return m_buttonTools; }
    // Sound clicks, the page change's stop, the dictionary and translate buttons.
    PageServices& services() const { return *m_services; }
    // Answer boxes, check boxes, Show Answer and marking.
    PageAnswers& answers() const { return *m_answers; }
    // Control buttons, keys, print and hover help.
    PageCommands& commands() const { return *m_commands; }
    // The role plays of the page: numbering, and the line a pass acts on.
    PageRolePlay& rolePlay() const { return *m_rolePlay; }
    // The window has begun to unload: running sequences stop.
    bool unloaded() const { return m_unloaded; }
    // The transition's pause (50 ms; tests and benchmarks set 0).
    void setTransitionDelay(int ms) { m_transitionDelay = ms; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Load steps in order; returns when the first page shows.
    void Form_Load();
    // Page canvas
    void PrintObjects2PictureBox();
    void BitbltPicture();
    void BitbltPictureSomeParts(const QVector<int>& objectNumbers);
    void SetObjectProperties();
    // "Help.dll", opened on first use (null when missing).
    PictureLibrary* helpLibrary();
    // A tab pressed: the session moves to that part (the start part's tab: on to the next unit).
    void CmdTab_Click(int index);
    void ButtonUnitnavigator_Click(int index);
    void ButtonNavigate_Click(int index);
    void CheckNavigationButton();
    // The unit-number box: focus empties it, leaving shows the unit again,
    // Enter goes to the unit typed (kept within the book's units).
    void TextUnitNumber_GotFocus();
    void TextUnitNumber_LostFocus();
    void TextUnitNumber_KeyPress(int keyAscii);
    void SetCurrentUnitName();
    // Hover help of the unit navigator ("HelpUnits" of "Help.dll").
    void ButtonUnitnavigator_MouseMove(int index);
    void ButtonUnitnavigator_MouseMoveOut();
    void TransitionBlt();
    void MouseWheel1_WheelScroll(int distance);
    // Exit button and F4: the launcher comes back and this window goes.
    void ExitToLauncher();
    QLabel* titleCaption() const { return m_labelTitle; }
    const HoverStripAnimation& hoverAnimation() const { return m_hoverAnimation; }
    ProgressRecorder* progressRecorder() const { return m_progress; }
    void Form_Unload();
    void createControls();
    void applySkin();
    void placeTranslateButton();
    void placeElement(const PageSkinElement& e, QWidget* w, QWidget* previous);
    PictureButton* makeButton(const PageSkinElement* e, QWidget* parent);
    // The button the skin's element (control, index) made, out of the row of
    // that control's buttons (in the skin's order); null when the skin has none.
    PictureButton* skinButton(const QVector<PictureButton*>& row, PageControl control, int index) const;
    // The window's parts each concern is handed (formmainparts.cpp).
    PageInteractionParts interactionParts();
    AnswerWindowParts answerParts();
    PageAudioControls audioControls();
    PageCommandControls commandControls();
    std::unique_ptr<AudioBarPage> makeAudioPage();
    std::unique_ptr<PageCommandHost> makeCommandHost();
    std::unique_ptr<PageEditingHost> makeEditingHost();
    PictureButton* copyButton(PictureButton* templ);
    void wireTab(PictureButton* tab, int index);
    void wirePageButton(PictureButton* button, int index);
    // The tabs from the session's open parts, the page buttons from its pages.
    void renderTabs();
    void renderPageButtons();
    // The window's share of a move of the session, in the order of its signals:
    // the next page's picture starts decoding, the page left is put away, the
    // new page's objects load, the page shows, and a move to a tag restores
    // its scroll position and names its unit.
    void startNextPicture(const QString& nextPicture);
    void putPageAway();
    void loadCurrentPage();
    void showCurrentPage();
    void showPlace();
    void pressOption(QVector<PictureButton*>& group, int index);
    void loadPagePictureIndex();
    void setScrollRanges();
    void refreshShowAnswerButton();
    // The object-file archive of the program folder (the page's objects, the
    // answer keys): placed once per page change and shared by its reads.
    JoinedArchive objectArchive();
    void TimerAnimation_Timer();
    void showPage(const QImage& picture);
    bool helpOnHover() const;
    // The page's picture: the author's file, or the media-archive member
    // (extracted to its fixed temporary file, which is removed again).
    // Decoded only as BMP, JPEG, GIF or PNG (platform/rasterpicture.h).
    // found: whether there is a picture to show (false also for one that does not decode).
    QImage loadPagePicture(const QString& pageName, bool* found = nullptr);
    // The two halves of it, so that a page change loads the page's objects
    // while the picture decodes.
    bool readPagePicture(const QString& pageName, QByteArray* bytes, QString* why);
    // Reads the page's picture and starts decoding it.
    void startPagePicture(const QString& pageName, PictureDecode& decode);
    QImage takePagePicture(const QString& pageName, PictureDecode& decode, bool* found);

    PageFiles* pageFiles();
    std::unique_ptr<PageFileLocator> m_locator;
    std::unique_ptr<PageFiles> m_pageFiles;
    PageSession m_session;
    CoursePlace m_startPlace;  // where Form_Load opens the book
    PageWindowRow m_windowRow;
    PageCanvas m_canvas;
    PageSkin m_skin;

    // The page the audio bar highlights script lines on; outlives m_audio.
    class AudioPage;
    std::unique_ptr<AudioBarPage> m_audioPage;
    std::unique_ptr<PageAudio> m_audio;
    QVector<PageObject> m_pageObjects;
    QVector<PageObject> m_defaultObjects;
    QVector<int> m_pageLayers{PFCon, PFVar, PFCav};

    // controls
    QLabel* m_pictureBackground = nullptr;
    PageView* m_pictureMain = nullptr;
    BrowserView* m_webBrowser1 = nullptr;
    SkinScrollBar* m_vScroll1 = nullptr;
    SkinScrollBar* m_hScroll1 = nullptr;
    SkinScrollBar* m_hScrollAudio = nullptr;
    SkinScrollBar* m_volume = nullptr;
    QVector<PictureButton*> m_cmdTab;
    QVector<PictureButton*> m_cmdPageNumber;
    QVector<PictureButton*> m_buttonUnitnavigator;
    QVector<PictureButton*> m_buttonControl;
    QVector<PictureButton*> m_buttonTools;
    QVector<PictureButton*> m_buttonAudio;
    QVector<PictureButton*> m_buttonAudioF;
    QVector<PictureButton*> m_buttonShowHelp;
    QVector<PictureButton*> m_buttonNavigate;  // forward, the book's start unit, back
    SkinScrollBar* m_volume2 = nullptr;
    PictureButton* m_buttonPrint = nullptr;
    PictureButton* m_buttonTranslate = nullptr;
    PictureButton* m_checkCorrectAnswer = nullptr;
    QLabel* m_imageShowHelpText = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_labelTitle = nullptr;  // the open book's name in the title bar
    QLabel* m_pictureAnimation = nullptr;
    QLineEdit* m_textUnitNumber = nullptr;
    QLabel* m_picture2 = nullptr;      // hover help pictures
    QLabel* m_pictureFarsi = nullptr;  // page preview box
    QLabel* m_image1 = nullptr;        // the preview picture, stretched
    AppContext& m_context;
    std::unique_ptr<PictureLibrary> m_helpLibrary;  // "Help.dll", opened on first use
    bool m_helpLibraryTried = false;

    // timers
    QTimer m_timerAnimation;
    QTimer m_timerMoveAnimate;
    QTimer m_timerFastNavigate;
    QTimer m_timerEffectbutons;

    // the page change's picture, decoding while the page's objects load
    PictureDecode m_pageDecode;
    std::optional<JoinedArchive> m_changeObjectArchive;  // while a page change runs
    QString m_pictureMainTag;
    int m_tabGap = 0;
    int m_animationCounter = 0;
    int m_previewedPageButton = -1;
    PageObject m_currentObject;  // the hovered object the strip animation draws
    HoverStripAnimation m_hoverAnimation;
    int m_transitionDelay = 50;
    bool m_contentReadOnly = false;  // author mode: the page's content files are read-only
    bool m_loaded = false;
    bool m_prepared = false;
    int m_placedForBlack = -1;   // the background option prepareFirstPaint placed the window for
    bool m_quietScroll = false;  // the scroll bars are set for a new page: no refresh per bar
    bool m_unloaded = false;
    std::unique_ptr<PageServices> m_services;
    std::unique_ptr<PageInteraction> m_interaction;
    // The window's side the editing part uses; outlives m_editing.
    std::unique_ptr<PageEditingHost> m_editingHost;
    std::unique_ptr<PageEditingPart> m_editing;
    std::unique_ptr<PageObjectWindows> m_ownObjectWindows;
    PageObjectWindows* m_objectWindows = nullptr;
    ProgressRecorder* m_progress = nullptr;
    std::unique_ptr<FormAnswerWindow> m_answerWindow;
    std::unique_ptr<PageAnswers> m_answers;
    std::unique_ptr<PageRolePlay> m_rolePlay;
    class CommandHost;
    std::unique_ptr<PageCommandHost> m_commandHost;
    std::unique_ptr<PageCommands> m_commands;
};

}  // namespace tamsel
