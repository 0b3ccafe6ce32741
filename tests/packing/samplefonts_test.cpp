// The sample's fonts are drawn by the builder: a font written by the font
// writer installs through the program's own font step, carries the family
// named after its file, and draws its characters.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "core/fileservices.h"
#include "fontwriter.h"
#include "testsupport.h"

using namespace tamsel;

TEST(SampleFonts, AWrittenFontInstallsAndDraws) {
    test::TempDir dir;
    const QString path =
        dir.write("LIQUIDCR.TTF", tools::writePixelFont("LIQUIDCR", QSize(8, 12), tools::paintSampleGlyph));
    ASSERT_GT(InstallFont(path), 0);
    ASSERT_TRUE(QFontDatabase::families().contains("LIQUIDCR"));

    QFont f("LIQUIDCR");
    f.setPixelSize(24);
    ASSERT_EQ(QFontInfo(f).family(), QString("LIQUIDCR"));
    // "H" leaves ink, a space none, and the two are as wide as the grid says.
    auto ink = [&](const QString& text) {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(4, 30, text);
        p.end();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(ink("H"), 20);
    EXPECT_EQ(ink(" "), 0);
    EXPECT_EQ(QFontMetrics(f).horizontalAdvance("H"), QFontMetrics(f).horizontalAdvance(" "));
}
