// Picture button: faces per state and style, the hover strip and its
// animation, the leave poll, disabled buttons and the blit row.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

#include "controls/buttonface.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/globals.h"
#include "scriptedservices.h"

using namespace tamsel;

namespace {

constexpr QRgb kUp = 0xFFC00000, kDown = 0xFF00C000, kHover = 0xFF0000C0, kDisabled = 0xFF808080;
constexpr QRgb kFrames[] = {0xFF110000, 0xFF002200, 0xFF000033};

QImage solid(QRgb c, int w = 20, int h = 10) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

QImage strip(int frames) {
    QImage i(20, 10 * frames, QImage::Format_RGB32);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) i.setPixel(x, f * 10 + y, kFrames[f]);
    return i;
}

void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : button,
                  type == QEvent::MouseMove ? Qt::NoButton : held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QRgb face(const PictureButton& b) {
    return b.surface().pixel(5, 5);
}

struct ButtonFixture : ::testing::Test {
    QWidget window;
    PictureButton* button = new PictureButton(&window);
    QPoint cursor;
    ButtonFixture() {
        button->setPicture(solid(kUp));
        button->setPictureDown(solid(kDown));
        button->setPictureMove(solid(kHover));
        button->setPictureDisable(solid(kDisabled));
        button->move(30, 40);
        window.resize(200, 200);
        window.show();
        cursor = button->mapToGlobal(QPoint(5, 5));
        scripted::desktop().pointer = [this] { return cursor; };
    }
    ~ButtonFixture() override { scripted::desktop().pointer = {}; }
};

}  // namespace

TEST_F(ButtonFixture, PushShowsDownWhilePressedAndFiresOnReleaseInside) {
    EXPECT_EQ(button->size(), QSize(20, 10));
    QSignalSpy clicks(button, &PictureButton::Click);
    QSignalSpy outs(button, &PictureButton::MouseMoveOut);
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(face(*button), kDown);
    EXPECT_TRUE(button->pressedShown());
    EXPECT_EQ(outs.count(), 1);  // every left press starts with MouseMoveOut
    EXPECT_EQ(clicks.count(), 0);
    mouse(button, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(face(*button), kUp);
    EXPECT_EQ(clicks.count(), 1);
    // Released outside: no click.
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    mouse(button, QEvent::MouseButtonRelease, {60, 5});
    EXPECT_EQ(face(*button), kUp);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonFixture, ToggleStaysDownAndReleaseOutsideRestoresTheFace) {
    button->setButtonStyle(PictureButton::ToggleButton);
    QSignalSpy clicks(button, &PictureButton::Click);
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(face(*button), kDown);  // preview
    mouse(button, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_TRUE(button->isButtonDown());
    EXPECT_EQ(face(*button), kDown);
    EXPECT_EQ(clicks.count(), 1);
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(face(*button), kUp);  // preview of coming up
    mouse(button, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(face(*button), kDown);  // the face before the press
    EXPECT_TRUE(button->isButtonDown());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonFixture, OptionButtonIsChosenOnceAndKeepsItsValue) {
    button->setButtonStyle(PictureButton::OptionButton);
    QSignalSpy clicks(button, &PictureButton::Click);
    for (int i = 0; i < 2; ++i) {
        mouse(button, QEvent::MouseButtonPress, {5, 5});
        mouse(button, QEvent::MouseButtonRelease, {5, 5});
        EXPECT_EQ(button->value(), 1);
        EXPECT_EQ(face(*button), kDown);
    }
    EXPECT_EQ(clicks.count(), 2);
    // A chosen option never shows the hover face.
    mouse(button, QEvent::MouseMove, {6, 6});
    EXPECT_EQ(face(*button), kDown);
    button->setValue(0);
    EXPECT_EQ(face(*button), kUp);
}

TEST_F(ButtonFixture, RightButtonChangesNoFaceAndGivesNoClick) {
    QSignalSpy downs(button, &PictureButton::MouseDownEvent);
    QSignalSpy ups(button, &PictureButton::MouseUpEvent);
    QSignalSpy outs(button, &PictureButton::MouseMoveOut);
    QSignalSpy clicks(button, &PictureButton::Click);
    mouse(button, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_EQ(face(*button), kUp);
    mouse(button, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(outs.count(), 0);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonFixture, DisabledShowsItsFaceAtRowZeroAndIgnoresPresses) {
    button->setBlitOffsetY(-1);
    QSignalSpy clicks(button, &PictureButton::Click);
    button->setEnabled(false);
    EXPECT_EQ(button->surface().pixel(5, 9), kDisabled);  // last row too: copied at row 0
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    mouse(button, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(face(*button), kDisabled);
    EXPECT_EQ(clicks.count(), 0);
    button->setEnabled(true);
    EXPECT_EQ(face(*button), kUp);
    // Other faces go to row -1: the last row keeps what was there.
    EXPECT_EQ(button->surface().pixel(5, 9), kDisabled);
    button->MouseDown();
    EXPECT_EQ(button->surface().pixel(5, 8), kDown);
    EXPECT_EQ(button->surface().pixel(5, 9), kDisabled);
}

TEST_F(ButtonFixture, StillHoverFaceAndLeavePoll) {
    QSignalSpy outs(button, &PictureButton::MouseMoveOut);
    EXPECT_FALSE(button->moveAnimate());  // one frame: no animation
    mouse(button, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(face(*button), kHover);
    EXPECT_TRUE(button->leaveTimer().isActive());
    button->leavePollTick();  // cursor still inside
    EXPECT_EQ(face(*button), kHover);
    cursor = button->mapToGlobal(QPoint(20, 10));  // on the bound: still inside
    button->leavePollTick();
    EXPECT_EQ(outs.count(), 0);
    cursor = button->mapToGlobal(QPoint(40, 5));
    button->leavePollTick();
    EXPECT_EQ(face(*button), kUp);
    EXPECT_FALSE(button->leaveTimer().isActive());
    EXPECT_EQ(outs.count(), 1);
}

TEST_F(ButtonFixture, LeavingAPressedButtonKeepsItsPressedFace) {
    QSignalSpy outs(button, &PictureButton::MouseMoveOut);
    mouse(button, QEvent::MouseMove, {5, 5});
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    cursor = button->mapToGlobal(QPoint(80, 80));
    button->leavePollTick();
    EXPECT_EQ(face(*button), kDown);
    EXPECT_EQ(outs.count(), 2);  // the press's and the leave's
}

TEST_F(ButtonFixture, HoverStripAnimatesInItsOrderAndStopsOnLeave) {
    const struct {
        bool backAndForth;
        std::vector<int> frames;
    } cases[] = {{false, {0, 1, 2, 0, 1, 2}}, {true, {0, 1, 2, 1, 0, 1, 2}}};
    for (const auto& c : cases) {
        PictureButton b(&window);
        b.setPicture(solid(kUp));
        b.setPictureMove(strip(3));
        b.setLoopAnimate(c.backAndForth);
        EXPECT_TRUE(b.moveAnimate());
        EXPECT_EQ(b.frameCount(), 3);
        for (int expected : c.frames) {
            b.animateTick();
            EXPECT_EQ(face(b), kFrames[expected]) << c.backAndForth;
        }
    }
    button->setPictureMove(strip(3));
    mouse(button, QEvent::MouseMove, {5, 5});
    EXPECT_TRUE(button->animateTimer().isActive());  // first frame at the tick
    EXPECT_EQ(face(*button), kUp);
    button->animateTick();
    EXPECT_TRUE(button->hoverShown());
    // Speed follows the distance to the centre (10, 5): corner 200 ms, centre stops.
    mouse(button, QEvent::MouseMove, {0, 0});
    EXPECT_EQ(button->animateTimer().interval(), 200);
    mouse(button, QEvent::MouseMove, {10, 5});
    EXPECT_EQ(button->animateTimer().interval(), 0);
    EXPECT_FALSE(button->animateTimer().isActive());
    mouse(button, QEvent::MouseMove, {4, 5});
    EXPECT_TRUE(button->animateTimer().isActive());
    cursor = button->mapToGlobal(QPoint(100, 100));
    button->leavePollTick();
    EXPECT_FALSE(button->animateTimer().isActive());
    EXPECT_FALSE(button->hoverShown());
    EXPECT_EQ(face(*button), kUp);
}

// The caption's ink sits in the middle of each face, whatever font the
// machine gives the button: its box is centred within the glyphs' own side
// bearings, lies inside the font's line, and its strokes are drawn in the
// caption's colour (a stem covers at least half a pixel somewhere).
TEST_F(ButtonFixture, CaptionIsCentredOverEveryFace) {
    PictureButton b(&window);
    b.setPicture(solid(kUp, 80, 30));
    b.setPictureDown(solid(kDown, 80, 30));
    b.setPictureMove(solid(kHover, 80, 30));
    b.setForeColor(Qt::white);
    b.setCaption("OK");
    b.move(0, 100);
    const QFontMetrics fm(b.font());
    const QRect line(0, (30 - fm.height()) / 2, 80, fm.height());
    const int bearings = std::abs(fm.leftBearing('O')) + std::abs(fm.rightBearing('K')) + 2;
    auto check = [&](QRgb background, const char* what) {
        SCOPED_TRACE(what);
        const QImage s = b.surface();
        QRect ink;
        int strongest = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const QRgb p = s.pixel(x, y);
                if (p == background) continue;
                ink |= QRect(x, y, 1, 1);
                // White over the face: the share of white shows in the channel the face lacks.
                strongest = std::max(strongest, std::min({qRed(p), qGreen(p), qBlue(p)}));
            }
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(std::abs(ink.left() - (79 - ink.right())), bearings) << ink.left() << ".." << ink.right();
        EXPECT_TRUE(line.contains(ink))
            << ink.top() << ".." << ink.bottom() << " in " << line.top() << ".." << line.bottom();
        EXPECT_GE(strongest, 128);
        EXPECT_EQ(s.pixel(1, 1), background);
    };
    check(kUp, "up");
    cursor = b.mapToGlobal(QPoint(40, 15));
    mouse(&b, QEvent::MouseMove, {40, 15});
    check(kHover, "hover");
    mouse(&b, QEvent::MouseButtonPress, {40, 15});
    check(kDown, "down");
    mouse(&b, QEvent::MouseButtonRelease, {40, 15});
    cursor = QPoint(-100, -100);
    b.leavePollTick();
    check(kUp, "up again");
    // Timer-driven leave: the real poll runs on its own timer.
    button->setPictureMove(solid(kHover));
    mouse(button, QEvent::MouseMove, {5, 5});
    cursor = QPoint(-100, -100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return face(*button) == kUp; }, 1000));
}

namespace {

// A button hidden by its skin is given its up face from a source: nothing is
// read while it stays hidden, and once shown (by itself, or with its window
// when it was never hidden) it stands at the face's size with the face on
// screen, the source read once.
TEST(PictureButtonFaceWhenShown, ReadOnceWhenShownAndSizedByIt) {
    struct Case {
        const char* how;
        bool hiddenFirst;
    };
    for (const Case& c : {Case{"shown by itself", true}, Case{"shown with its window", false}}) {
        SCOPED_TRACE(c.how);
        QWidget window;
        window.resize(200, 200);
        auto* button = new PictureButton(&window);
        button->move(30, 40);
        if (c.hiddenFirst) button->hide();
        int reads = 0;
        button->setPictureWhenShown([&reads] {
            ++reads;
            return solid(kUp, 24, 12);
        });
        if (c.hiddenFirst) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_EQ(reads, 0);
            button->show();
        } else {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(button->size(), QSize(24, 12));
        EXPECT_EQ(window.grab().toImage().pixel(30 + 23, 40 + 11), kUp);
        button->hide();
        button->show();
        EXPECT_EQ(reads, 1);
    }
}

// The mask colour is cut away; every other pixel is part of the button.
TEST(PictureButtonMask, MaskColourIsLeftOut) {
    QImage face(20, 10, QImage::Format_RGB32);
    face.fill(Qt::white);
    for (int y = 2; y < 8; ++y)
        for (int x = 4; x < 16; ++x) face.setPixel(x, y, kUp);
    PictureButton b;
    b.setPicture(face);
    b.setMaskPicture(face, qRgb(255, 255, 255));
    EXPECT_FALSE(b.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(b.mask().contains(QPoint(19, 9)));
    EXPECT_TRUE(b.mask().contains(QPoint(10, 5)));
    EXPECT_EQ(b.mask().boundingRect(), QRect(4, 2, 12, 6));
}

}  // namespace

namespace {

// The strongest contrast of any pixel of the surface with the face colour:
// the caption's ink where it is drawn whole.
double captionContrast(const QImage& surface, QRgb faceColour) {
    double best = 1.0;
    for (int y = 2; y < surface.height() - 2; ++y)
        for (int x = 2; x < surface.width() - 2; ++x)
            best = std::max(best, contrastRatio(QColor(surface.pixel(x, y)), QColor(faceColour)));
    return best;
}

struct PlainCase {
    const char* what;
    QColor buttonColour;  // the window's button colour
    QColor ink;
    int style;
};

}  // namespace

// A button whose library lacks its pictures draws a plain face: the caption
// reads on it whatever the caption colour and the window's colours, and a
// press (or the choice of an option, a toggle left down) shows as a deeper,
// sunken face that still reads. Pressed by the mouse as a person would.
TEST(PictureButtonPlainFace, CaptionReadsAndThePressShows) {
    const PlainCase cases[] = {
        {"white tab on light grey", QColor(0xD4, 0xD0, 0xC8), Qt::white, PictureButton::OptionButton},
        {"white tab on white", Qt::white, Qt::white, PictureButton::OptionButton},
        {"black push button on black", Qt::black, Qt::black, PictureButton::PushButton},
        {"yellow toggle on light grey", QColor(0xEC, 0xE9, 0xD8), QColor(255, 255, 0),
         PictureButton::ToggleButton},
        {"dark blue push on grey", QColor(128, 128, 128), QColor(0, 0, 128), PictureButton::PushButton},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        QPalette p = window.palette();
        p.setColor(QPalette::Button, c.buttonColour);
        window.setPalette(p);
        window.resize(200, 100);
        auto* b = new PictureButton(&window);
        b->setButtonStyle(c.style);
        b->setPicture(QImage());  // the library has none
        b->setPictureDown(QImage());
        b->resize(90, 26);
        b->setForeColor(c.ink);
        b->setCaption(QStringLiteral("Unit 12"));
        b->move(20, 20);
        window.show();
        const QRgb upFace = b->surface().pixel(4, 4);
        EXPECT_GE(captionContrast(b->surface(), upFace), 3.0);

        mouse(b, QEvent::MouseButtonPress, {40, 13});
        const QRgb pressedFace = b->surface().pixel(4, 4);
        EXPECT_NE(pressedFace, upFace) << "the press shows";
        EXPECT_GE(captionContrast(b->surface(), pressedFace), 3.0);
        mouse(b, QEvent::MouseButtonRelease, {40, 13});
        if (c.style == PictureButton::PushButton) {
            EXPECT_EQ(b->surface().pixel(4, 4), upFace) << "a push button comes up again";
        } else {
            // chosen or left down: it stays pressed, and a repaint keeps it so
            EXPECT_EQ(b->surface().pixel(4, 4), pressedFace);
            b->resize(100, 26);
            EXPECT_EQ(b->surface().pixel(4, 4), pressedFace);
            EXPECT_GE(captionContrast(b->surface(), pressedFace), 3.0);
        }
    }
}

// A button with an up picture but no pressed one sinks its up face when pressed.
TEST(PictureButtonPlainFace, AMissingPressedPictureStillShowsThePress) {
    QWidget window;
    auto* b = new PictureButton(&window);
    b->setPicture(solid(kUp, 40, 20));
    window.show();
    mouse(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_NE(b->surface().pixel(10, 10), kUp);
    mouse(b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(b->surface().pixel(10, 10), kUp);
}
