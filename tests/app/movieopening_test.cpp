// The movie player opened by a click on a page's Movie object, through the
// program's window directory, on the real media back-end: the window shows
// at once with its video area black and the movie opens behind it. What the
// learner presses before the movie is ready (right after the window shows,
// or while the back-end opens the movie) is done as it opens; closing then is
// clean; a movie that cannot be opened still gets its message and the window
// goes. Skips without ffmpeg.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <functional>

#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "controls/picturebutton.h"
#include "core/courseoptions.h"
#include "core/joinedarchivewriter.h"
#include "launcher/bookactions.h"
#include "movie/formplaymoviewmp.h"
#include "moviewriter.h"
#include "platform/mediaplayercontrol.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

constexpr QPoint kMovieAt{300, 120};
const char* const kMovieName = "J5U01.wmv";

template <class Done>
bool runUntil(Done done, int boundMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < boundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

// When the learner acts: right after the window shows (the movie's open has
// not begun), or once the back-end has begun opening it.
enum class Moment { Shown, Opening };

class MovieOpeningTest : public FormMainFixture {
protected:
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        PageObject o;
        o.FileType = PFCon;
        o.Type = OTMovie;
        o.Left = kMovieAt.x(), o.Top = kMovieAt.y(), o.Right = o.Left + 24, o.bottom = o.Top + 24;
        o.Text = kMovieName;
        o.Picmask = "J5U01.tit";
        writer.addMember("J5U01L01.Con", serializePageObjects({o}));
        // The learner's cues, scrambled in the object archive as the packer leaves them.
        writer.addMember(
            "J5U01.tit",
            ScrambleLines("1000/2000/First line/\r\n2000/3000/Second line/\r\n3000/4000/Third line/\r\n"));
    }

    void SetUp() override {
        FormMainFixture::SetUp();
        if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    }

    void TearDown() override {
        if (m_player) m_player->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted::modality().runner = {};
        FormMainFixture::TearDown();
    }

    // An 8-second movie in the book's movie folder (or bytes no back-end reads).
    void writeMovie(bool damaged = false) {
        const QString path = m_dir.file(QStringLiteral("cd1/123.tzh/MPG/J5/") + kMovieName);
        if (damaged) {
            m_dir.write(QStringLiteral("cd1/123.tzh/MPG/J5/") + kMovieName, QByteArray(4096, '\x5a'));
            return;
        }
        QString why;
        ASSERT_TRUE(tools::writeMovie(
            path, {160, 120}, 8, tools::wmvCodecs(), [](int) { return solidImage(160, 120, Qt::darkBlue); },
            &why))
            << qPrintable(why);
    }

    // The book opened as the launcher's book button does, the page window by
    // the program's window directory; the player is kept open (the modal
    // wait is left to the test).
    void openThroughTheProgram() {
        wireWindows(appContext());
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(0, false, r.optionName);
        };
        scripted::modality().runner = [this](QWidget* w) { m_player = qobject_cast<FormPlayMovieWMP*>(w); };
        appContext().options().setUseMediaPlayer(false);
        ASSERT_TRUE(openBookJ5ThroughDirectory());
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
        ASSERT_EQ(probeOf(m_form).pageObjects().size(), 1);
    }

    // A click on the Movie object; the player as the learner first sees it.
    void clickTheMovie() {
        QWidget* canvas = probeOf(m_form).pictureMain();
        const QPointF at(kMovieAt + QPoint(5, 5));
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, canvas->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        }
        ASSERT_TRUE(m_player) << m_messages.join(u'|').toStdString();
        ASSERT_TRUE(m_player->isVisible());
        EXPECT_EQ(m_player->player().openState(), MediaPlayerControl::MediaLoading);
    }

    // Runs `act` at the moment given, while the movie is not ready.
    void actAt(Moment moment, const std::function<void()>& act) {
        if (moment == Moment::Shown) {
            ASSERT_FALSE(m_player->movieStarted());
            act();
            return;
        }
        bool done = false;
        QObject::connect(m_player, &FormPlayMovieWMP::movieOpening, m_player, [&] {
            EXPECT_EQ(m_player->player().openState(), MediaPlayerControl::MediaLoading);
            act();
            done = true;
        });
        ASSERT_TRUE(runUntil([&] { return done || !m_player; }));
        ASSERT_TRUE(done);
    }

    QPointer<FormPlayMovieWMP> m_player;
};

TEST_F(MovieOpeningTest, TheWindowShowsAtOnceAndTheMoviePlaysOnceOpen) {
    writeMovie();
    openThroughTheProgram();
    clickTheMovie();
    // Before the movie: the window's own picture and a black video area.
    const QImage first = m_player->grab().toImage();
    const QRect video = m_player->videoArea()->geometry();
    EXPECT_EQ(first.pixelColor(video.center()), QColor(Qt::black));
    EXPECT_EQ(m_player->audioButton(0)->value(), 1) << "Play shows pressed: the movie will start";
    ASSERT_TRUE(runUntil([&] { return m_player && m_player->movieSettled(); }));
    EXPECT_EQ(m_player->player().openState(), MediaPlayerControl::MediaOpen);
    EXPECT_TRUE(runUntil([&] { return m_player->player().currentPosition() > 1.2; }));
    EXPECT_EQ(m_player->player().playState(), MediaPlayerControl::Playing);
    EXPECT_EQ(m_player->cues().size(), 4);
    EXPECT_TRUE(runUntil([&] { return m_player->subtitleText() == "First line"; }, 3000))
        << m_player->subtitleText().toStdString() << " at " << m_player->player().currentPosition();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

// Pause, Stop, a cue step and a key pressed before the movie is ready are
// done as it opens, pressed at either moment.
TEST_F(MovieOpeningTest, ButtonsAndKeysPressedBeforeTheMovieIsReadyActAsItOpens) {
    writeMovie();
    openThroughTheProgram();
    struct Case {
        const char* name;
        std::function<void(FormPlayMovieWMP&)> press;
        int state;
        double fromSeconds, toSeconds;  // where the movie stands once open
        int pressedButton;              // the transport button shown pressed
        const char* subtitle;           // shown once it plays (nullptr: not checked)
    };
    const Case cases[] = {
        {"Pause", [](FormPlayMovieWMP& f) { QTest::mouseClick(f.audioButton(1), Qt::LeftButton); },
         MediaPlayerControl::Paused, 0.0, 0.5, 1, nullptr},
        {"Stop", [](FormPlayMovieWMP& f) { QTest::mouseClick(f.audioButton(2), Qt::LeftButton); },
         MediaPlayerControl::Stopped, 0.0, 0.0, 2, nullptr},
        {"Next cue", [](FormPlayMovieWMP& f) { QTest::mouseClick(f.windowButton(2), Qt::LeftButton); },
         MediaPlayerControl::Playing, 2.0, 8.0, 0, "Second line"},
        {"key n", [](FormPlayMovieWMP& f) { QTest::keyClick(&f, Qt::Key_N); }, MediaPlayerControl::Playing,
         5.0, 8.0, 0, ""},
    };
    for (Moment moment : {Moment::Shown, Moment::Opening}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (moment == Moment::Shown ? " when shown" : " while opening"));
            clickTheMovie();
            actAt(moment, [&] { c.press(*m_player); });
            EXPECT_EQ(m_player->audioButton(c.pressedButton)->value(), 1);
            ASSERT_TRUE(runUntil([&] { return m_player && m_player->movieSettled(); }));
            ASSERT_EQ(m_player->player().openState(), MediaPlayerControl::MediaOpen);
            EXPECT_EQ(m_player->player().playState(), c.state);
            runFor(300);
            const double at = m_player->player().currentPosition();
            EXPECT_GE(at, c.fromSeconds);
            EXPECT_LE(at, c.toSeconds);
            if (c.state == MediaPlayerControl::Playing) {
                EXPECT_TRUE(runUntil([&] { return m_player->player().currentPosition() > at + 0.2; }, 3000))
                    << "plays on";
            }
            if (c.subtitle) {
                EXPECT_TRUE(runUntil([&] { return m_player->subtitleText() == c.subtitle; }, 3000))
                    << m_player->subtitleText().toStdString();
            }
            EXPECT_EQ(m_player->audioButton(c.pressedButton)->value(), 1);
            QTest::keyClick(m_player, Qt::Key_F4);
            ASSERT_TRUE(runUntil([&] { return m_player.isNull(); }));
        }
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

// Exit or F4 before the movie is ready: the window goes at once, nothing is
// reported, and the back-end's open winds down without a sound or a crash.
TEST_F(MovieOpeningTest, ClosingBeforeTheMovieIsReadyIsClean) {
    writeMovie();
    openThroughTheProgram();
    for (Moment moment : {Moment::Shown, Moment::Opening}) {
        for (bool exitButton : {true, false}) {
            SCOPED_TRACE(std::string(exitButton ? "Exit" : "F4") +
                         (moment == Moment::Shown ? " when shown" : " while opening"));
            clickTheMovie();
            MediaPlayerControl* control = &m_player->player();
            bool played = false;
            QObject::connect(control, &MediaPlayerControl::PlayStateChange, [&](int state) {
                if (state == MediaPlayerControl::Playing) played = true;
            });
            actAt(moment, [&] {
                if (exitButton)
                    QTest::mouseClick(m_player->windowButton(3), Qt::LeftButton);
                else
                    QTest::keyClick(m_player, Qt::Key_F4);
            });
            EXPECT_FALSE(m_player && m_player->isVisible()) << "the window went with the press";
            ASSERT_TRUE(runUntil([&] { return m_player.isNull(); }));
            runFor(600);  // what the back-end had begun winds down meanwhile
            EXPECT_FALSE(played);
            EXPECT_TRUE(m_form->isVisible());
        }
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

// A file no back-end can read: the window that showed says it cannot be
// played (the file is there, so never "File Not Found:") and closes.
TEST_F(MovieOpeningTest, AMovieThatCannotBeOpenedIsReportedAndTheWindowCloses) {
    writeMovie(true);
    openThroughTheProgram();
    clickTheMovie();
    ASSERT_TRUE(runUntil([&] { return !m_messages.isEmpty(); }));
    EXPECT_EQ(m_messages, QStringList{"cannot play J5U01.wmv: the file could not be decoded"});
    EXPECT_TRUE(runUntil([&] { return m_player.isNull(); }));
}

}  // namespace
}  // namespace tamsel::test
