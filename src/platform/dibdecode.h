#pragma once
// The DIBs a picture library stores (a BITMAPINFOHEADER or BITMAPCOREHEADER,
// the colour table and the pixels, without the BITMAPFILEHEADER), decoded
// into RGB32 pictures: PictureLibrary::decodeDib and decodeDibUnless (defined
// in dibdecode.cpp), and a large picture's decode read from the file a block
// of rows at a time and shared by the threads that ask for it meanwhile.
//
// The depths skins use (8, 24 and 32 bits, uncompressed, 40-byte header) are
// decoded straight from the stored rows; run-length coded and 16-bit DIBs by
// dibpixels.h; the rest by Qt's BMP reader. Every offset and size is checked
// against the bytes given before use; a DIB of more than 64 M pixels, or
// whose rows reach past its bytes, is refused as damaged (a null picture).
#include <QByteArray>
#include <QImage>

#include <condition_variable>
#include <mutex>

#include "platform/picturelibrary.h"

namespace tamsel {

// A large picture decoded by every thread that asks for it meanwhile: each
// takes the next block of rows not taken (the first asker from the top of
// the stored rows, the later ones from their bottom) into the one picture,
// so its fresh memory is touched once, by whichever threads run, and no
// copy is made to be thrown away.
struct PictureLibrary::SharedDecode {
    std::mutex mutex;
    std::condition_variable finished;
    bool begun = false;
    QImage image;  // made by the first asker
    uchar* pixels = nullptr;
    qsizetype bytesPerLine = 0;
    int front = 0;  // the blocks not taken: [front, back)
    int back = 0;
    int running = 0;  // blocks being decoded
    bool failed = false;
};

namespace dib {

// Bounds-checked little-endian reads from one buffer (a DIB, or the whole
// library for its resource tree). Every read returns false instead of
// leaving the buffer.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}
    bool has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    bool u16(qint64 offset, quint16* v) const {
        if (!has(offset, 2)) return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data + offset);
        *v = quint16(p[0] | (p[1] << 8));
        return true;
    }
    bool u32(qint64 offset, quint32* v) const {
        if (!has(offset, 4)) return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data + offset);
        *v = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
        return true;
    }
    qint64 size() const { return m_size; }

private:
    const char* m_data;
    qint64 m_size;
};

// size bytes of the file from offset, whole; false on any failure.
bool readAt(int fd, char* into, qint64 size, qint64 offset);

// A large picture of a depth skins use, read from the file a block of rows
// at a time into one small buffer and decoded from there into the picture
// shared with the other askers: no block of fresh memory for its stored
// bytes (on a virtual machine each fresh page costs more than copying it).
// Null with *handled false when it is of another kind, too large for memory
// or a read failed: the caller reads it whole then.
QImage decodeFromFile(int fd, qint64 offset, qint64 size, PictureLibrary::SharedDecode& shared, bool fromBack,
                      bool* handled);

}  // namespace dib

}  // namespace tamsel
