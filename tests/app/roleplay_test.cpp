// A role play as the program runs it, through the window directory the
// executable installs: a click on the page's Role Play icon, the start
// dialog's own buttons, the pass over the dialogue on the page window's model
// device (its fake clock) and the say-the-sentence window (a scripted
// recognizer). While each line is heard or spoken, the page shows it in view
// and marked, partners green and the learner red; the say window saves the
// learner's lines, which a Play pass and the Sound Scripts menu play back.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "roleplayfaces.h"
#include "controls/scrollbar.h"
#include "core/courseoptions.h"
#include "core/learnerrecording.h"
#include "fakerecognizer.h"
#include "platform/fakewaveaudioengine.h"
#include "speech/formroleplaystart.h"
#include "speech/formroleplaytest.h"
#include "speech/formsr2.h"
#include "speech/speechservices.h"
#include "viewer/pageaudio.h"
#include "viewer/pageobjectwindows.h"
#include "viewer/pageservices.h"
#include "viewer/pageview.h"
#include "wavewriter.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

const char* const kWave = "J5U01A01.wav";
const char* const kPage = "J5U01L04";

struct Line {
    int from, to, speaker;
    const char* english;
    int top;
};
// Anna (1) and Ben (2). The page is taller than the view: line 2 is below it
// at first, line 3 at the page's foot, line 4 back near the top.
const Line kLines[] = {{0, 900, 1, "Good morning, Ben.", 120},
                       {1000, 1900, 2, "Good morning, Anna.", 640},
                       {2000, 2900, 1, "Are you ready?", 1200},
                       {3000, 3900, 2, "Almost ready.", 300}};
constexpr int kLineLeft = 60, kLineRight = 840, kLineHeight = 36;

class ScriptedRecognizers : public RecognizerSource {
public:
    std::unique_ptr<Recognizer> create() override {
        auto r = std::make_unique<FakeRecognizer>();
        last = r.get();
        return r;
    }
    QPointer<FakeRecognizer> last;
};

class RolePlayProgramTest : public RolePlayPageFixture {
protected:
    void addMediaMembers(JoinedArchiveWriter& media) override {
        media.addMember("J5U01A01", sample::sineWave(440, 4000));
        QImage white(908, 1300, QImage::Format_RGB32);
        white.fill(Qt::white);
        media.addMember(kPage, tools::encodeBmpFile(white));
    }
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        QVector<PageObject> objects{rolePlayIcon(kWave, 10, 0), rolePlayIcon(kWave, 50, 1)};
        int number = 0;
        for (const Line& l : kLines)
            objects << scriptLine(kWave, QRect(kLineLeft, l.top, kLineRight - kLineLeft, kLineHeight), l.from,
                                  l.to, ++number, l.speaker, l.english);
        writer.addMember(QString(kPage) + ".Con", serializePageObjects(objects));
    }

    void SetUp() override {
        FormMainFixture::SetUp();
        openRolePlayPage(&m_recognizers, kPage, 6);
        if (HasFatalFailure()) return;

        // The model device's clock runs while a line is waited for; each line
        // heard is noted with what the page shows at its start.
        QPointer<FakeWaveAudioEngine> model = probeOf(m_form).audio()->devices().fakeModel();
        QObject::connect(&m_clock, &QTimer::timeout, &m_clock, [this, model] {
            if (!model || !model->isPlaying()) return;
            if (model->playCount() != m_plays) {
                m_plays = model->playCount();
                if (m_sinceStart.isValid() && m_firstMarkMs < 0) m_firstMarkMs = int(m_sinceStart.elapsed());
                m_seen << QStringLiteral("%1@%2-%3 %4")
                              .arg(QFileInfo(model->loadedFile()).fileName())
                              .arg(model->positionMs())
                              .arg(model->spanEnd())
                              .arg(marks());
            }
            model->advance(300);
        });
        m_clock.start(1);
    }

    void TearDown() override {
        m_clock.stop();
        scripted::modality().runner = {};
        FormMainFixture::TearDown();
    }

    // The lines marked on the viewport ("G1", "R2", ...; "" for none), each
    // with "!" when it is not wholly in view.
    QString marks() const {
        const QImage& view = probeOf(m_form).pictureMain()->viewport();
        const int v = probeOf(m_form).vScroll()->Value();
        const int height = probeOf(m_form).pictureMain()->height();
        QString out;
        for (int i = 0; i < int(std::size(kLines)); ++i) {
            const QPoint probe(kLineRight - 6, kLines[i].top + kLineHeight / 2 - v);
            if (!view.rect().contains(probe)) continue;
            const QRgb p = view.pixel(probe);
            if (p == qRgb(255, 255, 255)) continue;
            out += p == qRgb(0, 255, 0)   ? QStringLiteral("G")
                   : p == qRgb(255, 0, 0) ? QStringLiteral("R")
                                          : "?";
            out += QString::number(i + 1);
            if (kLines[i].top < v || kLines[i].top + kLineHeight > v + height) out += '!';
        }
        return out;
    }

    // The learner's click on a Role Play icon (0 the role play, 1 its test);
    // the role play starts once the click is over and runs until done() says so.
    void playRolePlay(int variant, std::function<bool()> done = {}) {
        // The page window's role play, kept by the program's windows (they outlive the page window).
        m_run = &probeOf(m_form).services().given().objectWindows->rolePlayRun();
        if (!done) done = [this] { return !m_run->active(); };
        const PageObject& icon = probeOf(m_form).pageObjects()[variant];
        QWidget* canvas = probeOf(m_form).pictureMain();
        const int v = probeOf(m_form).vScroll()->Value();
        clickAt(m_form, canvas->mapTo(m_form.data(), QPoint(icon.Left + 8, icon.Top + 8 - v)));
        ASSERT_TRUE(m_run->active());
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(done()) << "the role play did not end";
    }

    // In the start dialog: a character (its row in the list), Play or Record, Start.
    void choose(FormRolePlayStart* start, int row, int media) {
        QListWidget* list = start->characters();
        clickAt(start, list->viewport()->mapTo(start, list->visualItemRect(list->item(row)).center()));
        if (start->selectedMedia() != media) clickOn(start->mediaButton(media));
        m_sinceStart.start();
        clickOn(start->button(FormRolePlayStart::Start));
    }

    ScriptedRecognizers m_recognizers;
    RolePlayRun* m_run = nullptr;
    QTimer m_clock;
    int m_plays = 0;
    QStringList m_seen;
    QElapsedTimer m_sinceStart;
    int m_firstMarkMs = -1;
};

TEST_F(RolePlayProgramTest, EachLineShowsInViewAndMarkedWhileItIsHeardOrSpoken) {
    int starts = 0;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            m_seen << "start " + marks();
            ++starts;
            if (starts == 1) {
                EXPECT_EQ(start->selectedMedia(), FormRolePlayStart::Record);
                choose(start, 1, FormRolePlayStart::Record);  // Ben
            } else if (starts == 2) {
                EXPECT_EQ(start->selectedMedia(), FormRolePlayStart::Play) << "the lines were recorded";
                choose(start, 1, FormRolePlayStart::Play);
            } else {
                clickOn(start->button(FormRolePlayStart::Exit));
            }
        } else if (auto* say = qobject_cast<FormSR2*>(w)) {
            m_seen << "say " + say->sentenceBox()->toPlainText() + " " + marks();
            ASSERT_TRUE(m_recognizers.last);
            m_recognizers.last->sayRecognized(say->sentenceBox()->toPlainText(),
                                              FakeRecognizer::toneClip(0.4));
        }
    };
    playRolePlay(0);

    const QStringList expected = {
        "start ",                      // nothing marked while the dialog is up
        "Temp134~2.wav@0-900 G1",      // Anna's line from the model, green
        "Temp134~2.wav@1000-1900 R2",  // Ben's model first, his line red and scrolled into view
        "say Good morning, Anna. R2",  // then he says it
        "Temp134~2.wav@2000-2900 G3",  // at the page's foot
        "Temp134~2.wav@3000-3900 R4",  // back up the page
        "say Almost ready. R4",
        "start ",                       // the marks went with the pass
        "Temp134~2.wav@0-900 G1",       // Play: the partner again,
        "J5U01A01_1000.wav@0-1400 R2",  // Ben's own recordings in place of his lines
        "Temp134~2.wav@2000-2900 G3",
        "J5U01A01_3000.wav@0-1400 R4",
        "start "};
    EXPECT_EQ(m_seen.join('\n').toStdString(), expected.join('\n').toStdString());
    // The first line shows before its sound begins, straight after Start (a
    // whole dialogue played first kept the page still for seconds). The bound
    // is loose so that a loaded machine does not fail it; the order above is
    // what the test holds.
    EXPECT_GE(m_firstMarkMs, 0);
    EXPECT_LT(m_firstMarkMs, 2000);
    EXPECT_EQ(starts, 3);
    EXPECT_FALSE(m_run->active());
    EXPECT_TRUE(QFile::exists(userFile("J5U01A01_1000.wav")));
}

// The character the learner chose stays chosen: when the dialog comes back
// after a pass, and when the learner starts the same role play again from
// its icon (it once came back on the first character each time).
TEST_F(RolePlayProgramTest, TheChosenCharacterStaysForTheNextPassAndTheNextRolePlay) {
    QVector<int> rows;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            rows << start->characters()->currentRow();
            if (rows.size() == 1)
                choose(start, 1, FormRolePlayStart::Record);  // Ben
            else
                clickOn(start->button(FormRolePlayStart::Exit));
        } else if (auto* say = qobject_cast<FormSR2*>(w)) {
            m_recognizers.last->sayRecognized(say->sentenceBox()->toPlainText(),
                                              FakeRecognizer::toneClip(0.4));
        }
    };
    playRolePlay(0);                         // a pass as Ben, then the dialog again, left with Exit
    QTest::qWait(50);                        // the role play's call returns
    probeOf(m_form).vScroll()->setValue(0);  // back up to the icon, which the pass scrolled away
    playRolePlay(0);                         // the icon again
    EXPECT_EQ(rows, (QVector<int>{0, 1, 1}));
    EXPECT_EQ(marks().toStdString(), "");
}

TEST_F(RolePlayProgramTest, ExitInTheSayWindowEndsThePassWithoutMarks) {
    int starts = 0, says = 0;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            ++starts;
            choose(start, 2, FormRolePlayStart::Record);  // All: every line is the learner's
        } else if (auto* say = qobject_cast<FormSR2*>(w)) {
            ++says;
            m_seen << "say " + marks();
            clickOn(say->button(FormSR2::Exit));
        }
    };
    playRolePlay(0);
    EXPECT_EQ(m_seen.join('\n').toStdString(), "Temp134~2.wav@0-900 R1\nsay R1");
    EXPECT_EQ(starts, 1) << "no start dialog after a stop";
    EXPECT_EQ(says, 1);
    EXPECT_EQ(marks().toStdString(), "") << "the marks went with the pass";
    EXPECT_FALSE(m_run->active());
    EXPECT_FALSE(m_run->stopRequested());
}

TEST_F(RolePlayProgramTest, LeavingTheBookDuringAPassEndsIt) {
    int starts = 0, says = 0;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            if (++starts == 1)
                choose(start, 1, FormRolePlayStart::Record);  // Ben: Anna's line plays first
            else
                clickOn(start->button(FormRolePlayStart::Exit));
        } else if (qobject_cast<FormSR2*>(w)) {
            ++says;
            w->close();
        }
    };
    // F4 while Anna's line is heard: back to the launcher.
    bool left = false;
    QObject::connect(&m_clock, &QTimer::timeout, &m_clock, [&] {
        if (left || m_plays != 1 || !m_form) return;
        left = true;
        QTest::keyClick(m_form.data(), Qt::Key_F4);
    });
    playRolePlay(0);
    EXPECT_TRUE(left);
    EXPECT_FALSE(m_form) << "the page window went";
    EXPECT_EQ(m_seen.join('\n').toStdString(), "Temp134~2.wav@0-900 G1");
    EXPECT_EQ(starts, 1) << "no start dialog over a closed page window";
    EXPECT_EQ(says, 0);
    EXPECT_FALSE(m_run->active());
    EXPECT_FALSE(m_run->stopRequested());
}

TEST_F(RolePlayProgramTest, TurningToAnotherPageEndsThePass) {
    int starts = 0, says = 0;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            if (++starts == 1)
                choose(start, 1, FormRolePlayStart::Record);
            else
                clickOn(start->button(FormRolePlayStart::Exit));
        } else if (qobject_cast<FormSR2*>(w)) {
            ++says;
            w->close();
        }
    };
    // The first page button while Anna's line is heard.
    bool turned = false;
    QObject::connect(&m_clock, &QTimer::timeout, &m_clock, [&] {
        if (turned || m_plays != 1) return;
        turned = true;
        clickOn(probeOf(m_form).pageButtons()[0]);
    });
    playRolePlay(0);
    ASSERT_TRUE(turned);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    EXPECT_EQ(m_seen.join('\n').toStdString(), "Temp134~2.wav@0-900 G1");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(says, 0);
    EXPECT_FALSE(m_run->stopRequested());
}

TEST_F(RolePlayProgramTest, TheTestRolePlayTakesThePagesDialogue) {
    QStringList names;
    QString firstAnswer;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            for (int i = 0; i < start->characters()->count(); ++i)
                names << start->characters()->item(i)->text();
            m_sinceStart.start();
            clickOn(start->button(FormRolePlayStart::Start));  // as Anna
        } else if (auto* test = qobject_cast<FormRolePlayTest1*>(w)) {
            QCoreApplication::processEvents();
            if (test->rightBox() >= 0) firstAnswer = test->box(test->rightBox())->toPlainText();
            test->close();
        }
    };
    playRolePlay(1, [&] { return !firstAnswer.isEmpty(); });
    EXPECT_EQ(names, (QStringList{"Anna", "Ben"}));
    EXPECT_EQ(firstAnswer, "Good morning, Ben.");
}

TEST_F(RolePlayProgramTest, TheSoundScriptsMenuPlaysTheRecordingTheSayWindowSavedAndRolePlaysTheLine) {
    // The learner records Ben's lines in a role play.
    int starts = 0;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* start = qobject_cast<FormRolePlayStart*>(w)) {
            if (++starts == 1)
                choose(start, 1, FormRolePlayStart::Record);
            else
                clickOn(start->button(FormRolePlayStart::Exit));
        } else if (auto* say = qobject_cast<FormSR2*>(w)) {
            m_recognizers.last->sayRecognized(say->sentenceBox()->toPlainText(),
                                              FakeRecognizer::toneClip(0.4));
        }
    };
    playRolePlay(0);
    ASSERT_TRUE(QFile::exists(userFile("J5U01A01_1000.wav")));

    // The author's Ctrl and right click on a line opens its Sound Scripts menu.
    edition().gDesignMode = true;
    const auto openMenuOn = [&](int line, const std::function<void(QMenu*)>& use) {
        probeOf(m_form).vScroll()->setValue(
            std::min(kLines[line].top - 100, probeOf(m_form).vScroll()->Max()));
        const QPoint at(kLineLeft + 40, kLines[line].top + 10 - probeOf(m_form).vScroll()->Value());
        bool opened = false;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            opened = true;
            use(menu);
        });
        clickAt(m_form, probeOf(m_form).pictureMain()->mapTo(m_form.data(), at), Qt::RightButton,
                Qt::ControlModifier);
        EXPECT_TRUE(opened) << "line " << line + 1;
    };
    const auto item = [](QMenu* menu, const QString& caption) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        return nullptr;
    };
    // Anna's line was not recorded: "Play My Voice" waits disabled.
    openMenuOn(0, [&](QMenu* menu) {
        QAction* mine = item(menu, "Play My Voice");
        ASSERT_TRUE(mine);
        EXPECT_FALSE(mine->isEnabled());
        menu->close();
    });
    // Ben's was: the item plays it from the user's folder, the line marked meanwhile.
    m_seen.clear();
    openMenuOn(1, [&](QMenu* menu) {
        QAction* mine = item(menu, "Play My Voice");
        ASSERT_TRUE(mine);
        EXPECT_TRUE(mine->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(mine).center());
    });
    EXPECT_EQ(m_seen.join('\n').toStdString(), "J5U01A01_1000.wav@0-1400 G2");
    EXPECT_EQ(QFileInfo(learnerRecordingPath(kWave, 1000)).fileName(), "J5U01A01_1000.wav");

    // "Role Play This Item": the say window on the line, listening (at the
    // hard level) for the dialogue's sentences.
    appContext().options().setRolePlayOption(QStringLiteral("3"));
    QString said;
    QStringList commands;
    scripted::modality().runner = [&](QWidget* w) {
        if (auto* say = qobject_cast<FormSR2*>(w)) {
            said = say->sentenceBox()->toPlainText();
            if (m_recognizers.last) commands = m_recognizers.last->phrases();
            w->close();
        }
    };
    openMenuOn(3, [&](QMenu* menu) {
        QAction* rolePlay = item(menu, "Role Play This Item");
        ASSERT_TRUE(rolePlay);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(rolePlay).center());
    });
    EXPECT_EQ(said, "Almost ready.");
    EXPECT_EQ(commands.join('/').toStdString(),
              "Good morning, Ben./Good morning, Anna./Are you ready?/Almost ready.");
}

}  // namespace
}  // namespace tamsel::test
