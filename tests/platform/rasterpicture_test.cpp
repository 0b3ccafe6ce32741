// Content pictures decode only as BMP, JPEG, GIF or PNG, told by their bytes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>

#include "platform/jpegdecoder.h"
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

// A picture with every colour channel varying, so a channel put in the wrong
// place or a row shifted shows.
QImage gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * 7 + y * 13) & 0xFF));
    return img;
}

QByteArray pngOf(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

QByteArray jpeg(const QImage& img, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(img);
    return bytes;
}

// The page pictures' own JPEG decoding gives Qt's reader's pixels, in the
// composing layout; what it cannot take is refused with a reason and still
// decodes through Qt's reader.
TEST(JpegDecoder, GivesQtsPixelsInThePageLayout) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"colour", jpeg(gradient(37, 23), false)},
        {"progressive", jpeg(gradient(64, 40), true)},
        {"grey", jpeg(gradient(30, 20).convertToFormat(QImage::Format_Grayscale8), false)},
    };
    for (const auto& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        QImageReader reader(&buffer, "jpeg");
        const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << c.what;
        QImage picture(5, 5, QImage::Format_RGB32);  // another size: replaced
        QString why;
        ASSERT_TRUE(decodeJpegRgb32(c.bytes, &picture, &why)) << c.what << ": " << why.toStdString();
        EXPECT_EQ(picture.format(), QImage::Format_RGB32) << c.what;
        EXPECT_EQ(picture, expected) << c.what;
        EXPECT_EQ(decodeRasterPicture(c.bytes).convertToFormat(QImage::Format_RGB32), expected) << c.what;
    }
    const QByteArray whole = jpeg(gradient(64, 64), false);
    for (const QByteArray& bad :
         {whole.left(whole.size() / 2), QByteArray("\xFF\xD8\xFF garbage"), QByteArray()}) {
        QImage picture;
        QString why;
        EXPECT_FALSE(decodeJpegRgb32(bad, &picture, &why)) << bad.size();
        EXPECT_FALSE(why.isEmpty()) << bad.size();
    }
    // A picture cut short is left to Qt's reader, as before.
    QBuffer cut;
    cut.setData(whole.left(whole.size() / 2));
    QImageReader reader(&cut, "jpeg");
    EXPECT_EQ(decodeRasterPicture(whole.left(whole.size() / 2)).size(), reader.read().size());
}

// Files made by another encoder (ImageMagick's, with its chroma sampling,
// progressive scans and restart markers) decoded in two steps give the
// pixels ImageMagick's own decoder gives them.
TEST(JpegRowDecode, FilesMadeByImageMagickDecodeInTwoStepsAsItDecodesThem) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
    test::TempDir dir;
    QImage source = gradient(157, 203);
    quint32 seed = 5;
    for (int y = 0; y < source.height(); y += 3)
        for (int x = (y * 7) % 5; x < source.width(); x += 5)
            source.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    const QString ppm = dir.path() + "/source.ppm";
    ASSERT_TRUE(source.save(ppm, "PPM"));
    const struct {
        const char* what;
        QStringList options;
    } cases[] = {
        {"4:2:0", {"-sampling-factor", "2x2", "-quality", "85"}},
        {"4:2:2, restart markers", {"-sampling-factor", "2x1", "-define", "jpeg:restart-interval=2"}},
        {"progressive 4:4:4", {"-sampling-factor", "1x1", "-interlace", "JPEG"}},
        {"grey", {"-colorspace", "Gray"}},
    };
    auto run = [&](const QStringList& arguments) {
        QProcess p;
        p.start(convert, arguments);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString jpg = dir.path() + "/made.jpg", back = dir.path() + "/back.ppm";
        ASSERT_TRUE(run(QStringList{ppm} + c.options + QStringList{jpg}));
        ASSERT_TRUE(run({jpg, "-depth", "8", "-colorspace", "sRGB", "-type", "TrueColor", back}));
        QFile file(jpg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage expected = QImage(back, "PPM").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), source.size());
        PictureRest rest;
        QImage picture = decodeRasterPictureRows(bytes, 60, &rest);
        ASSERT_TRUE(rest);
        ASSERT_TRUE(rest.decode(&picture));
        EXPECT_EQ(picture, expected);
    }
}

// A JPEG picture decoded first down to some row and then the rest, into the
// same memory, gives the whole decode's pixels; the rows above are never
// written again. A picture cut short decodes its top but not its rest, which
// then tells the caller to decode it whole (Qt's reader decides, as before).
TEST(JpegRowDecode, TheTopRowsThenTheRestGiveTheWholeDecodesPixels) {
    QImage subsampled = gradient(97, 131);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"colour", jpeg(gradient(37, 123), false)},
        {"progressive", jpeg(gradient(64, 140), true)},
        {"grey", jpeg(gradient(30, 70).convertToFormat(QImage::Format_Grayscale8), false)},
        {"odd size", jpeg(subsampled, false)},
    };
    for (const auto& c : cases) {
        QImage whole;
        ASSERT_TRUE(decodeJpegRgb32(c.bytes, &whole)) << c.what;
        for (const int rows :
             {0, 1, 8, 9, 17, whole.height() / 2, whole.height() - 1, whole.height(), 100000}) {
            PictureRest rest;
            QString why;
            QImage picture = decodeRasterPictureRows(c.bytes, rows, &rest, &why);
            ASSERT_EQ(picture.size(), whole.size()) << c.what << rows << why.toStdString();
            const int done = rest ? rest.rowsDone : picture.height();
            EXPECT_GE(done, std::min(rows, whole.height())) << c.what << rows;
            EXPECT_LE(done, std::max(rows, 0) + 16) << c.what << rows;
            EXPECT_EQ(picture.copy(0, 0, picture.width(), done), whole.copy(0, 0, whole.width(), done))
                << c.what << rows;
            if (!rest) {
                EXPECT_EQ(picture, whole) << c.what << rows;
                continue;
            }
            // The rows still to come hold anything; those above are the caller's now.
            QPainter(&picture).fillRect(0, done, picture.width(), picture.height() - done, Qt::magenta);
            if (done > 0) QPainter(&picture).fillRect(0, 0, 3, 1, Qt::cyan);
            QImage expected = whole;
            if (done > 0) QPainter(&expected).fillRect(0, 0, 3, 1, Qt::cyan);
            // Into another image over the same memory, as the page window does.
            QImage alias(picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(),
                         picture.format());
            ASSERT_TRUE(rest.decode(&alias)) << c.what << rows;
            EXPECT_EQ(picture, expected) << c.what << rows;
        }
    }
    // Cut short: the top comes, the rest is refused, and the whole decode is
    // Qt reader's picture.
    const QByteArray whole = jpeg(gradient(64, 256), false);
    const QByteArray cut = whole.left(whole.size() * 3 / 5);
    PictureRest rest;
    QImage top = decodeRasterPictureRows(cut, 16, &rest);
    ASSERT_TRUE(rest);
    EXPECT_EQ(top.size(), QSize(64, 256));
    EXPECT_FALSE(rest.decode(&top));
    QBuffer buffer;
    buffer.setData(cut);
    QImageReader reader(&buffer, "jpeg");
    EXPECT_EQ(decodeRasterPicture(cut).convertToFormat(QImage::Format_RGB32),
              reader.read().convertToFormat(QImage::Format_RGB32));
    // Not a JPEG picture: decoded whole at once.
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(gradient(20, 90).save(&out, "PNG"));
    }
    EXPECT_EQ(decodeRasterPictureRows(png, 10, &rest).size(), QSize(20, 90));
    EXPECT_FALSE(rest);
    // Left to the taker, a decode hands over the top and the rest.
    PictureDecode decode;
    decode.start(whole, DecodeOn::Taker);
    QImage taken = decode.take(nullptr, 40, &rest);
    ASSERT_TRUE(rest);
    ASSERT_TRUE(rest.decode(&taken));
    EXPECT_EQ(taken, decodeRasterPicture(whole));
}

// libjpeg-turbo writes a row that starts on a 16-byte boundary past the
// caches, which made a page's decode a tenth slower or not by where the heap
// happened to put its picture. A decoded picture's rows (of an even width)
// start off those boundaries, decoded whole or in two steps; decoded again
// at the same size it keeps its memory, which lives on in a copy once the
// decode's own picture is gone.
TEST(JpegDecoder, RowsStartOffSixteenByteBoundaries) {
    auto rowsOnBoundaries = [](const QImage& picture) {
        int rows = 0;
        for (int y = 0; y < picture.height(); ++y)
            rows += reinterpret_cast<std::uintptr_t>(picture.constScanLine(y)) % 16 == 0;
        return rows;
    };
    for (const int width : {1400, 908, 30}) {
        SCOPED_TRACE(width);
        const QByteArray bytes = jpeg(gradient(width, 40), false);
        QImage whole;
        ASSERT_TRUE(decodeJpegRgb32(bytes, &whole));
        EXPECT_EQ(rowsOnBoundaries(whole), 0);
        const uchar* const memory = whole.constBits();
        ASSERT_TRUE(decodeJpegRgb32(bytes, &whole));
        EXPECT_EQ(whole.constBits(), memory);
        PictureRest rest;
        QImage top = decodeRasterPictureRows(bytes, 8, &rest);
        ASSERT_TRUE(rest);
        EXPECT_EQ(rowsOnBoundaries(top), 0);
        QImage kept = top;
        top = QImage();
        ASSERT_TRUE(rest.decode(&kept));
        EXPECT_EQ(kept, whole);
    }
}

// A page's decode, on the worker or left to the taker, hands over the picture
// and keeps the bytes it was given, and those bytes decoded again give the
// same pixels, whatever the format (a cut-short JPEG is what Qt's reader made
// of it, both times): the page window makes its bare picture again from them.
TEST(PictureDecode, TheKeptBytesGiveTheSamePictureAgain) {
    const QImage picture = gradient(61, 45);
    const QByteArray png = pngOf(picture);
    ASSERT_FALSE(png.isEmpty());
    const QByteArray whole = jpeg(picture, false);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"jpeg", whole},
                 {"progressive", jpeg(picture, true)},
                 {"png", png},
                 {"cut short", whole.left(whole.size() / 2)}};
    for (const DecodeOn where : {DecodeOn::Worker, DecodeOn::Taker})
        for (const auto& c : cases) {
            PictureDecode decode;
            decode.start(QByteArray(c.bytes.constData(), c.bytes.size()), where);
            QString why;
            const QImage shown = decode.take(&why);
            ASSERT_FALSE(shown.isNull()) << c.what << why.toStdString();
            EXPECT_EQ(decode.bytes(), c.bytes) << c.what;
            const QImage again = decodeRasterPicture(decode.bytes());
            EXPECT_EQ(again.convertToFormat(QImage::Format_RGB32),
                      shown.convertToFormat(QImage::Format_RGB32))
                << c.what;
        }
    PictureDecode nothing;
    nothing.start(QByteArray("not a picture"), DecodeOn::Taker);
    EXPECT_TRUE(nothing.take().isNull());
    nothing.fail(QStringLiteral("no file"));
    QString why;
    EXPECT_TRUE(nothing.take(&why).isNull());
    EXPECT_EQ(why, QStringLiteral("no file"));
    EXPECT_TRUE(nothing.bytes().isEmpty());
}

// The page window makes a large page's bare picture again into the memory
// its composition is shown from, which the view may share: the bytes decoded
// into a picture over that memory give the pixels a fresh decode gives,
// written there (nothing else copied), whatever the format; bytes of another
// size or none leave false.
TEST(PictureDecode, TheBytesDecodedIntoSharedMemoryGiveTheSamePicture) {
    const QImage picture = gradient(61, 45);
    const QByteArray png = pngOf(picture);
    ASSERT_FALSE(png.isEmpty());
    const struct {
        const char* what;
        QByteArray bytes;
        bool fits;
    } cases[] = {{"jpeg", jpeg(picture, false), true},
                 {"progressive", jpeg(picture, true), true},
                 {"png", png, true},
                 {"another size", jpeg(gradient(45, 61), false), false},
                 {"not a picture", QByteArray("not a picture"), false}};
    for (const auto& c : cases) {
        QImage composed(61, 45, QImage::Format_RGB32);
        composed.fill(Qt::red);                  // what was drawn over the picture
        const QImage shownByTheView = composed;  // shares the memory
        QImage into(const_cast<uchar*>(composed.constBits()), composed.width(), composed.height(),
                    composed.bytesPerLine(), composed.format());
        EXPECT_EQ(decodeRasterPictureInto(c.bytes, &into), c.fits) << c.what;
        EXPECT_EQ(into.constBits(), composed.constBits()) << c.what << ": decoded elsewhere";
        if (c.fits) {
            EXPECT_EQ(composed, decodeRasterPicture(c.bytes).convertToFormat(QImage::Format_RGB32)) << c.what;
            EXPECT_EQ(shownByTheView.constBits(), composed.constBits()) << c.what;
        }
    }
}

// A decode that reads its bytes itself (where it runs: on the worker, or in
// take() when the worker has not begun it) hands over what it read with the
// picture, and a read that fails gives its reason and no bytes.
TEST(PictureDecode, BytesReadWhereTheDecodeRunsAreKept) {
    const QByteArray whole = jpeg(gradient(61, 45), false);
    const struct {
        const char* what;
        bool readable;
        QByteArray bytes;
        bool shown;
    } cases[] = {{"a picture", true, whole, true},
                 {"not a picture", true, QByteArray("not a picture"), false},
                 {"nothing read", false, {}, false}};
    for (const auto& c : cases) {
        PictureDecode decode;
        decode.start([&c](QByteArray* bytes, QString* why) {
            if (!c.readable) {
                *why = QStringLiteral("not in the archive");
                return false;
            }
            *bytes = QByteArray(c.bytes.constData(), c.bytes.size());
            return true;
        });
        QString why;
        const QImage shown = decode.take(&why);
        EXPECT_EQ(!shown.isNull(), c.shown) << c.what;
        EXPECT_EQ(decode.bytes(), c.bytes) << c.what;
        if (!c.readable) {
            EXPECT_EQ(why, QStringLiteral("not in the archive"));
        }
        if (c.shown) {
            EXPECT_EQ(decodeRasterPicture(decode.bytes()), shown) << c.what;
        }
    }
}

}  // namespace
}  // namespace tamsel
