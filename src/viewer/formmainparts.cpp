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
    QVector<PageObject>& objects() override { return m_form.m_pageObjects; }
    QImage& viewport() override { return m_form.m_pictureMain->viewport(); }
    void viewportChanged() override { m_form.m_pictureMain->update(); }
    int horizontalScroll() const override { return m_form.m_hScroll1->Value(); }
    int verticalScroll() const override { return m_form.m_vScroll1->Value(); }
    void setVerticalScroll(int value) override {
        SkinScrollBar* bar = m_form.m_vScroll1;
        bar->setValue(std::clamp(value, bar->Min(), bar->Max()));
        m_form.BitbltPicture();
    }
    int viewportHeight() const override { return m_form.m_pictureMain->height(); }
    int horizontalBarHeight() const override { return m_form.m_hScroll1->height(); }
    void refreshFromBuffer() override { m_form.BitbltPicture(); }
    void refreshParts(const QVector<int>& indexes) override { m_form.BitbltPictureSomeParts(indexes); }

private:
    FormMain& m_form;
};

// What the commands ask of the window.
class FormMain::CommandHost : public PageCommandHost {
public:
    explicit CommandHost(FormMain& form) : m_form(form) {}
    QVector<PageObject>& objects() override { return m_form.m_pageObjects; }
    QString pageName() const override { return m_form.currentPageName(); }
    const QImage& pageBuffer() const override { return std::as_const(m_form.m_canvas).buffer(); }
    void recompose() override {
        m_form.PrintObjects2PictureBox();
        m_form.BitbltPicture();
    }
    void refreshViewport() override { m_form.BitbltPicture(); }
    void saveObjects() override { m_form.SaveObjects2File(); }
    void exitToLauncher() override { m_form.ExitToLauncher(); }
    void showDictionary() override { m_form.m_services->ButtonDictionary_Click(); }
    void showProgressReport() override {
        const auto& open = m_form.m_session.openParts();
        const int part = m_form.m_session.currentPart();
        m_form.m_context.windows().showProgressReport(part >= 0 && part < open.size() ? open[part].letter
                                                                                      : QString());
    }
    bool clickHandled() const override { return m_form.m_interaction->pointer().clickHandled(); }
    AudioBar* audioBar() override { return m_form.m_audio ? &m_form.m_audio->bar() : nullptr; }
    PictureLibrary* helpLibrary() override { return m_form.helpLibrary(); }
    ProgressRecorder* progress() override { return m_form.m_progress; }
    CourseOptions& options() override { return m_form.m_context.options(); }

private:
    FormMain& m_form;
};

PictureButton* FormMain::skinButton(const QVector<PictureButton*>& row, PageControl control,
                                    int index) const {
    int n = 0;
    for (const PageSkinElement& e : m_skin.elements) {
        if (e.kind != control) continue;
        if (e.index == index) return row.value(n);
        ++n;
    }
    return nullptr;
}

std::unique_ptr<AudioBarPage> FormMain::makeAudioPage() {
    return std::make_unique<AudioPage>(*this);
}

std::unique_ptr<PageCommandHost> FormMain::makeCommandHost() {
    return std::make_unique<CommandHost>(*this);
}

// What the editing part asks of the window.
std::unique_ptr<PageEditingHost> FormMain::makeEditingHost() {
    PageEditingPortParts parts;
    parts.window = this;
    parts.interaction = m_interaction.get();
    parts.objectWindows = m_objectWindows;
    parts.view = m_pictureMain;
    parts.vScroll = m_vScroll1;
    parts.toolButtons = &m_buttonTools;
    parts.windows = &m_context.windows();
    parts.dictionary = [this] { return m_services->given().dictionary; };
    parts.showAnswerButton = [this] { return m_checkCorrectAnswer; };
    parts.answers = [this] { return m_answers.get(); };
    parts.audio = [this] { return m_audio.get(); };
    parts.pageName = [this] { return currentPageName(); };
    parts.defaultObjects = [this]() -> QVector<PageObject>& { return m_defaultObjects; };
    parts.layers = [this]() -> QVector<int>& { return m_pageLayers; };
    parts.loadObjects = [this] { SetObjectProperties(); };
    parts.previousPage = [this] { CmdPrev_Click(); };
    parts.nextPage = [this] { CmdNext_Click(); };
    return std::make_unique<PageEditingPort>(std::move(parts));
}

PageInteractionParts FormMain::interactionParts() {
    PageInteractionParts interactionParts;
    interactionParts.view = m_pictureMain;
    interactionParts.canvas = &m_canvas;
    interactionParts.objects = &m_pageObjects;
    interactionParts.hScroll = m_hScroll1;
    interactionParts.vScroll = m_vScroll1;
    interactionParts.objectWindows = m_objectWindows;
    interactionParts.recompose = [this] {
        PrintObjects2PictureBox();
        BitbltPicture();
    };
    interactionParts.refreshViewport = [this] { BitbltPicture(); };
    interactionParts.saveObjects = [this] { SaveObjects2File(); };
    interactionParts.startHoverStrip = [this](const PageObject& object) { startHoverAnimation(object); };
    interactionParts.stopHoverStrip = [this] { stopHoverAnimation(); };
    interactionParts.openPage = [this](const QString& tag, int h, int v) {
        SetCurrentUnitLessonPartAndPage(tag, h, v, true);
    };
    interactionParts.playSoundObject = [this](int index, int shift, bool& flagMediaPlayer) {
        return m_services->soundObjectAction(index, shift, flagMediaPlayer);
    };
    interactionParts.translateButton = [this] { return m_buttonTranslate; };
    interactionParts.showAnswerButton = [this] { return m_checkCorrectAnswer; };
    interactionParts.answers = [this] { return m_answers.get(); };
    interactionParts.audioBar = [this]() -> AudioBar* { return m_audio ? &m_audio->bar() : nullptr; };
    return interactionParts;
}

AnswerWindowParts FormMain::answerParts() {
    AnswerWindowParts answerParts;
    answerParts.pageName = [this] { return currentPageName(); };
    answerParts.reloadObjects = [this] {
        m_pageObjects.clear();
        SetObjectProperties();
        PrintObjects2PictureBox();
        BitbltPicture();
    };
    answerParts.layers = &m_pageLayers;
    answerParts.canvas = &m_canvas;
    answerParts.painter = &m_interaction->painter();
    answerParts.pointer = &m_interaction->pointer();
    answerParts.options = &m_context.options();
    answerParts.showAnswer = [this] { return m_checkCorrectAnswer; };
    answerParts.tools = [this] { return m_buttonTools; };
    return answerParts;
}

PageAudioControls FormMain::audioControls() {
    PageAudioControls audioControls;
    audioControls.window = this;
    for (int i = 0; i < 3; ++i)
        audioControls.buttons[i] = skinButton(m_buttonAudio, PageControl::ButtonAudio, i);
    for (int i = 0; i < 2; ++i)
        audioControls.seek[i] = skinButton(m_buttonAudioF, PageControl::ButtonAudioF, i);
    audioControls.position = m_hScrollAudio;
    audioControls.volume = m_volume;
    audioControls.volume2 = m_volume2;
    audioControls.volumeEffect = m_skin.find(PageControl::PictureVolumeEffect);
    return audioControls;
}

PageCommandControls FormMain::commandControls() {
    PageCommandControls commandControls;
    commandControls.window = this;
    for (int i = 0; i < 6; ++i)
        commandControls.controlButtons[i] = skinButton(m_buttonControl, PageControl::ButtonControl, i);
    commandControls.print = m_buttonPrint;
    for (int i = 0; i < 2; ++i)
        commandControls.showHelp[i] = skinButton(m_buttonShowHelp, PageControl::ButtonShowHelp, i);
    for (int i = 0; i < 8; ++i)
        commandControls.tools[i] = skinButton(m_buttonTools, PageControl::ButtonTools, i);
    commandControls.translate = m_buttonTranslate;
    commandControls.showAnswer = m_checkCorrectAnswer;
    commandControls.helpPicture = m_picture2;
    commandControls.browser = m_webBrowser1;
    return commandControls;
}

}  // namespace tamsel
