// Run-length coded and 16-bit bitmaps as a picture library stores them, built
// here byte by byte: skipped pixels are colour 0 of the table whatever the
// memory held before, and 16-bit channels reach full scale. Each case is
// checked against the picture the codes describe (written out here by hand)
// and against ImageMagick's convert, which decodes both kinds the same way.
// The convert check skips without ImageMagick.
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/picturelibrary.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

using test::put16;
using test::put32;

const QVector<QRgb> kPalette = {qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200),
                                qRgb(250, 250, 0)};

struct Case {
    const char* what;
    QByteArray dib;
    qint64 pixelOffset = 0;
    QImage expected;
};

// A DIB with a 40-byte header, the given colour table (or masks) and pixels.
Case makeDib(const char* what, int w, int h, int bits, int compression, const QVector<QRgb>& table,
             const QVector<quint32>& masks, const QByteArray& pixels) {
    Case c{what, {}, 0, {}};
    put32(c.dib, 40);
    put32(c.dib, quint32(w));
    put32(c.dib, quint32(h));
    put16(c.dib, 1);
    put16(c.dib, quint16(bits));
    put32(c.dib, quint32(compression));
    put32(c.dib, quint32(pixels.size()));
    put32(c.dib, 2835);
    put32(c.dib, 2835);
    put32(c.dib, quint32(table.size()));
    put32(c.dib, 0);
    for (quint32 m : masks) put32(c.dib, m);
    for (QRgb rgb : table) put32(c.dib, rgb & 0xFFFFFF);
    c.pixelOffset = c.dib.size();
    c.dib += pixels;
    return c;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// The picture as rows of colour indices, top row first.
QImage fromIndices(const std::vector<std::vector<int>>& rows) {
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, kPalette[rows[size_t(y)][size_t(x)]]);
    return image;
}

std::vector<Case> rleCases() {
    std::vector<Case> cases;
    // Bottom row: a run of two 1s, then a jump right 1 and up 1 to a 2; the
    // line ends; a jump over the third row to the top one, where a literal
    // of three comes one pixel in; then the bitmap ends.
    Case a = makeDib("rle8 with deltas, a line end and an early bitmap end", 5, 4, 8, 1, kPalette, {},
                     bytes({2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 2, 1, 1, 0, 3, 3, 4, 1, 0, 0, 1}));
    a.expected = fromIndices({{0, 3, 4, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 2, 0}, {1, 1, 0, 0, 0}});
    cases.push_back(a);
    // Data that stops after one run, with no end code at all.
    Case b = makeDib("rle8 whose data runs out", 4, 3, 8, 1, kPalette, {}, bytes({3, 3}));
    b.expected = fromIndices({{0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 3, 0}});
    cases.push_back(b);
    // RLE4: a run of five alternating nibbles, a line end, a delta of 2
    // right, a literal of three nibbles, and the end.
    Case c = makeDib("rle4 with a delta and a literal", 7, 3, 4, 2, kPalette, {},
                     bytes({5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x34, 0x10, 0, 1}));
    c.expected = fromIndices({{0, 0, 0, 0, 0, 0, 0}, {0, 0, 3, 4, 1, 0, 0}, {1, 2, 1, 2, 1, 0, 0}});
    cases.push_back(c);
    return cases;
}

// Every 5-bit (and 6-bit green) value once, in one row each.
std::vector<Case> sixteenBitCases() {
    auto widen = [](int v, int bits) {
        int wide = 0, filled = 0;
        while (filled < 8) {
            wide = (wide << bits) | v;
            filled += bits;
        }
        return wide >> (filled - 8);
    };
    std::vector<Case> cases;
    const struct {
        const char* what;
        bool bitfields;
        int greenBits;
    } kinds[] = {
        {"16-bit 5-5-5 without masks", false, 5},
        {"16-bit 5-5-5 with masks", true, 5},
        {"16-bit 5-6-5 with masks", true, 6},
    };
    for (const auto& k : kinds) {
        const int w = 1 << k.greenBits;
        QByteArray pixels;
        QImage expected(w, 2, QImage::Format_RGB32);
        for (int row = 1; row >= 0; --row)  // stored bottom row first
            for (int x = 0; x < w; ++x) {
                const int g = row ? x : w - 1 - x;
                const int rb = g & 31;
                const int p =
                    k.greenBits == 6 ? (rb << 11) | (g << 5) | (31 - rb) : (rb << 10) | (g << 5) | (31 - rb);
                put16(pixels, quint16(p));
                expected.setPixel(x, row, qRgb(widen(rb, 5), widen(g, k.greenBits), widen(31 - rb, 5)));
            }
        const QVector<quint32> masks = !k.bitfields       ? QVector<quint32>{}
                                       : k.greenBits == 6 ? QVector<quint32>{0xF800, 0x07E0, 0x001F}
                                                          : QVector<quint32>{0x7C00, 0x03E0, 0x001F};
        Case c = makeDib(k.what, w, 2, 16, k.bitfields ? 3 : 0, {}, masks, pixels);
        c.expected = expected;
        cases.push_back(c);
    }
    return cases;
}

QImage convertReads(const QString& convert, const Case& c, const test::TempDir& dir) {
    QByteArray file("BM");
    put32(file, quint32(14 + c.dib.size()));
    put32(file, 0);
    put32(file, quint32(14 + c.pixelOffset));
    const QString path = dir.write("case.bmp", file + c.dib);
    QProcess p;
    p.start(convert, {path, "-depth", "8", "rgb:-"});
    p.waitForFinished(30000);
    const QByteArray rgb = p.readAllStandardOutput();
    const int w = c.expected.width(), h = c.expected.height();
    if (rgb.size() != w * h * 3) return {};
    QImage image(w, h, QImage::Format_RGB32);
    for (int i = 0; i < w * h; ++i)
        image.setPixel(i % w, i / w, qRgb(uchar(rgb[3 * i]), uchar(rgb[3 * i + 1]), uchar(rgb[3 * i + 2])));
    return image;
}

}  // namespace

// Skipped pixels are colour 0 also when the memory the picture lands in held
// other pixels just before.
TEST(DibPixels, RunLengthSkipsGiveColourZeroAlways) {
    for (const Case& c : rleCases()) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 3; ++round) {
            {
                // Pictures of this size come and go before, leaving their bytes.
                std::vector<QImage> earlier;
                for (int i = 0; i < 8; ++i) {
                    earlier.emplace_back(c.expected.width(), c.expected.height(), QImage::Format_Indexed8);
                    std::memset(earlier.back().bits(), 0x5A + i, size_t(earlier.back().sizeInBytes()));
                    earlier.emplace_back(c.expected.width(), c.expected.height(), QImage::Format_RGB32);
                    earlier.back().fill(qRgb(1, 2, 3));
                }
            }
            EXPECT_EQ(PictureLibrary::decodeDib(c.dib), c.expected);
        }
    }
}

TEST(DibPixels, SixteenBitChannelsReachFullScale) {
    for (const Case& c : sixteenBitCases()) {
        SCOPED_TRACE(c.what);
        const QImage decoded = PictureLibrary::decodeDib(c.dib);
        EXPECT_EQ(decoded, c.expected);
        // The brightest value of every channel is full white.
        EXPECT_EQ(decoded.pixel(c.expected.width() - 1, 1) | 0x0000FFu, 0xFFFFFFFFu);
    }
}

TEST(DibPixels, ImageMagickDecodesTheSamePictures) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
    test::TempDir dir;
    std::vector<Case> cases = rleCases();
    for (Case& c : sixteenBitCases()) cases.push_back(c);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(convertReads(convert, c, dir), PictureLibrary::decodeDib(c.dib));
    }
}
