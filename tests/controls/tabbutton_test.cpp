// The line-drawn tab strip: which tab a press chooses, what TabClick says,
// the drawn shapes (the raised tab open onto the page, the base line after
// the last tab, the page frame) and the captions.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/tabbutton.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080;

struct Strip {
    TabButton tabs;
    explicit Strip(int total, QSize size = {357, 167}) {
        tabs.setBackColor(QColor(212, 208, 200));
        tabs.setTabTotal(total);
        tabs.resize(size);
    }
    QRgb at(int x, int y) { return tabs.surface().pixel(x, y); }
    QRgb back() const { return QColor(212, 208, 200).rgb(); }
};

}  // namespace

TEST(TabButton, PressesChooseTabsByTheirPosition) {
    const struct {
        int total;
        QPoint press;
        int tabClick;  // what TabClick says
        int raised;    // the tab raised afterwards (it stays when the press chose none)
    } cases[] = {
        {3, {100, 10}, 2, 2}, {3, {63, 10}, 0, 1},  {3, {100, 40}, 0, 1}, {3, {10, 30}, 1, 1},
        {3, {130, 5}, 3, 3},  {3, {189, 5}, 0, 1},  {3, {300, 5}, 0, 1},  {4, {126, 10}, 3, 3},
        {4, {189, 10}, 0, 1}, {4, {190, 10}, 4, 4}, {1, {40, 10}, 1, 1},  {1, {62, 10}, 1, 1},
        {1, {63, 10}, 0, 1},
    };
    for (const auto& c : cases) {
        Strip s(c.total);
        QSignalSpy spy(&s.tabs, &TabButton::TabClick);
        QTest::mousePress(&s.tabs, Qt::LeftButton, {}, c.press);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0][0].toInt(), c.tabClick)
            << c.total << " tabs at " << c.press.x() << "," << c.press.y();
        EXPECT_EQ(s.tabs.raisedTab(), c.raised) << c.total << " tabs at " << c.press.x();
    }
}

TEST(TabButton, RaisedTabOpensOntoThePageAndTheOthersCarryTheBottomEdge) {
    Strip s(3);
    QTest::mousePress(&s.tabs, Qt::LeftButton, {}, {100, 10});  // tab 2
    // Tab 1 is "the first before the raised one": bottom edge black at y 30.
    EXPECT_EQ(s.at(30, 30), kBlack);
    EXPECT_EQ(s.at(30, 29), kWhite);
    // Tab 2 (x 63..125) has no bottom line: the page shows through.
    EXPECT_EQ(s.at(63 + 30, 30), s.back());
    EXPECT_EQ(s.at(63 + 30, 31), s.back());
    EXPECT_EQ(s.at(63 + 30, 0), kBlack);  // its top edge
    // Tab 3, the last after the raised one, ends in the base line from x 126 + 61.
    EXPECT_EQ(s.at(126 + 30, 30), kBlack);
    EXPECT_EQ(s.at(126 + 100, 30), kBlack);
    EXPECT_EQ(s.at(126 + 100, 31), kGrey);
    // The page frame: black left and right edges, black and grey bottom.
    EXPECT_EQ(s.at(0, 100), kBlack);
    EXPECT_EQ(s.at(356, 100), kBlack);
    EXPECT_EQ(s.at(355, 100), kGrey);
    EXPECT_EQ(s.at(100, 166), kBlack);
    EXPECT_EQ(s.at(100, 165), kGrey);
    // Lines stop short of their end point: the top edge of a tab runs 5..58.
    EXPECT_EQ(s.at(63 + 58, 0), kBlack);
    EXPECT_EQ(s.at(63 + 59, 0), kBlack);  // drawn by the corner steps (59 + i, i)
    EXPECT_EQ(s.at(4, 0), s.back());      // tab 1's left corner steps start a row lower
}

TEST(TabButton, SingleTabIsTheRaisedLastTabWithItsCornerAndBaseLine) {
    Strip s(1);
    QTest::mousePress(&s.tabs, Qt::LeftButton, {}, {20, 10});
    EXPECT_EQ(s.at(30, 30), s.back());  // open onto the page
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.at(63 + i, 27 + i), kBlack) << i;
    EXPECT_EQ(s.at(66, 30), kBlack);  // the base line begins at 66
    EXPECT_EQ(s.at(200, 31), kGrey);
}

TEST(TabButton, CaptionsNeedTheTabCountAndTheRaisedOneIsBold) {
    TabButton tabs;
    EXPECT_FALSE(tabs.SetCaption(1, "Sound"));  // no tabs yet
    tabs.setTabTotal(3);
    EXPECT_TRUE(tabs.SetCaption(1, "Sound"));
    EXPECT_TRUE(tabs.SetCaption(3, "Backup &&\r\nRestore"));
    EXPECT_FALSE(tabs.SetCaption(4, "Check"));
    tabs.setTabTotal(2);
    EXPECT_EQ(tabs.caption(1), "Sound");
    EXPECT_EQ(tabs.caption(3), "");  // gone with its tab
    tabs.setTabTotal(3);
    tabs.SetCaption(3, "Backup &&\r\nRestore");
    tabs.setBackColor(Qt::white);
    tabs.resize(357, 167);

    // Ink inside each tab's caption area (rows 5..26): tab 1 and 3 have text,
    // tab 2 none; tab 1 (raised, bold) has more ink than it has when plain.
    const auto ink = [&](int tab) {
        int n = 0;
        for (int y = 5; y < 27; ++y)
            for (int x = 63 * (tab - 1) + 6; x < 63 * tab - 6; ++x)
                n += tabs.surface().pixel(x, y) != 0xFFFFFFFF;
        return n;
    };
    const int boldInk = ink(1);
    EXPECT_GT(boldInk, 0);
    EXPECT_EQ(ink(2), 0);
    EXPECT_GT(ink(3), 0);
    QTest::mousePress(&tabs, Qt::LeftButton, {}, {100, 10});
    EXPECT_LT(ink(1), boldInk);
}

// A repaint or resize keeps the tab the learner raised, so the strip never
// contradicts the page the window shows.
TEST(TabButton, RepaintAndResizeKeepTheRaisedTab) {
    Strip s(3);
    s.tabs.show();
    QSignalSpy resized(&s.tabs, &TabButton::Resize);
    QTest::mousePress(&s.tabs, Qt::LeftButton, {}, {150, 10});
    ASSERT_EQ(s.tabs.raisedTab(), 3);
    s.tabs.Refresh();
    s.tabs.resize(400, 180);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(s.tabs.raisedTab(), 3);
    EXPECT_EQ(s.at(126 + 30, 30), s.back());
    EXPECT_EQ(s.at(399, 100), kBlack);  // the frame follows the new size
}
