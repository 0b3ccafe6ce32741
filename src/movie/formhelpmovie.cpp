/*
 * Plays one help movie in a frameless window with its own transport panel. load() builds the
 * panel, waits for the movie to open and only then connects the seek bar; showModal() wraps this
 * for the running edition and discards the form when the open failed or the window was closed
 * meanwhile. After that the timer carries the player's position to the time text and the seek bar,
 * while the bar's signals carry a drag back to the player. The buttons and the end of a drag meet
 * in MyAudioButtons_Click(), which keeps the player, the timer and the pressed button in step.
 */
#include "movie/formhelpmovie.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <cmath>

#include "controls/buttonface.h"
#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "movie/movieeditions.h"
#include "movie/moviesupport.h"
#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"
#include "platform/winpath.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// The window is 733 pixels wide and 548 + 52 = 600 high; the panel begins where the video ends, at
// y = 548.
constexpr int kWidth = 733;
constexpr int kVideoHeight = 548;
constexpr int kPanelHeight = 52;

// The array order is the index MyAudioButtons_Click() expects: 0 plays, 1 pauses, 2 stops.
// Reordering the rows without changing that method would swap the buttons' actions.
constexpr ButtonFace kHelpAudio[] = {
    {"HelpMovie_Play_up", "HelpMovie_Play_down", "HelpMovie_Play_move", 19, 19, nullptr, 114},
    {"HelpMovie_Pause_up", "HelpMovie_Pause_down", "HelpMovie_Pause_move", 96, 24, nullptr, 113},
    {"HelpMovie_Stop_Up", "HelpMovie_Stop_Down", "HelpMovie_Stop_Move", 61, 24, nullptr, 112},
};
constexpr ButtonFace kHelpExit{"HelpMovie_Exit_up", "HelpMovie_Exit_down", "HelpMovie_Exit_move", 606, 19};

PictureButton* helpButton(QWidget* parent, const ButtonFace& f) {
    auto* b = new PictureButton(parent);
    setButtonFaces(b, f);
    b->move(f.left, f.top);
    if (f.tipString) b->setToolTip(LoadResString(f.tipString));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Joins "Help", the edition number and the pack suffix. The program folder path is returned
// without a look at the disc, so a missing file shows up when load() tries to open it; the other
// branch returns an empty string when the name does not resolve.
QString HelpMovieFileName() {
    const int16_t id = startup().gEditionId;
    const QString base = QStringLiteral("Help") + QString::number(id) + GetPackSuffix(id);
    if (movieEditionRow(id).helpInProgramFolder)
        return winpath::toNative(edition().gProgramFolder + QStringLiteral("Help\\HelpMovie\\") + base +
                                 QStringLiteral(".avi"));
    const QString resolved =
        ResolveFilePath(base + (editionTraits().packSeries ? QStringLiteral(".wmv") : QStringLiteral(".avi")), true);
    return resolved.isEmpty() ? QString() : winpath::toNative(resolved);
}

// Integer division drops the part second, so 125,999 ms still reads " 2:05". Minutes are not
// carried into hours: 3,600,000 ms reads " 60:00".
QString FormatHelpMovieTime(int64_t positionMs) {
    const int64_t s = positionMs / 1000;
    return QLatin1Char(' ') + QString::number(s / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
}

FormHelpMovie::FormHelpMovie(QString moviePath, std::unique_ptr<MediaPlayerEngine> engine, QWidget* parent,
                             int openBoundMs)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_moviePath(std::move(moviePath)),
      m_openBoundMs(openBoundMs) {
    // Must be read before the engine is moved into the player on the next line. With an engine
    // from the caller no media services are asked for, and m_video stays null.
    const bool real = !engine;
    m_player = std::make_unique<MediaPlayerControl>(std::move(engine));
    setObjectName(QStringLiteral("FormHelpMovie"));
    setFocusPolicy(Qt::StrongFocus);  // Esc closes it
    setStyleSheet(QStringLiteral("FormHelpMovie { border: 1px solid #404040; }"));
    m_videoArea = new QWidget(this);
    m_videoArea->setStyleSheet(QStringLiteral("background: black;"));
    m_videoArea->installEventFilter(this);
    if (MediaServices* media = real ? mediaServices(nullptr) : nullptr) {
        m_video = media->newVideoWidget(m_videoArea);
        m_video->setFocusPolicy(Qt::NoFocus);
        m_video->installEventFilter(this);
        m_player->setVideoWidget(m_video);
    }
    m_panel = new QLabel(this);
    m_panel->setAutoFillBackground(true);
    m_seek = new NewHScrollBar(m_panel);
    m_volume = new NewHScrollBar(m_panel);
    m_timeLabel = new QLabel(QStringLiteral("Time:"), m_panel);
    m_textPos = new QLabel(QStringLiteral("00:00"), m_panel);
    m_timerMovie.setInterval(100);
    connect(&m_timerMovie, &QTimer::timeout, this, &FormHelpMovie::timerTick);
}

FormHelpMovie::~FormHelpMovie() {
    m_timerMovie.stop();
}

// Blocks until the movie has opened or the bound has passed. The buttons are connected before the
// wait, so the window can be closed during it; the seek bar is connected after it, when the length
// is known.
bool FormHelpMovie::load() {
    m_videoArea->setGeometry(0, 0, kWidth, kVideoHeight);
    if (m_video) m_video->setGeometry(m_videoArea->rect());
    resize(kWidth, kVideoHeight + kPanelHeight);
    m_player->setURL(m_moviePath);

    // The panel is wider than the 733 pixel window, which cuts off the rest.
    m_panel->setGeometry(0, kVideoHeight, 800, kPanelHeight);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, QColor(100, 126, 162));
    m_panel->setPalette(pal);
    m_panel->setPixmap(QPixmap::fromImage(LoadResourcePicture(QStringLiteral("HelpMovie_Back"))));
    m_panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_seek->setPicture(LoadResourcePicture(QStringLiteral("HelpMovie_HscrollBack")));
    m_seek->setThumbPic(LoadResourcePicture(QStringLiteral("HelpMovie_HscrollThumb")));
    m_seek->setNavigationButtonFlag(false);
    m_seek->setGeometry(0, 0, kWidth, 19);

    const bool ownSkin = movieEditionRow(startup().gEditionId).helpInProgramFolder;
    m_volume->setPicture(LoadResourcePicture(ownSkin ? QStringLiteral("MainForm_Aduio_Hscroll_background")
                                                     : QStringLiteral("HelpMovie_Aduio_Hscroll_background")));
    m_volume->setThumbPic(LoadResourcePicture(ownSkin ? QStringLiteral("MainForm_Aduio_Hscroll_tumb")
                                                      : QStringLiteral("HelpMovie_Aduio_Hscroll_tumb")));
    m_volume->setNavigationButtonFlag(false);
    m_volume->setGeometry(436, 26, 113, 24);
    m_volume->setMin(0);
    m_volume->setMax(kVolumeMax);
    m_volume->Init();
    // The bar starts at the program's own level; moving it changes this
    // player alone.
    m_volume->setValue(GetWaveVolume());
    // Called by hand because Change is connected on the next line; otherwise the opening level
    // would not reach the player.
    Volume_Change(m_volume->Value());
    connect(m_volume, &SkinScrollBar::Change, this, [this] { Volume_Change(m_volume->Value()); });

    CenterForm(this);
    m_exit = helpButton(m_panel, kHelpExit);
    m_exit->setButtonStyle(PictureButton::OptionButton);
    connect(m_exit, &PictureButton::Click, this, &QWidget::close);
    for (int i = 0; i < 3; ++i) {
        m_audio[i] = helpButton(m_panel, kHelpAudio[i]);
        m_audio[i]->setButtonStyle(PictureButton::OptionButton);
        connect(m_audio[i], &PictureButton::Click, this, [this, i] { MyAudioButtons_Click(i); });
    }
    const QString labelStyle = QStringLiteral("color: white; font: 8pt 'Arial'; background: transparent;");
    m_timeLabel->setGeometry(238, 27, 32, 23);
    m_timeLabel->setStyleSheet(labelStyle);
    m_textPos->setGeometry(267, 28, 53, 23);
    m_textPos->setStyleSheet(labelStyle);

    m_seek->setMin(1);
    // The form can be deleted during the wait, so the guard is a local variable and is tested
    // before any member is touched.
    const QPointer<FormHelpMovie> alive(this);
    if (!WaitForMovieOpen(*m_player, this, m_openBoundMs)) {
        if (!alive) return false;  // its owner went (and took it along) while the movie opened
        m_player->close();
        ReportMovieNotFound(m_moviePath);
        return false;
    }
    // The bar counts whole seconds: 93.6 gives 94. A length of 0 still gives 1, so the maximum
    // does not fall below the minimum.
    m_seek->setMax(std::max(1, int(std::lround(m_player->duration()))));
    m_seek->Init();
    // timerTick() moves this bar while the movie plays, and that movement must not seek. A drag
    // still works because the mouse press pauses the player first.
    connect(m_seek, &SkinScrollBar::Change, this, [this] {
        if (m_player->playState() == MediaPlayerControl::Playing) return;
        m_player->setCurrentPosition(m_seek->Value());
        m_textPos->setText(FormatHelpMovieTime(int64_t(m_seek->Value()) * 1000));
    });
    connect(m_seek, &SkinScrollBar::MouseDownEvent, this, [this](int, int, float, float) {
        m_player->pause();
        m_player->setCurrentPosition(m_seek->Value());
    });
    // Letting go of the bar plays on from the new place, also when the movie was paused before the
    // drag.
    connect(m_seek, &SkinScrollBar::MouseUpEvent, this,
            [this](int, int, float, float) { MyAudioButtons_Click(0); });
    m_audio[0]->setValue(1);
    m_timerMovie.start();
    setFocus();
    return true;
}

// The guard matters because the owner may delete the form while load() waits; deleting it again
// here would be a double delete.
void FormHelpMovie::showModal(QWidget* owner) {
    auto* form = new FormHelpMovie(HelpMovieFileName(), nullptr, owner);
    const QPointer<FormHelpMovie> alive(form);
    const bool loaded = form->load();
    if (!alive) return;
    // A window closed while its movie was opening is not shown again.
    if (!loaded || form->m_closed) {
        delete form;
        return;
    }
    runModal(form);
}

// Releases all three buttons, acts on the player, then marks one button. The marked one can differ
// from the one clicked, which is why it is kept in its own variable.
void FormHelpMovie::MyAudioButtons_Click(int index) {
    // Any other index just fits the picture to the video area.
    if (index < 0 || index > 2) {
        m_player->setStretchToFit(true);
        return;
    }
    for (PictureButton* b : m_audio) b->setValue(0);
    int pressed = index;
    // Read before play() or stop() can change it, as Pause chooses its action by the state it
    // found.
    const int state = m_player->playState();
    if (index == 0) {
        m_player->play();
        m_timerMovie.start();
    } else if (index == 1) {
        // Pause works as a switch: a playing movie pauses, a stopped one stays stopped and the
        // mark returns to Stop, and in any other state the movie plays on with the mark on Play.
        if (state == MediaPlayerControl::Playing) {
            m_player->pause();
            m_timerMovie.stop();
        } else if (state == MediaPlayerControl::Stopped) {
            pressed = 2;
        } else {
            m_player->play();
            m_timerMovie.start();
            pressed = 0;
        }
    } else {
        m_player->stop();
        m_player->setCurrentPosition(0);
        m_seek->setValue(m_seek->Min());
        m_timerMovie.stop();
    }
    m_audio[pressed]->setValue(1);
    m_player->setStretchToFit(true);
}

void FormHelpMovie::Volume_Change(int value) {
    // The top of the bar leaves the volume as it is; below it only this
    // player's own volume follows (never the program's or the machine's).
    if (value >= kVolumeMax || value < 0) return;
    // Scales 0 to 32767 down to 0 to 100: 16384 gives 50.0015 and so 50, while 100 gives 0.3 and
    // so 0.
    m_player->setVolume(int(std::lround(value * 100.0 / kVolumeMax)));
}

void FormHelpMovie::timerTick() {
    const int state = m_player->playState();
    if (state == MediaPlayerControl::Playing || state == 4) {
        // The text drops the part second and the bar rounds it: at 2.7 seconds the text reads "
        // 0:02" and the bar stands at 3.
        const int64_t ms = std::llround(m_player->currentPosition() * 1000);
        m_textPos->setText(FormatHelpMovieTime(ms));
        m_seek->setValue(int(std::lround(ms / 1000.0)));
    }
    m_player->setStretchToFit(true);
}

QString FormHelpMovie::timeText() const {
    return m_textPos->text();
}

// Both widgets are watched because the video widget covers its area when there is one. Returning
// true ends the event here, after the close.
bool FormHelpMovie::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_videoArea || watched == m_video)) {
        close();
        return true;
    }
    // The video keeps the keys it is given: Esc there closes the window too.
    if (event->type() == QEvent::KeyPress && (watched == m_videoArea || watched == m_video) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Esc or F4 closes the movie as its Exit button does.
void FormHelpMovie::keyPressEvent(QKeyEvent* event) {
    // With a modifier held the key is left to the base class.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormHelpMovie::closeEvent(QCloseEvent* event) {
    // Tells showModal() that the window was closed while load() was still waiting, even if the
    // movie then opened.
    m_closed = true;
    // The ticks end before the player closes, so timerTick() does not ask a closed player for its
    // position.
    m_timerMovie.stop();
    m_player->close();
    event->accept();
}

}  // namespace tamsel
