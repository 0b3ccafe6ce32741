#include "platform/atomicsave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/logger.h"

namespace tamsel {
namespace {

// The step that failed and the system's reason, taken from errno at once.
struct Failure {
    const char* step = nullptr;
    QString reason;
};

Failure failed(const char* step, int code) {
    return {step, qt_error_string(code)};
}

int createTemporary(const QByteArray& finalPath, QByteArray* tempPath, int* code) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = finalPath + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // 0666 lets the umask decide, as for any new file
        const int fd = ::open(tempPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *code = errno;
            return fd;
        }
    }
    *code = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& data, int* code) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            *code = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

Failure save(const QByteArray& finalPath, const QByteArray& data) {
    struct stat old;
    const bool replacing = ::stat(finalPath.constData(), &old) == 0;
    QByteArray temp;
    int code = 0;
    const int fd = createTemporary(finalPath, &temp, &code);
    if (fd < 0) return failed("create", code);
    Failure result;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        result = failed("set the permissions of", errno);
    else if (!writeAll(fd, data, &code))
        result = failed("write", code);
    else if (::fsync(fd) != 0)
        result = failed("flush", errno);
    if (::close(fd) != 0 && !result.step) result = failed("close", errno);
    if (!result.step && ::rename(temp.constData(), finalPath.constData()) != 0)
        result = failed("replace", errno);
    if (result.step) ::unlink(temp.constData());
    return result;
}

}  // namespace

bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error) {
    QString target = nativePath;
    const QFileInfo info(nativePath);
    if (info.isSymLink() && info.exists()) target = info.canonicalFilePath();
    const Failure f = save(QFile::encodeName(target), data);
    if (!f.step) return true;
    logError(QStringLiteral("could not save %1 (%2): %3").arg(nativePath, QLatin1String(f.step), f.reason));
    if (error) *error = f.reason;
    return false;
}

}  // namespace tamsel
