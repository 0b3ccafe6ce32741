// The backdrop label draws what QLabel draws, behind opaque controls (its
// region then a clip of many rectangles) and in every case it leaves to
// QLabel itself.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "controls/backdroplabel.h"
#include "paintsupport.h"

namespace tamsel::test {
namespace {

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
    label->setPixmap(QPixmap::fromImage(patternedImage(QSize(160, 120), c.alpha)));
    label->setGeometry(QRect(QPoint(), c.label));
    label->setScaledContents(c.scaled);
    label->setEnabled(c.enabled);
    label->setFrameShape(c.frame);
    label->setAttribute(Qt::WA_OpaquePaintEvent, !c.alpha && !c.scaled && c.label == QSize(160, 120));
    addOpaqueControls(&window);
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
