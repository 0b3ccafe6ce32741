/*
 * Runs a quiz on a movie's subtitle cues. load() opens the movie, reads the cue file and calls
 * Command1_Click(), which draws the choices, fills the labels and plays the right cue's clip. The
 * right answer is marked by an "ok" property on its label; the event filter sends clicks to
 * LabelSubtitle_Click(), which reads that property and asks for the next question. Meanwhile the
 * timer compares the player's position with m_clipEnd and pauses the clip.
 */
#include "movie/formmoviegame.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/skin.h"
#include "movie/moviesupport.h"
#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

constexpr QRect kVideo{146, 83, 374, 236};
constexpr QRect kTitle{212, 50, 249, 22};
// The two arrays share an index: label i and picture i belong to the same choice.
constexpr QPoint kLabels[4] = {{59, 374}, {59, 439}, {59, 504}, {59, 563}};
constexpr QPoint kImages[4] = {{10, 370}, {11, 433}, {10, 495}, {7, 559}};
constexpr QSize kLabelSize{514, 29};
constexpr QSize kImageSize{43, 38};
constexpr char kNoQuestions[] = "There are no questions for this movie.";

// Falls back to the system's pointing hand when the file does not resolve or does not load. The
// hot spot of the loaded cursor is its top left corner.
QCursor handCursor() {
    const QString resolved = ResolveFilePath(QStringLiteral("hand1.Cur"), true);
    const QPixmap pixmap(resolved.isEmpty() ? QString() : winpath::toNative(resolved));
    return pixmap.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(pixmap, 0, 0);
}

}  // namespace

QuizQuestion DrawQuizQuestion(int cueCount, QRandomGenerator& random) {
    // Cue numbers 2 .. cueCount - 1 are the usable ones (element 0 is no cue
    // and cue 1 is never asked); a shuffle draws them without repeats, so the
    // draw always ends.
    QuizQuestion q;
    QVector<int> usable;
    for (int i = 2; i < cueCount; ++i) usable.append(i);
    // A Fisher-Yates shuffle: bounded(i + 1) can return i itself, so an element may stay where it
    // is, which an even draw needs.
    for (int i = int(usable.size()) - 1; i > 0; --i) std::swap(usable[i], usable[random.bounded(i + 1)]);
    // With cueCount 5 the usable numbers are 2, 3 and 4, so there are three choices and right is
    // 0, 1 or 2. With cueCount 2 or less the list is empty and right stays -1.
    q.choices = usable.mid(0, 4);
    if (!q.choices.isEmpty()) q.right = random.bounded(int(q.choices.size()));
    return q;
}

FormMovieGame::FormMovieGame(QString moviePath, CueSource cues, std::unique_ptr<MediaPlayerEngine> engine,
                             QWidget* parent, int openBoundMs)
    : SkinnedForm(parent, Qt::FramelessWindowHint | Qt::Tool),
      m_moviePath(std::move(moviePath)),
      m_source(std::move(cues)),
      m_openBoundMs(openBoundMs) {
    // Taken before the move below empties the pointer; a caller's own engine gets no video widget.
    const bool real = !engine;
    m_player = std::make_unique<MediaPlayerControl>(std::move(engine));
    setObjectName(QStringLiteral("FormMovieGame"));
    resize(627, 611);
    m_videoArea = new QWidget(this);
    m_videoArea->setGeometry(kVideo);
    m_videoArea->setStyleSheet(QStringLiteral("background: black;"));
    if (MediaServices* media = real ? mediaServices(nullptr) : nullptr) {
        m_video = media->newVideoWidget(m_videoArea);
        m_video->setGeometry(m_videoArea->rect());
        m_player->setVideoWidget(m_video);
    }
    const QString labelStyle =
        QStringLiteral("color: white; font: bold 10pt 'Arial'; background: transparent;");
    m_title = new QLabel(this);
    m_title->setGeometry(kTitle);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(labelStyle);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setGeometry(QRect(kLabels[i], kLabelSize));
        m_labels[i]->setStyleSheet(labelStyle);
        // Labels have no click signal, so the form watches their mouse releases in eventFilter().
        m_labels[i]->installEventFilter(this);
        m_images[i] = new QLabel(this);
        m_images[i]->setGeometry(QRect(kImages[i], kImageSize));
        m_images[i]->setStyleSheet(QStringLiteral("background: transparent;"));
        m_images[i]->installEventFilter(this);
    }
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &FormMovieGame::timerTick);
}

FormMovieGame::~FormMovieGame() {
    m_timer.stop();
}

bool FormMovieGame::load() {
    m_player->setURL(m_moviePath);
    setPicture(LoadResourcePicture(QStringLiteral("FilmGame_BackGround")));
    resize(627, 611);
    m_exit = new PictureButton(this);
    m_exit->setPicture(LoadResourcePicture(QStringLiteral("FilmGame_Exit_up")));
    m_exit->setPictureDown(LoadResourcePicture(QStringLiteral("FilmGame_Exit_Down")));
    m_exit->move(593, 4);
    connect(m_exit, &PictureButton::Click, this, &QWidget::close);
    const QCursor hand = handCursor();
    for (int i = 0; i < 4; ++i) {
        m_labels[i]->setCursor(hand);
        m_images[i]->setCursor(hand);
    }
    // The cues are read after the open has succeeded, because the first question seeks and plays
    // at once.
    if (!WaitForMovieOpen(*m_player, this, m_openBoundMs)) {
        m_player->close();
        ReportMovieNotFound(m_moviePath);
        return false;
    }
    CueFileContent content;
    ReadCueFile(m_source, &content);
    m_cues = content.cues;
    m_title->setText(content.hasTitle ? content.title : QString());
    CenterForm(this);
    m_timer.start();
    Command1_Click();
    return true;
}

void FormMovieGame::showModal(const QString& unitCode, QWidget* owner) {
    QString code = edition().gEditionCode;
    // Replaces each D in the code: code D2 with unit 05 asks for F205.wmv.
    code.replace(QLatin1Char('D'), QLatin1Char('F'));
    const QString resolved = ResolveFilePath(code + unitCode + QStringLiteral(".wmv"), true);
    const QString movie = resolved.isEmpty() ? QString() : winpath::toNative(resolved);
    CueSource source{movie, QString(), edition().gDesignMode, startup().gEditionId, unitCode};
    auto* form = new FormMovieGame(movie, source, nullptr, owner);
    if (!form->load()) {
        delete form;
        return;
    }
    runModal(form);
}

// Clears "ok" on all four labels before marking one, so the answer to the last question cannot
// count for this one.
void FormMovieGame::Command1_Click() {
    m_question = DrawQuizQuestion(int(m_cues.size()), m_random);
    ++m_asked;
    for (int i = 0; i < 4; ++i) {
        // With fewer than four choices the spare labels are emptied and their pictures hidden.
        const bool used = i < m_question.choices.size();
        m_labels[i]->setText(used ? m_cues[m_question.choices[i]].English : QString());
        m_labels[i]->setProperty("ok", false);
        m_images[i]->setVisible(used);
    }
    // No label is marked here, so clicks do nothing, and timerTick() leaves the player alone.
    if (m_question.right < 0) {
        m_labels[0]->setText(QString::fromLatin1(kNoQuestions));
        m_player->pause();
        return;
    }
    const SubtitleCue& cue = m_cues[m_question.choices[m_question.right]];
    m_player->setCurrentPosition(cue.Start / 1000.0);
    // The position is in seconds and the cue in milliseconds. An End of 14500 gives 14.5 and so
    // 14, while 15500 gives 16: the clip can pause up to half a second before or after the cue's
    // end, apart from the tick.
    m_clipEnd = int(std::nearbyint(cue.End / 1000.0));
    m_player->play();
    m_player->setMute(true);
    m_labels[m_question.right]->setProperty("ok", true);
}

void FormMovieGame::LabelSubtitle_Click(int i) {
    // A wrong choice, an empty label and an index outside 0 to 3 all end here without a change.
    if (i < 0 || i > 3 || !m_labels[i]->property("ok").toBool()) return;
    Command1_Click();
}

void FormMovieGame::timerTick() {
    if (m_question.right < 0) return;
    if (m_player->currentPosition() > m_clipEnd) m_player->pause();
}

QString FormMovieGame::choiceText(int i) const {
    return i >= 0 && i < 4 ? m_labels[i]->text() : QString();
}

QString FormMovieGame::titleText() const {
    return m_title->text();
}

void FormMovieGame::closeEvent(QCloseEvent* event) {
    // The ticks stop first, so none of them reaches a closed player.
    m_timer.stop();
    m_player->close();
    SkinnedForm::closeEvent(event);
}

bool FormMovieGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The picture beside a text counts as a click on that text.
        for (int i = 0; i < 4; ++i)
            if (watched == m_labels[i] || watched == m_images[i]) {
                LabelSubtitle_Click(i);
                return true;
            }
    }
    return SkinnedForm::eventFilter(watched, event);
}

}  // namespace tamsel
