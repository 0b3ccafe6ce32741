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
#include "viewer/formmain.h"
#include "viewer/pageanswers.h"
#include "viewer/pageaudio.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageview.h"
#include "viewer/pagewindowrow.h"
#include "viewer/roleplay.h"

#include <QApplication>
#include <QFileInfo>

namespace tamsel {

namespace {

ScrollState stateOf(const SkinScrollBar* bar) {
    if (!bar) return {};
    return {bar->Value(), bar->Min(), bar->Max(), !bar->isHidden()};
}

bool isDown(const PictureButton* b) {
    return b && b->value() == 1;
}

}  // namespace

PageInteraction::PageInteraction(FormMain& form, WordDictionary* dictionary,
                                 ObjectActions::MessagePictureLoader messagePictures)
    : m_form(form),
      m_ownDictionary(dictionary ? nullptr : std::make_unique<NoWordDictionary>()),
      m_dictionary(dictionary ? dictionary : m_ownDictionary.get()),
      m_painter([](const QString& name) { return LoadResourcePicture(name); },
                [this] { return drawingContext(); }, m_dictionary),
      m_actions(*this, m_painter, m_popups, std::move(messagePictures)) {
    m_label = new QLabel(form.pictureMain());
    m_label->setObjectName(QStringLiteral("LabelMeaning"));
    m_label->setStyleSheet(QStringLiteral("color: white; background: black; padding: 1px;"));
    m_label->hide();
    m_label->setMouseTracking(true);
    m_hover = std::make_unique<HoverFeedback>(
        *this, m_painter, m_actions, m_popups, *m_dictionary, m_label.data(),
        [this](int index) { return m_form.answers().CheckPageAnswers(index); });
    m_pointer =
        std::make_unique<PagePointer>(*this, m_painter, m_actions, *m_hover, m_popups, form.pictureMain());
    // The pointer moving onto the label clears it away.
    m_label->installEventFilter(m_pointer.get());
    form.canvas().setObjectPainter([this](QImage& buffer, PageObject& object) {
        m_painter.PrintAnObject(object, buffer, m_painter.bufferState());
    });
}

PageInteraction::~PageInteraction() {
    m_form.canvas().setObjectPainter({});
}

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

QVector<PageObject>& PageInteraction::objects() {
    return m_form.pageObjects();
}

QImage& PageInteraction::viewport() {
    return m_form.pictureMain()->viewport();
}

void PageInteraction::viewportChanged() {
    m_form.pictureMain()->update();
}

QSize PageInteraction::bufferSize() const {
    return m_form.canvas().size();
}

void PageInteraction::recompose() {
    m_form.PrintObjects2PictureBox();
    m_form.BitbltPicture();
}

void PageInteraction::refreshViewport() {
    m_form.BitbltPicture();
}

ScrollState PageInteraction::horizontalScroll() const {
    return stateOf(m_form.hScroll());
}

ScrollState PageInteraction::verticalScroll() const {
    return stateOf(m_form.vScroll());
}

void PageInteraction::setScrollValues(int h, int v) {
    if (m_form.hScroll()->Value() != h) m_form.hScroll()->setValue(h);
    if (m_form.vScroll()->Value() != v) m_form.vScroll()->setValue(v);
    m_form.BitbltPicture();
}

void PageInteraction::setCanvasCursor(CanvasCursor cursor) {
    static constexpr struct {
        CanvasCursor cursor;
        Qt::CursorShape shape;
    } kShapes[] = {
        {CanvasCursor::Default, Qt::ArrowCursor},          {CanvasCursor::Link, Qt::PointingHandCursor},
        {CanvasCursor::SizeDiagonal, Qt::SizeFDiagCursor}, {CanvasCursor::SizeHorizontal, Qt::SizeHorCursor},
        {CanvasCursor::SizeVertical, Qt::SizeVerCursor},   {CanvasCursor::Cross, Qt::CrossCursor}};
    for (const auto& s : kShapes)
        if (s.cursor == cursor) m_form.pictureMain()->setCursor(s.shape);
}

void PageInteraction::startHoverStrip(const PageObject& object) {
    m_form.startHoverAnimation(object);
}

void PageInteraction::stopHoverStrip() {
    m_form.stopHoverAnimation();
}

bool PageInteraction::translateDown() const {
    return isDown(m_form.translateButton());
}

bool PageInteraction::showAnswerDown() const {
    // A toggle keeps its state in isButtonDown.
    const PictureButton* b = m_form.showAnswerButton();
    return b && b->isButtonDown();
}

void PageInteraction::saveObjects() {
    m_form.SaveObjects2File();
}

void PageInteraction::showMessage(const QString& text) {
    ShowMessage(text, 1);
}

void PageInteraction::openPage(const QString& tag, int h, int v) {
    m_form.SetCurrentUnitLessonPartAndPage(tag, h, v, true);
}

int16_t PageInteraction::playSoundObject(int index, int shift, bool& flagMediaPlayer) {
    return m_form.services().soundObjectAction(index, shift, flagMediaPlayer);
}

void PageInteraction::openAnswerBox(int index) {
    m_form.answers().TextBoxmakeActive(index);
}

void PageInteraction::tickCheckBox(int index) {
    m_form.answers().SetCheckBoxToObject(index);
}

void PageInteraction::playRecording(const PageObject& object) {
    const QString resolved = ResolveFilePath(fieldText(object.Text) + QStringLiteral(".wav"), false, -1);
    const QString path = resolved.isEmpty() ? QString() : winpath::toNative(resolved);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ReportStartupError(-1002, QString());
        return;
    }
    PageAudio* audio = m_form.audio();
    if (!audio) return;
    AudioBar& bar = audio->bar();
    bar.applyPlaybackOption();
    bar.closeSound();
    if (bar.usesMci()) {
        bar.mci().setFileName(path);
        bar.mci().setCommand(QStringLiteral("Open"));
    } else {
        bar.player().setURL(path);
    }
    bar.setRangeForOpenSound();
    bar.pressAudioButton(0);
}

void PageInteraction::openMovie(const PageObject& object) {
    if (PageAudio* audio = m_form.audio()) audio->bar().pressAudioButton(2);
    // The movie window resolves the name inside the book's movie folder.
    m_form.objectWindows().showMovie(fieldText(object.Text), fieldText(object.Picmask));
}

void PageInteraction::startRolePlay(int index) {
    const QVector<PageObject>& list = m_form.pageObjects();
    if (index < 0 || index >= list.size()) return;
    const PageObject o = list[index];
    PageRolePlay::DisableRolePlay();
    if (PageAudio* audio = m_form.audio()) {
        audio->bar().pressAudioButton(2);
        audio->bar().closeSound();
    }
    HandOver& h = handOver();
    h.gRolePlayActive = true;
    h.gStopRolePlay = false;  // a stop asked for before belongs to no role play
    h.gLearnerRole = int16_t(o.BackColor);
    if (o.Extra == 0 || o.Extra == 1) m_form.objectWindows().showRolePlayStart(o.Extra, fieldText(o.Text));
}

}  // namespace tamsel
