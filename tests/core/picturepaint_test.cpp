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
#include "testsupport.h"

namespace tamsel::test {
namespace {

// A different colour at every pixel (and a different alpha across it, when
// asked), so that a part drawn from the wrong place shows.
QImage patternedPicture(QSize size, bool alpha) {
    QImage picture(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x + y) & 255, alpha ? (x * 3) & 255 : 255));
    return picture;
}

// An opaque control: it paints each of its pixels itself (blue), so the
// window leaves its place out of what lies below it.
class OpaqueControl : public QWidget {
public:
    OpaqueControl(QWidget* parent, const QRect& place) : QWidget(parent) {
        setGeometry(place);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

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
        const QImage picture = patternedPicture(QSize(64, 48), c.alpha);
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
    const QImage picture = patternedPicture(QSize(200, 150), false);
    SkinnedForm form;
    form.resize(picture.size());
    form.setPicture(picture);
    QImage expected = picture;
    QPainter controls(&expected);
    for (const QRect& place : {QRect(10, 10, 30, 20), QRect(50, 30, 60, 40), QRect(120, 5, 20, 100),
                               QRect(30, 90, 100, 15), QRect(150, 110, 40, 30)}) {
        new OpaqueControl(&form, place);
        controls.fillRect(place, Qt::blue);
    }
    controls.end();
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    EXPECT_EQ(form.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

}  // namespace
}  // namespace tamsel::test
