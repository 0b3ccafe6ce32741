// Content pictures decode only as BMP, JPEG, GIF or PNG, told by their bytes.
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/rasterpicture.h"
#include "testsupport.h"

namespace tamsel {
namespace {

// Qt writes no GIF: a one-pixel one by hand.
const QByteArray kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
    "\x00\x02\x02\x44\x01\x00;",
    35);

QByteArray encoded(const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    test::solidImage(6, 4).save(&buffer, format);
    return bytes;
}

TEST(RasterPicture, OnlyTheCoursesRasterFormatsDecode) {
    test::TempDir dir;
    const QString outside = dir.write("outside.png", encoded("PNG"));
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='6' height='4'><image xlink:href='file://" +
        outside.toUtf8() + "' width='6' height='4'/></svg>";
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;  // 0 x 0: refused
    } cases[] = {
        {"BMP", encoded("BMP"), {6, 4}},
        {"JPEG", encoded("JPEG"), {6, 4}},
        {"GIF", kGif, {1, 1}},
        {"PNG", encoded("PNG"), {6, 4}},
        {"SVG naming a file", svg, {0, 0}},
        {"SVG behind a bitmap mark", "BM" + svg, {0, 0}},
        {"XPM", encoded("XPM"), {0, 0}},
        {"ICO", encoded("ICO"), {0, 0}},
        {"PPM", encoded("PPM"), {0, 0}},
        {"text", "hello", {0, 0}},
        {"truncated PNG", encoded("PNG").left(20), {0, 0}},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(decodeRasterPicture(c.bytes, &why).size(), c.size) << c.what;
        EXPECT_EQ(why.isEmpty(), !c.size.isEmpty()) << c.what;
        // the same from a file of any name
        EXPECT_EQ(readRasterPicture(dir.write("page.jpg", c.bytes)).size(), c.size) << c.what;
    }
    EXPECT_TRUE(readRasterPicture("/dev/zero").isNull());
}

}  // namespace
}  // namespace tamsel
