// Window translucency and skin-backed boxes: the tiled skin shows under a
// list's items, a missing picture changes nothing, uninstalling puts the
// box's own look back.
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "controls/translucency.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// A 4 x 4 tile: left half red, right half blue.
QImage tile() {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

}  // namespace

TEST(Translucency, WindowOpacityFollowsTheAlphaValue) {
    QWidget w;
    SetWindowTranslucent(&w, 240);
    EXPECT_NEAR(w.windowOpacity(), 240 / 255.0, 0.01);
    SetWindowTranslucent(&w, 255);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    QWidget child(&w);
    SetWindowTranslucent(&child, 0);  // a child makes its window translucent
    EXPECT_NEAR(w.windowOpacity(), 0.0, 0.01);
}

TEST(SkinBackedBox, ListShowsItsItemsOverTheTiledSkin) {
    QListWidget list;
    list.setFrameShape(QFrame::NoFrame);
    list.resize(120, 80);
    list.addItem("first");
    SkinBackedBox skin;
    ASSERT_TRUE(skin.install(&list, tile()));
    const QImage shot = list.viewport()->grab().toImage();
    // Below the one item the tiles show, aligned with the box's corner.
    const int y = 60;
    EXPECT_EQ(QColor(shot.pixel(40, y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(42, y)), QColor(0, 0, 255));
    // Inside the item row the tiles show too, under the text.
    int tilePixels = 0;
    for (int x = 60; x < 110; ++x)
        tilePixels += shot.pixel(x, 4) == qRgb(255, 0, 0) || shot.pixel(x, 4) == qRgb(0, 0, 255);
    EXPECT_GT(tilePixels, 40);

    skin.uninstall();
    const QImage plain = list.viewport()->grab().toImage();
    EXPECT_EQ(plain.pixel(40, y), list.palette().color(QPalette::Base).rgb());
    EXPECT_NE(plain.pixel(40, y), qRgb(255, 0, 0));
}

TEST(SkinBackedBox, MissingPictureLeavesTheBoxAsItWas) {
    QLabel label("text");
    const QPalette before = label.palette();
    const bool autoFill = label.autoFillBackground();
    SkinBackedBox skin;
    EXPECT_FALSE(skin.install(&label, QImage()));
    EXPECT_FALSE(skin.installed());
    EXPECT_EQ(label.palette(), before);
    EXPECT_EQ(label.autoFillBackground(), autoFill);
    // A static text carries the tiles as its window background.
    ASSERT_TRUE(skin.install(&label, tile()));
    label.resize(40, 20);
    EXPECT_EQ(QColor(label.grab().toImage().pixel(0, 19)), QColor(255, 0, 0));
}

TEST(SkinBackedBox, BoxDestroyedFirstIsForgotten) {
    SkinBackedBox skin;
    {
        QListWidget list;
        ASSERT_TRUE(skin.install(&list, tile()));
    }
    EXPECT_FALSE(skin.installed());
    skin.uninstall();  // nothing left to put back
}
