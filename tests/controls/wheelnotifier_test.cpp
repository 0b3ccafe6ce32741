// Wheel notifier: notches from wheel deltas on its window, move and size
// status texts, and its own enter and leave.
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "controls/wheelnotifier.h"

using namespace tamsel;

namespace {

// sendEvent delivers straight to the target and returns once the event is handled, so a spy can be
// read on the next line without running the event loop. The delta goes in as the vertical angle,
// where 120 is one notch.
void wheel(QWidget* target, int delta) {
    QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

}  // namespace

TEST(WheelNotifier, WheelDeltasGiveSignedNotches) {
    QWidget window;
    auto* notifier = new WheelNotifier(&window);
    notifier->hide();  // hidden, as windows carry it: wheel events still come
    window.show();
    QSignalSpy spy(notifier, &WheelNotifier::WheelScroll);
    // The notches are the delta divided by 120 and cut towards zero: -130 gives -1, not -2, and 60
    // or -60 gives 0.
    const struct {
        int delta;
        int16_t notches;
    } cases[] = {{120, 1}, {-120, -1}, {-240, -2}, {60, 0}, {-60, 0}, {360, 3}, {-130, -1}};
    for (const auto& c : cases) {
        wheel(&window, c.delta);
        // Less than a notch must still emit, with 0. Without a signal the test stops here, before
        // takeLast reads an empty list.
        ASSERT_FALSE(spy.isEmpty());
        EXPECT_EQ(spy.takeLast().at(0).value<int16_t>(), c.notches) << c.delta;
    }
}

TEST(WheelNotifier, MoveAndSizeStatusThenFinished) {
    QWidget window;
    auto* notifier = new WheelNotifier(&window);
    window.show();
    QSignalSpy spy(notifier, &WheelNotifier::Status);
    window.resize(300, 200);
    window.resize(310, 210);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !spy.isEmpty() && spy.last().at(0).toString().startsWith("Finished"); }, 2000));
    QStringList texts;
    for (const auto& a : spy) texts << a.at(0).toString();
    // Two resizes in a row give two sizing texts but share one finish.
    EXPECT_EQ(texts.count("Form is sizing..."), 2);
    EXPECT_EQ(texts.last(), "Finished sizing.");
    EXPECT_EQ(texts.count("Finished sizing."), 1);
    // The old finish would end the next wait at once and leave a sizing text first in the list.
    spy.clear();
    window.move(window.pos() + QPoint(7, 3));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !spy.isEmpty() && spy.last().at(0).toString().startsWith("Finished"); }, 2000));
    EXPECT_EQ(spy.first().at(0).toString(), "Form is moving...");
    EXPECT_EQ(spy.last().at(0).toString(), "Finished moving.");
}

TEST(WheelNotifier, EnterOnFirstMoveLeaveOnceAndFixedSize) {
    QWidget window;
    auto* notifier = new WheelNotifier(&window);
    notifier->resize(100, 100);
    EXPECT_EQ(notifier->size(), QSize(32, 32));
    window.show();
    QSignalSpy enters(notifier, &WheelNotifier::MouseEnter);
    QSignalSpy leaves(notifier, &WheelNotifier::MouseLeave);
    for (int i = 0; i < 3; ++i) {
        // The moves differ only in y and stay inside, so just the first may count as entering.
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4 + i), notifier->mapToGlobal(QPointF(4, 4)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(notifier, &move);
    }
    EXPECT_EQ(enters.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(notifier, &leave);
    EXPECT_EQ(leaves.count(), 1);
    // Destroyed: the window goes on handling its events as before.
    QSignalSpy wheels(notifier, &WheelNotifier::WheelScroll);
    // The spy outlives its sender and keeps its count. The wheel event sent next must get through
    // the window without reaching the deleted notifier.
    delete notifier;
    wheel(&window, 120);
    EXPECT_EQ(wheels.count(), 0);
}
