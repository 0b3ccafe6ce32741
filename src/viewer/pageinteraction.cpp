/*
 * Serves the pointer, hover and object-action classes as their PageHost by passing each request on
 * to the window's parts: edits to the document, scrolling and repainting to the bars, view and
 * presenter, sound to the audio bar. Drawing runs the other way, the canvas calling back into the
 * painter through two functions set in the constructor and removed in the destructor. Answers and
 * audio bar are attached after construction; the answers must be there before a box is opened or
 * ticked or the hover checks an answer, while a missing audio bar is tolerated.
 */
#include "viewer/pageinteraction.h"

#include <QLabel>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/contentpaths.h"
#include "core/skin.h"
#include "core/startup.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "viewer/pageanswers.h"
#include "viewer/pagenavigation.h"
#include "viewer/audiobar.h"
#include "viewer/pagecanvas.h"
#include "viewer/pagecontrols.h"
#include "viewer/pagedocument.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pagepresenting.h"
#include "viewer/pageservices.h"
#include "viewer/pageview.h"
#include "viewer/pagewindowrow.h"
#include "viewer/roleplay.h"

#include <QApplication>
#include <QFileInfo>

namespace tamsel {

namespace {

// A missing bar reads as all zeros and not visible. The flag comes from isHidden(), so a bar that
// was not itself hidden counts as visible even while its window is not shown.
ScrollState stateOf(const SkinScrollBar* bar) {
    if (!bar) return {};
    return {bar->Value(), bar->Min(), bar->Max(), !bar->isHidden()};
}

bool isDown(const PictureButton* b) {
    return b && b->value() == 1;
}

}  // namespace

// The initialisers lean on the order of the members in the header: the own dictionary is made
// before the pointer that may refer to it, and painter and popups before the actions that take
// them. Reordering those members would hand out objects not yet built.
PageInteraction::PageInteraction(PageInteractionParts parts, WordDictionary* dictionary)
    : m_parts(std::move(parts)),
      m_ownDictionary(dictionary ? nullptr : std::make_unique<NoWordDictionary>()),
      m_dictionary(dictionary ? dictionary : m_ownDictionary.get()),
      m_painter([](const QString& name) { return LoadResourcePicture(name); },
                [this] { return drawingContext(); }, m_dictionary),
      m_actions(*this, m_painter, m_popups, [this](const QString& messageText, bool designMode) {
          // The page name is read when a picture is asked for, so the unit code follows the page
          // now open; without a document it is split from an empty name.
          const QString page = m_parts.document ? m_parts.document->pageName() : QString();
          return loadMessagePicture(messageText, designMode, PageNavigation::splitTag(page).unitCode);
      }) {
    // The view owns the label as its parent. The QPointer turns null if the view deletes it first,
    // so nothing here deletes it.
    m_label = new QLabel(m_parts.view);
    m_label->setObjectName(QStringLiteral("LabelMeaning"));
    // Its look (a style sheet) is set when it first shows a meaning
    // (HoverFeedback::showLabel): the window's first open sets up no style sheet.
    m_label->hide();
    // Without tracking, Qt reports moves only while a button is held, and the filter below would
    // miss a plain hover.
    m_label->setMouseTracking(true);
    // The lambda looks up m_answers at each call because the answers are attached later. The hover
    // must exist before the pointer, which keeps to it by reference.
    m_hover =
        std::make_unique<HoverFeedback>(*this, m_painter, m_actions, m_popups, *m_dictionary, m_label.data(),
                                        [this](int index) { return m_answers->CheckPageAnswers(index); });
    m_pointer = std::make_unique<PagePointer>(*this, m_painter, m_actions, *m_hover, m_popups, m_parts.view);
    // The pointer moving onto the label clears it away.
    m_label->installEventFilter(m_pointer.get());
    m_parts.canvas->setObjectPainter([this](QImage& buffer, PageObject& object) {
        m_painter.PrintAnObject(object, buffer, m_painter.bufferState());
    });
    // A buffer opens a composition and a null one closes it; the other arguments count only on
    // opening.
    m_parts.canvas->setCompositionScope(
        [this](QImage* buffer, const QRegion& area, bool rest, DeferredWrites* later) {
            if (buffer)
                m_painter.beginComposition(*buffer, area, rest, later);
            else
                m_painter.endComposition();
        });
}

// Both callbacks capture this object and the canvas outlives it, so they are emptied before the
// painter goes.
PageInteraction::~PageInteraction() {
    m_parts.canvas->setObjectPainter({});
    m_parts.canvas->setCompositionScope({});
}

// Filled afresh at each call, so a toggle pressed or an edition setting changed shows in the next
// drawing without any notice to the painter.
DrawingContext PageInteraction::drawingContext() const {
    DrawingContext c;
    const EditionConstants& e = edition();
    c.windowRow = pageWindowRow();
    c.designMode = e.gDesignMode;
    c.showInfo = m_showInfo;
    c.englishOnly = e.gEnglishOnly;
    c.showAnswer = showAnswerDown();
    c.releaseVersion = e.gReleaseVersion;
    c.hasAnswerCheck = e.gHasAnswerCheck;
    c.useFlashButtons = e.gUseFlashButtons;
    return c;
}

const QVector<PageObject>& PageInteraction::objects() const {
    return m_parts.document->objects();
}

void PageInteraction::replaceObject(int index, const PageObject& object) {
    m_parts.document->replaceObject(index, object);
}

void PageInteraction::replaceRange(int first, const QVector<PageObject>& objects) {
    m_parts.document->replaceRange(first, objects);
}

void PageInteraction::insertObjects(int at, const QVector<PageObject>& objects) {
    m_parts.document->insertObjects(at, objects);
}

void PageInteraction::removeObject(int index) {
    m_parts.document->removeObject(index);
}

QImage& PageInteraction::viewport() {
    return m_parts.view->viewport();
}

QSize PageInteraction::viewportSize() {
    return m_parts.view->viewportSize();
}

void PageInteraction::viewportChanged() {
    m_parts.view->update();
}

QSize PageInteraction::bufferSize() const {
    return m_parts.canvas->size();
}

void PageInteraction::refreshViewport() {
    m_parts.presenter->show();
}

ScrollState PageInteraction::horizontalScroll() const {
    return stateOf(m_parts.hScroll);
}

ScrollState PageInteraction::verticalScroll() const {
    return stateOf(m_parts.vScroll);
}

// Only a bar whose value differs is set, but the page is shown in either case. From (0, 120), a
// call with (0, 300) moves the vertical bar alone. Unlike the state queries, this needs both bars
// to exist.
void PageInteraction::setScrollValues(int h, int v) {
    if (m_parts.hScroll->Value() != h) m_parts.hScroll->setValue(h);
    if (m_parts.vScroll->Value() != v) m_parts.vScroll->setValue(v);
    m_parts.presenter->show();
}

// A cursor code without a row in the table leaves the present shape unchanged, so a new code needs
// its row here.
void PageInteraction::setCanvasCursor(CanvasCursor cursor) {
    static constexpr struct {
        CanvasCursor cursor;
        Qt::CursorShape shape;
    } kShapes[] = {
        {CanvasCursor::Default, Qt::ArrowCursor},          {CanvasCursor::Link, Qt::PointingHandCursor},
        {CanvasCursor::SizeDiagonal, Qt::SizeFDiagCursor}, {CanvasCursor::SizeHorizontal, Qt::SizeHorCursor},
        {CanvasCursor::SizeVertical, Qt::SizeVerCursor},   {CanvasCursor::Cross, Qt::CrossCursor}};
    for (const auto& s : kShapes)
        if (s.cursor == cursor) m_parts.view->setCursor(s.shape);
}

void PageInteraction::startHoverStrip(const PageObject& object) {
    m_parts.startHoverStrip(object);
}

void PageInteraction::stopHoverStrip() {
    m_parts.stopHoverStrip();
}

bool PageInteraction::translateDown() const {
    return isDown(m_parts.controls->translate);
}

bool PageInteraction::showAnswerDown() const {
    // A toggle keeps its state in isButtonDown.
    const PictureButton* b = m_parts.controls->showAnswer;
    return b && b->isButtonDown();
}

void PageInteraction::saveObjects() {
    m_parts.presenter->save();
}

void PageInteraction::showMessage(const QString& text) {
    ShowMessage(text, 1);
}

void PageInteraction::openPage(const QString& tag, int h, int v) {
    m_parts.openPage(tag, h, v);
}

int16_t PageInteraction::playSoundObject(int index, int shift, bool& flagMediaPlayer) {
    return m_parts.services->soundObjectAction(index, shift, flagMediaPlayer);
}

void PageInteraction::openAnswerBox(int index) {
    m_answers->TextBoxmakeActive(index);
}

void PageInteraction::tickCheckBox(int index) {
    m_answers->SetCheckBoxToObject(index);
}

void PageInteraction::playRecording(const PageObject& object) {
    const QString resolved = ResolveFilePath(fieldText(object.Text) + QStringLiteral(".wav"), false, -1);
    const QString path = resolved.isEmpty() ? QString() : winpath::toNative(resolved);
    // The file is checked before the audio bar, so a missing recording is reported even when there
    // is no bar to play it.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ReportStartupError(-1002, QString());
        return;
    }
    AudioBar* audio = m_audioBar;
    if (!audio) return;
    AudioBar& bar = *audio;
    bar.applyPlaybackOption();
    bar.closeSound();
    // The two back-ends open differently: MCI needs the file name set before its "Open" command,
    // the player just takes the path.
    if (bar.usesMci()) {
        bar.mci().setFileName(path);
        bar.mci().setCommand(QStringLiteral("Open"));
    } else {
        bar.player().setURL(path);
    }
    // The range belongs to the sound just opened, so it is set after the opening and before the
    // button starts playback.
    bar.setRangeForOpenSound();
    bar.pressAudioButton(0);
}

void PageInteraction::openMovie(const PageObject& object) {
    if (AudioBar* audio = m_audioBar) audio->pressAudioButton(2);
    // The movie window resolves the name inside the book's movie folder.
    m_parts.objectWindows->showMovie(fieldText(object.Text), fieldText(object.Picmask));
}

int16_t PageInteraction::learnerRole() const {
    return m_parts.objectWindows ? m_parts.objectWindows->rolePlayRun().learnerRole : int16_t(0);
}

void PageInteraction::startRolePlay(int index) {
    const QVector<PageObject>& list = m_parts.document->objects();
    if (index < 0 || index >= list.size()) return;
    // A copy, so the fields used below stay valid whatever the calls in between do to the page's
    // list.
    const PageObject o = list[index];
    if (AudioBar* audio = m_audioBar) {
        // The sound it stops is not counted as listened to.
        audio->state().gListenedSoundName.clear();
        audio->pressAudioButton(2);
        audio->closeSound();
    }
    // A fresh run: a stop asked for before belongs to no role play.
    RolePlayRun& run = m_parts.objectWindows->rolePlayRun();
    run.begin(o.BackColor);
    // Only 0 and 1 open the start window. With any other value, say 2, the run just begun is ended
    // at once, so none stays open without a window; the page's sound has been stopped by then all
    // the same.
    if (o.Extra == 0 || o.Extra == 1)
        m_parts.objectWindows->showRolePlayStart(o.Extra, fieldText(o.Text));
    else
        run.end();
}

}  // namespace tamsel
