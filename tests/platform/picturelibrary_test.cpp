// Picture libraries: our writer and the MinGW resource tool chain both produce
// libraries the reader decodes pixel for pixel; damaged files never crash it.
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "pewriter.h"
#include "platform/logger.h"
#include "platform/pagememory.h"
#include "platform/picturelibrary.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

using test::put16;
using test::put32;

// A palette DIB built by hand (1, 4 or 8 bits, optionally RLE8), with the
// image it must decode to, computed here independently of any decoder.
struct HandDib {
    QByteArray dib;
    QImage expected;
};

HandDib paletteDib(int w, int h, int bits, bool rle8 = false) {
    const int colours = 1 << bits;
    QVector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(qRgb((i * 37) & 0xFF, (i * 91 + 20) & 0xFF, (255 - i * 13) & 0xFF));
    auto index = [&](int x, int y) { return (x * 3 + y * 5 + (x * y) % 7) % colours; };
    HandDib out;
    out.expected = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.expected.setPixel(x, y, palette[index(x, y)]);

    QByteArray pixels;
    if (rle8) {
        for (int y = h - 1; y >= 0; --y) {
            int x = 0;
            while (x < w) {
                int run = 1;
                while (x + run < w && run < 255 && index(x + run, y) == index(x, y)) ++run;
                pixels.append(char(run));
                pixels.append(char(index(x, y)));
                x += run;
            }
            pixels.append('\0');
            pixels.append('\0');  // end of line
        }
        pixels.append('\0');
        pixels.append('\1');  // end of bitmap
    } else {
        const int stride = ((w * bits + 31) / 32) * 4;
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(stride, '\0');
            for (int x = 0; x < w; ++x) {
                const int bit = x * bits;
                row[bit / 8] = char(uchar(row[bit / 8]) | (index(x, y) << (8 - bits - bit % 8)));
            }
            pixels += row;
        }
    }
    put32(out.dib, 40);
    put32(out.dib, w);
    put32(out.dib, h);
    put16(out.dib, 1);
    put16(out.dib, bits);
    put32(out.dib, rle8 ? 1 : 0);
    put32(out.dib, pixels.size());
    put32(out.dib, 0);
    put32(out.dib, 0);
    put32(out.dib, 0);
    put32(out.dib, 0);
    for (QRgb c : palette) {
        out.dib.append(char(qBlue(c)));
        out.dib.append(char(qGreen(c)));
        out.dib.append(char(qRed(c)));
        out.dib.append('\0');
    }
    out.dib += pixels;
    return out;
}

// 32-bit BI_RGB DIB whose fourth byte is junk (the loader ignores it).
HandDib dib32(int w, int h) {
    HandDib out;
    out.expected = QImage(w, h, QImage::Format_RGB32);
    put32(out.dib, 40);
    put32(out.dib, w);
    put32(out.dib, h);
    put16(out.dib, 1);
    put16(out.dib, 32);
    for (int i = 0; i < 6; ++i) put32(out.dib, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = qRgb(x * 40, y * 60, 200);
            out.expected.setPixel(x, y, c);
            out.dib.append(char(qBlue(c)));
            out.dib.append(char(qGreen(c)));
            out.dib.append(char(qRed(c)));
            out.dib.append(char(x * 17));
        }
    return out;
}

QImage noiseImage(int w, int h, quint32 seed) {
    QRandomGenerator gen(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (gen.generate() & 0xFFFFFF));
    return image;
}

QImage fewColours(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(207, 223, 200), qRgb(20, 60, 120), qRgb(255, 255, 255), qRgb(0, 0, 0),
                            qRgb(200, 30, 30)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, colours[(x / 3 + y) % 5]);
    return image;
}

QByteArray bmpFile(const QByteArray& dib, quint32 pixelOffset) {
    QByteArray file("BM");
    put32(file, 14 + dib.size());
    put32(file, 0);
    put32(file, 14 + pixelOffset);
    return file + dib;
}

}  // namespace

TEST(PictureLibrary, WriterRoundTripNamesInAnyCaseMissingNameEmpty) {
    const QImage a = noiseImage(37, 21, 1);  // odd width: row padding
    const QImage b = noiseImage(1, 1, 2);
    const QImage c = fewColours(30, 30);
    const QByteArray bytes =
        tools::writePictureLibrary({{"MessageBox_Background", a, 24},
                                    {"Messagebox_Ok_Up", b, 24},
                                    {"MainForm_Tools_Text_Exit_Move", c, 8},
                                    {"messagebox_ok_up", a, 24}});  // duplicate: first wins
    auto lib = PictureLibrary::fromBytes(bytes);
    ASSERT_TRUE(lib->isValid());
    EXPECT_EQ(lib->names().size(), 3);
    for (const char* name : {"MessageBox_Background", "MESSAGEBOX_BACKGROUND", "messagebox_background"})
        EXPECT_EQ(lib->picture(name), a) << name;
    EXPECT_EQ(lib->picture("Messagebox_OK_up"), b);
    EXPECT_EQ(lib->picture("MainForm_Tools_Text_Exit_Move"), c);
    EXPECT_TRUE(lib->picture("Messagebox_Cancel_Up").isNull());
    EXPECT_FALSE(lib->contains("Messagebox_Cancel_Up"));
    EXPECT_TRUE(lib->picture("").isNull());
}

TEST(PictureLibrary, EmptyLibraryAndUnreadableFiles) {
    auto lib = PictureLibrary::fromBytes(tools::writePictureLibrary({}));
    EXPECT_TRUE(lib->isValid());
    EXPECT_TRUE(lib->names().isEmpty());
    EXPECT_EQ(PictureLibrary::open("/nonexistent/Halbrek3.dll"), nullptr);
    test::TempDir dir;
    auto text = PictureLibrary::open(dir.write("x.dll", "not a library"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isValid());
    EXPECT_TRUE(text->picture("anything").isNull());
}

TEST(PictureLibrary, DecodesEveryDepthAndRle8) {
    const struct {
        const char* what;
        HandDib dib;
    } cases[] = {
        {"1-bit", paletteDib(13, 7, 1)},      {"4-bit", paletteDib(9, 5, 4)}, {"8-bit", paletteDib(17, 6, 8)},
        {"rle8", paletteDib(40, 9, 8, true)}, {"32-bit", dib32(5, 4)},
    };
    for (const auto& c : cases) {
        const QImage decoded = PictureLibrary::decodeDib(c.dib.dib);
        EXPECT_EQ(decoded, c.dib.expected) << c.what;
    }
}

TEST(PictureLibrary, ReadsLibraryBuiltByWindresIdentically) {
    const QString windres = QStandardPaths::findExecutable("i686-w64-mingw32-windres");
    const QString ld = QStandardPaths::findExecutable("i686-w64-mingw32-ld");
    if (windres.isEmpty() || ld.isEmpty()) GTEST_SKIP() << "binutils-mingw-w64-i686 not installed";
    test::TempDir dir;
    struct Source {
        QString name;
        QByteArray bmp;
        QImage expected;
    };
    QList<Source> sources;
    const QImage noise = noiseImage(23, 11, 7);
    sources.push_back({"MessageBox_Background", tools::encodeBmpFile(noise, 24), noise});
    const QImage few = fewColours(12, 12);
    sources.push_back({"Messagebox_Ok_Up", tools::encodeBmpFile(few, 8), few});
    for (const auto& [name, hand] : {std::pair{"Mono_Pic", paletteDib(13, 7, 1)},
                                     {"Four_Pic", paletteDib(9, 5, 4)},
                                     {"Rle_Pic", paletteDib(40, 9, 8, true)},
                                     {"Deep_Pic", dib32(5, 4)}}) {
        quint32 headerAndPalette = 40;
        const quint16 bits = quint16(uchar(hand.dib[14]) | (uchar(hand.dib[15]) << 8));
        if (bits <= 8) headerAndPalette += (1u << bits) * 4;
        sources.push_back({name, bmpFile(hand.dib, headerAndPalette), hand.expected});
    }
    QByteArray rc;
    for (const Source& s : sources) {
        dir.write(s.name + ".bmp", s.bmp);
        rc += s.name.toUtf8() + " BITMAP \"" + dir.file(s.name + ".bmp").toUtf8() + "\"\n";
    }
    dir.write("pictures.rc", rc);
    ASSERT_EQ(QProcess::execute(windres, {"--preprocessor=cat", dir.file("pictures.rc"), "-O", "coff", "-o",
                                          dir.file("pictures.o")}),
              0);
    ASSERT_EQ(
        QProcess::execute(ld, {"--dll", "-e", "0", "-s", "-o", dir.file("ref.dll"), dir.file("pictures.o")}),
        0);

    auto reference = PictureLibrary::open(dir.file("ref.dll"));
    ASSERT_NE(reference, nullptr);
    ASSERT_TRUE(reference->isValid());
    EXPECT_EQ(reference->names().size(), sources.size());
    QList<tools::LibraryBitmap> ours;
    for (const Source& s : sources) {
        // Qt's own BMP reader on the source file is a second, independent decoder.
        EXPECT_EQ(QImage::fromData(s.bmp, "BMP").convertToFormat(QImage::Format_RGB32), s.expected)
            << s.name.toStdString();
        EXPECT_EQ(reference->picture(s.name.toLower()), s.expected) << s.name.toStdString();
        ours.push_back({s.name, s.expected, 24});
    }
    // Our writer's library holds the same names and pictures.
    const QString oursPath = dir.write("ours.dll", tools::writePictureLibrary(ours));
    auto mine = PictureLibrary::open(oursPath);
    ASSERT_NE(mine, nullptr);
    QStringList a = mine->names(), b = reference->names();
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    for (const Source& s : sources) EXPECT_EQ(mine->picture(s.name), reference->picture(s.name));

    const QString wrestool = QStandardPaths::findExecutable("wrestool");
    if (!wrestool.isEmpty()) {
        QProcess p;
        p.start(wrestool, {"-l", oursPath});
        ASSERT_TRUE(p.waitForFinished());
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        for (const Source& s : sources)
            EXPECT_TRUE(listing.contains("'" + s.name.toUpper() + "'")) << listing.toStdString();
    }
}

TEST(PictureLibrary, DamagedLibrariesNeverCrash) {
    QList<tools::LibraryBitmap> bitmaps{{"A_Up", noiseImage(19, 9, 3), 24},
                                        {"B_Down", fewColours(10, 10), 8}};
    const QByteArray good = tools::writePictureLibrary(bitmaps);
    auto touchAll = [](const QByteArray& bytes) {
        auto lib = PictureLibrary::fromBytes(bytes);
        for (const QString& n : lib->names()) (void)lib->picture(n);
        (void)lib->picture("A_Up");
        (void)lib->picture("B_Down");
    };
    for (int size = 0; size < good.size(); size += 7) touchAll(good.left(size));
    QRandomGenerator gen(20240521);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        const int flips = 1 + int(gen.bounded(8));
        for (int i = 0; i < flips; ++i)
            bytes[int(gen.bounded(quint32(bytes.size())))] = char(gen.bounded(256));
        touchAll(bytes);
    }
    for (int round = 0; round < 50; ++round) {
        QByteArray noise(int(gen.bounded(4096)), '\0');
        for (char& c : noise) c = char(gen.bounded(256));
        noise[0] = 'M';
        if (noise.size() > 1) noise[1] = 'Z';
        touchAll(noise);
    }
    // Damaged DIBs: truncated, and with header fields replaced by extremes.
    const HandDib rle = paletteDib(40, 9, 8, true);
    for (int size = 0; size < rle.dib.size(); size += 3) (void)PictureLibrary::decodeDib(rle.dib.left(size));
    for (int field = 4; field < 40; field += 2)
        for (quint16 v : {quint16(0), quint16(0x7FFF), quint16(0xFFFF)}) {
            QByteArray d = rle.dib;
            d[field] = char(v & 0xFF);
            d[field + 1] = char(v >> 8);
            (void)PictureLibrary::decodeDib(d);
        }
}

namespace {

// A library whose resource tree is built by hand: typeCount type entries, all
// of type bitmap and all pointing at one directory of nameCount numbered
// names, each leading straight to one small picture; after the resource
// section, extraSections empty ones.
QByteArray wideLibrary(int typeCount, int nameCount, int extraSections = 0) {
    constexpr quint32 kRva = 0x1000;
    const quint32 kRaw = (0x138 + quint32(1 + extraSections) * 40 + 0x1FF) & ~0x1FFu;
    const quint32 nameDir = 16 + quint32(typeCount) * 8;
    const quint32 leaf = nameDir + 16 + quint32(nameCount) * 8;
    const quint32 pixels = leaf + 16;
    QByteArray tree;
    auto directory = [&](int count) {
        put32(tree, 0);
        put32(tree, 0);
        put32(tree, 0);
        put16(tree, 0);
        put16(tree, quint16(count));
    };
    directory(typeCount);
    for (int i = 0; i < typeCount; ++i) {
        put32(tree, 2);
        put32(tree, 0x80000000u | nameDir);
    }
    directory(nameCount);
    for (int i = 0; i < nameCount; ++i) {
        put32(tree, quint32(i + 1));
        put32(tree, leaf);
    }
    const HandDib picture = dib32(1, 1);
    put32(tree, kRva + pixels);
    put32(tree, quint32(picture.dib.size()));
    put32(tree, 0);
    put32(tree, 0);
    tree += picture.dib;

    QByteArray pe(0x40, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    pe[0x3C] = 0x40;
    pe += QByteArray("PE\0\0", 4);
    put16(pe, 0x14C);  // COFF header: machine, sections, optional header of 224 bytes
    put16(pe, quint16(1 + extraSections));
    put32(pe, 0);
    put32(pe, 0);
    put32(pe, 0);
    put16(pe, 224);
    put16(pe, 0x2102);
    QByteArray optional(224, '\0');
    optional[0] = 0x0B;
    optional[1] = 0x01;
    optional[92] = 16;  // data directories
    QByteArray resource;
    put32(resource, kRva);
    put32(resource, quint32(tree.size()));
    optional.replace(96 + 16, 8, resource);
    pe += optional;
    pe += QByteArray(".rsrc\0\0\0", 8);
    put32(pe, quint32(tree.size()));
    put32(pe, kRva);
    put32(pe, quint32(tree.size()));
    put32(pe, kRaw);
    pe += QByteArray(16, '\0');
    pe += QByteArray(extraSections * 40, '\0');
    pe += QByteArray(int(kRaw) - pe.size(), '\0');
    return pe + tree;
}

}  // namespace

TEST(PictureLibrary, WideTreesAreWalkedOnceAndHostileOnesRefused) {
    const struct {
        const char* label;
        int types;
        int names;
        int extraSections;
        bool accepted;
    } cases[] = {
        {"a few names", 1, 10, 0, true},
        {"type entries repeated over one name directory", 300, 200, 0, true},
        {"the widest directory alone", 1, 65535, 0, true},
        {"every type entry at one 65,535-entry directory", 65535, 65535, 0, false},
        {"a section table a linker writes", 1, 10, 40, true},
        // Every address is looked up through every section: thousands of them
        // over a wide directory would be the same slow walk.
        {"a section table of thousands", 1, 30000, 5000, false},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = wideLibrary(c.types, c.names, c.extraSections);
        QElapsedTimer timer;
        timer.start();
        auto lib = PictureLibrary::fromBytes(bytes);
        const qint64 ms = timer.elapsed();
        EXPECT_EQ(lib->isValid(), c.accepted) << c.label;
        EXPECT_EQ(lib->names().size(), c.accepted ? c.names : 0) << c.label;
        EXPECT_EQ(lib->picture("#1").isNull(), !c.accepted) << c.label;
        // Refused at once: walked whole, the hostile tree took about half an hour.
        if (!c.accepted) {
            EXPECT_LT(ms, 1000) << c.label;
        }
    }
}

TEST(PictureLibrary, MappedLibraryDecodesEachNameOnce) {
    const QImage face = noiseImage(40, 20, 5);
    const QByteArray bytes =
        tools::writePictureLibrary({{"Button_Up", face, 24}, {"Other", fewColours(9, 9), 8}});
    test::TempDir dir;
    auto lib = PictureLibrary::open(dir.write("Halbrek3.dll", bytes));
    ASSERT_NE(lib, nullptr);
    ASSERT_TRUE(lib->isValid());
    const QImage first = lib->picture("Button_Up");
    const QImage again = lib->picture("BUTTON_UP");
    EXPECT_EQ(first, face);
    EXPECT_EQ(first.constBits(), again.constBits()) << "decoded a second time";
    EXPECT_EQ(lib->dib("other"), PictureLibrary::fromBytes(bytes)->dib("Other"));
    EXPECT_EQ(lib->picture("Other"), fewColours(9, 9));
    // A copy given out stays intact when its holder paints on it.
    QImage painted = lib->picture("Button_Up");
    painted.fill(Qt::red);
    EXPECT_EQ(lib->picture("Button_Up"), face);
}

// A window asking for a picture its library lacks leaves one line in the log,
// however often it asks (the edition walk reads it there); the decode ahead's
// tries of every skin's names and an empty name leave none.
TEST(PictureLibrary, AMissingPictureIsLoggedOnceWhenAWindowAsksForIt) {
    test::TempDir dir;
    const QString path =
        dir.write("Halbrek3.dll", tools::writePictureLibrary({{"Button_Up", noiseImage(8, 8, 1), 24}}));
    const QString previous = logFilePath();
    setLogFilePath(dir.file("log/tamsel.log"));
    {
        auto ahead = PictureLibrary::open(path);
        ASSERT_NE(ahead, nullptr);
        ahead->decodeAhead({"Button_Up", "Ahead_Only"});
    }  // waits for the decode ahead
    auto lib = PictureLibrary::open(path);
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(lib->picture("Messagebox_Cancel_Up").isNull());
    EXPECT_TRUE(lib->picture("MESSAGEBOX_CANCEL_UP").isNull());
    EXPECT_TRUE(lib->picture("").isNull());
    EXPECT_FALSE(lib->picture("Button_Up").isNull());
    setLogFilePath(previous);
    const QString log = QString::fromUtf8(test::readAll(dir.file("log/tamsel.log")));
    EXPECT_EQ(log.count("is missing from"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("Picture \"Messagebox_Cancel_Up\" is missing from ")) << log.toStdString();
    EXPECT_FALSE(log.contains("Ahead_Only")) << log.toStdString();
}

// A window's build asks for pictures while the decode ahead runs over the
// same names (and other threads ask too): every asker gets the picture's
// pixels, and once done, one copy is kept and shared.
TEST(PictureLibrary, PicturesAskedForFromSeveralThreadsDuringTheDecodeAheadAreTheSame) {
    QList<tools::LibraryBitmap> entries;
    QStringList names;
    for (int i = 0; i < 24; ++i) {
        names << QStringLiteral("Face%1").arg(i);
        entries.append({names.last(), noiseImage(300 + i, 200, quint32(i)), 24});
    }
    test::TempDir dir;
    auto lib = PictureLibrary::open(dir.write("Halbrek3.dll", tools::writePictureLibrary(entries)));
    ASSERT_NE(lib, nullptr);
    lib->decodeAhead(names);
    QStringList backwards = names;
    std::reverse(backwards.begin(), backwards.end());
    QVector<QImage> seen(names.size() * 2);
    std::thread other([&] {
        for (int i = 0; i < backwards.size(); ++i) seen[names.size() + i] = lib->picture(backwards[i]);
    });
    for (int i = 0; i < names.size(); ++i) seen[i] = lib->picture(names[i].toUpper());
    other.join();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(seen[i], entries[i].image);
        EXPECT_EQ(seen[2 * names.size() - 1 - i], entries[i].image);
        EXPECT_EQ(lib->picture(names[i]).constBits(), lib->picture(names[i]).constBits()) << "one copy kept";
    }
}

// The depths skins use are decoded without Qt's BMP reader: they must come
// out exactly as the reader gives them, rows either way up, rows padded, and
// an 8-bit pixel outside a short palette left to the reader.
TEST(PictureLibrary, DirectDecodingMatchesTheBmpReader) {
    auto dib = [](int w, int h, int bits, int colours, quint32 seed) {
        QRandomGenerator gen(seed);
        QByteArray d;
        put32(d, 40);
        put32(d, quint32(w));
        put32(d, quint32(h));
        put16(d, 1);
        put16(d, quint16(bits));
        put32(d, 0);
        const int stride = ((w * bits + 31) / 32) * 4;
        put32(d, quint32(stride * qAbs(h)));
        put32(d, 0);
        put32(d, 0);
        put32(d, quint32(colours));
        put32(d, 0);
        // A colour count of 0 means the full table of an 8-bit picture.
        const int entries = colours ? colours : (bits == 8 ? 256 : 0);
        for (int i = 0; i < entries; ++i) put32(d, gen.generate());
        const quint32 pixels = quint32(d.size());
        for (int i = 0; i < stride * qAbs(h); ++i) d.append(char(gen.generate() & 0xFF));
        return std::pair{d, pixels};
    };
    const struct {
        const char* what;
        int w, h, bits, colours;
    } cases[] = {
        {"24-bit bottom-up, padded rows", 13, 7, 24, 0},
        {"24-bit top-down", 6, -5, 24, 0},
        {"24-bit with an unused palette", 5, 3, 24, 16},
        {"32-bit top-down", 7, -4, 32, 0},
        {"8-bit full palette", 11, 6, 8, 256},
        {"8-bit full palette top-down", 9, -3, 8, 0},
        {"8-bit pixels outside the palette", 10, 4, 8, 5},
        {"24-bit bottom-up, taller than a block of rows", 9, 200, 24, 0},
        {"8-bit top-down, taller than a block of rows", 5, -150, 8, 0},
    };
    quint32 seed = 1;
    for (const auto& c : cases) {
        const auto [d, pixels] = dib(c.w, c.h, c.bits, c.colours, seed++);
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(bmpFile(d, pixels), "BMP")) << c.what;
        EXPECT_EQ(PictureLibrary::decodeDib(d), expected.convertToFormat(QImage::Format_RGB32)) << c.what;
        // The stored rows are handed back block by block, in stored order, as
        // they are read; the picture is the same.
        QList<std::pair<qint64, qint64>> given;
        const QImage withRelease = PictureLibrary::decodeDib(d, [&](const char* start, qint64 size) {
            given.append({start - d.constData(), size});
        });
        if (withRelease.isNull()) continue;  // left to the BMP reader
        EXPECT_EQ(withRelease, expected.convertToFormat(QImage::Format_RGB32)) << c.what;
        const qint64 stride = ((qint64(c.w) * c.bits + 31) / 32) * 4;
        // (blocks of 16 rows: a thread waiting for the decode sees it move on often)
        const int blocks = (qAbs(c.h) - 1) / 16;
        ASSERT_EQ(given.size(), blocks) << c.what;
        for (int b = 0; b < blocks; ++b)
            EXPECT_EQ(given[b], std::make_pair(qint64(pixels) + b * 16 * stride, 16 * stride)) << c.what;
        // Told to stop at its first block of rows (another thread's decode of
        // the same picture is done), it gives up: no second decode by the reader.
        int asked = 0;
        const QImage stopped = PictureLibrary::decodeDibUnless(d, {}, [&] { return ++asked > 0; });
        EXPECT_EQ(stopped.isNull(), blocks > 0) << c.what;
        EXPECT_EQ(asked, std::min(blocks, 1)) << c.what;
    }
}

// Once the launcher has painted, the library reads its pictures with the
// file's reads (a large one a block of rows at a time, in each depth skins
// use) and decodes a large picture into huge pages: the pixels are the same.
// Several threads asking for the same large picture at once each decode it
// until one is done, and all get that one.
TEST(PictureLibrary, AfterTheLauncherPicturesAreReadAndTheFirstDecodeDoneIsShared) {
    allowHugePictures();
    const QImage large = noiseImage(1024, 768, 77);
    QList<tools::LibraryBitmap> entries{{"Skin_Background", large, 24},
                                        {"Skin_Wide", noiseImage(1030, 700, 78), 32},
                                        {"Skin_Palette", fewColours(1210, 901), 8}};
    QStringList names{"Skin_Background", "Skin_Wide", "Skin_Palette"};
    for (int i = 0; i < 12; ++i) {
        names << QStringLiteral("Face%1").arg(i);
        entries.append({names.last(), noiseImage(36 + i, 30, quint32(i)), 24});
    }
    test::TempDir dir;
    const QString path = dir.write("Halbrek3.dll", tools::writePictureLibrary(entries));
    for (int round = 0; round < 4; ++round) {
        auto lib = PictureLibrary::open(path);
        ASSERT_NE(lib, nullptr);
        if (round % 2) lib->decodeAhead(names);
        QVector<QImage> seen(4);
        std::vector<std::thread> askers;
        for (int t = 0; t < 3; ++t)
            askers.emplace_back(
                [&, t] { seen[t] = lib->picture(t == 1 ? "SKIN_BACKGROUND" : "Skin_Background"); });
        seen[3] = lib->picture("skin_background");
        for (std::thread& t : askers) t.join();
        for (const QImage& s : seen) {
            EXPECT_EQ(s, large);
            EXPECT_EQ(s.constBits(), lib->picture("Skin_Background").constBits()) << "one copy kept";
        }
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(lib->picture(names[i]), entries[i].image.convertToFormat(QImage::Format_RGB32))
                << names[i].toStdString();
    }
}
