// Role-play sequencing over a stub stage and stub windows: numbering,
// the queries of the start window, and the line-by-line runs.
#include <QMap>
#include <QPointer>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "viewer/roleplay.h"

namespace tamsel {
namespace {

PageObject line(const QString& wave, int from, int to, int speaker, const QString& english, int top = 0) {
    PageObject o;
    o.Type = OTSoundHyperlink;
    o.Associate = OTScript;
    o.PicID = wave;
    o.PicDown = QString::number(from);
    o.PicMove = QString::number(to);
    o.Color = speaker;
    o.Text = "fa//" + english;
    o.Top = top, o.bottom = top + 30;
    return o;
}

QString fieldTextOf(const QString& s) {
    QString t = s;
    t.remove(QChar(0));
    return t.trimmed();
}

struct Stage : RolePlayStage {
    QVector<PageObject> list;
    QStringList log;                // what the learner sees and hears, in order
    QMap<int, QString> recordings;  // by line start
    bool modelOff = false;
    bool isAlive = true;
    int scroll = 0;
    std::function<void()> onYield;

    QVector<PageObject>& objects() override { return list; }
    void repaint() override {}
    void highlight(int32_t from, int32_t, int32_t color) override {
        log << QStringLiteral("%1 %2").arg(color == 255 ? "red" : "green").arg(from);
    }
    int verticalScroll() const override { return scroll; }
    void setVerticalScroll(int v) override { scroll = v; }
    int viewportHeight() const override { return 100; }
    QString modelSound(const QString& wave) override { return "/tmp/" + wave; }
    QString learnerRecording(const PageObject& o) override {
        return recordings.value(int(fieldTextOf(o.PicDown).toDouble()));
    }
    void playAndWait(const QString& path, int32_t from, int32_t) override {
        log << QStringLiteral("play %1 %2").arg(path).arg(from);
    }
    void yield() override {
        if (onYield) onYield();
    }
    bool modelBeforeLearnerOff() const override { return modelOff; }
    bool alive() const override { return isAlive; }
};

struct Windows : PageObjectWindows {
    QStringList log;
    QStringList spoken;
    std::function<void()> onSpeak;
    void showSpeaking() override {
        spoken << handOver().gSentenceText;
        if (onSpeak) onSpeak();
    }
    void showRolePlayStart(int variant, const QString&, int, const QVector<PageObject>&,
                           RolePlayControl&) override {
        log << QStringLiteral("start %1").arg(variant);
    }
    void closeRolePlayStart() override { log << "close"; }
};

class RolePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalState();
        // Lines in page order: out of time order, one line drawn twice, another dialogue between.
        stage.list = {
            line("d.wav", 3000, 4000, 1, "Third.", 300),  line("d.wav", 0, 1000, 1, "First.", 10),
            line("other.wav", 500, 900, 2, "Elsewhere."), line("d.wav", 1000, 2000, 2, "Second.", 150),
            line("d.wav", 1000, 2000, 2, "Second.", 180), line("d.wav", 4000, 5000, 2, "Fourth.", 400)};
        sequencer.SortDialogs("d.wav:Anna,Ben,", 0);
        HandOver& h = handOver();
        h.gRoleLineCount = int16_t(sequencer.GetMaxRolePlay("d.wav"));
        h.gLearnerRole = 1;
        h.gRolePlayActive = true;
    }
    Stage stage;
    Windows windows;
    RolePlaySequencer sequencer{stage, windows};
};

TEST_F(RolePlayTest, SortDialogsNumbersTheLinesByStartEqualStartsInPageOrder) {
    QStringList numbers;
    for (const PageObject& o : stage.list) numbers << fieldTextOf(o.Picmask);
    EXPECT_EQ(numbers, (QStringList{"4", "1", "", "2", "3", "5"}));
    EXPECT_EQ(sequencer.GetMaxRolePlay("d.wav"), 5);
    EXPECT_EQ(sequencer.GetNextRoleStartTime(4, "d.wav"), 3000);
    EXPECT_EQ(sequencer.GetCnCRolePlay("d.wav"), "Third./First./Second./Second./Fourth./");
    RoleLine found;
    EXPECT_TRUE(sequencer.GetCurrentAudioProperties("d.wav", 1, found));
    EXPECT_EQ(found.index, 1);
    EXPECT_EQ(found.english, "First.");
    RoleLine none;
    none.index = 77;
    EXPECT_FALSE(sequencer.GetCurrentAudioProperties("d.wav", 9, none));
    EXPECT_EQ(none.index, 77) << "not found leaves the outputs alone";
    // A negative speaker of the role-play object becomes every line's speaker.
    sequencer.SortDialogs("d.wav:Anna,", -1);
    EXPECT_EQ(stage.list[0].Color, -1);
}

TEST_F(RolePlayTest, RecordModeRunsTheLinesInNumberOrder) {
    handOver().gRolePlayMode = 2;
    sequencer.PlayNextRoleNew(1, "d.wav");
    EXPECT_EQ(stage.log,
              (QStringList{"red 0", "play /tmp/d.wav 0", "green 1000", "play /tmp/d.wav 1000", "red 3000",
                           "play /tmp/d.wav 3000", "green 4000", "play /tmp/d.wav 4000"}));
    EXPECT_EQ(windows.spoken, (QStringList{"First.", "Third."}));
    EXPECT_EQ(windows.log, (QStringList{"close", "start 0"}));
    EXPECT_EQ(handOver().gSentenceFrom, 3000);
}

TEST_F(RolePlayTest, WithTheModelSwitchedOffTheLearnerHearsNoModelFirst) {
    handOver().gRolePlayMode = 2;
    stage.modelOff = true;
    sequencer.PlayNextRoleNew(1, "d.wav");
    EXPECT_FALSE(stage.log.contains("play /tmp/d.wav 0"));
    EXPECT_TRUE(stage.log.contains("play /tmp/d.wav 1000"));
}

TEST_F(RolePlayTest, PlayModeSkipsARecordingJustPlayed) {
    handOver().gRolePlayMode = 1;
    stage.recordings = {{0, "/u/a.wav"}, {3000, "/u/a.wav"}};
    sequencer.PlayNextRoleNew(1, "d.wav");
    EXPECT_EQ(stage.log.count("play /u/a.wav 0"), 1);
    EXPECT_FALSE(stage.log.contains("red 3000"));
    EXPECT_TRUE(stage.log.contains("green 1000"));
}

TEST_F(RolePlayTest, AStopRequestOrAClosedWindowEndsTheSequence) {
    handOver().gRolePlayMode = 2;
    windows.onSpeak = [] { handOver().gStopRolePlay = true; };  // Esc in the speaking window
    sequencer.PlayNextRoleNew(1, "d.wav");
    EXPECT_EQ(windows.spoken.size(), 1);
    EXPECT_FALSE(windows.log.contains("start 0")) << "a stopped sequence opens no start window";
    EXPECT_FALSE(handOver().gRolePlayActive);
    EXPECT_FALSE(handOver().gStopRolePlay);

    // The page window goes while the partner's line is waited for.
    stage.log.clear();
    windows.onSpeak = {};
    handOver().gRoleLineCount = 5;
    stage.onYield = [this] { stage.isAlive = false; };
    sequencer.PlayNextRoleNew(1, "d.wav");
    EXPECT_FALSE(stage.log.contains("green 1000"));
    EXPECT_FALSE(windows.log.contains("start 0"));
}

TEST(RolePlaySequencerLife, ASequencerDestroyedDuringAYieldIsNotTouchedAgain) {
    resetGlobalState();
    Stage stage;
    Windows windows;
    stage.list = {line("d.wav", 0, 1000, 2, "One."), line("d.wav", 1000, 2000, 2, "Two.")};
    auto* sequencer = new RolePlaySequencer(stage, windows);
    sequencer->SortDialogs("d.wav:", 0);
    handOver().gRoleLineCount = 2;
    handOver().gLearnerRole = 1;
    stage.onYield = [&] {
        stage.isAlive = false;
        delete sequencer;
        sequencer = nullptr;
        stage.onYield = {};
    };
    QPointer<RolePlaySequencer> guard(sequencer);
    guard->PlayNextRoleNew(1, "d.wav");
    EXPECT_FALSE(guard);
    EXPECT_EQ(stage.log.count("green 1000"), 0);
}

}  // namespace
}  // namespace tamsel
