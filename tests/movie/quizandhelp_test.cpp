// The movie quiz (its draw of cues 2 to N, right and wrong choices, the clip
// end) and the help movie (its time text and its own volume).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include <set>

#include "core/globals.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "movie/formhelpmovie.h"
#include "movie/formmoviegame.h"
#include "platform/codec1256.h"
#include "platform/fakemediaplayerengine.h"
#include "platform/mediaplayercontrol.h"
#include "moviecourse.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

TEST(QuizDraw, UsesCuesTwoToNAndNeverWaitsForMissingOnes) {
    QRandomGenerator random(7);
    // Five cues (elements 1 to 5): every question shows 2, 3, 4 and 5.
    for (int round = 0; round < 20; ++round) {
        const QuizQuestion q = DrawQuizQuestion(6, random);
        ASSERT_EQ(q.choices.size(), 4);
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()), (std::set<int>{2, 3, 4, 5}));
        EXPECT_GE(q.right, 0);
        EXPECT_LT(q.right, 4);
    }
    // Many cues: four different ones, never cue 1.
    std::set<int> seen;
    for (int round = 0; round < 50; ++round) {
        const QuizQuestion q = DrawQuizQuestion(12, random);
        const std::set<int> distinct(q.choices.begin(), q.choices.end());
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(distinct.count(1), 0u);
        seen.insert(distinct.begin(), distinct.end());
    }
    EXPECT_EQ(seen.size(), 10u);  // 2 to 11 all come up
    // Fewer usable cues than four: fewer choices; none: no question.
    const QuizQuestion few = DrawQuizQuestion(4, random);
    EXPECT_EQ(std::set<int>(few.choices.begin(), few.choices.end()), (std::set<int>{2, 3}));
    const QuizQuestion none = DrawQuizQuestion(2, random);
    EXPECT_TRUE(none.choices.isEmpty());
    EXPECT_EQ(none.right, -1);
    EXPECT_TRUE(DrawQuizQuestion(1, random).choices.isEmpty());
}

class MovieWindows : public ::testing::Test {
protected:
    void SetUp() override {
        test::startMovieCourse(m_dir);
        m_movie = m_dir.write("cd1/123.tzh/MPG/J8/J8U01.wmv", "x");
        test::collectMessages(m_messages);
    }
    std::unique_ptr<FormMovieGame> quiz(const QStringList& lines) {
        QByteArray text;
        for (const QString& l : lines) text += encode1256(l) + "\r\n";
        m_dir.write("program/Res/UNI/J8U01.tit", text);
        auto engine = std::make_unique<FakeMediaPlayerEngine>();
        m_engine = engine.get();
        engine->setDuration(m_movie, 20000);
        auto f = std::make_unique<FormMovieGame>(m_movie, CueSource{m_movie, "", true, 21, {}},
                                                 std::move(engine), nullptr, 200);
        m_loaded = f->load();
        return f;
    }
    test::TempDir m_dir;
    QString m_movie;
    FakeMediaPlayerEngine* m_engine = nullptr;
    bool m_loaded = false;
    QStringList m_messages;
};

TEST_F(MovieWindows, TheQuizPlaysTheRightClipMutedAndMovesOnOnlyWhenRight) {
    auto f = quiz({"MovieTitle: Quiz", "1000/2000/One", "2000/3200/Two", "3000/3600/Three", "4000/5000/Four",
                   "5000/6000/Five"});
    ASSERT_TRUE(m_loaded);
    EXPECT_EQ(f->titleText(), " Quiz");
    const QuizQuestion q = f->question();
    ASSERT_EQ(q.choices.size(), 4);
    const SubtitleCue& right = f->cues()[q.choices[q.right]];
    EXPECT_EQ(m_engine->positionMs(), right.Start);
    EXPECT_TRUE(f->player().mute());
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Playing);
    EXPECT_EQ(f->clipEnd(), int(std::nearbyint(right.End / 1000.0)));
    // The clip pauses at the first tick past its end.
    m_engine->setPositionMs(f->clipEnd() * 1000);
    f->timerTick();
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Playing);
    m_engine->setPositionMs(f->clipEnd() * 1000 + 100);
    f->timerTick();
    EXPECT_EQ(f->player().playState(), MediaPlayerControl::Paused);
    // A wrong choice changes nothing; the right one asks again.
    const int asked = f->questionsAsked();
    f->LabelSubtitle_Click((q.right + 1) % 4);
    EXPECT_EQ(f->questionsAsked(), asked);
    f->LabelSubtitle_Click(q.right);
    EXPECT_EQ(f->questionsAsked(), asked + 1);
}

TEST_F(MovieWindows, AQuizWithoutUsableCuesSaysSo) {
    auto f = quiz({"1000/2000/Only the first"});
    ASSERT_TRUE(m_loaded);
    EXPECT_TRUE(f->question().choices.isEmpty());
    EXPECT_EQ(f->choiceText(0), "There are no questions for this movie.");
    f->LabelSubtitle_Click(0);  // nothing to choose
    EXPECT_EQ(f->questionsAsked(), 1);
}

TEST(HelpMovieTime, MinutesAndTwoDigitSeconds) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {{0, " 0:00"},     {9000, " 0:09"},   {9999, " 0:09"},
                 {65000, " 1:05"}, {125000, " 2:05"}, {600000, " 10:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatHelpMovieTime(c.ms), c.text) << c.ms;
}

TEST_F(MovieWindows, TheHelpMovieShowsItsTimeAndSetsOnlyItsOwnVolume) {
    const QString help = m_dir.write("cd1/123.tzh/AVI/Help21300.avi", "x");
    edition().gPack21 = 300;
    EXPECT_EQ(QFileInfo(HelpMovieFileName()).fileName(), "Help21300.avi");
    auto engine = std::make_unique<FakeMediaPlayerEngine>();
    FakeMediaPlayerEngine* e = engine.get();
    e->setDuration(help, 90000);
    SetWaveVolume(20000);
    const int programVolume = GetWaveVolume();
    FormHelpMovie f(help, std::move(engine), nullptr, 200);
    ASSERT_TRUE(f.load());
    e->advance(65400);
    f.timerTick();
    EXPECT_EQ(f.timeText(), " 1:05");
    f.Volume_Change(16383);
    EXPECT_EQ(f.player().volume(), 50);
    EXPECT_EQ(GetWaveVolume(), programVolume);  // the program's (and the machine's) volume stays
    f.Volume_Change(FormHelpMovie::kVolumeMax);
    EXPECT_EQ(f.player().volume(), 50);  // the top of the bar leaves it as it is
}

TEST_F(MovieWindows, AMissingHelpMovieIsReported) {
    FormHelpMovie f(m_dir.file("cd1/123.tzh/AVI/Help21300.avi"), std::make_unique<FakeMediaPlayerEngine>(),
                    nullptr, 200);
    EXPECT_FALSE(f.load());
    EXPECT_EQ(m_messages, QStringList{"File Not Found:Help21300.avi"});
}

// The help movie's owner (the launcher) may go while the movie still opens
// (the window is not shown yet): the window goes with it, and its load ends
// without a message and without touching what went.
TEST_F(MovieWindows, TheHelpMovieWhoseOwnerGoesWhileItOpensGoesWithIt) {
    class NeverOpens : public FakeMediaPlayerEngine {
    public:
        void load(const QString&) override {}
    };
    const QString help = m_dir.write("cd1/123.tzh/AVI/Help21300.avi", "x");
    auto* owner = new QWidget;
    QPointer<FormHelpMovie> f = new FormHelpMovie(help, std::make_unique<NeverOpens>(), owner, 5000);
    QTimer::singleShot(20, owner, [owner] { owner->deleteLater(); });
    EXPECT_FALSE(f->load());
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(" | ").toStdString();
}

}  // namespace
