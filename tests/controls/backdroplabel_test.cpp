// The backdrop label draws what QLabel draws, behind opaque controls (its
// region then a clip of many rectangles) and in every case it leaves to
// QLabel itself.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "controls/backdroplabel.h"
#include "testsupport.h"

namespace tamsel::test {
namespace {

// A picture with a different colour at every pixel (and, when asked, a
// different alpha across it), so that a part drawn from the wrong place shows.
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

struct Case {
    const char* name;
    QSize label;  // the picture is 160 x 120
    bool alpha;
    bool scaled;
    bool enabled;
    QFrame::Shape frame;
};

// A window of 200 x 150 with the label at its corner and opaque controls over
// it, grabbed as the window paints it.
QImage windowWith(QLabel* label, const Case& c) {
    QWidget window;
    window.resize(200, 150);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::darkGreen);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    label->setParent(&window);
    label->setPixmap(QPixmap::fromImage(patternedPicture(QSize(160, 120), c.alpha)));
    label->setGeometry(QRect(QPoint(), c.label));
    label->setScaledContents(c.scaled);
    label->setEnabled(c.enabled);
    label->setFrameShape(c.frame);
    label->setAttribute(Qt::WA_OpaquePaintEvent, !c.alpha && !c.scaled && c.label == QSize(160, 120));
    for (const QRect& place : {QRect(10, 10, 30, 20), QRect(50, 30, 60, 40), QRect(120, 5, 20, 100),
                               QRect(30, 90, 100, 15), QRect(150, 110, 40, 30)}) {
        new OpaqueControl(&window, place);
    }
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(BackdropLabelTest, DrawsWhatQLabelDrawsBehindOpaqueControls) {
    const Case cases[] = {
        {"opaque picture at its own size", QSize(160, 120), false, false, true, QFrame::NoFrame},
        {"picture with alpha at its own size", QSize(160, 120), true, false, true, QFrame::NoFrame},
        {"label larger than its picture", QSize(190, 140), false, false, true, QFrame::NoFrame},
        {"label smaller than its picture", QSize(100, 80), false, false, true, QFrame::NoFrame},
        {"scaled contents", QSize(190, 140), false, true, true, QFrame::NoFrame},
        {"disabled", QSize(160, 120), false, false, false, QFrame::NoFrame},
        {"framed", QSize(160, 120), false, false, true, QFrame::Box},
    };
    for (const Case& c : cases) {
        const QImage drawn = windowWith(new BackdropLabel, c);
        const QImage expected = windowWith(new QLabel, c);
        ASSERT_FALSE(drawn.isNull()) << c.name;
        EXPECT_EQ(drawn.pixel(60, 40), qRgb(0, 0, 255)) << c.name << ": a control stands over the label";
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

}  // namespace
}  // namespace tamsel::test
