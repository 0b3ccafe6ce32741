// The movie player on a fake media engine: keys, cue stepping, subtitles at
// the play position, the enlarged opening of a 720 x 576 movie, the missing
// cue file, a movie that never opens, and the author's cue editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include "controls/scrollbar.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "movie/cueeditor.h"
#include "movie/formplaymoviewmp.h"
#include "movie/moviesupport.h"
#include "platform/codec1256.h"
#include "platform/fakemediaplayerengine.h"
#include "moviecourse.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// A fake engine whose movie has a frame size, or never opens.
class SizedEngine : public FakeMediaPlayerEngine {
public:
    QSize size;
    bool hang = false;
    void load(const QString& path) override {
        if (!hang) FakeMediaPlayerEngine::load(path);
    }
    QSize nativeSize() const override { return size; }
};

const char* const kCues[] = {
    "MovieTitle: On camera",
    "1000/2000/Hello./\u0633\u0644\u0627\u0645",
    "2000/3000/Our camera./\u062F\u0648\u0631\u0628\u06CC\u0646",
    "3000/4000/Lights on./\u0686\u0631\u0627\u063A",
};

class MoviePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        test::startMovieCourse(m_dir);
        QDir().mkpath(m_dir.path() + "/program/Res/UNI");
        m_movie = m_dir.write("cd1/123.tzh/MPG/J8/J8U01.wmv", "not read by the fake");
        test::collectMessages(m_messages);
    }
    void writeCues(const char* name) {
        QByteArray text;
        for (const char* l : kCues) text += encode1256(QString::fromUtf8(l)) + "\r\n";
        m_dir.write(QString("program/Res/UNI/") + name, text);
    }
    // A player in author mode reads the plain file, so the tests need no archive.
    std::unique_ptr<FormPlayMovieWMP> open(MoviePlayerSettings s, qint64 durationMs = 10000, QSize size = {},
                                           bool hang = false) {
        auto engine = std::make_unique<SizedEngine>();
        m_engine = engine.get();
        engine->size = size;
        engine->hang = hang;
        if (durationMs > 0) engine->setDuration(m_movie, durationMs);
        s.openBoundMs = 200;
        auto form =
            std::make_unique<FormPlayMovieWMP>(MovieRequest{m_movie, "J8U01.tit", {}, "U01"}, s, std::move(engine));
        m_loaded = form->load();
        return form;
    }
    static MoviePlayerSettings author() {
        MoviePlayerSettings s;
        s.authorMode = true;
        return s;
    }
    void playTo(FormPlayMovieWMP& f, qint64 ms) {
        m_engine->setPositionMs(ms);
        f.timerTick();
    }

    test::TempDir m_dir;
    QString m_movie;
    SizedEngine* m_engine = nullptr;
    bool m_loaded = false;
    QStringList m_messages;
};

TEST_F(MoviePlayer, ShowsTheCueOfTheMomentInEnglishOrPersian) {
    writeCues("J8U01.TiT");
    auto f = open(author());
    ASSERT_TRUE(m_loaded);
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Playing);
    EXPECT_EQ(f->movieTitle(), " On camera");
    const struct {
        qint64 ms;
        const char* text;
    } moments[] = {{500, ""},        {1000, ""}, {1001, "Hello."},
                   {1999, "Hello."}, {2000, ""}, {2500, "Our camera."}};
    for (const auto& m : moments) {
        playTo(*f, m.ms);
        EXPECT_EQ(f->subtitleText(), m.text) << m.ms;
    }
    f->cmdEnglish_Click();  // "Farsi": the next tick shows Persian glyph text
    EXPECT_TRUE(f->persian());
    playTo(*f, 1500);
    EXPECT_TRUE(f->subtitleStrip()->isPersian());
    EXPECT_FALSE(f->subtitleText().isEmpty());
    EXPECT_NE(f->subtitleText(), "Hello.");
}

TEST_F(MoviePlayer, KeysNAndBMoveFiveSecondsAndF4Closes) {
    writeCues("J8U01.TiT");
    auto f = open(author());
    ASSERT_TRUE(m_loaded);
    m_engine->setPositionMs(6000);
    QTest::keyClick(f.get(), Qt::Key_N);
    EXPECT_EQ(m_engine->positionMs(), 10000);  // kept within the movie
    m_engine->setPositionMs(6000);
    QTest::keyClick(f.get(), Qt::Key_B);
    EXPECT_EQ(m_engine->positionMs(), 1000);
    QKeyEvent upper(QEvent::KeyPress, Qt::Key_N, Qt::ShiftModifier, "N");  // "N" does nothing
    QApplication::sendEvent(f.get(), &upper);
    EXPECT_EQ(m_engine->positionMs(), 1000);
    QTest::keyClick(f.get(), Qt::Key_N);
    EXPECT_EQ(m_engine->positionMs(), 6000);
    bool closed = false;
    QObject::connect(f.get(), &FormPlayMovieWMP::closed, [&] { closed = true; });
    f->show();
    QTest::keyClick(f.get(), Qt::Key_F4);
    EXPECT_TRUE(closed);
}

TEST_F(MoviePlayer, PreviousAndNextStepThroughCuesAndSeek) {
    writeCues("J8U01.TiT");
    auto f = open(author());
    ASSERT_TRUE(m_loaded);
    ASSERT_EQ(f->cues().size(), 5);  // the title line is cue 1 (0 to 0)
    EXPECT_EQ(f->currentCue(), 1);
    f->MyButtons_Click(2);
    EXPECT_EQ(f->currentCue(), 2);
    EXPECT_EQ(m_engine->positionMs(), 1000);
    f->MyButtons_Click(2);
    f->MyButtons_Click(2);
    f->MyButtons_Click(2);  // stays on the last
    EXPECT_EQ(f->currentCue(), 4);
    EXPECT_EQ(m_engine->positionMs(), 3000);
    f->MyButtons_Click(0);
    EXPECT_EQ(f->currentCue(), 3);
    EXPECT_EQ(f->subtitleText(), "Our camera.");
}

TEST_F(MoviePlayer, WithoutACueFileTheStripIsHiddenAndStepsJumpFiveSeconds) {
    MoviePlayerSettings learner;  // edition 21, release 2: the archive has no member
    auto f = open(learner);
    ASSERT_TRUE(m_loaded);
    EXPECT_TRUE(f->seekMode());
    EXPECT_TRUE(f->hideButton()->isHidden());
    EXPECT_TRUE(f->languageButton()->isHidden());
    EXPECT_EQ(f->height(), f->picture().isNull() ? 448 : f->picture().height());
    m_engine->setPositionMs(6000);
    f->MyButtons_Click(2);
    EXPECT_EQ(m_engine->positionMs(), 10000);
    f->MyButtons_Click(0);
    f->MyButtons_Click(0);
    EXPECT_EQ(m_engine->positionMs(), 0);
}

TEST_F(MoviePlayer, ALargeMovieOpensEnlargedAndRestores) {
    writeCues("J8U01.TiT");
    auto f = open(MoviePlayerSettings{}, 10000, {720, 576});
    ASSERT_TRUE(m_loaded);
    EXPECT_TRUE(f->enlarged());
    EXPECT_EQ(f->size(), QSize(689, 531));  // the strip is hidden at the start
    EXPECT_EQ(f->videoArea()->geometry(), QRect(0, 0, 689, 517));
    f->CmdHide_Click();
    EXPECT_EQ(f->height(), 517 + 69 + 14);
    f->Command1_Click();
    EXPECT_FALSE(f->enlarged());
    EXPECT_EQ(f->videoArea()->geometry(), QRect(8, 8, 347, 285));
    EXPECT_EQ(f->width(), 370);
    QTest::mouseClick(f->videoArea(), Qt::LeftButton);  // a click on the video enlarges again
    EXPECT_TRUE(f->enlarged());
    QTest::mouseClick(f->videoArea(), Qt::LeftButton);
    EXPECT_FALSE(f->enlarged());
}

TEST_F(MoviePlayer, AMovieThatNeverOpensIsReportedWithinTheBound) {
    writeCues("J8U01.TiT");
    auto missing = open(author(), 0);  // the fake fails at once
    EXPECT_FALSE(m_loaded);
    auto hanging = open(author(), 10000, {}, true);  // never answers: the bound ends the wait
    EXPECT_FALSE(m_loaded);
    ASSERT_EQ(m_messages.size(), 2);
    // The file is there: the message says it cannot be played, not that it is missing.
    EXPECT_EQ(m_messages[0], "cannot play J8U01.wmv: the file could not be decoded");
    EXPECT_EQ(hanging->player().openState(), MediaPlayerControl::OpenUndefined);
}

TEST_F(MoviePlayer, TheCueEditorSavesOnlyOnStepsAndKeepsTypedText) {
    writeCues("J8U01.TiT");
    const QString file = m_dir.file("program/Res/UNI/J8U01.TiT");
    const QByteArray before = test::readAll(file);
    auto f = open(author());
    ASSERT_TRUE(m_loaded);
    playTo(*f, 1500);  // cue 2 covers the position
    ASSERT_EQ(f->currentCue(), 2);
    f->cueEditor()->setEnglish("Hello there.");
    f->cueEditor()->setStartText("1100");
    playTo(*f, 1600);  // the timer neither writes the file nor undoes the typing
    EXPECT_EQ(test::readAll(file), before);
    EXPECT_EQ(f->cueEditor()->english(), "Hello there.");
    f->CmdNext_Click();
    EXPECT_EQ(f->currentCue(), 3);
    const QByteArray after = test::readAll(file);
    EXPECT_TRUE(after.contains(" 1100/ 2000/Hello there./")) << after.constData();
    // A delay shifts the display only.
    f->cueEditor()->setDelayText("1000");
    playTo(*f, 2500);
    EXPECT_EQ(f->subtitleText(), "Hello there.");
    EXPECT_EQ(test::readAll(file), after);
}

TEST_F(MoviePlayer, TheStopStateAndTheTransportButtons) {
    writeCues("J8U01.TiT");
    auto f = open(author(), 4000);
    ASSERT_TRUE(m_loaded);
    EXPECT_TRUE(f->movieTimer().isActive());
    f->MyAudioButtons_Click(1);
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Paused);
    f->MyAudioButtons_Click(1);
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Playing);
    m_engine->advance(5000);  // the movie ends: stopped, back at 0, timer off
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Stopped);
    EXPECT_EQ(m_engine->positionMs(), 0);
    EXPECT_FALSE(f->movieTimer().isActive());
    f->setPressedMouseButton(2);  // a right press does not act
    f->MyAudioButtons_Click(0);
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Stopped);
}

}  // namespace

namespace {

TEST_F(MoviePlayer, EachLayoutPlacesTheVideoAndRavelinOnlyZooms) {
    const struct {
        MovieLayout layout;
        QRect video;
    } cases[] = {{MovieLayout::Standard, {10, 12, 346, 284}},
                 {MovieLayout::Tallowmere, {59, 49, 333, 250}},
                 {MovieLayout::Ravelin, {350, 165, 320, 235}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.layout));
        MoviePlayerSettings s;
        s.layout = c.layout;
        auto f = open(s);
        ASSERT_TRUE(m_loaded);
        EXPECT_EQ(f->videoArea()->geometry(), c.video);
        if (c.layout != MovieLayout::Ravelin) continue;
        const QSize window = f->size();
        f->MyButtons_Click(1);
        EXPECT_EQ(f->videoArea()->geometry(), QRect(162, 71, 699, 491));
        EXPECT_FALSE(f->enlarged());
        f->MyButtons_Click(1);
        EXPECT_EQ(f->videoArea()->geometry(), c.video);
        EXPECT_EQ(f->size(), window);
    }
    EXPECT_EQ(movieLayoutFor(5, 1), MovieLayout::Tallowmere);
    EXPECT_EQ(movieLayoutFor(6, 1), MovieLayout::Ravelin);
    EXPECT_EQ(movieLayoutFor(0, 0), MovieLayout::Standard);
}

}  // namespace

namespace {

// A back-end that learns the movie's length only once the movie plays, as a
// media pipeline may.
class LateLengthEngine : public FakeMediaPlayerEngine {
public:
    qint64 durationMs() const override { return positionMs() > 0 ? FakeMediaPlayerEngine::durationMs() : 0; }
};

}  // namespace

// While the movie plays, the window's own timer moves the seek bar along.
TEST_F(MoviePlayer, TheSeekBarFollowsThePlayEvenWhenTheLengthComesLate) {
    writeCues("J8U01.TiT");
    auto engine = std::make_unique<LateLengthEngine>();
    LateLengthEngine* e = engine.get();
    e->setDuration(m_movie, 10000);
    MoviePlayerSettings s = author();
    s.openBoundMs = 200;
    FormPlayMovieWMP f(MovieRequest{m_movie, "J8U01.tit", {}, "U01"}, s, std::move(engine));
    ASSERT_TRUE(f.load());
    f.show();
    // The window's first horizontal bar is the seek bar (the volume bar comes second).
    SkinScrollBar* seek = f.findChildren<NewHScrollBar*>().value(0);
    ASSERT_TRUE(seek);
    for (int second = 1; second <= 4; ++second) {
        e->advance(1000);
        QTest::qWait(60);  // the movie timer ticks
        EXPECT_EQ(seek->Value(), second);
    }
    EXPECT_EQ(seek->Max(), 10);
    f.close();
}
