#pragma once
// The movie player a page's Movie object opens: a borderless skinned modal
// window with the video, Play/Pause/Stop, previous and next cue, enlarge,
// exit, a seek bar, a volume bar and a subtitle strip showing the cue that
// covers the play position (strictly inside its start and end), in English
// or in Persian (shaped for the legacy "Flash" glyphs and drawn by the
// Persian drawing layer). Without a cue file (or in release 1) previous and
// next jump 5 seconds. Keys: "n" +5 s, "b" -5 s, F4 closes. In author mode
// the window also carries the cue editor (cueeditor.h); outside it there is none.
//
// Opening: prepare() applies the layout, reads the cues, sizes the window
// and names the movie; startMovie() makes the video widget and, once its
// video window can show frames, begins the back-end's open. The page's click shows the window at once (its
// video area black) and starts the movie once the window has been painted; the movie plays when it has
// opened. What the learner presses meanwhile (Play, Pause, Stop, a cue step, a seek, a key) is kept by the
// player and done as the movie opens; closing the window leaves the open to wind down on its own. A movie
// that does not open (or not within the bound) gets "File Not Found:" and the window closes. load() does all
// of it and waits (bounded) for the open, for a caller that shows the window afterwards.
//
// The cues, the current one, their language and the author's edits are the
// subtitles' (moviesubtitles.h).
//
// Invariants: while ready is false (the author's save runs) the timer does
// nothing and the window does not close.
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

#include "core/skinnedform.h"
#include "movie/movielayouts.h"
#include "movie/moviesubtitles.h"
#include "movie/subtitlecues.h"

class QLabel;
class QPushButton;

namespace tamsel {

class CueEditor;
class MediaPlayerControl;
class MediaPlayerEngine;
class MovieOpening;
class NewHScrollBar;
class PictureButton;
class SubtitleStrip;

// What the page window hands the player for a Movie object.
struct MovieRequest {
    QString moviePath;     // absolute native path of the movie (the object's Text, resolved); empty: refused
    QString subtitleFile;  // the object's Picmask, trimmed
    QString movieName;     // the object's Text as the author wrote it, for the messages
    QString unitCode;      // the unit the learner is in ("U01"): the author's cue file is named after it
};

// The request for a Movie object: its Text resolved as a content file in the
// book's movie folder (in edition 1 "\I" becomes "\D"), its Picmask
// trimmed. A name that is not a bare file name, or that resolves to a path
// relative to the working folder, leaves the movie path empty; the player
// then says "File Not Found:" with the name.
MovieRequest MovieRequestForObject(const QString& objectText, const QString& objectPicmask);

// The values the window takes from the edition (tests set them directly).
struct MoviePlayerSettings {
    MovieLayout layout = MovieLayout::Standard;
    int16_t releaseVersion = 2;
    bool authorMode = false;
    bool englishOnly = false;
    int16_t editionId = 21;
    // Bound of the wait for the movie to open.
    int openBoundMs = 10000;
    static MoviePlayerSettings fromEdition();
};

class FormPlayMovieWMP : public SkinnedForm {
    Q_OBJECT
public:
    // engine null: the real player (Qt Multimedia) with a video widget.
    FormPlayMovieWMP(MovieRequest request, MoviePlayerSettings settings,
                     std::unique_ptr<MediaPlayerEngine> engine = nullptr, QWidget* parent = nullptr);
    ~FormPlayMovieWMP() override;

    // Layout, cues, size and the movie named; false when the movie's path is
    // refused ("File Not Found:" shown; the caller deletes the window).
    bool prepare();
    // Begins opening the movie (once; nothing before prepare()).
    void startMovie();
    // prepare() and startMovie(), then the bounded wait for the open; false
    // when the movie did not open (the message was shown).
    bool load();
    // The page window's entry: prepares, shows modal at once, starts the
    // movie once the window is painted, and returns once it is closed.
    static void showModal(const MovieRequest& request, QWidget* owner = nullptr);

    // Operations of the window's controls (also for tests and the dev tool).
    void MyAudioButtons_Click(int index);
    void MyButtons_Click(int index);
    void CmdHide_Click();
    void cmdEnglish_Click();
    void Command1_Click();  // back to the normal layout
    void CmdPrev_Click();
    void CmdNext_Click();
    void CmdSave_Click();
    void timerTick();
    void setPressedMouseButton(int button) { m_pressedButton = button; }

    // State.
    MediaPlayerControl& player() { return *m_player; }
    const SubtitleCueList& cues() const { return m_subtitles->cues(); }
    int currentCue() const { return m_subtitles->currentCue(); }
    bool seekMode() const { return m_seekMode; }
    bool enlarged() const { return m_enlarged; }
    bool persian() const { return m_subtitles->persian(); }
    bool isReady() const { return m_ready; }
    int bandFrame() const { return m_bandFrame; }
    QString subtitleText() const;
    QString movieTitle() const { return m_titleText; }
    SubtitleStrip* subtitleStrip() const { return m_strip; }
    QWidget* hideButton() const;
    QWidget* languageButton() const;
    QWidget* videoArea() const { return m_videoArea; }
    // Play, Pause, Stop; previous, enlarge, next, exit, mute (null where the layout has none).
    PictureButton* audioButton(int index) const { return m_audio.at(index); }
    PictureButton* windowButton(int index) const { return m_buttons.at(index); }
    QTimer& movieTimer() { return m_timerMovie; }
    bool movieStarted() const;
    // The movie opened, or could not be opened, since startMovie().
    bool movieSettled() const;
    CueEditor* cueEditor() const { return m_subtitles->editor(); }  // null outside author mode
    const MoviePlayerSettings& settings() const { return m_settings; }

signals:
    void closed();
    // The back-end has begun opening the movie.
    void movieOpening();
    // The movie opened, or could not be opened (its message comes after).
    void movieOpened();
    void movieFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openDone();
    void openFailed();
    QString nameForMessages() const;
    void applyLayout();
    void readCues();
    void initialSizing();
    void jumpSeconds(double seconds);
    // The cue before or after, then the author's save; seek: the movie goes to the cue.
    void stepCue(bool forward, bool seek);
    void bandEffect();
    void onPlayStateChange(int state);
    void restoreLayout();
    void enlargeLayout();
    void setWindowHeight(int height);
    void centre();
    QRect pictureRect() const;

    MovieRequest m_request;
    MoviePlayerSettings m_settings;
    std::unique_ptr<MediaPlayerControl> m_player;
    QWidget* m_videoArea = nullptr;
    QWidget* m_video = nullptr;  // the media module's video widget
    std::array<PictureButton*, 3> m_audio{};
    std::array<PictureButton*, 5> m_buttons{};
    NewHScrollBar* m_seek = nullptr;
    NewHScrollBar* m_volume = nullptr;
    SubtitleStrip* m_strip = nullptr;  // TextBoxTranslate
    QPushButton* m_hide = nullptr;     // CmdHide
    QPushButton* m_english = nullptr;  // cmdEnglish
    QPushButton* m_min = nullptr;      // CmdMin
    QLabel* m_band = nullptr;          // pictureBandEffect
    QLabel* m_title = nullptr;         // LabeMovieTitle
    QLabel* m_timerLabel = nullptr;    // LabelTimer
    QLabel* m_panel = nullptr;         // PictureSubTitle (Ravelin)
    SubtitleStrip* m_stripRavelin = nullptr;
    PictureButton* m_englishRavelin = nullptr;
    PictureButton* m_hideRavelin = nullptr;
    QTimer m_timerMovie;
    MovieOpening* m_opening = nullptr;

    std::unique_ptr<MovieSubtitles> m_subtitles;
    QString m_titleText;
    QString m_hideTag;  // CmdHide's tag (Ravelin)
    bool m_ravelinZoom = false;
    bool m_ready = true;
    bool m_realVideo = false;  // the real back-end: the window makes its video widget
    bool m_prepared = false;
    bool m_startWhenShown = false;  // the modal window: the movie starts once painted
    bool m_startQueued = false;
    bool m_closing = false;
    bool m_layoutChosen = false;  // the learner enlarged or restored before the open
    bool m_seekMode = false;
    bool m_noCueFile = false;
    bool m_enlarged = false;
    bool m_bandOff = false;
    int m_pressedButton = 1;
    int m_bandFrame = 0;
    bool m_bandRising = false;
    QImage m_bandPicture;
};

}  // namespace tamsel
