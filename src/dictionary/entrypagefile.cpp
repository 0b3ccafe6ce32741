#include "dictionary/entrypagefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/logger.h"

namespace tamsel {
namespace {

// The held file's link count and length. Only those are asked for: a file
// system that stamps a time finer than its clock's tick once the time was
// read (ext4 on Linux 6.13 and later) would otherwise mark the file for
// such a stamp at the next write, which costs that write twice as much.
bool linksAndLength(int fd, uint64_t* links, int64_t* length) {
    struct statx sx {};
    constexpr unsigned kWanted = STATX_NLINK | STATX_SIZE;
    if (::statx(fd, "", AT_EMPTY_PATH, kWanted, &sx) == 0 && (sx.stx_mask & kWanted) == kWanted) {
        *links = sx.stx_nlink;
        *length = int64_t(sx.stx_size);
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    *links = uint64_t(st.st_nlink);
    *length = int64_t(st.st_size);
    return true;
}

}  // namespace

EntryPageFile::EntryPageFile(QString nativePath)
    : m_path(std::move(nativePath)), m_encodedPath(QFile::encodeName(m_path)) {}

EntryPageFile::~EntryPageFile() {
    release();
}

void EntryPageFile::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_heldKnown = false;
    m_held.clear();
}

bool EntryPageFile::makeAfresh() {
    // Whatever has the name goes (a missing file is no error); O_EXCL then
    // makes a new file of our own or fails, never following a link.
    ::unlink(m_encodedPath.constData());
    m_fd = ::open(m_encodedPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        logWarning(QStringLiteral("dictionary: cannot make %1: %2")
                       .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
        return false;
    }
    return true;
}

bool EntryPageFile::write(const QByteArray& page) {
    if (m_path.isEmpty()) return false;
    // The held file still has its name, and its length tells what to cut.
    uint64_t links = 0;
    int64_t length = 0;
    if (m_fd >= 0 && (!linksAndLength(m_fd, &links, &length) || links == 0)) release();
    if (m_fd < 0) {
        if (!makeAfresh()) return false;
        length = 0;
    } else if (m_heldKnown && length == page.size() && m_held == page) {
        return true;
    }
    m_heldKnown = false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < page.size();) {
        const ssize_t n = ::pwrite(m_fd, page.constData() + done, size_t(page.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += ok ? n : 0;
    }
    // Only a shorter page cuts the file (cutting to the same length costs as
    // much as a real cut on some file systems).
    while (ok && length > page.size() && ::ftruncate(m_fd, off_t(page.size())) != 0) ok = errno == EINTR;
    if (!ok) {
        // No half page stays behind: the next page makes the file afresh.
        logWarning(QStringLiteral("dictionary: cannot write %1: %2")
                       .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
        release();
        ::unlink(m_encodedPath.constData());
        return false;
    }
    m_held = page;
    m_heldKnown = true;
    return true;
}

}  // namespace tamsel
