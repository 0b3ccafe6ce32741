/*
 * Runs the movie window with its transport buttons, seek and volume bars, subtitle strip and, for
 * an author, the cue editor. prepare() builds the layout and reads the cues, then startMovie()
 * attaches the video and starts m_opening, whose signals end in openDone() or openFailed(). Once
 * the movie plays, timerTick() carries its position to the seek bar, the editor and the subtitles.
 * showModal() has the first paint or a fallback timer start the movie, while load() starts it and
 * waits. m_ready guards ticks and closing, and m_enlarged tells which layout a click on the video
 * leads to.
 */
#include "movie/formplaymoviewmp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

#include "controls/buttonface.h"
#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "movie/cueeditor.h"
#include "movie/movieeditions.h"
#include "movie/movieopening.h"
#include "movie/moviesubtitles.h"
#include "movie/moviesupport.h"
#include "movie/rowbutton.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

constexpr int kTickMs = 15;  // as often as the desktop's timers usefully tick
constexpr int kStartUnpaintedMs = 200;

// The buttons take no focus, so the window keeps receiving the keys that keyPressEvent() handles.
PictureButton* faceButton(QWidget* parent, const ButtonFace& f) {
    auto* b = new PictureButton(parent);
    setButtonFaces(b, f);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

MovieRequest MovieRequestForObject(const QString& objectText, const QString& objectPicmask) {
    MovieRequest r;
    r.movieName = objectText.trimmed();
    r.subtitleFile = objectPicmask.trimmed();
    QString resolved = ResolveFilePath(r.movieName, true);
    // On editions with this flag each "\I" in the path changes, not just the last: "C:\I2\a.wmv"
    // becomes "C:\D2\a.wmv".
    if (movieEditionRow(startup().gEditionId).discFolderD)
        resolved.replace(QStringLiteral("\\I"), QStringLiteral("\\D"));
    const QString native = resolved.isEmpty() ? QString() : winpath::toNative(resolved);
    // Never a path the working folder would complete.
    if (!native.isEmpty() && QDir::isAbsolutePath(native))
        r.moviePath = native;
    else
        logWarning(QStringLiteral("movie: the name %1 does not resolve inside the book's movie folder")
                       .arg(r.movieName));
    // An unresolved name leaves moviePath empty; prepare() then shows the message and returns
    // false.
    return r;
}

// Copies the edition's globals into one value, which the window keeps in m_settings. openBoundMs
// is not set here and keeps its default.
MoviePlayerSettings MoviePlayerSettings::fromEdition() {
    MoviePlayerSettings s;
    s.layout = movieLayoutFor(edition().gPack10, edition().gNewSkinStyle);
    s.releaseVersion = edition().gReleaseVersion;
    s.authorMode = edition().gDesignMode;
    s.englishOnly = edition().gEnglishOnly;
    s.editionId = startup().gEditionId;
    return s;
}

FormPlayMovieWMP::FormPlayMovieWMP(MovieRequest request, MoviePlayerSettings settings,
                                   std::unique_ptr<MediaPlayerEngine> engine, QWidget* parent)
    : SkinnedForm(parent, Qt::FramelessWindowHint | Qt::Tool),
      m_request(std::move(request)),
      m_settings(settings) {
    // Read before the engine is moved away on the next line. startMovie() uses it later to decide
    // whether a video widget is wanted.
    m_realVideo = !engine;
    m_player = std::make_unique<MediaPlayerControl>(std::move(engine));
    setObjectName(QStringLiteral("FormPlayMovieWMP"));
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setGeometry(100, 171, 1028, 572);

    m_videoArea = new QWidget(this);
    m_videoArea->setAutoFillBackground(true);  // black, from the window's palette
    m_videoArea->installEventFilter(this);
    m_strip = new SubtitleStrip(this);
    m_strip->setGeometry(kStripDesign);
    // In the layouts allowed here, a click on the strip runs the same restore step as the Minimize
    // button.
    connect(m_strip, &SubtitleStrip::clicked, this, [this] {
        if (!m_enlarged && m_settings.layout != MovieLayout::Tallowmere) Command1_Click();
    });
    m_hide = new RowButton(QStringLiteral("Hide Subtitle"), kHideDesign, this);
    m_hide->setToolTip(QStringLiteral("Click to show subtitle"));
    // The caption names the language a click will switch to, not the one shown, and
    // cmdEnglish_Click() reads it back as its state.
    m_english = new RowButton(QStringLiteral("Farsi"), kEnglishDesign, this);
    m_english->setToolTip(QStringLiteral("Click to swich between languages"));
    m_min = new RowButton(QStringLiteral("Minimize"), QRect(QPoint(0, 0), kButtonRowSize), this);
    m_min->hide();
    connect(m_hide, &QPushButton::clicked, this, &FormPlayMovieWMP::CmdHide_Click);
    connect(m_english, &QPushButton::clicked, this, &FormPlayMovieWMP::cmdEnglish_Click);
    connect(m_min, &QPushButton::clicked, this, &FormPlayMovieWMP::Command1_Click);
    m_band = new QLabel(this);
    m_band->setGeometry(0, 0, 63, 74);
    m_band->hide();
    m_title = new QLabel(this);
    m_title->hide();
    m_timerLabel = new QLabel(this);
    m_timerLabel->hide();
    // Only an author sees and uses the cue editor.
    CueEditor* editor = nullptr;
    if (m_settings.authorMode) {
        editor = new CueEditor(this, true);
        connect(editor, &CueEditor::prev, this, &FormPlayMovieWMP::CmdPrev_Click);
        connect(editor, &CueEditor::next, this, &FormPlayMovieWMP::CmdNext_Click);
        connect(editor, &CueEditor::save, this, &FormPlayMovieWMP::CmdSave_Click);
    }
    // The editor is null for a learner, so code that takes it from m_subtitles has to test it
    // first. The strip given here is replaced in the Ravelin layout.
    m_subtitles = std::make_unique<MovieSubtitles>(*m_player, editor, m_strip);

    m_timerMovie.setInterval(kTickMs);
    connect(&m_timerMovie, &QTimer::timeout, this, &FormPlayMovieWMP::timerTick);
    connect(m_player.get(), &MediaPlayerControl::PlayStateChange, this, &FormPlayMovieWMP::onPlayStateChange);
    m_opening = new MovieOpening(*m_player, m_settings.openBoundMs, this);
    connect(m_opening, &MovieOpening::opening, this, &FormPlayMovieWMP::movieOpening);
    connect(m_opening, &MovieOpening::opened, this, &FormPlayMovieWMP::openDone);
    connect(m_opening, &MovieOpening::failed, this, &FormPlayMovieWMP::openFailed);
}

// The opening is stopped while the player still exists, and the player is disconnected so that a
// state change during its destruction cannot reach a form that is partly gone.
FormPlayMovieWMP::~FormPlayMovieWMP() {
    m_timerMovie.stop();
    m_opening->stop();
    if (m_player) m_player->disconnect(this);
}

// Creates the buttons and bars with new on each call, so it must run once; prepare() calls it
// before anything that uses them.
void FormPlayMovieWMP::applyLayout() {
    const MovieLayoutGeometry& g = movieGeometry(m_settings.layout);
    setPicture(LoadResourcePicture(QString::fromLatin1(kMovieBackground)));
    const QRect pic = pictureRect();
    m_videoArea->setGeometry(g.video);
    const QString tips[3] = {LoadResString(114), LoadResString(113), LoadResString(112)};
    for (int i = 0; i < 3; ++i) {
        m_audio[i] = faceButton(this, kMovieAudioFaces[i]);
        m_audio[i]->setButtonStyle(PictureButton::OptionButton);
        m_audio[i]->move(g.audio[i]);
        m_audio[i]->setToolTip(tips[i]);
        // Click does not say which mouse button was used. The press is remembered here and
        // MyAudioButtons_Click() ignores all but button 1.
        connect(m_audio[i], &PictureButton::MouseDownEvent, this,
                [this](int button, int, float, float) { m_pressedButton = button; });
        connect(m_audio[i], &PictureButton::Click, this, [this, i] { MyAudioButtons_Click(i); });
    }
    const bool ravelin = m_settings.layout == MovieLayout::Ravelin;
    const QString windowTips[5] = {ravelin ? QStringLiteral("Previous Subtitle") : LoadResString(136),
                                   LoadResString(137),
                                   ravelin ? QStringLiteral("Next Subtitle") : LoadResString(138),
                                   LoadResString(107), QStringLiteral("Mute")};
    for (int i = 0; i < 5; ++i) {
        // An x of -1 means the layout has no such button. Its m_buttons entry is left unset, so
        // code that uses an entry must test it.
        if (g.window[i].x() == -1) continue;
        m_buttons[i] = faceButton(this, kMovieWindowFaces[i]);
        QPoint at = g.window[i];
        // This marker stands for the right edge of the background: with a picture 800 wide and a
        // button 30 wide, x becomes 770.
        if (at.x() == kAtPictureRight) at.setX(pic.width() - m_buttons[i]->width());
        m_buttons[i]->move(at);
        m_buttons[i]->setToolTip(windowTips[i]);
        // Mute stays down when clicked, and MyButtons_Click() reads that position as the new mute
        // state.
        if (i == 4) m_buttons[i]->setButtonStyle(PictureButton::ToggleButton);
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    }
    m_seek = new NewHScrollBar(this);
    m_seek->setPicture(LoadResourcePicture(QString::fromLatin1(kMovieSeekTrack)));
    m_seek->setThumbPic(LoadResourcePicture(QString::fromLatin1(kMovieSeekThumb)));
    m_seek->setNavigationButtonFlag(false);
    m_seek->move(g.seekBar);
    m_volume = new NewHScrollBar(this);
    m_volume->setPicture(
        LoadResourcePicture(QString::fromLatin1(ravelin ? kMovieVolumeTrackRavelin : kMovieSeekTrack)));
    m_volume->setThumbPic(
        LoadResourcePicture(QString::fromLatin1(ravelin ? kMovieVolumeThumbRavelin : kMovieSeekThumb)));
    m_volume->setNavigationButtonFlag(false);
    m_volume->move(g.volumeBar);
    if (g.band) {
        m_band->move(g.bandBox);
        m_band->show();
    }
    if (m_settings.layout == MovieLayout::Tallowmere) {
        m_strip->setGeometry(0, 480, pic.width(), kStripDesign.height());
        m_hide->move(m_hide->x(), 480);
        m_english->move(pic.width() - m_english->width(), 480);
    }
    if (ravelin) {
        // In this layout m_hideTag, not the button's caption, holds the state. Starting with "Hide
        // Subtitle" makes the first CmdHide_Click() take the hiding branch.
        m_hideTag = QStringLiteral("Hide Subtitle");
        m_hide->move(kRavelinHide);
        m_english->hide();
        m_english->setText(QString());
        m_title->setGeometry(kRavelinTitle);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setStyleSheet(
            QStringLiteral("color: yellow; font: bold 11pt 'Arial'; background: transparent;"));
        m_title->show();
        m_timerLabel->move(kRavelinTimer);
        m_timerLabel->setStyleSheet(
            QStringLiteral("color: white; font: bold 9pt 'Arial'; background: transparent;"));
        m_timerLabel->show();
        m_panel = new QLabel(this);
        m_panel->setGeometry(kRavelinPanel);
        m_panel->hide();
        m_stripRavelin = new SubtitleStrip(m_panel);
        m_stripRavelin->setGeometry(kRavelinPanelText);
        m_englishRavelin = new PictureButton(m_panel);
        m_englishRavelin->setPicture(LoadResourcePicture(QStringLiteral("MediaPlayer_Translate_Up")));
        m_englishRavelin->setPictureDown(LoadResourcePicture(QStringLiteral("MediaPlayer_Translate_Down")));
        m_englishRavelin->setButtonStyle(PictureButton::ToggleButton);
        m_englishRavelin->move(kRavelinEnglishInPanel);
        m_englishRavelin->setToolTip(QStringLiteral("Click to swich between languages"));
        // The toggle's own position is the language: down shows Persian, up shows the other text.
        // No caption is involved, unlike in cmdEnglish_Click().
        connect(m_englishRavelin, &PictureButton::Click, this,
                [this] { m_subtitles->setPersian(m_englishRavelin->isButtonDown()); });
        m_hideRavelin = new PictureButton(m_panel);
        m_hideRavelin->setPicture(LoadResourcePicture(QStringLiteral("Vscipt_button_Up")));
        m_hideRavelin->setPictureDown(LoadResourcePicture(QStringLiteral("Vscipt_button_Down")));
        m_hideRavelin->move(kRavelinHideInPanel);
        m_hideRavelin->setToolTip(QStringLiteral("Hide the subtitle"));
        // Sets the tag to "Show Subtitle" and brings the outer button back, so the next click
        // there opens the panel again.
        connect(m_hideRavelin, &PictureButton::Click, this, [this] {
            m_hideTag = QStringLiteral("Show Subtitle");
            m_strip->hide();
            m_panel->hide();
            m_hide->show();
        });
        // From here on the subtitles are written to the strip inside the panel. This must come
        // before readCues(), which shows the first cue.
        m_subtitles->setStrip(m_stripRavelin);
    }
}

void FormPlayMovieWMP::readCues() {
    // Other release versions have no cue step here: MyButtons_Click() jumps by seconds for version
    // 1, and timerTick() does not follow cues.
    if (m_settings.releaseVersion != 2) return;
    CueFileContent content;
    CueSource source{m_request.moviePath, m_request.subtitleFile, m_settings.authorMode, m_settings.editionId,
                     m_request.unitCode};
    const bool found = m_subtitles->read(source, &content);
    // Some editions' learners have no language switch.
    if (!m_settings.authorMode && movieEditionRow(m_settings.editionId).learnerHidesLanguage)
        m_english->hide();
    if (!found) {
        if (m_settings.authorMode) ShowMessage(QStringLiteral(" Tilte text not Found"), kButtonsOk);
        // Without cues the strip controls are hidden and m_seekMode turns the previous and next
        // buttons into jumps of 5 seconds. m_noCueFile makes initialSizing() take the button row
        // off a learner's window.
        m_noCueFile = true;
        m_seekMode = true;
        m_hide->hide();
        m_english->hide();
        m_titleText.clear();
        m_title->clear();
        return;
    }
    if (content.hasTitle) {
        m_titleText = content.title;
        m_title->setText(content.title);
    }
    m_subtitles->showFirstCue();
}

QString FormPlayMovieWMP::nameForMessages() const {
    return m_request.movieName.isEmpty() ? m_request.moviePath : m_request.movieName;
}

// Builds the whole window without opening the movie. The order matters: the layout creates the
// controls, the cues decide which of them stay, and the sizing then relies on both. On false the
// message has already been shown.
bool FormPlayMovieWMP::prepare() {
    applyLayout();
    // From here closeEvent() accepts a close; before this it refuses one.
    m_ready = true;
    readCues();
    if (m_request.moviePath.isEmpty() || !QDir::isAbsolutePath(m_request.moviePath)) {
        ReportMovieNotFound(nameForMessages(), m_request.moviePath);
        return false;
    }
    // Named now, opened by startMovie(): what the learner presses meanwhile is kept.
    m_player->setURL(m_request.moviePath, false);
    // A placeholder range until openDone() or a tick knows the length in seconds.
    m_seek->setMin(1);
    m_seek->setMax(1);  // the movie's length comes with the open
    m_seek->Init();
    if (m_settings.layout != MovieLayout::Ravelin && m_hide->text() != QLatin1String("Show Subtitle"))
        m_hide->setText(QStringLiteral("Hide Subtitle"));
    // The bar's value goes to the player unscaled, so 40 on the bar is volume 40. The first level
    // is set by hand because Change is connected after it.
    m_volume->setMin(1);
    m_volume->setMax(100);
    m_volume->Init();
    m_volume->setValue(100);
    m_player->setVolume(100);
    connect(m_volume, &SkinScrollBar::Change, this, [this] { m_player->setVolume(m_volume->Value()); });
    // Seeks when the movie is not playing. During play the position belongs to the player, and a
    // drag gets through because the press pauses it first.
    connect(m_seek, &SkinScrollBar::Change, this, [this] {
        if (m_player->playState() != MediaPlayerControl::Playing)
            m_player->setCurrentPosition(m_seek->Value());
    });
    connect(m_seek, &SkinScrollBar::MouseDownEvent, this, [this](int, int, float, float) {
        m_player->pause();
        m_player->setCurrentPosition(m_seek->Value());
    });
    connect(m_seek, &SkinScrollBar::MouseUpEvent, this, [this](int, int, float, float) {
        // Stands in for a left click on Play. If the last press on a transport button had been a
        // right click, MyAudioButtons_Click() would otherwise ignore this call and the movie would
        // stay paused.
        m_pressedButton = 1;
        MyAudioButtons_Click(0);
    });
    m_audio[0]->setValue(1);
    // Comes after readCues(), because it looks at m_noCueFile.
    initialSizing();
    if (m_settings.layout == MovieLayout::Ravelin) {
        setGeometry(0, 0, 1024, 768);
        m_stripRavelin->setGeometry(kRavelinPanelText);
        FitFormToPicture(this);
        if (m_settings.englishOnly) m_englishRavelin->hide();
        if (m_settings.authorMode) m_videoArea->setGeometry(0, 0, 320, 240);
    }
    m_videoArea->setCursor(Qt::BusyCursor);
    bandEffect();  // the band's first picture is part of the first paint
    // Lets startMovie() through; a call before this point does nothing.
    m_prepared = true;
    return true;
}

bool FormPlayMovieWMP::movieStarted() const {
    return m_opening->started();
}

bool FormPlayMovieWMP::movieSettled() const {
    return m_opening->settled();
}

void FormPlayMovieWMP::startMovie() {
    // The first paint, the fallback timer and load() can all call this, and the first one wins.
    // The closing test stops a queued call that arrives after the window was closed.
    if (!m_prepared || m_opening->started() || m_closing) return;
    // The video widget is the costly part of the window (a native window of
    // its own); it comes with the movie, after the window's first paint.
    MediaServices* media = m_realVideo && !m_player->hasVideoOutput() ? mediaServices(nullptr) : nullptr;
    // Skipped for a caller's engine and for a player that already has a video output. The widget
    // is a child of the video area, so it takes rect(), which starts at 0, 0, and not the area's
    // place in the window.
    if (media) {
        m_video = media->takeVideoWidget(m_videoArea);
        m_video->installEventFilter(this);
        m_video->setGeometry(m_videoArea->rect());
        m_player->setVideoWidget(m_video);
        m_video->show();
    }
    m_opening->start(m_video);
}

void FormPlayMovieWMP::openDone() {
    m_videoArea->unsetCursor();
    {
        // The bar takes the length and what was asked for while the movie opened.
        const QSignalBlocker quiet(m_seek);
        // The maximum comes first so that the position fits the range: a movie of 93.6 seconds
        // gives 94. A length of 0 gives 1. Unblocked, the change could seek in a movie that is not
        // playing yet.
        m_seek->setMax(std::max(1, int(std::lround(m_player->duration()))));
        m_seek->setValue(int(std::lround(m_player->currentPosition())));
    }
    // A picture of this size gets the larger layout by itself, but not when a layout was already
    // picked while the movie opened.
    if (m_player->imageSourceSize() == QSize(720, 576) && !m_layoutChosen && !m_enlarged) MyButtons_Click(1);
    // Repeated here because the call above may have changed the area.
    if (m_video) m_video->setGeometry(m_videoArea->rect());
    timerTick();
    emit movieOpened();
}

void FormPlayMovieWMP::openFailed() {
    m_timerMovie.stop();
    // No more word from the back-end: a late open must not start the movie.
    m_player->release();
    // Cleared together with the release, so later layout steps and the event filter no longer use
    // the widget.
    m_video = nullptr;
    emit movieFailed();
    if (!m_startWhenShown) return;  // load() reports it
    // Put off to the event loop, so the message and the close run after the failure signal has
    // been handled. With this as context, the call is dropped if the form is deleted first.
    QTimer::singleShot(0, this, [this] {
        ReportMovieNotFound(nameForMessages(), m_request.moviePath);
        if (m_ready) close();
    });
}

// The waiting way in: it returns once the movie has opened or failed. Here m_startWhenShown is not
// set, so openFailed() stays silent and the message comes from this method.
bool FormPlayMovieWMP::load() {
    if (!prepare()) return false;
    startMovie();
    if (!m_opening->settled()) WaitForMovieOpen(*m_player, this, m_settings.openBoundMs);
    m_opening->fail();  // when the wait's bound came first
    if (!m_opening->succeeded()) {
        ReportMovieNotFound(nameForMessages(), m_request.moviePath);
        return false;
    }
    return true;
}

void FormPlayMovieWMP::showModal(const MovieRequest& request, QWidget* owner) {
    auto* form = new FormPlayMovieWMP(request, MoviePlayerSettings::fromEdition(), nullptr, owner);
    // prepare() has already told the learner why, so the form is just discarded before it was
    // shown.
    if (!form->prepare()) {
        delete form;
        return;
    }
    // The learner sees the window at once; the movie opens behind its first paint.
    form->m_startWhenShown = true;
    runModal(form);
}

void FormPlayMovieWMP::showEvent(QShowEvent* event) {
    SkinnedForm::showEvent(event);
    // Should no paint come (a window kept off the screen), the movie starts all the same.
    if (m_startWhenShown && !m_opening->started())
        QTimer::singleShot(kStartUnpaintedMs, this, [this] { startMovie(); });
}

// Falls back to 370 by 448 when no background was loaded, so the layout sums still have a size to
// work with.
QRect FormPlayMovieWMP::pictureRect() const {
    return picture().isNull() ? QRect(0, 0, 370, 448) : picture().rect();
}

void FormPlayMovieWMP::centre() {
    CenterForm(this);
}

// The height does not go below 1, whatever the sums of the callers give.
void FormPlayMovieWMP::setWindowHeight(int height) {
    resize(width(), std::max(1, height));
}

// Fits the window to its background. A learner's window then grows by the strip and the button
// row, moving up by half of that, and the strip is hidden again at once. With a strip of 60 and a
// row of 30 it grows by 90, moves up 45, and ends 30 higher than the picture. An author's window
// keeps its size here unless the release version is 1.
void FormPlayMovieWMP::initialSizing() {
    const QRect pic = pictureRect();
    if (m_settings.releaseVersion == 1) {
        FitFormToPicture(this, picture().isNull() ? QImage(pic.size(), QImage::Format_RGB32) : picture());
    } else if (!m_settings.authorMode) {
        FitFormToPicture(this, picture().isNull() ? QImage(pic.size(), QImage::Format_RGB32) : picture());
        const int extra = m_strip->height() + m_hide->height();
        setGeometry(x(), y() - extra / 2, width(), height() + extra);
        m_hide->setText(QString());  // so the strip step hides it
        CmdHide_Click();
    }
    // Takes off the row that is left after the strip was hidden, since its buttons are hidden too.
    if (m_noCueFile && !m_settings.authorMode) setWindowHeight(height() - m_hide->height());
}

// --- Timer -----------------------------------------------------------------------

void FormPlayMovieWMP::timerTick() {
    // CmdSave_Click() clears m_ready while it writes, so a tick that arrives then leaves the
    // editor and the cues alone.
    if (!m_ready) return;
    const int state = m_player->playState();
    if (state == MediaPlayerControl::Playing || state == 4) {
        const double seconds = m_player->currentPosition();
        const int ms = int(std::lround(seconds * 1000));
        if (CueEditor* editor = m_subtitles->editor()) editor->setPosition(ms);
        {
            // The bar follows the movie here; its Change signal must not be taken for a learner's
            // drag.
            const QSignalBlocker quiet(m_seek);
            // The back-end may learn the movie's length only once it plays.
            const int length = int(std::lround(m_player->duration()));
            // A length of 0 or 1 counts as not known yet and leaves the range alone. The new
            // maximum is set before the value, so that the value fits.
            if (length > 1 && length != m_seek->Max()) m_seek->setMax(length);
            m_seek->setValue(int(std::lround(seconds)));
        }
        if (m_settings.layout == MovieLayout::Ravelin) {
            m_timerLabel->setText(FormatMilliseconds(ms));
            m_timerLabel->adjustSize();
        }
        // Takes the unrounded position in milliseconds, not the rounded value shown in the boxes.
        if (m_settings.releaseVersion == 2) m_subtitles->follow(seconds * 1000.0);
    }
    bandEffect();
    m_player->setStretchToFit(true);
}

QString FormPlayMovieWMP::subtitleText() const {
    return m_subtitles->strip()->caption();
}

QWidget* FormPlayMovieWMP::hideButton() const {
    return m_hide;
}
QWidget* FormPlayMovieWMP::languageButton() const {
    // Ravelin has its own toggle inside the panel; m_english is hidden in that layout.
    return m_settings.layout == MovieLayout::Ravelin ? static_cast<QWidget*>(m_englishRavelin) : m_english;
}

// Runs the frame number up and down between 1 and 7. Stepping to 8 is set back to 7 and turns the
// direction, so each end shows twice: 6, 7, 7, 6 and 2, 1, 1, 2.
void FormPlayMovieWMP::bandEffect() {
    m_bandFrame += m_bandRising ? 1 : -1;
    if (m_bandFrame > 7) {
        m_bandFrame = 7;
        m_bandRising = false;
    }
    if (m_bandFrame < 1) {
        m_bandFrame = 1;
        m_bandRising = true;
    }
    if (m_settings.layout != MovieLayout::Standard) return;
    m_bandPicture = LoadResourcePicture(QString::fromLatin1(kMovieBandPrefix) + QString::number(m_bandFrame));
    if (!m_bandPicture.isNull()) m_band->setPixmap(QPixmap::fromImage(m_bandPicture));
    // Repaints the band's rectangle alone, and not at all while the band is switched off.
    if (!m_bandOff) update(QRect(movieGeometry(m_settings.layout).bandPaint, m_bandPicture.size()));
}

void FormPlayMovieWMP::paintEvent(QPaintEvent* event) {
    SkinnedForm::paintEvent(event);
    // The movie's open begins once this paint is on the screen.
    if (m_startWhenShown && !m_opening->started() && !m_startQueued) {
        // Several paints can arrive before the queued start runs; the flag keeps them from queuing
        // more.
        m_startQueued = true;
        QTimer::singleShot(0, this, [this] { startMovie(); });
    }
    // A window taller than its background has the button row, and perhaps the strip, below the
    // picture.
    if (!m_enlarged && !picture().isNull() && height() > picture().height()) {
        // The button row under the strip reads as one bar with its buttons.
        QPainter row(this);
        row.fillRect(0, m_hide->y(), width(), m_hide->height(), QColor(0x20, 0x28, 0x30));
    }
    if (m_bandOff || m_bandPicture.isNull() || m_settings.layout != MovieLayout::Standard) return;
    QPainter p(this);
    p.drawImage(movieGeometry(m_settings.layout).bandPaint, m_bandPicture);
}

// --- Transport and window buttons ---------------------------------------------------

void FormPlayMovieWMP::onPlayStateChange(int state) {
    // The timer follows the player's own reports, so it also starts and stops when no button was
    // clicked.
    if (state == MediaPlayerControl::Playing) {
        m_timerMovie.start();
    } else if (state == MediaPlayerControl::Stopped) {
        m_timerMovie.stop();
        // Acts as a left click on Stop, so a movie that stops by itself is rewound, the bar
        // returns to its minimum and Stop is marked.
        m_pressedButton = 1;
        MyAudioButtons_Click(2);
    }
}

void FormPlayMovieWMP::MyAudioButtons_Click(int index) {
    // Before applyLayout() there are no transport buttons to mark. Callers inside the class set
    // m_pressedButton to 1 first, or their call would be dropped here.
    if (m_pressedButton != 1 || !m_audio[0]) return;
    for (PictureButton* b : m_audio) b->setValue(0);
    int pressed = index;
    switch (index) {
        case 0:
            m_player->play();
            m_timerMovie.start();
            break;
        case 1:
            // While the movie opens, the state it will open in.
            if (m_player->intendedPlayState() == MediaPlayerControl::Stopped) {
                // Pause on a stopped movie does not start it; the mark goes back to Stop.
                pressed = 2;
            } else if (m_player->intendedPlayState() == MediaPlayerControl::Playing) {
                m_player->pause();
                m_timerMovie.stop();
            } else {
                // Pause on a paused movie plays on, and the mark moves to Play.
                m_player->play();
                m_timerMovie.start();
                pressed = 0;
            }
            break;
        case 2:
            // Stops before going back to 0, so the next Play begins at the start of the movie.
            m_player->stop();
            m_player->setCurrentPosition(0);
            {
                // The bar follows the stop; its change must not seek to its minimum.
                const QSignalBlocker quiet(m_seek);
                m_seek->setValue(m_seek->Min());
            }
            m_timerMovie.stop();
            break;
        default:
            return;
    }
    m_audio[pressed]->setValue(1);
    m_player->setStretchToFit(true);
}

// The player gets the target as computed, while the bar is kept at 0 or above: 3 seconds less 5
// sends -2 to the player and 0 to the bar. The bar is moved here because no tick does it while the
// movie is paused.
void FormPlayMovieWMP::jumpSeconds(double seconds) {
    const double to = m_player->currentPosition() + seconds;
    m_player->setCurrentPosition(to);
    const QSignalBlocker quiet(m_seek);
    m_seek->setValue(int(std::lround(std::max(0.0, to))));
}

void FormPlayMovieWMP::MyButtons_Click(int index) {
    // Without a cue file, or in release version 1, there are no cues to step through, so the two
    // buttons jump in time.
    const bool jump = m_seekMode || m_settings.releaseVersion == 1;
    switch (index) {
        case 0:
        case 2:
            if (jump) {
                jumpSeconds(index == 0 ? -5 : 5);
            } else {
                // Passes true for seek, unlike the editor's Prev and Next.
                stepCue(index == 2, true);
            }
            break;
        case 1:
            if (m_settings.layout == MovieLayout::Ravelin) {
                // Ravelin changes just the video rectangle, and the same button switches it back.
                // m_layoutChosen keeps openDone() from changing the layout afterwards.
                m_ravelinZoom = !m_ravelinZoom;
                m_layoutChosen = true;
                m_videoArea->setGeometry(m_ravelinZoom ? kRavelinZoomVideo
                                                       : movieGeometry(m_settings.layout).video);
                if (m_video) m_video->setGeometry(m_videoArea->rect());
            } else if (m_settings.releaseVersion == 2) {
                enlargeLayout();
            } else if (m_player->playState() == MediaPlayerControl::Playing) {
                // Full screen is asked for during play alone; Command1_Click() leaves it again and
                // switches the band back on.
                m_player->setFullScreen(true);
                m_bandOff = true;
            }
            break;
        case 3:
            m_timerMovie.stop();
            if (m_ready) {
                close();  // the close hands the back-end its wind-down
            } else {
                // closeEvent() would refuse a close in this state, so the opening and the player
                // are stopped by hand and the window stays.
                m_opening->stop();
                m_player->close();
                m_player->setURL(QString());
            }
            break;
        case 4:
            if (m_buttons[4]) m_player->setMute(m_buttons[4]->isButtonDown());
            break;
        default:
            break;
    }
}

// --- Layout operations -----------------------------------------------------------------

void FormPlayMovieWMP::CmdHide_Click() {
    if (m_settings.layout == MovieLayout::Ravelin) {
        // In Ravelin the tag tells which way to switch. Hiding takes the whole panel away; showing
        // it also hides this button, as the panel has its own.
        if (m_hideTag != QLatin1String("Show Subtitle")) {
            m_hideTag = QStringLiteral("Show Subtitle");
            m_strip->hide();
            if (m_panel) m_panel->hide();
        } else if (m_panel) {
            m_panel->setPixmap(QPixmap::fromImage(LoadResourcePicture(QStringLiteral("Vscipte_background"))));
            m_panel->setGeometry(kRavelinPanel);
            m_panel->show();
            m_hideTag = QStringLiteral("Hide Subtitle");
            m_hide->hide();
        }
        setFocus();
        return;
    }
    // The caption is the state: "Show Subtitle" means the strip is hidden. Any other text, also
    // the empty one initialSizing() sets, takes the hiding branch.
    if (m_hide->text() == QLatin1String("Show Subtitle")) {
        m_strip->show();
        m_hide->setText(QStringLiteral("Hide Subtitle"));
        // With the strip at y 448 and 60 high and a row 30 high, showing gives 448 + 60 + 30 = 538
        // and puts the row at 508; hiding gives 478 and puts the row back at 448.
        setWindowHeight(m_strip->y() + m_strip->height() + m_hide->height());
        m_hide->move(m_hide->x(), m_strip->y() + m_strip->height());
    } else {
        m_hide->setText(QStringLiteral("Show Subtitle"));
        setWindowHeight(height() - m_strip->height());
        m_hide->move(m_hide->x(), m_strip->y());
        m_strip->hide();
    }
    // The other two row buttons take the height of m_hide, so it has to be moved first.
    m_english->move(m_english->x(), m_hide->y());
    m_min->move(m_min->x(), m_hide->y());
    centre();
    setFocus();
}

void FormPlayMovieWMP::enlargeLayout() {
    m_layoutChosen = true;
    // Asks for the strip's own flag, so the answer is right even while the window itself is not
    // shown.
    const bool stripShown = !m_strip->isHidden();
    resize(kEnlargedWidth, stripShown ? 600 : 531);
    m_videoArea->setGeometry(kEnlargedVideo);
    // The enlarged video covers the skin's controls, so it is raised above them, and the row
    // buttons are raised above the video afterwards.
    m_videoArea->raise();
    if (m_video) m_video->setGeometry(m_videoArea->rect());
    m_enlarged = true;
    m_bandOff = true;
    m_band->hide();
    m_strip->move((width() - m_strip->width()) / 2, kEnlargedVideo.height());
    // The row stands on the window's lower edge, so this must be worked out after the resize
    // above.
    const int rowTop = height() - m_english->height();
    m_english->move(width() - m_english->width(), rowTop);
    m_english->raise();
    m_hide->move(0, rowTop);
    m_hide->raise();
    m_min->move(m_hide->width(), rowTop);
    m_min->show();
    m_min->raise();
    centre();
}

// Brings back the normal layout. For release version 1 that means leaving full screen; otherwise
// the strip, the video and the button row are put back and the window's height is worked out from
// the row.
void FormPlayMovieWMP::Command1_Click() {
    m_layoutChosen = true;
    if (m_settings.releaseVersion == 1) {
        m_player->setFullScreen(false);
        m_bandOff = false;
        return;
    }
    const QRect pic = pictureRect();
    switch (m_settings.layout) {
        case MovieLayout::Ravelin:
            m_strip->setGeometry(321, 573, 381, 60);
            m_videoArea->setGeometry(kTallowmereRestoredVideo);
            setGeometry(0, 0, 1024, 768);
            break;
        case MovieLayout::Tallowmere:
            m_strip->move(0, pic.height());
            m_videoArea->setGeometry(kTallowmereRestoredVideo);
            // Sets the width alone; the height follows at the end, when the row has its place.
            resize(pic.width(), height());
            break;
        case MovieLayout::Standard:
            m_strip->move(0, kStripDesign.top());
            m_videoArea->setGeometry(kStandardRestoredVideo);
            resize(370, height());
            break;
    }
    if (m_video) m_video->setGeometry(m_videoArea->rect());
    m_enlarged = false;
    // The row lies under the picture, or under the strip when that is shown: a picture 448 high
    // and a strip of 60 put it at 508.
    m_english->move(kEnglishDesign.left(), pic.height() + (m_strip->isHidden() ? 0 : m_strip->height()));
    m_hide->move(m_hide->x(), m_english->y());
    if (m_settings.layout != MovieLayout::Ravelin) m_hide->move(kHideDesign.left(), m_english->y());
    // Without a cue file m_hide is hidden and adds nothing, so the window ends at the row's top.
    setWindowHeight(m_hide->y() + (m_hide->isHidden() ? 0 : m_hide->height()));
    m_min->hide();
    centre();
}

// --- Language ----------------------------------------------------------------------------

void FormPlayMovieWMP::cmdEnglish_Click() {
    const QString caption = m_english->text();
    // "English" or "French" on the button means Persian is showing now. The edition changes just
    // the caption; both lead to the same setPersian(false).
    if (caption.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0 ||
        caption.compare(QLatin1String("French"), Qt::CaseInsensitive) == 0) {
        m_subtitles->setPersian(false);
        if (m_settings.layout != MovieLayout::Ravelin) m_english->setText(QStringLiteral("Farsi"));
    } else {
        m_subtitles->setPersian(true);
        if (m_settings.layout != MovieLayout::Ravelin)
            m_english->setText(movieEditionRow(m_settings.editionId).frenchCaption
                                   ? QStringLiteral("French")
                                   : QStringLiteral("English"));
    }
    // Gives the window the focus, so the keys for jumping work after the click.
    setFocus();
}

// --- Cue steps -----------------------------------------------------------------------------

void FormPlayMovieWMP::stepCue(bool forward, bool seek) {
    m_subtitles->stepCue(forward, seek);
    // Each step also saves, which is how an author's edits are kept on Prev and Next. For a
    // learner the call returns at once.
    CmdSave_Click();
}

void FormPlayMovieWMP::CmdPrev_Click() {
    stepCue(false, false);
}

void FormPlayMovieWMP::CmdNext_Click() {
    stepCue(true, false);
}

void FormPlayMovieWMP::CmdSave_Click() {
    if (!m_settings.authorMode || !m_subtitles->editor()) return;
    // While the cues are written, ticks return early and closeEvent() refuses, so neither can work
    // on a half-finished save.
    m_ready = false;
    const CueSource source{m_request.moviePath, m_request.subtitleFile, true, m_settings.editionId,
                           m_request.unitCode};
    m_subtitles->save(source);
    m_ready = true;
}

// --- Keys and closing -------------------------------------------------------------------------

void FormPlayMovieWMP::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        // Asks first because closeEvent() would refuse anyway; the key is used up in either case.
        if (m_ready) close();
        return;
    }
    // An author typing n or b in a box must not make the movie jump.
    if (m_subtitles->editor() && m_subtitles->editor()->hasFocus()) return;
    const QString text = event->text();
    // Stays 0 when the key gives no single character, so neither code comparison below can match.
    unsigned char code = 0;
    if (text.size() == 1) encode1256Char(text[0], &code);
    if (text == QLatin1String("n") || code == 227) {
        jumpSeconds(5);
        return;
    }
    if (text == QLatin1String("b") || code == 208) {
        jumpSeconds(-5);
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

bool FormPlayMovieWMP::eventFilter(QObject* watched, QEvent* event) {
    // A click on the video enlarges it, or brings the normal layout back.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_videoArea || watched == m_video) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The enlarged state decides the direction, so repeated clicks switch back and forth
        // between the two layouts.
        m_enlarged ? Command1_Click() : MyButtons_Click(1);
        return true;
    }
    return SkinnedForm::eventFilter(watched, event);
}

void FormPlayMovieWMP::closeEvent(QCloseEvent* event) {
    // Refuses to close before prepare() has built the window and while a save is running.
    if (!m_ready) {
        event->ignore();
        return;
    }
    // Set first, so a start that is still queued finds the window closing and does nothing.
    m_closing = true;
    m_timerMovie.stop();
    // Stopped before the player is released, so the opening does not go on with a player that has
    // let go of its movie.
    m_opening->stop();
    // The learner is back on the page at once: the media back-end winds down elsewhere.
    m_player->release();
    // The release ends the use of the widget, so the pointer is not kept for later layout steps.
    m_video = nullptr;
    ReleaseFormPictures(this);
    emit closed();
    event->accept();
}

}  // namespace tamsel
