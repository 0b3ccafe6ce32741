/*
 * Opens a regular file and serves positioned reads, checked against the length taken at opening;
 * the object owns the descriptor and closes it when destroyed.
 */
#include "dictionary/readonlyfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamsel {

ReadOnlyFile::ReadOnlyFile(const QString& nativePath) {
    if (nativePath.isEmpty()) return;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG test then
    // turns it away.
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = st.st_size;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool ReadOnlyFile::readAt(int64_t from, char* to, int64_t length) const {
    if (m_fd < 0 || length < 0 || from < 0 || from + length > m_size) return false;
    while (length > 0) {
        const ssize_t n = ::pread(m_fd, to, size_t(length), off_t(from));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file has shrunk since it was opened; the buffer may already be partly
        // filled.
        if (n <= 0) return false;
        to += n;
        length -= n;
        from += n;
    }
    return true;
}

}  // namespace tamsel
