#pragma once
// A full disk for the life of the object: a tiny memory file system mounted
// over a folder and filled to the last byte, so that writing any data there
// fails with "No space left on device" (creating an empty file still works).
// Mounting needs the rights to mount; mounted() tells whether it worked, and
// reason() why not, so a test can skip.
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tamsel::test {

class FullDisk {
public:
    explicit FullDisk(const QString& folder) : m_path(QFile::encodeName(folder)) {
        if (::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
        const QByteArray filler = m_path + "/.filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        char block[4096] = {};
        while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }
    ~FullDisk() {
        if (m_mounted) ::umount2(m_path.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    QString m_reason;
};

}  // namespace tamsel::test
