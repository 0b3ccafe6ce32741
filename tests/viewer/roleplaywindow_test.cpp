// A role play run by the page window itself: the Role Play object opens the
// (stub) start window, whose Start runs the dialogue on the window's model
// device, handing the learner's lines to a stub speaking window; closing the
// page window during the run ends it.
#include <QTimer>

#include "core/joinedarchivewriter.h"
#include "formmainfixture.h"
#include "platform/fakewaveaudioengine.h"
#include "viewer/pageaudio.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/roleplay.h"
#include "wavewriter.h"

namespace tamsel::test {
namespace {

const char* const kWave = "J5U01A01.wav";

struct StubWindows : PageObjectWindows {
    int starts = 0;
    QStringList spoken;
    std::function<void()> duringSpeaking;
    void showRolePlayStart(int, const QString&, int, const QVector<PageObject>&,
                           RolePlayControl& control) override {
        if (++starts > 1) return;  // shown again after the run
        HandOver& h = handOver();
        h.gRolePlayMode = 2;
        h.gRoleLineCount = int16_t(control.GetMaxRolePlay(kWave));
        control.PlayNextRoleNew(1, kWave);
    }
    void showSpeaking() override {
        spoken << handOver().gSentenceText;
        if (duringSpeaking) duringSpeaking();
    }
};

PageObject scriptLine(int from, int to, int speaker, const QString& english, int top) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = OTSoundHyperlink;
    o.Associate = OTScript;
    o.Left = 50, o.Top = top, o.Right = 600, o.bottom = top + 24;
    o.PicID = kWave;
    o.PicDown = QString::number(from);
    o.PicMove = QString::number(to);
    o.Color = speaker;
    o.Text = "fa//" + english;
    return o;
}

class RolePlayWindowTest : public FormMainFixture {
protected:
    void addMediaMembers(JoinedArchiveWriter& media) override {
        media.addMember("J5U01A01", sample::sineWave(440, 3000));
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        PageObject role;
        role.FileType = PFCon;
        role.Type = OTRolePlay;
        role.Left = 10, role.Top = 10, role.Right = 34, role.bottom = 34;
        role.Text = QString(kWave) + ":Anna,Ben,";
        role.BackColor = 1;  // the learner speaks Anna
        // Page order is not time order: the numbering puts them right.
        writer.addMember("J5U01L01.Con",
                         serializePageObjects({role, scriptLine(2000, 2900, 1, "Line three.", 300),
                                               scriptLine(0, 900, 1, "Line one.", 100),
                                               scriptLine(1000, 1900, 2, "Line two.", 200)}));
    }
    void SetUp() override {
        FormMainFixture::SetUp();
        PageWindowServices services;
        services.audioDevices = [] { return PageAudioDevices::fake(); };
        services.objectWindows = &m_windows;
        openBookJ5(std::move(services));
        m_form->SetCurrentUnitLessonPartAndPage("J5U01L01", 0, 0, true);
        ASSERT_EQ(m_form->pageObjects().size(), 4);
        m_form->rolePlay().SortDialogs(fieldTextOf(m_form->pageObjects()[0].Text), 1);
        // The model device's clock runs while the sequence waits on it, and
        // stops with the page window that owns the device.
        FakeWaveAudioEngine* model = m_form->audio()->devices().fakeModel();
        QObject::connect(&m_clock, &QTimer::timeout, m_form.data(), [model] { model->advance(200); });
        m_clock.start(1);
    }
    static QString fieldTextOf(const QString& s) { return QString(s).remove(QChar(0)).trimmed(); }
    void pressRolePlay() {
        m_form->interaction().pointer().press(1, 0, 15, 15);
        if (m_form) m_form->interaction().pointer().release();
    }

    StubWindows m_windows;
    QTimer m_clock;
};

TEST_F(RolePlayWindowTest, TheDialogueRunsLineByLineAndTheStartWindowComesBack) {
    pressRolePlay();
    EXPECT_EQ(m_windows.spoken, (QStringList{"Line one.", "Line three."}));
    EXPECT_EQ(m_windows.starts, 2);
    EXPECT_EQ(handOver().gSentenceFrom, 2000);
    EXPECT_EQ(handOver().gSentenceTo, 2900);
}

TEST_F(RolePlayWindowTest, ClosingThePageWindowStopsTheRun) {
    m_windows.duringSpeaking = [this] {
        m_form->close();  // the learner leaves the book while speaking
    };
    pressRolePlay();
    EXPECT_EQ(m_windows.spoken, QStringList{"Line one."});
    EXPECT_EQ(m_windows.starts, 1) << "no start window over a closed page window";
    EXPECT_FALSE(handOver().gRolePlayActive);
}

}  // namespace
}  // namespace tamsel::test
