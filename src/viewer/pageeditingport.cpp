#include "viewer/pageeditingport.h"

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "viewer/audiobar.h"
#include "viewer/hoverfeedback.h"
#include "viewer/pageanswers.h"
#include "viewer/pageaudio.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageview.h"
#include "viewer/pagewindowrow.h"
#include "viewer/roleplay.h"
#include "viewer/scriptlines.h"
#include "viewer/worddictionary.h"

namespace tamsel {

PageEditingPort::PageEditingPort(PageEditingPortParts parts)
    : m_parts(std::move(parts)), m_window(m_parts.window) {}

QVector<PageObject>& PageEditingPort::objects() {
    return m_parts.interaction->objects();
}

QImage& PageEditingPort::viewport() {
    return m_parts.interaction->viewport();
}

QSize PageEditingPort::viewportSize() {
    return m_parts.interaction->viewportSize();
}

void PageEditingPort::viewportChanged() {
    m_parts.interaction->viewportChanged();
}

QSize PageEditingPort::bufferSize() const {
    return m_parts.interaction->bufferSize();
}

void PageEditingPort::recompose() {
    m_parts.interaction->recompose();
}

void PageEditingPort::refreshViewport() {
    m_parts.interaction->refreshViewport();
}

ScrollState PageEditingPort::horizontalScroll() const {
    return m_parts.interaction->horizontalScroll();
}

ScrollState PageEditingPort::verticalScroll() const {
    return m_parts.interaction->verticalScroll();
}

void PageEditingPort::setScrollValues(int h, int v) {
    m_parts.interaction->setScrollValues(h, v);
}

void PageEditingPort::setCanvasCursor(CanvasCursor cursor) {
    m_parts.interaction->setCanvasCursor(cursor);
}

void PageEditingPort::startHoverStrip(const PageObject& object) {
    m_parts.interaction->startHoverStrip(object);
}

void PageEditingPort::stopHoverStrip() {
    m_parts.interaction->stopHoverStrip();
}

bool PageEditingPort::translateDown() const {
    return m_parts.interaction->translateDown();
}

bool PageEditingPort::showAnswerDown() const {
    return m_parts.interaction->showAnswerDown();
}

void PageEditingPort::saveObjects() {
    m_parts.interaction->saveObjects();
}

void PageEditingPort::showMessage(const QString& text) {
    m_parts.interaction->showMessage(text);
}

void PageEditingPort::openPage(const QString& tag, int h, int v) {
    m_parts.interaction->openPage(tag, h, v);
}

QVector<PageObject>& PageEditingPort::defaultObjects() {
    return m_parts.defaultObjects();
}

QVector<int>& PageEditingPort::layers() {
    return m_parts.layers();
}

void PageEditingPort::loadObjects() {
    m_parts.loadObjects();
}

void PageEditingPort::setContentReadOnly(bool readOnly) {
    if (m_parts.setContentReadOnly) m_parts.setContentReadOnly(readOnly);
}

QString PageEditingPort::pageName() const {
    return m_parts.pageName();
}

void PageEditingPort::attachEditing(PageEditing* editing) {
    m_parts.interaction->pointer().setEditing(editing);
}

void PageEditingPort::adoptWidget(QWidget* widget) {
    if (!widget || !m_window) return;
    // A child where the part placed it, shown with the window unless the part hid it.
    const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    widget->setParent(m_window);
    widget->setVisible(!hidden);
}

bool PageEditingPort::ravelinSkin() const {
    return pageWindowRow().skin == PageSkinKind::Ravelin;
}

void PageEditingPort::armTools(std::function<void(int index)> clicked) {
    if (!m_parts.toolButtons) return;
    const QVector<PictureButton*>& tools = *m_parts.toolButtons;
    for (int i = 0; i < tools.size(); ++i) {
        tools[i]->setButtonStyle(PictureButton::OptionButton);
        QObject::connect(tools[i], &PictureButton::Click, tools[i], [clicked, i] { clicked(i); });
    }
}

void PageEditingPort::releaseTool(int index) {
    if (!m_parts.toolButtons) return;
    if (PictureButton* b = m_parts.toolButtons->value(index)) b->setValue(0);
}

bool PageEditingPort::releaseShowAnswer() {
    PictureButton* toggle = m_parts.showAnswerButton ? m_parts.showAnswerButton() : nullptr;
    if (!toggle || toggle->value() != 1) return false;
    toggle->setValue(0);
    return true;
}

void PageEditingPort::showTranslations(std::function<void(const QString&)> show) {
    m_parts.interaction->hover().setTranslationShown(std::move(show));
}

void PageEditingPort::showObjectDetails(bool on) {
    m_parts.interaction->setShowInfo(on);
}

int PageEditingPort::watchVerticalScroll(QObject* receiver, std::function<void(int value)> changed) {
    SkinScrollBar* bar = m_parts.vScroll;
    if (!bar) return 0;
    QObject::connect(bar, &SkinScrollBar::Change, receiver, [bar, changed] { changed(bar->Value()); });
    return bar->Value();
}

void PageEditingPort::markWholePage() {
    if (PageAnswers* answers = m_parts.answers()) answers->Command2_Click();
}

void PageEditingPort::commitAnswerBox() {
    if (PageAnswers* answers = m_parts.answers()) answers->commitOpenBox();
}

void PageEditingPort::stopSound(SoundStop how) {
    PageAudio* audio = m_parts.audio();
    if (!audio) return;
    if (how == SoundStop::Close)
        audio->bar().closeSound();
    else
        audio->bar().ButtonAudio_Click(2);
}

bool PageEditingPort::showRecordDialog(PageObject& working) {
    return m_parts.objectWindows->showRecordDialog(working);
}

void PageEditingPort::showCompareVoice(const QString& soundName) {
    m_parts.objectWindows->showCompareVoice(soundName);
}

void PageEditingPort::showScriptLineMenu(int index, int x, int y) {
    PageAudio* audio = m_parts.audio();
    QVector<PageObject>& list = objects();
    if (!audio || !m_parts.view || index < 0 || index >= list.size()) return;
    ScriptLines& lines = audio->lines();
    lines.CurrentObject = index;
    lines.SetPopupMenuItems(list[index].Solid);
    lines.popUpMenu(m_parts.view, m_parts.view->mapToGlobal(QPoint(x, y)));
}

void PageEditingPort::previousPage() {
    m_parts.previousPage();
}

void PageEditingPort::nextPage() {
    m_parts.nextPage();
}

WaveAudioDevice* PageEditingPort::auditionDevice() {
    PageAudio* audio = m_parts.audio();
    return audio ? audio->devices().MMControlRecord.get() : nullptr;
}

void PageEditingPort::sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
    PageRolePlay::SortDialogs(objects(), rolePlayText, backColorBefore);
}

bool PageEditingPort::dictionaryHasWord(const QString& upperWord) {
    WordDictionary* d = m_parts.dictionary ? m_parts.dictionary() : nullptr;
    return d && d->hasListWord(upperWord);
}

QString PageEditingPort::showDictionary(const QString& word) {
    return m_parts.windows ? m_parts.windows->showDictionary(word, true) : QString();
}

}  // namespace tamsel
