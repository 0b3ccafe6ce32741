// A background picture drawn a rectangle of the paint region at a time: each
// rectangle gets its own part of the picture, blended as a whole draw would
// blend it, and a skinned window paints its picture around its opaque
// controls.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "core/picturepaint.h"
#include "core/skinnedform.h"
#include "paintsupport.h"

namespace tamsel::test {
namespace {

TEST(PicturePaintTest, EachRectangleGetsItsPartAsAWholeDrawClippedToTheRegion) {
    QRegion region(QRect(0, 0, 30, 20));
    region += QRect(40, 10, 50, 60);  // partly outside the picture, which stands at (20, 15)
    region += QRect(5, 70, 90, 8);
    const QPoint at(20, 15);
    const struct {
        const char* name;
        bool alpha;
        bool pixmap;
    } cases[] = {{"opaque image", false, false},
                 {"image with alpha", true, false},
                 {"opaque pixmap", false, true},
                 {"pixmap with alpha", true, true}};
    for (const auto& c : cases) {
        const QImage picture = patternedImage(QSize(64, 48), c.alpha);
        QImage drawn(100, 80, QImage::Format_RGB32);
        drawn.fill(qRgb(200, 40, 90));
        QImage expected = drawn;
        {
            QPainter painter(&drawn);
            if (c.pixmap)
                drawPictureRectByRect(painter, region, at, QPixmap::fromImage(picture));
            else
                drawPictureRectByRect(painter, region, at, picture);
        }
        {
            QPainter painter(&expected);
            painter.setClipRegion(region);
            painter.drawImage(at, picture);
        }
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

TEST(PicturePaintTest, ASkinnedWindowPaintsItsPictureAroundItsOpaqueControls) {
    const QImage picture = patternedImage(QSize(200, 150), false);
    SkinnedForm form;
    form.resize(picture.size());
    form.setPicture(picture);
    QImage expected = picture;
    QPainter controls(&expected);
    for (const QRect& place : addOpaqueControls(&form)) controls.fillRect(place, Qt::blue);
    controls.end();
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    EXPECT_EQ(form.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

}  // namespace
}  // namespace tamsel::test
