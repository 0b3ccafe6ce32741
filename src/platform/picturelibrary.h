#pragma once
// A picture library: a Windows resource DLL (PE32 or PE32+) whose RT_BITMAP
// resources carry the skin pictures, addressed by name without regard to case.
//
// On disk: DOS header -> "PE\0\0" -> COFF header -> optional header, whose data
// directory 2 gives the RVA of the resource tree; the tree has three levels
// (type -> name -> language) and its leaves give the RVA and size of a DIB
// (BITMAPINFOHEADER or BITMAPCOREHEADER, colour table, pixels) without the
// BITMAPFILEHEADER. RVAs are mapped to file offsets through the section table.
//
// Invariants: the file is mapped read-only (read whole only where it cannot
// be mapped); every offset and size read from it is checked against the
// mapping before use, so a damaged library gives empty pictures (or no names
// at all), never a read outside it. The walk of the resource tree visits each
// name directory once and reads at most kMaxWalkedEntries entries in all; a
// tree past that bound (or with an absurd section table) is refused as
// damaged, so a hostile library costs no more than a large real one. A name
// the library lacks gives a null QImage and no message. Pictures come back as
// QImage::Format_RGB32 (alpha of 32-bit DIBs is ignored, as the platform's
// bitmap loader ignores it); each name is decoded once and kept until the
// library is freed (a button face shared by many buttons costs one decode).
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QFile;

namespace tamsel {

class PictureLibrary {
public:
    // Directory entries a resource tree may hold in all (types, names and the
    // language entries read): far above any skin, far below a hostile tree.
    static constexpr int kMaxWalkedEntries = 65536;

    ~PictureLibrary();

    // Reads a library file; null when the file cannot be read. A file that is
    // readable but no valid library gives a library without names.
    static std::unique_ptr<PictureLibrary> open(const QString& nativePath);
    // Parses a library held in memory.
    static std::unique_ptr<PictureLibrary> fromBytes(const QByteArray& bytes, const QString& path = {});

    QString path() const { return m_path; }
    // True when a resource tree was found (possibly without bitmaps).
    bool isValid() const { return m_valid; }
    // The bitmap names in the order the library stores them; numbered bitmaps
    // appear as "#101".
    QStringList names() const { return m_names; }
    bool contains(const QString& name) const;
    // The named bitmap; null when it is missing or cannot be decoded (each
    // missing or damaged name is logged once). Decoded once per name; later
    // calls share the same pixels. Threads may ask at once: one asking for a
    // picture another is decoding decodes it too, each stopping as soon as
    // the other's is done (the one kept is the first done), rather than wait
    // for a thread a loaded machine may not run.
    QImage picture(const QString& name) const;
    // Decodes the named bitmaps into the cache on two threads of its own
    // while the caller goes on (the pictures a window is about to show, in
    // the order it asks for them): the first takes them from the front of
    // the list, the second from its back, each passing over those another
    // thread has begun, so that a window asking from the front meets the
    // second halfway. The library waits for the threads before it goes.
    // While it runs, the file's pages another thread's decode read through
    // the mapping are given back by this thread at its end, in one go: each
    // giving back interrupts every processor the program runs on, which the
    // window being built would pay for picture by picture.
    void decodeAhead(const QStringList& names);
    // Tells libraries apart over the process's life (an address may be
    // taken again by the library opened after this one is freed).
    quint64 serial() const { return m_serial; }
    // The stored DIB of a name (no file header); empty when missing.
    QByteArray dib(const QString& name) const;

    // Decodes one DIB (as stored in a resource; dibdecode.h) into an RGB32 image; null when
    // the DIB is damaged. 1, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8. Pixels
    // a run-length code skips are colour 0 of the table; 16-bit channels are
    // widened by bit replication (dibpixels.h).
    // consumed: told of each block of stored rows once read (uncompressed DIBs).
    using Consumed = std::function<void(const char* start, qint64 size)>;
    static QImage decodeDib(const QByteArray& dib, const Consumed& consumed = {});
    // The same, given up (null) when stop says so between blocks of rows
    // (uncompressed DIBs; the others are decoded whole).
    using Stop = std::function<bool()>;
    static QImage decodeDibUnless(const QByteArray& dib, const Consumed& consumed, const Stop& stop);

private:
    struct Entry {
        qint64 offset = 0;
        qint64 size = 0;
    };
    PictureLibrary();
    void parse();
    QImage picture(const QString& name, bool unlessBegun) const;
    bool walkTree();
    // The file's pages of an entry given back now, or by the decode ahead
    // when it runs and the caller is another thread.
    void releaseEntryPages(const Entry& entry) const;

    const quint64 m_serial;
    QString m_path;
    std::unique_ptr<QFile> m_file;  // holds the mapping m_bytes points into
    QByteArray m_bytes;
    bool m_valid = false;
    QStringList m_names;
    QHash<QString, Entry> m_entries;  // key: upper-cased name
    mutable QMutex m_cacheMutex;
    mutable QHash<QString, QImage> m_pictures;  // key: upper-cased name
    // A name's decodes running now (one or more threads'); done once one
    // has put its picture in the cache.
public:
    struct SharedDecode;  // a large picture's decode, shared by its askers (dibdecode.h)

private:
    struct Decoding {
        std::atomic<bool> done{false};
        int runners = 0;                       // under m_cacheMutex
        std::shared_ptr<SharedDecode> shared;  // under m_cacheMutex
    };
    mutable QHash<QString, std::shared_ptr<Decoding>> m_decoding;  // key: upper-cased name
    mutable qint64 m_cachedBytes = 0;
    void joinAhead();
    std::thread m_ahead[2];
    mutable int m_aheadRunning = 0;              // under m_cacheMutex
    mutable QVector<Entry> m_releaseAfterAhead;  // under m_cacheMutex
    mutable QSet<QString> m_missingLogged;       // under m_cacheMutex; upper-cased names
};

}  // namespace tamsel
