#pragma once
// The movie quiz: one subtitle cue of a unit's movie plays without sound and
// four subtitle texts are offered; a click on the right one starts the next
// question, a wrong one does nothing. The exit button closes it.
//
// The choices are drawn from the usable cues (2 to the last; cue 1 is never
// asked), each at most once a question: with fewer than four usable cues the
// quiz offers as many as there are, and with none it says there are no
// questions. The clip pauses at the first 100 ms tick past its end (the end
// rounded to whole seconds, halves to even); the mute stays on.
#include <QRandomGenerator>
#include <QTimer>

#include <array>
#include <memory>

#include "core/skinnedform.h"
#include "movie/subtitlecues.h"

class QLabel;

namespace tamsel {

class MediaPlayerControl;
class MediaPlayerEngine;
class PictureButton;

// The cue numbers of one question: up to four distinct cues from 2 to the
// last, and the slot of the right one (-1 when there is none).
struct QuizQuestion {
    QVector<int> choices;  // cue numbers shown in the labels, in order
    int right = -1;
};
QuizQuestion DrawQuizQuestion(int cueCount, QRandomGenerator& random);

class FormMovieGame : public SkinnedForm {
    Q_OBJECT
public:
    FormMovieGame(QString moviePath, CueSource cues, std::unique_ptr<MediaPlayerEngine> engine = nullptr,
                  QWidget* parent = nullptr, int openBoundMs = 10000);
    ~FormMovieGame() override;

    bool load();
    // The unit's quiz: the movie "<code with D as F><unit>.wmv" of the open book.
    static void showModal(const QString& unitCode, QWidget* owner = nullptr);

    void Command1_Click();  // one question
    void LabelSubtitle_Click(int i);
    void timerTick();

    MediaPlayerControl& player() { return *m_player; }
    const SubtitleCueList& cues() const { return m_cues; }
    const QuizQuestion& question() const { return m_question; }
    int clipEnd() const { return m_clipEnd; }
    QString choiceText(int i) const;
    QString titleText() const;
    int questionsAsked() const { return m_asked; }
    QRandomGenerator& random() { return m_random; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_moviePath;
    CueSource m_source;
    int m_openBoundMs;
    std::unique_ptr<MediaPlayerControl> m_player;
    QWidget* m_videoArea = nullptr;
    QWidget* m_video = nullptr;  // the media module's video widget
    QLabel* m_title = nullptr;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLabel*, 4> m_images{};
    PictureButton* m_exit = nullptr;
    QTimer m_timer;
    SubtitleCueList m_cues{SubtitleCue{}};
    QuizQuestion m_question;
    int m_clipEnd = 0;
    int m_asked = 0;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

}  // namespace tamsel
