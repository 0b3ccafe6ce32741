/*
 * Carries out the editing part's requests on the objects that make up the page window. Edits go to
 * the document, reloading, composing and saving to the presenter, and messages, hover and canvas
 * work to the interaction. The port's own state is small: the parts it was given, the audio
 * attached later, and the adopted widgets, which adoptWidget collects and occupiedAreas leaves
 * out. Requests that need the audio do nothing or give an empty result until it is attached.
 * armTools and watchVerticalScroll connect to the controls present at the call, so they must come
 * after the skin has built them.
 */
#include "viewer/pageeditingport.h"

#include <QPainter>
#include <utility>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "viewer/audiobar.h"
#include "viewer/hoverfeedback.h"
#include "viewer/pageanswers.h"
#include "viewer/pagecontrols.h"
#include "viewer/pagedocument.h"
#include "viewer/pageaudio.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pagepresenting.h"
#include "viewer/pagesession.h"
#include "viewer/pageview.h"
#include "viewer/pagewindowrow.h"
#include "viewer/roleplay.h"
#include "viewer/scriptlines.h"
#include "viewer/worddictionary.h"

namespace tamsel {

// m_window reads m_parts, not the moved-from argument, which works because m_parts is declared
// first. The document, session, controls, interaction, objectWindows and presenter are used
// without a check and must be set; answers, windows and dictionary may be null.
PageEditingPort::PageEditingPort(PageEditingPortParts parts)
    : m_parts(std::move(parts)), m_window(m_parts.window) {}

const QVector<PageObject>& PageEditingPort::objects() const {
    return std::as_const(*m_parts.document).objects();
}

void PageEditingPort::insertObjects(int at, const QVector<PageObject>& objects) {
    m_parts.document->insertObjects(at, objects);
}

void PageEditingPort::replaceObject(int index, const PageObject& object) {
    m_parts.document->replaceObject(index, object);
}

void PageEditingPort::removeObject(int index) {
    m_parts.document->removeObject(index);
}

void PageEditingPort::replaceObjects(const QVector<PageObject>& objects) {
    m_parts.document->replaceObjects(objects);
}

const QVector<PageObject>& PageEditingPort::defaultObjects() const {
    return std::as_const(*m_parts.document).defaultObjects();
}

void PageEditingPort::setDefault(int type, const PageObject& object) {
    m_parts.document->setDefault(type, object);
}

void PageEditingPort::resetLayers(bool reload) {
    m_parts.document->setLayers({PFCon, PFVar, PFCav});
    // The answer key's objects go with its layer: the list is read again
    // from its start, never on top of what the answer layers put there.
    if (reload) reloadObjects();
}

void PageEditingPort::reloadObjects() {
    m_parts.presenter->reloadObjects();
}

void PageEditingPort::recompose() {
    m_parts.presenter->recompose();
}

void PageEditingPort::saveObjects() {
    m_parts.presenter->save();
}

void PageEditingPort::showMessage(const QString& text) {
    m_parts.interaction->showMessage(text);
}

QPoint PageEditingPort::scroll() const {
    return {scrollH(*m_parts.interaction), scrollV(*m_parts.interaction)};
}

bool PageEditingPort::showAnswerDown() const {
    return m_parts.interaction->showAnswerDown();
}

void PageEditingPort::outlineOnCanvas(const QRect& rect) {
    // The frame is painted into the canvas image itself, not added to the page's objects. The pen
    // is centred on the edge, so a left side at x = 10 is painted from about 8 to 12. The
    // painter's block ends before viewportChanged, so painting is finished by then.
    QImage& canvas = m_parts.interaction->viewport();
    if (!canvas.isNull()) {
        QPainter p(&canvas);
        p.setPen(QPen(QColor(255, 0, 0), 5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
    }
    m_parts.interaction->viewportChanged();
}

void PageEditingPort::setContentReadOnly(bool readOnly) {
    m_parts.document->setContentReadOnly(readOnly);
}

QString PageEditingPort::pageName() const {
    return m_parts.session->currentPageName();
}

void PageEditingPort::attachEditing(PageEditing* editing) {
    m_parts.interaction->pointer().setEditing(editing);
}

void PageEditingPort::adoptWidget(QWidget* widget) {
    if (!widget || !m_window) return;
    // A child where the part placed it, shown with the window unless the part hid it.
    const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    // The hidden state is read before this call because setParent itself hides the widget. A
    // widget never shown also reports isHidden, which is why the explicit show/hide attribute is
    // tested with it.
    widget->setParent(m_window);
    widget->setVisible(!hidden);
    // Entries whose widgets have been destroyed have turned null and are dropped here.
    m_adopted.removeAll(nullptr);
    m_adopted << widget;
}

bool PageEditingPort::ravelinSkin() const {
    return pageWindowRow().skin == PageSkinKind::Ravelin;
}

QVector<QRect> PageEditingPort::occupiedAreas() const {
    QVector<QRect> areas;
    if (!m_window) return areas;
    // Only direct children are visited, so each geometry is already in the window's coordinates.
    for (QObject* child : m_window->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // (the window itself may not be shown yet); the skin's background lies under everything
        if (!w || w->isWindow() || !w->isVisibleTo(m_window) || w->size().isEmpty()) continue;
        if (w == m_parts.controls->background || w == audioLabel() || m_adopted.contains(w)) continue;
        areas << w->geometry();
    }
    return areas;
}

QWidget* PageEditingPort::audioLabel() const {
    PageAudio* audio = m_audio;
    return audio ? audio->positionLabel() : nullptr;
}

// An empty rectangle stands for no audio, no label or a hidden label alike.
QRect PageEditingPort::audioLabelArea() const {
    QWidget* label = audioLabel();
    return label && m_window && label->isVisibleTo(m_window) ? label->geometry() : QRect();
}

void PageEditingPort::placeAudioLabel(const QRect& place) {
    if (QWidget* label = audioLabel()) label->setGeometry(place);
}

void PageEditingPort::armTools(std::function<void(int index)> clicked) {
    const QVector<PictureButton*>& tools = m_parts.controls->tools;
    // Each button reports its position in the tools list, the same index releaseTool takes.
    // Connections add up, so arming the same buttons twice would run the callback twice per click.
    for (int i = 0; i < tools.size(); ++i) {
        tools[i]->setButtonStyle(PictureButton::OptionButton);
        QObject::connect(tools[i], &PictureButton::Click, tools[i], [clicked, i] { clicked(i); });
    }
}

void PageEditingPort::releaseTool(int index) {
    // value() gives null for an index outside the list, so such an index is ignored.
    if (PictureButton* b = m_parts.controls->tools.value(index)) b->setValue(0);
}

// True only when the button was down and has been released by this call.
bool PageEditingPort::releaseShowAnswer() {
    PictureButton* toggle = m_parts.controls->showAnswer;
    // A toggle keeps its state in isButtonDown; value is its face.
    if (!toggle || !toggle->isButtonDown()) return false;
    toggle->setIsButtonDown(false);
    toggle->setValue(0);
    return true;
}

void PageEditingPort::showTranslations(std::function<void(const QString&)> show) {
    m_parts.interaction->hover().setTranslationShown(std::move(show));
}

void PageEditingPort::showObjectDetails(bool on) {
    m_parts.interaction->setShowInfo(on);
}

// Returns the current position so that the caller can start from it, since the callback runs only
// on later changes. Without a bar nothing is connected and the result is 0. The connection ends
// with the receiver.
int PageEditingPort::watchVerticalScroll(QObject* receiver, std::function<void(int value)> changed) {
    SkinScrollBar* bar = m_parts.controls->vScroll;
    if (!bar) return 0;
    QObject::connect(bar, &SkinScrollBar::Change, receiver, [bar, changed] { changed(bar->Value()); });
    return bar->Value();
}

void PageEditingPort::markWholePage() {
    if (PageAnswers* answers = m_parts.answers) answers->Command2_Click();
}

void PageEditingPort::commitAnswerBox() {
    if (PageAnswers* answers = m_parts.answers) answers->commitOpenBox();
}

void PageEditingPort::stopSound(SoundStop how) {
    PageAudio* audio = m_audio;
    if (!audio) return;
    if (how == SoundStop::Close)
        audio->bar().closeSound();
    else
        audio->bar().ButtonAudio_Click(2);
}

// The caller's object is passed on by reference, and the document is not touched here.
bool PageEditingPort::showRecordDialog(PageObject& working) {
    return m_parts.objectWindows->showRecordDialog(working);
}

void PageEditingPort::showCompareVoice(const QString& soundName) {
    m_parts.objectWindows->showCompareVoice(soundName);
}

void PageEditingPort::showScriptLineMenu(int index, int x, int y) {
    PageAudio* audio = m_audio;
    const QVector<PageObject>& list = objects();
    if (!audio || index < 0 || index >= list.size()) return;
    ScriptLines& lines = audio->lines();
    lines.CurrentObject = index;
    // The object is read before the menu opens, so the list reference is no longer needed if a
    // menu choice changes the page.
    lines.SetPopupMenuItems(list[index].Solid);
    PageView* view = m_parts.controls->view;
    // x and y are in the page view's coordinates, while the menu wants a screen position.
    lines.popUpMenu(view, view->mapToGlobal(QPoint(x, y)));
}

void PageEditingPort::previousPage() {
    // The callback must have been set in the parts: calling an empty std::function throws.
    m_parts.previousPage();
}

void PageEditingPort::nextPage() {
    m_parts.nextPage();
}

WaveAudioDevice* PageEditingPort::auditionDevice() {
    PageAudio* audio = m_audio;
    // The device still belongs to the audio; the caller only borrows the pointer.
    return audio ? audio->devices().MMControlRecord.get() : nullptr;
}

void PageEditingPort::sortDialogs(const QString& rolePlayText, int32_t backColorBefore) {
    // The sort works on a copy, and the result goes back as one replacement, so the page is
    // composed once and not for each object moved.
    QVector<PageObject> list = objects();
    PageRolePlay::SortDialogs(list, rolePlayText, backColorBefore);
    m_parts.document->replaceObjects(list);
}

bool PageEditingPort::dictionaryHasWord(const QString& upperWord) {
    WordDictionary* d = m_parts.dictionary;
    // The word is looked up as given; putting it in upper case is left to the caller.
    return d && d->hasListWord(upperWord);
}

QString PageEditingPort::showDictionary(const QString& word) {
    return m_parts.windows ? m_parts.windows->showDictionary(word, true) : QString();
}

}  // namespace tamsel
