// The check mark dialog: what it shows of a record and what OK writes, and
// the sign, size and transparency choices in the window.
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/picturebutton.h"
#include "fakes/scriptedchoices.h"
#include "editing/formcheck.h"

namespace tamsel::test {
namespace {

PageObject checkMark(const QString& sign, int16_t size, int32_t back) {
    PageObject o;
    o.Type = OTCheckMark;
    o.FileType = PFVar;
    o.Text = sign;
    o.Font.FontName = "WingDings";
    o.Font.FontSize = size;
    o.Color = 0x0000FF;
    o.BackColor = back;
    return o;
}

TEST(CheckDialogModelTest, OpenAndOkRoundTrips) {
    const struct {
        const char* what;
        QString sign;
        int16_t size;
        int32_t back;
        int shownSign, shownSize;
        bool transparent;
    } cases[] = {
        {"the tick, medium, white", QString(QChar(0xFC)), 24, 0xFFFFFF, 0, 1, false},
        {"the Persian-held sign, large, transparent", QString(QChar(0x649)), 30, -1, 6, 2, true},
        {"no sign, size 20", "x", 20, 0x00FF00, -1, -1, false},
    };
    for (const auto& c : cases) {
        PageObject o = checkMark(c.sign, c.size, c.back);
        const CheckDialogModel m = CheckDialogModel::open(o);
        EXPECT_EQ(m.sign, c.shownSign) << c.what;
        EXPECT_EQ(m.size, c.shownSize) << c.what;
        EXPECT_EQ(m.transparent, c.transparent) << c.what;
        m.applyOk(o);
        EXPECT_EQ(o.Font.FontSize, c.size) << c.what;  // unchanged: a pressed size or none
        EXPECT_EQ(o.BackColor, c.back) << c.what;
        EXPECT_EQ(o.Color, 0x0000FF) << c.what;
        EXPECT_EQ(trimmed(o.Text), c.shownSign >= 0 ? c.sign : QString()) << c.what;
        EXPECT_EQ(o.Lock, 0) << c.what;
    }
}

TEST(FormCheckTest, SignSizeColourAndTransparencyChoices) {
    PageObject o = checkMark(QString(QChar(0xFC)), 18, -1);
    ScriptedChoices choices;
    choices.answers().color = QColor(0, 255, 0);
    FormCheck d(o, choices);
    QTimer::singleShot(0, &d, [&] {
        EXPECT_FALSE(d.signLabel(0)->isEnabled());  // the selected sign takes no clicks
        EXPECT_FALSE(d.button(1)->isEnabled());     // no back colour while transparent
        QTest::mouseClick(d.signLabel(5), Qt::LeftButton);
        EXPECT_TRUE(d.signLabel(0)->isEnabled());
        EXPECT_FALSE(d.signLabel(5)->isEnabled());  // the chosen sign takes no clicks...
        // ...but is drawn in full colour, not greyed as a disabled control
        const QImage chosen = d.signLabel(5)->grab().toImage();
        int dark = 0;
        for (int y = 0; y < chosen.height(); ++y)
            for (int x = 0; x < chosen.width(); ++x) dark += qGray(chosen.pixel(x, y)) < 60;
        EXPECT_GT(dark, 0);
        EXPECT_EQ(d.sample()->text(), QString(QChar(0x2605)));  // the star through the symbol map
        d.selectSize(2);
        EXPECT_EQ(d.sizeButton(0)->value(), 0);
        d.setTransparent(false);
        emit d.button(1)->Click();
        emit d.button(0)->Click();
        d.ok();
    });
    d.exec();
    EXPECT_EQ(o.Text.left(1), QString(QChar(0xAB)));
    EXPECT_EQ(o.Font.FontSize, 30);
    EXPECT_EQ(o.BackColor, 0x00FF00);
    EXPECT_EQ(o.Color, 0x00FF00);
}

}  // namespace
}  // namespace tamsel::test
