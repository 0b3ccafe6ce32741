/*
 * Carries out what the page window's buttons and keys ask for: leaving, clearing and printing the
 * page, steering the sound, and showing help pictures under the pointer. The window calls attach()
 * with the widgets its skin has; from then on button clicks, pointer moves and the answer boxes'
 * key presses arrive here and go on to the host, the answers, the object windows or the printer.
 * Text typed into an open answer box counts only once it is committed, so commands that copy or
 * print the page commit first. The help pictures share one label, and its visibility tells whether
 * one is already up.
 */
#include "viewer/pagecommands.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/progressrecorder.h"
#include "core/skin.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "platform/winpath.h"
#include "viewer/pageanswers.h"
#include "viewer/audiobar.h"
#include "viewer/pagecontrols.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageprinter.h"
#include "viewer/pageservices.h"
#include "viewer/pageview.h"
#include "viewer/pagewindowrow.h"

namespace tamsel {

namespace {

// Help pictures of the tool buttons (7, Default, has none).
constexpr const char* kToolHelp[] = {"HelpText", "HelpMemo", "HelpCheck", "HelpBox",
                                     "HelpBox",  "HelpLine", "HelpRecord"};

constexpr int kShiftCtrl = 2;

}  // namespace

// The host, the answers and the object windows are kept by reference and a given printer by plain
// pointer, so they must outlive this object. Only the printer made here for a null argument is
// owned.
PageCommands::PageCommands(PageCommandHost& host, PageAnswers& answers, PageObjectWindows& windows,
                           PagePrinter* printer)
    : m_host(host), m_answers(answers), m_windows(windows) {
    if (!printer) m_ownPrinter = std::make_unique<QtPagePrinter>();
    m_printer = printer ? printer : m_ownPrinter.get();
}

// Defaulted here and not in the header, where PagePrinter is only declared: the unique_ptr needs
// the full type to delete it.
PageCommands::~PageCommands() = default;

// Call this once for a set of buttons: a second call would connect the same signals again, and one
// click would then run its command twice. Buttons the skin lacks are null and are passed over.
void PageCommands::attach(const PageCommandControls& controls) {
    m_controls = controls;
    for (int i = 0; i <= 5; ++i)
        if (PictureButton* b = controls.controlButtons[i])
            connect(b, &PictureButton::Click, this, [this, i] { ButtonControl_Click(i); });
    if (PictureButton* print = controls.print)
        connect(print, &PictureButton::Click, this, &PageCommands::ButtonPrint_Click);
    for (int i = 0; i < 2; ++i)
        if (PictureButton* help = controls.showHelp[i]) {
            connect(help, &PictureButton::Click, this, [this, i] { ButtonShowHelp_Click(i); });
            connect(help, &PictureButton::MouseMoveEvent, this, &PageCommands::ButtonShowHelp_MouseMove);
            connect(help, &PictureButton::MouseMoveOut, this, &PageCommands::helpMouseMoveOut);
        }
    for (int i = 0; i < 8; ++i)
        if (PictureButton* tool = controls.tools[i]) {
            connect(tool, &PictureButton::MouseMoveEvent, this, [this, i] { ButtonTools_MouseMove(i); });
            connect(tool, &PictureButton::MouseMoveOut, this, &PageCommands::helpMouseMoveOut);
        }
    if (PictureButton* translate = controls.translate) {
        connect(translate, &PictureButton::MouseMoveEvent, this, &PageCommands::ButtonTranslate_MouseMove);
        connect(translate, &PictureButton::MouseMoveOut, this, &PageCommands::helpMouseMoveOut);
    }
    if (PictureButton* show = controls.showAnswer)
        connect(show, &PictureButton::Click, this, [this] { m_answers.CheckCorrectAnswer_Click(); });
    // The window's keys come first, also while the answer box has the focus.
    auto watchBoxes = [this](QLineEdit* box, QPlainTextEdit* multiLine) {
        if (box) box->installEventFilter(this);
        if (multiLine) multiLine->installEventFilter(this);
    };
    // The boxes may not exist yet. If they do, they get the filter at once; otherwise boxesMadeNow
    // hands them to the same lambda later.
    if (m_answers.boxesMade())
        watchBoxes(m_answers.floatingBox(), m_answers.multiLineBox());
    else
        connect(&m_answers, &PageAnswers::boxesMadeNow, this, watchBoxes);
    // The selected help option follows the option read at load.
    PictureButton* const* help = controls.showHelp;
    // Button 0 is asked last, so it wins should both stand at 1. With neither at 1 the starting
    // value 1 stays.
    if (help[1] && help[1]->value() == 1) m_selectedHelp = 1;
    if (help[0] && help[0]->value() == 1) m_selectedHelp = 0;
}

// A true from keyDown() ends the event here and the box never sees the key; events other than key
// presses pass through.
bool PageCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) return keyDown(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void PageCommands::stopSound() {
    if (AudioBar* bar = m_host.audioBar()) bar->pressAudioButton(2);
}

// The index is the button's place in controlButtons, as bound in attach(). A number outside 0 to 5
// runs no command but still stops the sound and commits the box.
void PageCommands::ButtonControl_Click(int index) {
    stopSound();
    const EditionConstants& e = edition();
    switch (index) {
        case 0:
            if (e.gHasSpeechReco) m_windows.rolePlayRun().stop();
            m_host.exitToLauncher();
            return;
        case 1:
            m_controls.window->showMinimized();
            break;
        case 2:
            m_host.showDictionary();
            break;
        case 3:
            // If the question is cancelled the box is still open and is committed below; after OK
            // clearPage() has done so already.
            clearPage();
            break;
        case 4:
            if (pageWindowRow().traits().packSeries)
                m_windows.showSendInfo();
            else
                ShowMessage(QStringLiteral("It's not active in this version!"), kButtonsOk);
            break;
        case 5: {
            m_host.showProgressReport();
            break;
        }
        default:
            break;
    }
    // A press that a page object took leaves the box as it is.
    if (!m_host.clickHandled()) m_answers.commitOpenBox();
}

// Works on a copy of the page's objects and hands it back in one go, so the page is composed once.
// The copy must be taken after the commit, and the save must follow replaceObjects(), or the old
// objects would be stored.
void PageCommands::clearPage() {
    if (ShowMessage(QStringLiteral("Do you want to clear all created Shapes, Texts and Sounds?"),
                    kButtonsOkCancel) != 1)
        return;
    // An open box is committed first: its text is cleared with the rest.
    m_answers.commitOpenBox();
    QVector<PageObject> cleared = m_host.objects();
    bool anyAnswer = false;
    for (PageObject& o : cleared) {
        if (o.FileType == PFVar) o.Lock = -1;
        if (o.Type == OTTextbox || o.Type == OTCheckBox) anyAnswer = true;
    }
    const QStringList keys = PageAnswers::clearAnswers(cleared);
    // A page with neither text boxes nor check boxes keeps its .Cav file and its recorded results.
    if (anyAnswer) {
        const QString path = ResolveFilePath(m_host.pageName() + QStringLiteral(".Cav"), false);
        if (!path.isEmpty()) QFile::remove(winpath::toNative(path));
        if (ProgressRecorder* progress = m_host.progress()) progress->ResetExerciseResults(keys);
    }
    m_host.replaceObjects(cleared);
    m_host.saveObjects();
}

// Settles two things: which command the key runs, through the chain of branches, and at the end
// whether the focused control may still have the key.
bool PageCommands::keyDown(QKeyEvent* event) {
    const EditionConstants& e = edition();
    const bool boxOpen = m_answers.answerBoxOpen();
    AudioBar* audio = m_host.audioBar();
    const bool mci = audio && audio->usesMci();
    const int key = event->key();
    // Space toggles: a playing sound is paused, and in any other open mode it plays. With an
    // answer box open Space belongs to the text, so the sound is left alone.
    if (key == Qt::Key_Space && mci && !boxOpen) {
        // Space before any sound of the page was opened has nothing to play.
        WaveAudioDevice& device = audio->mci();
        if (device.Mode() != WaveAudioDevice::ModeNotOpen)
            device.setCommand(device.Mode() == WaveAudioDevice::ModePlay ? QStringLiteral("pause")
                                                                         : QStringLiteral("Play"));
    } else if (key == Qt::Key_Escape && e.gHasSpeechReco) {
        m_windows.rolePlayRun().stop();
    } else if ((key == Qt::Key_Right || key == Qt::Key_Left) && mci && !boxOpen &&
               audio->mci().Mode() == WaveAudioDevice::ModePlay) {
        // The step is 500 either way: at position 2000 Right gives 2500, while at 300 Left gives
        // max(0, -200) = 0.
        WaveAudioDevice& device = audio->mci();
        // Less than half a second in, Left goes back to the start.
        device.setTo(std::max<qint64>(0, device.Position() + (key == Qt::Key_Right ? 500 : -500)));
        // The target has to be set before Seek. This branch is entered only while the sound plays,
        // so it ends by playing on from the new place.
        device.setCommand(QStringLiteral("Seek"));
        device.setCommand(QStringLiteral("Play"));
    } else if (key == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        // Only a bare F4 comes here; Alt+F4 carries a modifier and is not taken for this command.
        m_host.exitToLauncher();
        return true;
    } else if (e.gDesignMode && key >= Qt::Key_F1 && key <= Qt::Key_F3) {
        // The key codes are consecutive, so F2 gives 1 + 1 = 2 and the role is within 1 to 3.
        const int role = key - Qt::Key_F1 + 1;
        m_windows.rolePlayRun().learnerRole = int16_t(role);
        ShowPlainMessage(QStringLiteral("Character ID Set To :") + QLatin1Char(' ') + QString::number(role));
    }
    // The author's Ctrl+S, F8 and F9 are the editing part's: the window hands
    // every key to it first.
    if (!e.gDesignMode && !(boxOpen && e.gHasAnswerCheck)) return true;
    // Reached in author mode, or with a box open in an edition that checks answers: the focused
    // control then gets the key too, even if a branch above has just acted on it.
    return false;
}

// While the HTML view is visible its document is printed in place of the page picture, and the
// answer box is not touched.
void PageCommands::ButtonPrint_Click() {
    BrowserView* browser = m_controls.controls ? m_controls.controls->madeBrowser() : nullptr;
    if (browser && browser->isVisible()) {
        if (m_printer->choose(m_controls.window)) m_printer->printDocument(*browser->document());
        return;
    }
    // Giving up here leaves the open box alone. The commit comes after the choice but before the
    // buffer is read, so that the print has the typed text.
    if (!m_printer->choose(nullptr)) return;
    m_answers.commitOpenBox();
    // The buffer is the page as shown: the picture with every object drawn.
    if (!m_printer->printPicture(m_host.pageBuffer()))
        logWarning(QStringLiteral("print: page %1 was not printed").arg(m_host.pageName()));
    m_host.refreshViewport();
}

// Serves two layouts. Two buttons act as a pair, 0 for help off and 1 for help on; button 0 alone
// is a toggle whose pressed state is the option. Only switching help off draws the viewport again.
void PageCommands::ButtonShowHelp_Click(int index) {
    PictureButton* zero = m_controls.showHelp[0];
    PictureButton* one = m_controls.showHelp[1];
    CourseOptions& options = m_host.options();
    if (zero && one) {
        if (index != m_selectedHelp) {
            if (PictureButton* other = index == 0 ? one : zero) other->setValue(0);
            m_selectedHelp = index;
        }
        // Set even when the chosen button is clicked a second time, so that one of the pair stays
        // at 1.
        if (PictureButton* chosen = index == 0 ? zero : one) chosen->setValue(1);
        options.setShowHelp(index == 1);
        if (index == 0) m_host.refreshViewport();
        return;
    }
    if (!zero) return;
    const bool down = zero->isButtonDown();
    options.setShowHelp(down);
    if (!down) m_host.refreshViewport();
}

// With a pair, help is on while button 0, the "off" one, is not selected; with a single button,
// while it is down. Without button 0 there is no hover help.
bool PageCommands::hoverHelpOn() const {
    PictureButton* zero = m_controls.showHelp[0];
    PictureButton* one = m_controls.showHelp[1];
    if (!zero) return false;
    if (one) return zero->value() == 0;
    return zero->isButtonDown();
}

void PageCommands::showHelpPicture(const QImage& picture, bool centre) {
    QLabel* box = m_controls.helpPicture;
    if (!box || picture.isNull()) return;
    box->setPixmap(QPixmap::fromImage(picture));
    // Sized before centring, which works from the label's own size: a picture 200 wide in a window
    // 1024 wide lands at x = (1024 - 200) / 2 = 412.
    box->resize(picture.size());
    if (centre)
        box->move((m_controls.window->width() - box->width()) / 2,
                  (m_controls.window->height() - box->height()) / 2);
    box->show();
    box->raise();
}

void PageCommands::ButtonTools_MouseMove(int index) {
    QLabel* box = m_controls.helpPicture;
    // Pointer moves come in a stream, and the visible label keeps the picture from being loaded
    // again for each of them. The table has seven entries, so tool 7 stops at the range check.
    if (!box || box->isVisible() || !hoverHelpOn() || index < 0 || index >= int(std::size(kToolHelp))) return;
    showHelpPicture(LoadResourcePicture(m_host.helpLibrary(), QString::fromLatin1(kToolHelp[index])), true);
}

void PageCommands::ButtonTranslate_MouseMove() {
    // The commit comes before the help checks, so moving over the button closes off the typed
    // answer with help switched off as well.
    if (!m_host.clickHandled()) m_answers.commitOpenBox();
    QLabel* box = m_controls.helpPicture;
    PictureButton* one = m_controls.showHelp[1];
    if (!box || box->isVisible() || !one || one->value() != 1) return;
    const QString name = QString::fromLatin1(pageWindowRow().translateHelp);
    showHelpPicture(LoadResourcePicture(m_host.helpLibrary(), name), false);
}

// Does not ask hoverHelpOn(), so the switch can explain itself while help is off.
void PageCommands::ButtonShowHelp_MouseMove() {
    QLabel* box = m_controls.helpPicture;
    if (!box || box->isVisible()) return;
    showHelpPicture(LoadResourcePicture(m_host.helpLibrary(), QStringLiteral("HelpHelp")), false);
}

// Hiding the label is what lets the next pointer move show a picture, since the move handlers
// return while it is visible.
void PageCommands::helpMouseMoveOut() {
    if (QLabel* box = m_controls.helpPicture) {
        box->hide();
        box->clear();
    }
}

}  // namespace tamsel
