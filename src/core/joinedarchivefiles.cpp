#include "core/joinedarchivefiles.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tamsel {

HeldDataFile::~HeldDataFile() {
    if (m_fd >= 0) ::close(m_fd);
}

namespace {

// How often held data files are looked at for closing, and how many are held
// at once (a course reads from a handful).
constexpr std::chrono::milliseconds kIdleTime{1000};
constexpr size_t kMaxHeld = 8;

class DataFileTable {
public:
    static DataFileTable& instance() {
        static DataFileTable table;
        return table;
    }

    std::shared_ptr<const HeldDataFile> open(const QByteArray& path, int64_t* length, FileStamp* stamp) {
        struct stat st;
        if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            forget(path);
            return nullptr;
        }
        *length = st.st_size;
        {
            QMutexLocker lock(&m_mutex);
            for (Entry& e : m_entries) {
                if (e.path != path) continue;
                if (!e.file->is(st.st_dev, st.st_ino)) break;
                e.used = true;
                // The file held open is the one at the path: its file system,
                // asked when it was opened, is still the one it lies on.
                if (stamp) {
                    *stamp = FileStamp::of(st);
                    stamp->honestTimes = e.honestTimes;
                }
                return e.file;
            }
        }
        // Not held, or another file now stands at the path. Not blocking: a
        // FIFO put there since the look must not hang the open; the opened
        // file's own description counts.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        *length = st.st_size;
        const FileStamp opened = FileStamp::ofOpen(fd, st);
        if (stamp) *stamp = opened;
        auto file = std::make_shared<const HeldDataFile>(fd, st.st_dev, st.st_ino);
        std::shared_ptr<const HeldDataFile> dropped;  // closed outside the lock
        bool schedule = false;
        {
            QMutexLocker lock(&m_mutex);
            auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.path == path; });
            if (it == m_entries.end() && m_entries.size() >= kMaxHeld) it = m_entries.begin();
            if (it != m_entries.end()) {
                dropped = std::move(it->file);
                m_entries.erase(it);
            }
            m_entries.push_back(Entry{path, file, true, opened.honestTimes});  // the oldest first
            schedule = !m_releaseScheduled;
            m_releaseScheduled = true;
        }
        if (schedule && !scheduleRelease(kIdleTime)) {
            QMutexLocker lock(&m_mutex);
            m_releaseScheduled = false;
        }
        return file;
    }

    void releaseAll() {
        std::vector<Entry> dropped;
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_entries);
        lock.unlock();
    }

private:
    struct Entry {
        QByteArray path;
        std::shared_ptr<const HeldDataFile> file;
        bool used = false;         // since the last look for idle files
        bool honestTimes = false;  // its file system keeps change times honestly
    };

    void forget(const QByteArray& path) {
        std::shared_ptr<const HeldDataFile> dropped;
        QMutexLocker lock(&m_mutex);
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.path == path; });
        if (it == m_entries.end()) return;
        dropped = std::move(it->file);
        m_entries.erase(it);
    }

    // Closes, on the application's thread, the files not used since the
    // last look (every kIdleTime while files are held), so a file closes one
    // to two idle times after its last use. Without an application (a
    // command-line tool) files stay open until the process ends.
    bool scheduleRelease(std::chrono::milliseconds after) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return false;
        return QMetaObject::invokeMethod(
            app,
            [after] {
                QTimer::singleShot(after, QCoreApplication::instance(), [] { instance().releaseIdle(); });
            },
            Qt::QueuedConnection);
    }

    void releaseIdle() {
        std::vector<Entry> dropped;
        bool again = false;
        {
            QMutexLocker lock(&m_mutex);
            for (auto it = m_entries.begin(); it != m_entries.end();) {
                if (it->used) {
                    it->used = false;
                    ++it;
                } else {
                    dropped.push_back(std::move(*it));
                    it = m_entries.erase(it);
                }
            }
            again = !m_entries.empty();
            m_releaseScheduled = again;
        }
        if (again && !scheduleRelease(kIdleTime)) {
            QMutexLocker lock(&m_mutex);
            m_releaseScheduled = false;
        }
    }

    QMutex m_mutex;
    std::vector<Entry> m_entries;
    bool m_releaseScheduled = false;
};

}  // namespace

std::shared_ptr<const HeldDataFile> OpenJoinedDataFile(const QByteArray& encodedPath, int64_t* length,
                                                       FileStamp* stamp) {
    return DataFileTable::instance().open(encodedPath, length, stamp);
}

void ReleaseJoinedDataFiles() {
    DataFileTable::instance().releaseAll();
}

}  // namespace tamsel
