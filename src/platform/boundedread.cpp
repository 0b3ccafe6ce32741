#include "platform/boundedread.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicsave.h"

namespace tamsel {

bool readRegularFile(const QString& nativePath, qint64 limit, QByteArray* data, QString* why,
                     RegularFileFacts* facts) {
    return readRegularFileInChunks(nativePath, limit, data, 0, {}, why, facts);
}

bool readRegularFileInChunks(const QString& nativePath, qint64 limit, QByteArray* data, qint64 chunk,
                             const ReadProgress& arrived, QString* why, RegularFileFacts* facts) {
    RegularFileFacts seen;
    QByteArray bytes = std::exchange(*data, {});
    if (!bytes.isDetached()) bytes.clear();  // held elsewhere too: not ours to write into
    auto refuse = [&](const QString& reason) {
        if (why) *why = reason;
        if (facts) *facts = seen;
        return false;
    };
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        seen.missing = errno == ENOENT || errno == ENOTDIR;
        return refuse(systemErrorText(errno));
    }
    struct stat st;
    bool ok = false;
    QString reason;
    if (::fstat(fd, &st) != 0) {
        reason = systemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        seen.missing = true;
        reason = QStringLiteral("not a regular file");
    } else if (st.st_size > limit) {
        reason = QStringLiteral("larger than %1 bytes").arg(limit);
    } else {
        seen.readOnly = !(st.st_mode & S_IWUSR);
        seen.stamp = FileStamp::ofOpen(fd, st);
        // The size may change while reading: never more than the limit.
        bytes.resize(qsizetype(st.st_size));
        qint64 done = 0;
        ok = true;
        for (;;) {
            if (done == bytes.size()) {
                if (done > limit) break;
                bytes.resize(std::min<qint64>(limit + 1, done + 64 * 1024));
                if (done == bytes.size()) break;
            }
            const qint64 room = bytes.size() - done;
            const ssize_t n =
                ::read(fd, bytes.data() + done, size_t(chunk > 0 ? std::min(room, chunk) : room));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = systemErrorText(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            done += n;
            if (arrived && done <= limit) arrived(bytes, done);
        }
        bytes.truncate(done);
        if (ok && done > limit) {
            reason = QStringLiteral("larger than %1 bytes").arg(limit);
            ok = false;
        }
        if (ok) *data = std::move(bytes);
    }
    ::close(fd);
    if (ok && facts) *facts = seen;
    return ok || refuse(reason);
}

}  // namespace tamsel
