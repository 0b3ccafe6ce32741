#pragma once
// The tutorial movie the launcher offers: a fixed modal window with the video
// and a panel under it (Play, Pause, Stop, a seek bar, the time text " m:ss"
// and a volume bar). The volume bar sets this player's own volume only; the
// program's and the machine's volumes stay as they were. A double click on
// the video, the exit button, Esc or F4 closes it, also while the movie is
// still opening.
//
// The movie: "Help" + edition + pack suffix + ".wmv" (Ravelin packs) or
// ".avi", a content file; edition 16 keeps it in the program's
// "Help\HelpMovie\" folder. A movie that does not open within the bound gets
// "File Not Found:" and the window does not stay.
#include <QTimer>

#include <array>
#include <memory>

#include <QWidget>

class QLabel;

namespace tamsel {

class MediaPlayerControl;
class MediaPlayerEngine;
class NewHScrollBar;
class PictureButton;

// The running edition's help movie (a native path; empty when it cannot be named).
QString HelpMovieFileName();
// " 2:05" for 125,000 ms: minutes after a blank, then two-digit seconds.
QString FormatHelpMovieTime(int64_t positionMs);

class FormHelpMovie : public QWidget {
    Q_OBJECT
public:
    static constexpr int kVolumeMax = 32767;

    FormHelpMovie(QString moviePath, std::unique_ptr<MediaPlayerEngine> engine = nullptr,
                  QWidget* parent = nullptr, int openBoundMs = 10000);
    ~FormHelpMovie() override;

    // False when the movie did not open (the message was shown).
    bool load();
    // The launcher's entry: the edition's help movie, modal.
    static void showModal(QWidget* owner = nullptr);

    void MyAudioButtons_Click(int index);
    void Volume_Change(int value);
    void timerTick();

    MediaPlayerControl& player() { return *m_player; }
    QString timeText() const;
    QWidget* videoArea() const { return m_videoArea; }
    NewHScrollBar* volumeBar() const { return m_volume; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_moviePath;
    int m_openBoundMs;
    std::unique_ptr<MediaPlayerControl> m_player;
    QWidget* m_videoArea = nullptr;
    QWidget* m_video = nullptr;  // the media module's video widget
    QLabel* m_panel = nullptr;
    NewHScrollBar* m_seek = nullptr;
    NewHScrollBar* m_volume = nullptr;
    std::array<PictureButton*, 3> m_audio{};
    PictureButton* m_exit = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_textPos = nullptr;
    QTimer m_timerMovie;
    bool m_closed = false;  // closed (Esc) while the movie was still opening
};

}  // namespace tamsel
