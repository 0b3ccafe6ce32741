#include "platform/dibdecode.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "platform/dibpixels.h"
#include "platform/pagememory.h"

namespace tamsel {

namespace {

constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

void putU16(char* p, quint16 v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
void putU32(char* p, quint32 v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// An uncompressed 8-, 24- or 32-bit DIB (40-byte header, bounds already
// checked) written straight into an RGB32 image, as the BMP reader decodes
// it: palette entries and pixels are blue, green, red; the fourth byte of a
// 32-bit pixel is ignored. Null for other depths and for an 8-bit pixel
// outside the palette, which are left to the reader.
// Rows are read in stored order; every block of rows read is handed to
// `consumed` (the caller may give those bytes back).
quint32 loadWord(const uchar* at) {
    quint32 word;
    std::memcpy(&word, at, sizeof word);
    return qFromLittleEndian(word);
}

// A stored row of blue, green, red bytes as opaque 32-bit pixels: four
// pixels at a time from three words (the skins' backgrounds are megabytes of
// them, decoded while the window waits).
void bgrRowToRgb32(const uchar* in, QRgb* out, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, in += 12) {
        const quint32 a = loadWord(in), b = loadWord(in + 4), c = loadWord(in + 8);
        out[x] = 0xFF000000u | (a & 0xFFFFFFu);
        out[x + 1] = 0xFF000000u | (a >> 24) | ((b & 0xFFFFu) << 8);
        out[x + 2] = 0xFF000000u | (b >> 16) | ((c & 0xFFu) << 16);
        out[x + 3] = 0xFF000000u | (c >> 8);
    }
    for (; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
}

// Where the stored rows come from: a pointer to `count` rows from `first`
// (in stored order), valid until the next call; null when they cannot be had.
using StoredRows = std::function<const uchar*(int first, int count)>;

// Small blocks: a decode of the same picture on another thread that is done
// first stops this one within a few hundred microseconds.
constexpr int kBlockRows = 16;

// One stored row as opaque 32-bit pixels; false for an 8-bit pixel outside
// the palette.
bool storedRowToRgb32(const uchar* in, QRgb* out, int width, int bits, const QRgb* palette,
                      qint64 tableCount) {
    switch (bits) {
        case 8:
            for (int x = 0; x < width; ++x) {
                if (in[x] >= tableCount) return false;
                out[x] = palette[in[x]];
            }
            return true;
        case 24:
            bgrRowToRgb32(in, out, width);
            return true;
        case 32:
            // Blue, green, red and an unused byte: the word's low three bytes.
            for (int x = 0; x < width; ++x, in += 4) out[x] = 0xFF000000u | (loadWord(in) & 0xFFFFFFu);
            return true;
    }
    return false;
}

void readPalette(const uchar* table, qint64 tableCount, int bits, QRgb* palette) {
    if (bits == 8)
        for (qint64 i = 0; i < tableCount; ++i)
            palette[i] = qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
}

QImage decodeUncompressed(const uchar* table, qint64 tableCount, const StoredRows& storedRows, int width,
                          int height, int bits, const PictureLibrary::Consumed& consumed,
                          const PictureLibrary::Stop& stop, bool* stopped) {
    if (bits != 8 && bits != 24 && bits != 32) return {};
    const int rows = qAbs(height);
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    QRgb palette[256];
    readPalette(table, tableCount, bits, palette);
    QImage image = newLargePicture(width, rows, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const uchar* block = nullptr;
    for (int stored = 0; stored < rows; ++stored) {
        if (stored % kBlockRows == 0) {
            if (stored > 0) {
                if (consumed) consumed(reinterpret_cast<const char*>(block), stride * kBlockRows);
                if (stop && stop()) {
                    *stopped = true;
                    return {};
                }
            }
            block = storedRows(stored, std::min(kBlockRows, rows - stored));
            if (!block) return {};
        }
        // Positive heights are stored bottom row first.
        const int y = height > 0 ? rows - 1 - stored : stored;
        const uchar* in = block + stride * (stored % kBlockRows);
        if (!storedRowToRgb32(in, reinterpret_cast<QRgb*>(image.scanLine(y)), width, bits, palette,
                              tableCount))
            return {};
    }
    return image;
}

// A DIB's layout, from its header and palette (which `r` holds) and its
// size in all; false for one refused as damaged or too large.
struct DibLayout {
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    qint64 tableCount = 0;
    qint64 pixels = 0;  // where the rows start
    qint64 stride = 0;
    bool rle = false;
    // The depths skins use, decoded straight from the stored rows.
    bool direct() const {
        return !rle && compression == 0 && headerSize == 40 && (bits == 8 || bits == 24 || bits == 32);
    }
};

bool readDibLayout(const dib::Reader& r, qint64 size, DibLayout* out) {
    quint32 headerSize = 0;
    if (!r.u32(0, &headerSize)) return false;
    qint64 width = 0, height = 0;
    quint16 planes = 0, bits = 0;
    quint32 compression = 0, colours = 0;
    qint64 paletteEntry = 4;
    if (headerSize == 12) {
        quint16 w = 0, h = 0;
        if (!r.u16(4, &w) || !r.u16(6, &h) || !r.u16(8, &planes) || !r.u16(10, &bits)) return false;
        width = w;
        height = h;
        paletteEntry = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        quint32 w = 0, h = 0;
        if (!r.u32(4, &w) || !r.u32(8, &h) || !r.u16(12, &planes) || !r.u16(14, &bits) ||
            !r.u32(16, &compression) || !r.u32(32, &colours))
            return false;
        width = qint32(w);
        height = qint32(h);
    } else {
        return false;
    }
    if (planes != 1 || width <= 0 || height == 0 || width > 32768 || qAbs(height) > 32768) return false;
    if (width * qAbs(height) > kMaxPixels) return false;
    switch (bits) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    const bool rle = compression == 1 || compression == 2;
    if (compression > 3 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (compression == 3 && bits != 16 && bits != 32) || (rle && height < 0))
        return false;
    qint64 tableCount = 0;
    if (bits <= 8) {
        const quint32 full = 1u << bits;
        if (colours > full) return false;
        tableCount = colours ? colours : full;
    } else {
        if (colours > 256) return false;
        tableCount = colours;
    }
    const qint64 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    const qint64 pixels = headerSize + masks + tableCount * paletteEntry;
    if (!r.has(0, pixels)) return false;
    const qint64 stride = ((width * bits + 31) / 32) * 4;
    if (pixels + (rle ? 2 : stride * qAbs(height)) > size) return false;
    *out = DibLayout{qint64(headerSize), width, height, bits, compression, tableCount, pixels, stride, rle};
    return true;
}

}  // namespace

namespace dib {

bool readAt(int fd, char* into, qint64 size, qint64 offset) {
    if (fd < 0) return false;
    while (size > 0) {
        const ssize_t got = pread(fd, into, std::size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        offset += got;
        size -= got;
    }
    return true;
}

QImage decodeFromFile(int fd, qint64 offset, qint64 size, PictureLibrary::SharedDecode& shared, bool fromBack,
                      bool* handled) {
    *handled = false;
    constexpr qint64 kLongestHead = 40 + 256 * 4;  // the header and a full palette
    QByteArray head(int(std::min(size, kLongestHead)), Qt::Uninitialized);
    if (!readAt(fd, head.data(), head.size(), offset)) return {};
    DibLayout layout;
    if (!readDibLayout(Reader(head), size, &layout) || !layout.direct()) return {};
    const int width = int(layout.width), rows = int(qAbs(layout.height));
    const int blocks = (rows + kBlockRows - 1) / kBlockRows;
    QRgb palette[256];
    const auto* table = reinterpret_cast<const uchar*>(head.constData()) + layout.headerSize;
    readPalette(table, layout.tableCount, layout.bits, palette);
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (!shared.begun) {
            shared.begun = true;
            shared.image = newLargePicture(width, rows, QImage::Format_RGB32);
            shared.failed = shared.image.isNull();
            if (!shared.failed) {
                shared.pixels = shared.image.bits();
                shared.bytesPerLine = shared.image.bytesPerLine();
            }
            shared.back = blocks;
        }
    }
    QByteArray buffer(int(layout.stride * kBlockRows), Qt::Uninitialized);
    for (;;) {
        int block = 0;
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            if (shared.failed || shared.front >= shared.back) break;
            block = fromBack ? --shared.back : shared.front++;
            ++shared.running;
        }
        const int first = block * kBlockRows, count = std::min(kBlockRows, rows - first);
        bool ok =
            readAt(fd, buffer.data(), layout.stride * count, offset + layout.pixels + layout.stride * first);
        for (int stored = first; ok && stored < first + count; ++stored) {
            // Positive heights are stored bottom row first.
            const int y = layout.height > 0 ? rows - 1 - stored : stored;
            ok = storedRowToRgb32(
                reinterpret_cast<const uchar*>(buffer.constData()) + layout.stride * (stored - first),
                reinterpret_cast<QRgb*>(shared.pixels + shared.bytesPerLine * y), width, layout.bits, palette,
                layout.tableCount);
        }
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.failed = shared.failed || !ok;
        if (--shared.running == 0) shared.finished.notify_all();
    }
    // The blocks the other askers are still decoding.
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.finished.wait(lock, [&] { return shared.running == 0; });
    if (shared.failed) return {};
    *handled = true;
    return shared.image;
}

}  // namespace dib

QImage PictureLibrary::decodeDib(const QByteArray& dib, const Consumed& consumed) {
    return decodeDibUnless(dib, consumed, {});
}

QImage PictureLibrary::decodeDibUnless(const QByteArray& dib, const Consumed& consumed, const Stop& stop) {
    const dib::Reader r(dib);
    DibLayout layout;
    if (!readDibLayout(r, dib.size(), &layout)) return {};
    const qint64 headerSize = layout.headerSize, width = layout.width, height = layout.height,
                 tableCount = layout.tableCount, pixels = layout.pixels;
    const quint16 bits = layout.bits;
    const quint32 compression = layout.compression;
    const bool rle = layout.rle;
    const auto* bytes = reinterpret_cast<const uchar*>(dib.constData());
    // Run-length coded bitmaps: the BMP reader leaves the pixels the codes
    // skip as it found them in memory.
    if (rle) {
        QVector<QRgb> palette(tableCount);
        const uchar* table = bytes + headerSize;
        for (qint64 i = 0; i < tableCount; ++i)
            palette[i] = qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
        return dib::decodeRle(bytes + pixels, dib.size() - pixels, int(width), int(height), bits, palette);
    }
    // 16-bit bitmaps: the BMP reader widens 5-bit channels by a shift, so
    // full white comes out as 248.
    if (bits == 16) {
        dib::Masks masks;
        if (compression == 3) {
            const qint64 at = 40;  // after a 40-byte header, or inside a longer one
            quint32 red = 0, green = 0, blue = 0;
            if (!r.u32(at, &red) || !r.u32(at + 4, &green) || !r.u32(at + 8, &blue)) return {};
            masks = dib::Masks{red & 0xFFFF, green & 0xFFFF, blue & 0xFFFF};
        }
        return dib::decode16(bytes + pixels, int(width), int(height), masks);
    }
    // The depths skins use are decoded straight from the stored bytes; the
    // rest go through Qt's BMP reader.
    if (layout.direct()) {
        bool stopped = false;
        const uchar* rows = bytes + pixels;
        const qint64 stride = layout.stride;
        QImage direct = decodeUncompressed(
            bytes + headerSize, tableCount, [rows, stride](int first, int) { return rows + stride * first; },
            int(width), int(height), bits, consumed, stop, &stopped);
        // Given up for another thread's decode: not decoded again by the reader.
        if (!direct.isNull() || stopped) return direct;
    }
    // Give the DIB its file header and let Qt's BMP reader decode it.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    putU32(file.data() + 2, quint32(14 + dib.size()));
    putU16(file.data() + 6, 0);
    putU16(file.data() + 8, 0);
    putU32(file.data() + 10, quint32(14 + pixels));
    file += dib;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace tamsel
