#pragma once
// A regular file opened for reading by the dictionary's index readers: one
// open and one status call, then every read names its position (no seeks).
// A missing file, a folder, a FIFO or a device is not opened (nor waited on).
#include <QString>
#include <cstdint>

namespace tamsel {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& nativePath);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The length when it was opened; 0 when not open.
    int64_t size() const { return m_size; }
    // length bytes from position from into to; false when they are not all there.
    bool readAt(int64_t from, char* to, int64_t length) const;

private:
    int m_fd = -1;
    int64_t m_size = 0;
};

}  // namespace tamsel
