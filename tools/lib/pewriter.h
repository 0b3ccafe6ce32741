#pragma once
// Writes picture libraries: resource-only PE32 DLLs (i386, no code, one
// ".rsrc" section) holding named RT_BITMAP resources, as a Windows resource
// compiler and linker would produce them, so the program's PictureLibrary
// and the platform's own loader both read them.
//
// Layout: DOS header (e_lfanew 0x80) | "PE\0\0" | COFF header | PE32 optional
// header with 16 data directories | one section header | padding to 0x200 |
// .rsrc at RVA 0x1000: type directory (RT_BITMAP) -> name directory (names
// upper-cased and sorted, as the resource compiler stores them) -> language
// directories (0x0409) -> data entries -> name strings -> DIBs (8-aligned).
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

namespace tamsel::tools {

struct LibraryBitmap {
    QString name;
    QImage image;
    int bitCount = 24;  // 24, or 8 (palette of the image's colours; at most 256)
};

// A picture already encoded as a DIB, for one written into many libraries.
struct EncodedBitmap {
    QString name;
    QByteArray dib;
};

// The DIB of an image (BITMAPINFOHEADER, palette, bottom-up rows), as stored
// in a resource and in a .bmp file after its 14-byte file header.
QByteArray encodeDib(const QImage& image, int bitCount = 24);
// A .bmp file of the image (file header + DIB).
QByteArray encodeBmpFile(const QImage& image, int bitCount = 24);

// A library of the given bitmaps. Two names equal without regard to case
// keep the first.
QByteArray writePictureLibrary(const QList<LibraryBitmap>& bitmaps, const QList<EncodedBitmap>& encoded = {});
// Same from a name -> picture map, every picture 24-bit; false on a write error.
bool writePictureLibraryFile(const QString& nativePath, const QMap<QString, QImage>& pictures);

}  // namespace tamsel::tools
