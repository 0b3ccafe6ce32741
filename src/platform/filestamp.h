// A file's identity and times as one stat saw them. While the file shows the
// same stamp, nothing has replaced or written it since, except a write within
// the clock tick of that stat, which leaves its times as they were. A stamp
// taken once its times were a few seconds old (settled) rules that out, so
// what was read under it may be kept and trusted while the stamp holds.
#pragma once

#include <QtGlobal>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace tamsel {

struct FileStamp {
    quint64 device = 0;  // 0: never seen
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;  // since the epoch
    qint64 changedNs = 0;

    static FileStamp of(const struct stat& st) {
        FileStamp s;
        s.device = quint64(st.st_dev);
        s.inode = quint64(st.st_ino);
        s.size = qint64(st.st_size);
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return s;
    }
    // Neither the file's contents nor its times had changed for two seconds
    // now (times set back by a program count by the change that set them).
    bool settled() const {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const qint64 last = std::max(modifiedNs, changedNs) / 1000000000;
        return device != 0 && qint64(now.tv_sec) - last >= kSettledSeconds;
    }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    static constexpr qint64 kSettledSeconds = 2;
};

}  // namespace tamsel
