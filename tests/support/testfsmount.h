#pragma once
// A folder behind the test FUSE file system (tests/fusefs/testfs.c) for the
// life of the object: what is written under source() is what the mount
// point shows, with times kept as an SFTP mount ("sftp": the change time is
// the modification time) or a FAT one ("fat": no time moves, permissions
// cannot be set) keeps them. Mounting needs /dev/fuse and the rights to
// mount; mounted() tells whether it worked, and reason() why not, so a test
// can skip.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace tamsel::test {

class TestFsMount {
public:
    // Mounts over mountPoint (an existing folder, empty or not: its contents
    // are hidden while mounted) the folder source, which is created if missing.
    TestFsMount(const QString& source, const QString& mountPoint, const QString& times)
        : m_source(source), m_mountPoint(QFile::encodeName(mountPoint)) {
        const QString program = QStringLiteral(TAMSEL_BINARY_DIR "/bin/tamsel-testfs");
        if (!QFile::exists(program)) {
            m_reason = QStringLiteral("tamsel-testfs was not built (no libfuse3-dev)");
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            m_reason = QStringLiteral("/dev/fuse: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        QDir().mkpath(source);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {QStringLiteral("--source=") + source, QStringLiteral("--times=") + times,
                                  mountPoint, QStringLiteral("-f"), QStringLiteral("-s")});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            struct statfs fs;
            if (::statfs(m_mountPoint.constData(), &fs) == 0 && quint32(fs.f_type) == kFuseMagic) {
                m_mounted = true;
                return;
            }
            if (m_process.state() == QProcess::NotRunning) break;
            QThread::msleep(20);
        }
        m_process.kill();
        m_process.waitForFinished(2000);
        m_reason = QStringLiteral("the FUSE mount failed: ") + QString::fromLocal8Bit(m_process.readAll());
    }
    ~TestFsMount() {
        if (m_mounted && ::umount2(m_mountPoint.constData(), MNT_DETACH) != 0)
            QProcess::execute(QStringLiteral("fusermount3"),
                              {QStringLiteral("-u"), QFile::decodeName(m_mountPoint)});
        // A file still held open keeps a detached mount's server waiting: it is told to go.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    TestFsMount(const TestFsMount&) = delete;
    TestFsMount& operator=(const TestFsMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    // The folder behind the mount: a write here is another machine's write.
    QString source() const { return m_source; }

private:
    static constexpr quint32 kFuseMagic = 0x65735546;
    QString m_source;
    QByteArray m_mountPoint;
    QProcess m_process;
    bool m_mounted = false;
    QString m_reason;
};

}  // namespace tamsel::test
