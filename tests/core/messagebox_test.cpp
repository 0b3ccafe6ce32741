// ShowMessage result codes, the never-show-again option and message texts,
// with a presenter standing in for the window.
#include <gtest/gtest.h>

#include "core/appcontext.h"
#include "core/globals.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/stringtable.h"
#include "platform/codec1256.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Presses a button (or none: the box is closed by the window manager).
struct FakeBox {
    int press = -1;
    bool tick = false;
    QList<MessageRequest> seen;
    FakeBox() {
        scripted::messageBox().show = [this](const MessageRequest& r) {
            seen << r;
            if (press >= 0) MessageButtonPressed(press, tick && !r.optionName.isEmpty(), r.optionName);
        };
    }
    ~FakeBox() { scripted::messageBox().show = {}; }
};

}  // namespace

TEST(MessageBox, ResultCodesOfEveryButtonAndTheCloseButton) {
    const struct {
        int16_t set;
        QList<int16_t> byIndex;  // results of buttons 0..n-1
        int16_t closed;          // closed without a press
    } cases[] = {
        {kButtonsOk, {1}, 1},
        {kButtonsOkCancel, {1, 2, 7}, 7},
        {kButtonsInsertCd, {1, 2, 7}, 7},
        {kButtonsOkCancelDelete, {1, 2, 7, 2}, 2},
    };
    FakeBox box;
    for (const auto& c : cases) {
        EXPECT_EQ(MessageButtonCount(c.set), c.byIndex.size());
        for (int i = 0; i < c.byIndex.size(); ++i) {
            box.press = i;
            EXPECT_EQ(ShowMessage("q", c.set), c.byIndex[i]) << c.set << " button " << i;
            EXPECT_EQ(box.seen.last().buttons, c.set);
        }
        box.press = -1;
        EXPECT_EQ(ShowMessage("q", c.set), c.closed) << c.set;
    }
    // A press with no box on screen answers nothing: the next box closed
    // without a press still gives its close code.
    MessageButtonPressed(0, false, QString());
    EXPECT_EQ(ShowMessage("q", kButtonsOkCancel), kResultDelete);
}

TEST(MessageBox, ClosedBoxNeverReturnsThePreviousAnswer) {
    FakeBox box;
    box.press = 0;
    ASSERT_EQ(ShowMessage("Are you sure you want to exit?", kButtonsOkCancel), 1);
    box.press = -1;  // Alt+F4 on the next question
    EXPECT_EQ(ShowMessage("Are you sure you want to exit?", kButtonsOkCancel), 7);
}

TEST(MessageBox, TickStoresOptionWhateverTheButton) {
    edition().gResourceDll = "Halbrek3.dll";
    FakeBox box;
    box.tick = true;
    box.press = 1;  // Cancel
    EXPECT_EQ(
        ShowMessage("Do you want to watch the Tutorial Help?", kButtonsOkCancel, false, 0, "ShowHelpMovie"),
        2);
    EXPECT_TRUE(ReadBoolOption("ShowHelpMovie"));
    WriteBoolOption("ShowHelpMovie", false);
    box.press = 0;
    box.tick = false;
    ShowMessage("again", kButtonsOkCancel, false, 0, "ShowHelpMovie");
    box.tick = true;
    ShowMessage("no option", kButtonsOkCancel);  // no name: the tick box is hidden
    EXPECT_FALSE(ReadBoolOption("ShowHelpMovie"))
        << "an unticked box and a box without an option write nothing";
}

TEST(MessageBox, TickWritesTheCourseOption) {
    edition().gResourceDll = "Halbrek3.dll";
    FakeBox box;
    box.tick = true;
    box.press = 1;
    ASSERT_FALSE(ReadBoolOption("ShowHelpMovie"));
    ShowMessage("Do you want to watch the Tutorial Help?", kButtonsOkCancel, false, 0, "ShowHelpMovie");
    EXPECT_TRUE(ReadBoolOption("ShowHelpMovie"));
}

TEST(MessageBox, FontFollowsDirectionAndSize) {
    const struct {
        bool rtl;
        int16_t size;
        const char* family;
        int points;
    } cases[] = {
        {true, 0, "tahoma", 9}, {false, 0, "Arial", 10}, {true, 14, "tahoma", 14}, {false, 8, "Arial", 8}};
    FakeBox box;
    for (const auto& c : cases) {
        ShowMessage("t", kButtonsOk, c.rtl, c.size);
        const MessageRequest& r = box.seen.last();
        EXPECT_EQ(r.fontFamily, QString(c.family));
        EXPECT_EQ(r.fontPointSize, c.points);
        EXPECT_TRUE(r.fontBold);
        EXPECT_EQ(r.rightToLeft, c.rtl);
    }
}

TEST(MessageBox, MessageTextFromMsgBinThenStringTable) {
    test::TempDir dir;
    const QString persian = QString::fromUtf8("آیا مطمئن هستید؟");
    dir.write("123.tzh/bin/msg.bin",
              "146 first\r\n147   " + encode1256(persian) + "  \r\n147 second 147\r\n148\r\n");
    edition().gContentRoot = dir.path() + "\\";
    // First line wins, trimmed (the codec stores Farsi yeh as its Arabic form).
    EXPECT_EQ(GetMessageText(147), decode1256(encode1256(persian)));
    EXPECT_EQ(GetMessageText(148), QString());  // matching line with no text
    EXPECT_EQ(GetMessageText(150), "You can't delete default user!");
    EXPECT_EQ(GetMessageText(101), "Ok");
    test::startSteps().courseMedia = [](int16_t) -> int16_t {
        return kMediaCancelled;
    };  // learner cancels the insert-CD prompt
    EXPECT_EQ(GetMessageText(147), QString());
    test::startSteps().courseMedia = {};
    edition().gContentRoot = dir.path() + "\\missing\\";
    EXPECT_EQ(GetMessageText(147), "Are you sure you want to exit?");
    edition().gContentRoot.clear();
    EXPECT_EQ(GetMessageText(149), "Please Insert CD Labeled:");
}

// A line too long to be a message is passed over whole: its tail, which here
// starts like line 147, is not a line of its own.
TEST(MessageBox, AnOverlongMsgBinLineIsSkippedWhole) {
    test::TempDir dir;
    const QByteArray longLine = "150" + QByteArray(64 * 1024 - 4, 'x') + "147 from the tail\r\n";
    const QString path = dir.write("msg.bin", "146 first\r\n" + longLine + "147 real\r\n150 later\r\n");
    QString text;
    ASSERT_TRUE(ReadMessageFile(path, 147, &text));
    EXPECT_EQ(text, "real");
    ASSERT_TRUE(ReadMessageFile(path, 150, &text));
    EXPECT_EQ(text, "later");
    ASSERT_TRUE(ReadMessageFile(path, 146, &text));
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(ReadMessageFile(dir.write("short.bin", longLine), 147, &text));
}

TEST(MessageBox, StringTableTexts) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{101, "Ok"},
                 {102, "Cancel"},
                 {103, "Delete"},
                 {107, "Exit"},
                 {147, "Are you sure you want to exit?"},
                 {154, "Please enter a user name to add"},
                 {100, ""},
                 {155, ""}};
    for (const auto& c : cases) EXPECT_EQ(LoadResString(c.n), QString(c.text)) << c.n;
}
