#include "platform/boundedread.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamsel {

bool readRegularFile(const QString& nativePath, qint64 limit, QByteArray* data, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(qt_error_string(errno));
    struct stat st;
    bool ok = false;
    QString reason;
    if (::fstat(fd, &st) != 0) {
        reason = qt_error_string(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = QStringLiteral("not a regular file");
    } else if (st.st_size > limit) {
        reason = QStringLiteral("larger than %1 bytes").arg(limit);
    } else {
        // The size may change while reading: never more than the limit.
        QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
        qint64 done = 0;
        ok = true;
        for (;;) {
            if (done == bytes.size()) {
                if (done > limit) break;
                bytes.resize(std::min<qint64>(limit + 1, done + 64 * 1024));
                if (done == bytes.size()) break;
            }
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = qt_error_string(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            done += n;
        }
        bytes.truncate(done);
        if (ok && done > limit) {
            reason = QStringLiteral("larger than %1 bytes").arg(limit);
            ok = false;
        }
        if (ok) *data = std::move(bytes);
    }
    ::close(fd);
    return ok || refuse(reason);
}

}  // namespace tamsel
