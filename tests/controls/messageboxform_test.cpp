// The skinned message window: button layout per set and skin style, result
// codes for each button and for the window manager's close, text direction,
// and the never-show-again tick.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/messageboxform.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/skin.h"
#include "pewriter.h"
#include "platform/picturelibrary.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Sends the press and release straight to the widget, so its handlers have run when this returns.
// The point (3, 3) lies inside even the smallest picture the fixture writes, 20 x 20.
void click(QWidget* w) {
    const QPointF p(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // buttons() describes the state after the event, so a release names the left button as its
    // cause but holds none down.
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Gives each test a picture library of its own and the skinned box as the program's message box. A
// test registers a check with onBoxShown, then calls ShowMessage, which runs the check and returns
// the code of whatever the check pressed.
struct MessageBoxFixture : ::testing::Test {
    // Members are destroyed after the destructor's body, so the library is freed while the folder
    // of its file still stands.
    test::TempDir dir;
    MessageBoxFixture() {
        const QString path = dir.file("Halbrek3.dll");
        // The sizes feed the positions expected below: on the 400 wide background a 60 wide Ok
        // button alone sits at (400 - 60) / 2 = 170, and a 20 wide button at x 380 ends exactly at
        // the right edge.
        tools::writePictureLibraryFile(
            path, {{"MessageBox_Background", test::solidImage(400, 150, qRgb(207, 223, 200))},
                   {"Messagebox_Ok_Up", test::solidImage(60, 25, qRgb(40, 90, 40))},
                   {"Messagebox_Ok_Down", test::solidImage(60, 25, qRgb(20, 50, 20))},
                   {"Messagebox_Cancel_Up", test::solidImage(60, 25, qRgb(90, 40, 40))},
                   {"Messagebox_Cancel_Down", test::solidImage(60, 25, qRgb(50, 20, 20))},
                   {"MainForm_Tools_Text_Delete_Up", test::solidImage(20, 20, qRgb(1, 1, 1))},
                   {"MainForm_Tools_Text_Delete_Down", test::solidImage(20, 20, qRgb(2, 2, 2))},
                   {"MainForm_Tools_Text_Exit_Up", test::solidImage(20, 20, qRgb(3, 3, 3))},
                   {"MainForm_Tools_Text_Exit_Down", test::solidImage(20, 20, qRgb(4, 4, 4))}});
        LoadPictureLibrary(path);
        edition().gResourceDll = "Halbrek3.dll";
        installSkinnedMessageBox(appContext());
    }
    // Runs the check with each box once it is shown, before its modal loop.
    template <typename F>
    static void onBoxShown(F check) {
        // The cast is unchecked, so only skinned boxes may be shown while this hook is set. The
        // check is copied, but what it captures by reference is not: ShowMessage must be called
        // while those locals are alive.
        scripted::modality().boxShown = [check](QWidget* box) { check(static_cast<FormMessage*>(box)); };
    }
    ~MessageBoxFixture() override {
        // The hooks outlast the test, and boxShown still refers to locals of a test body that has
        // ended, so a later box must not reach it.
        scripted::modality().boxShown = {};
        scripted::messageBox().show = {};
        FreePictureLibrary();
    }
};

}  // namespace

// Shows one box per way of answering it, for each row of the table, and compares layout and result
// code.
TEST_F(MessageBoxFixture, EverySetAndStyleReturnsItsCodesAndLaysOutItsButtons) {
    const QPoint kUnseen(-1, -1);
    struct Case {
        int16_t style;
        int16_t set;
        QList<QPoint> places;    // button positions by index; kUnseen: never shown
        QList<int16_t> results;  // by index
        int16_t closed;          // window manager's close
    };
    // In each row the window manager's close gives the code of the last button. That is 7 for Ok
    // and Cancel, but 2 with Delete, where 7 belongs to the third button and the corner one
    // answers like Cancel.
    const Case cases[] = {
        {0, kButtonsOk, {{170, 110}}, {1}, 1},
        {0, kButtonsOkCancel, {{128, 110}, {227, 110}, {380, 0}}, {1, 2, 7}, 7},
        {0, kButtonsInsertCd, {{128, 110}, {227, 110}, {380, 0}}, {1, 2, 7}, 7},
        {0, kButtonsOkCancelDelete, {{128, 110}, {227, 110}, {200, 77}, {380, 0}}, {1, 2, 7, 2}, 2},
        {1, kButtonsOk, {{131, 100}}, {1}, 1},
        {1, kButtonsOkCancel, {{131, 100}, {274, 100}, kUnseen}, {1, 2, 7}, 7},
    };
    for (const Case& c : cases) {
        edition().gNewSkinStyle = c.style;
        // Pass -1 stands for the window manager's close, the others for a button index. A row of
        // three buttons shows four boxes, or three when one of them is unseen.
        for (int pressed = -1; pressed < c.places.size(); ++pressed) {
            if (pressed >= 0 && c.places[pressed] == kUnseen) continue;  // nobody can press it
            // Without this flag a hook that never ran would skip the expectations inside it
            // unnoticed.
            bool checked = false;
            // Runs inside ShowMessage, so it has to end by closing the box or pressing a button;
            // nothing else here answers it.
            onBoxShown([&](FormMessage* form) {
                const auto& buttons = form->MyButtons();
                EXPECT_EQ(form->size(), QSize(400, 150));
                EXPECT_EQ(buttons.size(), c.places.size());
                // Bounded by both lists, since a wrong count is only reported above and the loop
                // still runs.
                for (int i = 0; i < buttons.size() && i < c.places.size(); ++i) {
                    const bool unseen = c.places[i] == kUnseen;
                    // An unseen button must still be in the list, hidden, so that the indexes keep
                    // matching the results.
                    EXPECT_EQ(buttons[i]->isVisible(), !unseen)
                        << c.set << " style " << c.style << " button " << i;
                    if (!unseen) {
                        EXPECT_EQ(buttons[i]->pos(), c.places[i])
                            << c.set << " style " << c.style << " button " << i;
                    }
                }
                // Both styles end the text at x 367 (85 + 282 and 32 + 335); the second only
                // starts it further right.
                EXPECT_EQ(form->Label1()->geometry(),
                          c.style ? QRect(85, 45, 282, 81) : QRect(32, 28, 335, 81));
                // No option name is passed to ShowMessage here, so there is nothing for a tick to
                // store.
                EXPECT_FALSE(form->CheckShowNextTime()->isVisible());
                checked = true;
                if (pressed < 0)
                    form->close();  // Alt+F4 / window manager
                else
                    click(buttons[pressed]);
            });
            const int16_t result = ShowMessage("Are you sure you want to exit?", c.set);
            EXPECT_TRUE(checked);
            EXPECT_EQ(result, pressed < 0 ? c.closed : c.results[pressed])
                << c.set << " style " << c.style << " pressed " << pressed;
        }
    }
}

TEST_F(MessageBoxFixture, TextDirectionAndFont) {
    // Size 0 asks for the default, which depends on direction: 9 points for right to left, 10 for
    // left to right. A given size, 12, replaces it and leaves the family as it was.
    const struct {
        bool rtl;
        int16_t size;
        const char* family;
        int points;
        Qt::Alignment align;
    } cases[] = {{true, 0, "tahoma", 9, Qt::AlignRight},
                 {false, 0, "Arial", 10, Qt::AlignLeft},
                 {true, 12, "tahoma", 12, Qt::AlignRight}};
    for (const auto& c : cases) {
        onBoxShown([&](FormMessage* form) {
            QLabel* label = form->Label1();
            // family() returns the name that was asked for, so the fonts need not be installed.
            EXPECT_EQ(label->font().family(), QString(c.family));
            EXPECT_EQ(label->font().pointSize(), c.points);
            EXPECT_TRUE(label->font().bold());
            // Tests the horizontal flag alone; the vertical alignment is left open.
            EXPECT_TRUE(label->alignment() & c.align);
            EXPECT_EQ(label->layoutDirection(), c.rtl ? Qt::RightToLeft : Qt::LeftToRight);
            EXPECT_EQ(label->text(), QString::fromUtf8("آیا مطمئن هستید؟"));
            click(form->MyButtons()[0]);
        });
        EXPECT_EQ(ShowMessage(QString::fromUtf8("آیا مطمئن هستید؟"), kButtonsOk, c.rtl, c.size), 1);
    }
}

// The fifth argument names an option, which brings up the tick and its caption. The box is ticked
// and then cancelled: the result is 2, yet the option must read true.
TEST_F(MessageBoxFixture, TickStoresTheOptionEvenOnCancel) {
    onBoxShown([](FormMessage* form) {
        EXPECT_TRUE(form->CheckShowNextTime()->isVisible());
        EXPECT_TRUE(form->LabelShowNextTime()->isVisible());
        // A click on the caption ticks the box.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->LabelShowNextTime(), &release);
        EXPECT_TRUE(form->CheckShowNextTime()->isChecked());
        // Comes last, because this press answers the box and the tick has to be set by then.
        click(form->MyButtons()[1]);
    });
    EXPECT_EQ(
        ShowMessage("Do you want to watch the Tutorial Help?", kButtonsOkCancel, false, 0, "ShowHelpMovie"),
        2);
    EXPECT_TRUE(ReadBoolOption("ShowHelpMovie"));
}

// A library holding none of the box's pictures: every button of every set is
// drawn plainly where it belongs, a real click on it answers, and Enter and
// Esc answer from the keyboard.
struct BareLibraryBox : MessageBoxFixture {
    // The base constructor has already loaded the full library and installed the skinned box, so
    // only the library and its name are swapped here.
    BareLibraryBox() {
        FreePictureLibrary();
        const QString path = dir.file("Bare.dll");
        tools::writePictureLibraryFile(path, {{"Unrelated", test::solidImage(8, 8)}});
        LoadPictureLibrary(path);
        edition().gResourceDll = "Bare.dll";
    }
    // Distinct colours inside a widget's grab: a caption on a face has
    // several, an empty patch of window one.
    static int colours(QWidget* form, const QRect& r) {
        // Grabbing the form rather than a button includes the child widgets within the rectangle,
        // as they appear over the background.
        const QImage img = form->grab(r).toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
        return int(seen.size());
    }
};

TEST_F(BareLibraryBox, ButtonsAreDrawnAndAnswerMouseAndKeys) {
    enum Input { Mouse, Enter, Escape };
    struct Case {
        int16_t style;
        int16_t set;
        Input input;
        int button;  // for Mouse
        int16_t result;
    };
    // Enter gives the first button's code, 1. Esc gives the same code as the window manager's
    // close in the table above: 1, 7 or 2 depending on the set. The button index is ignored for
    // keys.
    const Case cases[] = {
        {0, kButtonsOk, Mouse, 0, 1},       {0, kButtonsOkCancel, Mouse, 1, 2},
        {0, kButtonsOkCancel, Mouse, 2, 7}, {0, kButtonsOkCancelDelete, Mouse, 2, 7},
        {0, kButtonsOkCancel, Enter, 0, 1}, {0, kButtonsOkCancel, Escape, 0, 7},
        {0, kButtonsOk, Escape, 0, 1},      {0, kButtonsOkCancelDelete, Escape, 0, 2},
        {1, kButtonsOkCancel, Mouse, 1, 2}, {1, kButtonsInsertCd, Escape, 0, 7},
        {1, kButtonsOkCancel, Enter, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " style " << c.style << " input " << c.input);
        edition().gNewSkinStyle = c.style;
        bool shown = false;
        onBoxShown([&](FormMessage* form) {
            shown = true;
            EXPECT_EQ(form->size(), QSize(400, 150));
            const QRect window = form->rect();
            for (PictureButton* b : form->MyButtons()) {
                if (!b->isVisible()) continue;  // the second style's unseen close button
                EXPECT_TRUE(window.contains(b->geometry())) << b->objectName().toStdString();
                // With no picture to take a size from, a button could shrink to nothing and still
                // pass the containment check.
                EXPECT_GE(b->width(), 20);
                EXPECT_GE(colours(form, b->geometry()), 3) << b->objectName().toStdString();
            }
            if (c.input == Mouse) {
                PictureButton* b = form->MyButtons()[c.button];
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            } else {
                // Through the window, as the keyboard delivers it.
                QTest::keyClick(form->windowHandle(), c.input == Enter ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        EXPECT_EQ(ShowMessage("Can't Load Font Files", c.set), c.result);
        EXPECT_TRUE(shown);
    }
}

TEST_F(BareLibraryBox, TheTextIsReadableOnThePlainBackground) {
    onBoxShown([](FormMessage* form) {
        EXPECT_GE(colours(form, form->Label1()->geometry()), 3);
        // The strip ends above the text, which starts at y 28 or 45, and an Ok box has no corner
        // button, so the second colour must come from the window itself.
        EXPECT_GE(colours(form, QRect(0, 0, 400, 20)), 2);  // the frame
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage("Invalid Path Or File Not Found", kButtonsOk), 1);
}
