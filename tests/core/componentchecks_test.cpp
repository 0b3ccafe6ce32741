// Version comparison and the checks of the speech recognizer and the media
// back-end: what is found, and what the learner is told when something is
// missing (never an installer, never an exit).
#include <gtest/gtest.h>

#include "core/appcontext.h"
#include "core/componentchecks.h"
#include "core/messagebox.h"
#include "platform/mediacomponents.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Puts its own handlers in place of the message box and the program exit: requests are collected
// in seen, and an exit fails the test. The first handler holds this, so the object must stay alive
// and in place while the checks run.
struct SeenBoxes {
    QList<MessageRequest> seen;
    SeenBoxes() {
        scripted::messageBox().show = [this](const MessageRequest& r) { seen << r; };
        scripted::desktop().exit = [](int) { ADD_FAILURE() << "the program must go on"; };
    }
};

}  // namespace

TEST(ComponentChecks, FileVersionCompareTable) {
    // The result is the sign of a against b. Parts are compared as numbers from the left, and
    // missing parts count as 0: 9.00.00.2980 against 9.0.0.3008 is decided by 2980 < 3008, and 2.0
    // is below 10.0 although as text it sorts after it. In 9.0.1b the last part still counts as 1,
    // and the x in 9.x.1 as 0.
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"9.00.00.2980", "9.0.0.3008", -1},
        {"9.1", "9.0.5", 1},
        {"9", "9.0", 0},
        {"9.0", "9.0.0.0", 0},
        {"9.0.0.0", "9.0.0.0", 0},
        {"10.0.0.3646", "9.0.0.0", 1},
        {"6.1", "5.1", 1},
        {"", "0.0", 0},
        {"9.0.", "9", 0},
        {"9.0.1", "9.0.1b", 0},
        {"9.x.1", "9.0.1", 0},
        {"1.40000", "1.32767", 1},
        {"2.0", "10.0", -1},
        {" 9.5", "9.5", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileVersionCompare(c.a, c.b), c.result) << c.a << " vs " << c.b;
        // Swapping the sides must flip the sign; 0 stays 0.
        EXPECT_EQ(FileVersionCompare(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

TEST(ComponentChecks, SpeechEngineFoundOrNamedAsMissing) {
    test::TempDir models;
    SeenBoxes boxes;
    EXPECT_FALSE(CheckSpeechEngine(models.path()));
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].text.startsWith("Speech Engin Not Found"));
    EXPECT_TRUE(boxes.seen[0].text.contains("pocketsphinx-en-us"));
    EXPECT_EQ(boxes.seen[0].buttons, kButtonsOk);

    // A model folder with its dictionary counts as the engine.
    models.write("en-us/en-us/mdef", "x");
    models.write("en-us/en-us/feat.params", "x");
    models.write("en-us/cmudict-en-us.dict", "hello HH AH L OW\n");
    EXPECT_TRUE(CheckSpeechEngine(models.path()));
    // Still the one box from the first call: a found engine says nothing.
    EXPECT_EQ(boxes.seen.size(), 1);
}

TEST(ComponentChecks, MediaPluginsMissingNameTheirPackages) {
    test::TempDir plugins;
    // Three letters in each file are enough for a complete report, so a plugin only has to be
    // there, not to load.
    for (const MediaComponent& c : requiredMediaComponents()) plugins.write(c.plugin, "elf");
    EXPECT_TRUE(CheckMediaComponents({plugins.path()}).complete());

    QFile::remove(plugins.file("libgstlibav.so"));
    QFile::remove(plugins.file("libgstasf.so"));
    const MediaComponentReport report = CheckMediaComponents({plugins.path()});
    EXPECT_EQ(report.version, QString::fromLatin1(qVersion()));
    ASSERT_EQ(report.missing.size(), 2);
    // The order is not that of the removals: libgstasf.so went second and is named first.
    EXPECT_EQ(report.missing[0], "gstreamer1.0-plugins-ugly (ASF demuxer asfdemux: .wmv .wma .asf)");
    EXPECT_TRUE(report.missing[1].startsWith("gstreamer1.0-libav (video and audio decoder avdec_"));

    // Another folder that holds them completes the set.
    test::TempDir second;
    // The folders count together: the first still lacks these two files, and the second brings
    // them.
    second.write("libgstlibav.so", "elf");
    second.write("libgstasf.so", "elf");
    EXPECT_TRUE(CheckMediaComponents({plugins.path(), second.path()}).complete());

    SeenBoxes boxes;
    EXPECT_FALSE(CheckMediaPlayer({plugins.path()}));
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].text.startsWith("Your Windows Media Player's vesion is '"));
    EXPECT_TRUE(boxes.seen[0].text.contains("gstreamer1.0-libav"));
    EXPECT_TRUE(boxes.seen[0].text.contains("gstreamer1.0-plugins-ugly"));
    EXPECT_TRUE(CheckMediaPlayer({plugins.path(), second.path()}));
    EXPECT_EQ(boxes.seen.size(), 1);
}
