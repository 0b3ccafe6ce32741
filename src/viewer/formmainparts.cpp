// FormMain: the parts of the window its concerns are handed (the answers,
// the objects' interaction, the audio, the commands), and the window's side
// of the narrow interfaces they use.
#include <QLabel>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "viewer/answerwindow.h"
#include "viewer/formmain.h"
#include "viewer/pageanswers.h"
#include "viewer/pageaudio.h"
#include "viewer/pagecommands.h"
#include "viewer/pageeditingport.h"
#include "viewer/pageinteraction.h"
#include "viewer/pagepointer.h"
#include "viewer/pageview.h"

namespace tamsel {

// The page the audio bar highlights script lines on.
class FormMain::AudioPage : public AudioBarPage {
public:
    explicit AudioPage(FormMain& form) : m_form(form) {}
    const QVector<PageObject>& objects() const override { return m_form.m_document.objects(); }
    QImage& viewport() override { return m_form.m_controls.view->viewport(); }
    // Only asks for a repaint of the viewport picture as it stands; refreshFromBuffer() goes
    // through the presenter instead.
    void viewportChanged() override { m_form.m_controls.view->update(); }
    int horizontalScroll() const override { return m_form.m_controls.hScroll->Value(); }
    int verticalScroll() const override { return m_form.m_controls.vScroll->Value(); }
    void setVerticalScroll(int value) override {
        SkinScrollBar* bar = m_form.m_controls.vScroll;
        // Keeps the value within the bar's range: on a bar from 0 to 300, 350 becomes 300 and -20
        // becomes 0. The presenter then shows the page at the new position.
        bar->setValue(std::clamp(value, bar->Min(), bar->Max()));
        m_form.m_presenter->show();
    }
    int viewportHeight() const override { return m_form.m_controls.view->height(); }
    int horizontalBarHeight() const override { return m_form.m_controls.hScroll->height(); }
    void refreshFromBuffer() override { m_form.m_presenter->show(); }
    void refreshParts(const QVector<int>& indexes) override { m_form.m_presenter->showParts(indexes); }

private:
    FormMain& m_form;
};

// What the commands ask of the window.
class FormMain::CommandHost : public PageCommandHost {
public:
    explicit CommandHost(FormMain& form) : m_form(form) {}
    const QVector<PageObject>& objects() const override { return m_form.m_document.objects(); }
    QString pageName() const override { return m_form.m_session.currentPageName(); }
    // m_form is a plain reference, so the canvas is not const even inside this const method;
    // as_const makes sure the reading form of buffer() is called.
    const QImage& pageBuffer() const override { return std::as_const(m_form.m_canvas).buffer(); }
    void replaceObjects(const QVector<PageObject>& objects) override {
        m_form.m_document.replaceObjects(objects);
    }
    void refreshViewport() override { m_form.m_presenter->show(); }
    void saveObjects() override { m_form.m_presenter->save(); }
    void exitToLauncher() override { m_form.ExitToLauncher(); }
    void showDictionary() override { m_form.m_services->ButtonDictionary_Click(); }
    void showProgressReport() override {
        const auto& open = m_form.m_session.openParts();
        const int part = m_form.m_session.currentPart();
        // The part's letter is looked up by its index among the open parts. With four open parts,
        // 0 to 3 give a letter, while -1 or 4 gives an empty string rather than reading outside
        // the list.
        m_form.m_context.windows().showProgressReport(part >= 0 && part < open.size() ? open[part].letter
                                                                                      : QString());
    }
    // Goes through m_interaction without a check, so the interaction has to exist before a command
    // asks this.
    bool clickHandled() const override { return m_form.m_interaction->pointer().clickHandled(); }
    // Null while the window has no audio part; callers have to allow for that.
    AudioBar* audioBar() override { return m_form.m_audio ? &m_form.m_audio->bar() : nullptr; }
    PictureLibrary* helpLibrary() override { return m_form.m_controls.helpLibrary(); }
    ProgressRecorder* progress() override { return m_form.m_progress; }
    CourseOptions& options() override { return m_form.m_context.options(); }

private:
    FormMain& m_form;
};

// The page object holds a reference to this window, so it may not be used after the window is
// gone.
std::unique_ptr<AudioBarPage> FormMain::makeAudioPage() {
    return std::make_unique<AudioPage>(*this);
}

std::unique_ptr<PageCommandHost> FormMain::makeCommandHost() {
    return std::make_unique<CommandHost>(*this);
}

// What the editing part asks of the window.
std::unique_ptr<PageEditingPort> FormMain::makeEditingPort(WordDictionary* dictionary) {
    // The pointers are taken as they stand now: the interaction, the answers, the object windows
    // and the presenter have to be made before this call, or the port is handed null for them.
    PageEditingPortParts parts;
    parts.window = this;
    parts.document = &m_document;
    parts.session = &m_session;
    parts.controls = &m_controls;
    parts.interaction = m_interaction.get();
    parts.answers = m_answers.get();
    parts.objectWindows = m_objectWindows;
    parts.windows = &m_context.windows();
    parts.dictionary = dictionary;
    parts.presenter = m_presenter.get();
    // Both page moves go through the window's handlers rather than straight to the session, so the
    // history buttons are enabled or disabled again after each move.
    parts.previousPage = [this] { CmdPrev_Click(); };
    parts.nextPage = [this] { CmdNext_Click(); };
    return std::make_unique<PageEditingPort>(std::move(parts));
}

// Needs the controls built and the services, object windows and presenter made, since their
// pointers are copied here. The hover strip and page opening are handed over as callbacks, which
// keeps the timer and the navigation in the window.
PageInteractionParts FormMain::interactionParts() {
    PageInteractionParts interactionParts;
    interactionParts.view = m_controls.view;
    interactionParts.canvas = &m_canvas;
    interactionParts.document = &m_document;
    interactionParts.hScroll = m_controls.hScroll;
    interactionParts.vScroll = m_controls.vScroll;
    interactionParts.controls = &m_controls;
    interactionParts.objectWindows = m_objectWindows;
    interactionParts.services = m_services.get();
    interactionParts.presenter = m_presenter.get();
    interactionParts.startHoverStrip = [this](const PageObject& object) { startHoverAnimation(object); };
    interactionParts.stopHoverStrip = [this] { stopHoverAnimation(); };
    // Passes add2Stack as true, and by way of SetCurrentUnitLessonPartAndPage does nothing while
    // the tab row has no tabs.
    interactionParts.openPage = [this](const QString& tag, int h, int v) {
        SetCurrentUnitLessonPartAndPage(tag, h, v, true);
    };
    return interactionParts;
}

// Comes after the interaction is made: its painter and pointer are reached by dereferencing
// m_interaction, which must not be null here.
AnswerWindowParts FormMain::answerParts() {
    AnswerWindowParts answerParts;
    answerParts.document = &m_document;
    answerParts.presenter = m_presenter.get();
    answerParts.canvas = &m_canvas;
    answerParts.painter = &m_interaction->painter();
    answerParts.pointer = &m_interaction->pointer();
    answerParts.options = &m_context.options();
    answerParts.controls = &m_controls;
    return answerParts;
}

PageAudioControls FormMain::audioControls() {
    // Slot i of each array gets the skin button of index i, three audio buttons and two seek
    // buttons, so the loop bounds have to agree with the array sizes in PageAudioControls.
    PageAudioControls audioControls;
    audioControls.window = this;
    for (int i = 0; i < 3; ++i)
        audioControls.buttons[i] =
            m_controls.skinButton(m_controls.audioButtons, PageControl::ButtonAudio, i);
    for (int i = 0; i < 2; ++i)
        audioControls.seek[i] = m_controls.skinButton(m_controls.seekButtons, PageControl::ButtonAudioF, i);
    audioControls.position = m_controls.audioPosition;
    audioControls.volume = m_controls.volume;
    audioControls.volume2 = m_controls.volume2;
    // Looked up in the skin by its control id, unlike the position and volume controls, which
    // m_controls holds as members.
    audioControls.volumeEffect = m_controls.skin().find(PageControl::PictureVolumeEffect);
    return audioControls;
}

PageWindowLink FormMain::link() {
    // Filled by position, so the order has to follow the fields of PageWindowLink. The audio bar
    // and the role play are null if not made yet, and a link taken earlier does not pick them up
    // later.
    return {this, &m_document, m_audio ? &m_audio->bar() : nullptr, m_rolePlay.get()};
}

// The services have to exist by now, because their pointer is copied. Session, document, canvas
// and controls are members of the window, so their addresses hold for its whole life.
PagePresenterParts FormMain::presenterParts() {
    PagePresenterParts parts;
    parts.session = &m_session;
    parts.document = &m_document;
    parts.canvas = &m_canvas;
    parts.controls = &m_controls;
    parts.services = m_services.get();
    // Copied as a value: a later change of the window row would not reach the presenter.
    parts.packSeries = m_windowRow.traits().packSeries;
    // A callback, so the transitions option, the delay and the window's visibility are read at
    // each page change and not fixed when the presenter is made.
    parts.transition = [this] { TransitionBlt(); };
    return parts;
}

PageCommandControls FormMain::commandControls() {
    // Collects the buttons by index: six control buttons, two for help and eight tools, with slot
    // i holding the skin's button i. A changed count has to be changed in PageCommandControls as
    // well.
    PageCommandControls commandControls;
    commandControls.window = this;
    for (int i = 0; i < 6; ++i)
        commandControls.controlButtons[i] =
            m_controls.skinButton(m_controls.controlButtons, PageControl::ButtonControl, i);
    commandControls.print = m_controls.print;
    for (int i = 0; i < 2; ++i)
        commandControls.showHelp[i] =
            m_controls.skinButton(m_controls.showHelp, PageControl::ButtonShowHelp, i);
    for (int i = 0; i < 8; ++i)
        commandControls.tools[i] = m_controls.skinButton(m_controls.tools, PageControl::ButtonTools, i);
    commandControls.translate = m_controls.translate;
    commandControls.showAnswer = m_controls.showAnswer;
    commandControls.helpPicture = m_controls.helpPicture;
    // The whole set goes along with the single widgets, so the commands can also reach controls
    // not listed here.
    commandControls.controls = &m_controls;
    return commandControls;
}

}  // namespace tamsel
