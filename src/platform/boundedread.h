#pragma once
// Reading a file that came from outside the program (course content, pages,
// pictures): only a regular file is read, and only up to a size limit, so a
// device ("/dev/zero"), a FIFO or a socket named by content never blocks the
// program or fills its memory. The file is opened without waiting (a FIFO
// never blocks the open) and checked on the opened descriptor, so it cannot
// be swapped between the check and the read.
#include <QByteArray>
#include <QString>

#include "platform/filestamp.h"

#include <functional>

namespace tamsel {

// The largest picture or page resource the program reads.
inline constexpr qint64 kLargestContentFile = 64 * 1024 * 1024;

// What a read saw of the file besides its bytes, for a caller that tells a
// file that is not there (nothing to say) from one it could not read.
struct RegularFileFacts {
    bool missing = false;   // no such file or folder, or not a regular file
    bool readOnly = false;  // the owner's write bit is off
    FileStamp stamp;        // the file as the read opened it
    // The bytes read are, byte for byte and to their end, those the caller
    // said it expected (readRegularFileInChunks): data was not written then.
    bool asExpected = false;
};

// False with a reason ("not a regular file", "larger than 67108864 bytes",
// the system's reason) when the file is not read, data then left empty. The
// bytes go into data's own memory when it has room (a caller reading one file
// after another into one buffer touches no fresh memory).
bool readRegularFile(const QString& nativePath, qint64 limit, QByteArray* data, QString* why = nullptr,
                     RegularFileFacts* facts = nullptr);

// Told of the bytes as they come: the buffer and how many of its bytes are
// read so far. (Its bytes may move between calls as the buffer grows.)
using ReadProgress = std::function<void(const QByteArray& bytes, qint64 done)>;

// readRegularFile, reading at most `chunk` bytes at a time and telling
// `arrived` after each: a caller working through the bytes meanwhile finds
// them still in the processor's cache. What it made of them is to be thrown
// away when the read fails.
//
// With `expected` (the bytes the caller already holds, say from an earlier
// read of the file), the runs are read into a small buffer of their own and
// compared with those bytes while they are in the cache, and written into
// data only from the first that differs on (the equal start then copied from
// `expected`, and `arrived` told from there): a file read again unchanged
// costs a compare, not a write of all its bytes. facts->asExpected says so.
bool readRegularFileInChunks(const QString& nativePath, qint64 limit, QByteArray* data, qint64 chunk,
                             const ReadProgress& arrived, QString* why = nullptr,
                             RegularFileFacts* facts = nullptr, const QByteArray* expected = nullptr);

}  // namespace tamsel
