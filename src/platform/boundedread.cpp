#include "platform/boundedread.h"

#include <QFile>

#include <algorithm>
#include <cstring>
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

namespace {

// The runs of a file read while they are the bytes expected: one buffer per
// thread, kept, so that it stays in the cache from one run to the next.
QByteArray& comparedRuns(qint64 chunk) {
    thread_local QByteArray runs;
    if (runs.size() < chunk) runs.resize(chunk);
    return runs;
}

}  // namespace

bool readRegularFileInChunks(const QString& nativePath, qint64 limit, QByteArray* data, qint64 chunk,
                             const ReadProgress& arrived, QString* why, RegularFileFacts* facts,
                             const QByteArray* expected) {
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
        qint64 done = 0;
        ok = true;
        // While the runs are the bytes expected, they go to a buffer of their
        // own and data is not written.
        bool comparing = expected && chunk > 0 && !expected->isEmpty();
        while (comparing) {
            QByteArray& runs = comparedRuns(chunk);
            const ssize_t n = ::read(fd, runs.data(), size_t(chunk));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = systemErrorText(errno);
                ok = false;
                break;
            }
            const bool same = done + n <= expected->size() && done + n <= limit &&
                              std::memcmp(expected->constData() + done, runs.constData(), size_t(n)) == 0;
            if (n > 0 && same) {
                done += n;
                continue;
            }
            // The end of the file, or a run that differs: the equal start comes
            // from the bytes expected, and the rest is read as without them.
            if (n == 0 && done == expected->size()) {
                seen.asExpected = true;
                break;
            }
            bytes.resize(std::max<qint64>(qint64(st.st_size), done + n));
            std::memcpy(bytes.data(), expected->constData(), size_t(done));
            std::memcpy(bytes.data() + done, runs.constData(), size_t(n));
            done += n;
            comparing = false;
            if (n > 0 && arrived && done <= limit) arrived(bytes, done);
            if (n == 0) bytes.truncate(done);
        }
        if (!seen.asExpected && ok && done == 0) bytes.resize(qsizetype(st.st_size));
        for (;;) {
            if (!ok || seen.asExpected) break;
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
        if (seen.asExpected)
            bytes.truncate(0);  // nothing read into it: kept only for its memory
        else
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
