// A file's identity and times as one stat saw them. While the file shows the
// same stamp, nothing has replaced or written it since, except a write within
// the clock tick of that stat, which leaves its times as they were. A stamp
// taken once its times were a few seconds old (settled) rules that out, so
// what was read under it may be kept and trusted while the stamp holds.
//
// That holds only where the file system keeps the change time honestly: a
// write or a time set back moves it to the present, and nothing else may set
// it. Local Linux file systems do; FAT keeps no change time, and FUSE and
// network mounts report what their server says (an SFTP mount gives the
// modification time, which a program may put back). A stamp is settled only
// on a file system known to be honest; elsewhere a kept copy is never
// trusted on its stamp, and the file is read again.
#pragma once

#include <QtGlobal>

#include <algorithm>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <time.h>

namespace tamsel {

struct FileStamp {
    quint64 device = 0;  // 0: never seen
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;  // since the epoch
    qint64 changedNs = 0;
    bool honestTimes = false;  // the file system keeps the change time honestly

    // A stamp that can never be settled (the file system was not asked):
    // good for telling whether a file is still the one a stamp saw.
    static FileStamp of(const struct stat& st) {
        FileStamp s;
        s.device = quint64(st.st_dev);
        s.inode = quint64(st.st_ino);
        s.size = qint64(st.st_size);
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return s;
    }
    // The stamp of an open file, with its file system's word on its times.
    static FileStamp ofOpen(int fd, const struct stat& st) {
        FileStamp s = of(st);
        struct statfs fs;
        s.honestTimes = ::fstatfs(fd, &fs) == 0 && keepsHonestChangeTimes(fs.f_type);
        return s;
    }
    // The same for a file by its path.
    static FileStamp ofPath(const char* path, const struct stat& st) {
        FileStamp s = of(st);
        struct statfs fs;
        s.honestTimes = ::statfs(path, &fs) == 0 && keepsHonestChangeTimes(fs.f_type);
        return s;
    }
    // The local file systems whose change time no program can set.
    static bool keepsHonestChangeTimes(decltype(statfs::f_type) type) {
        switch (quint32(type)) {
            case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
            case XFS_SUPER_MAGIC:
            case BTRFS_SUPER_MAGIC:
            case TMPFS_MAGIC:
            case F2FS_SUPER_MAGIC:
                return true;
            default:
                return false;
        }
    }

    // Neither the file's contents nor its times had changed for two seconds
    // now (times set back by a program count by the change that set them),
    // on a file system that keeps its change times honestly.
    bool settled() const {
        if (!honestTimes || device == 0) return false;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const qint64 last = std::max(modifiedNs, changedNs) / 1000000000;
        return qint64(now.tv_sec) - last >= kSettledSeconds;
    }
    // The same file with the same times (the file system's word aside).
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs;
    }

    static constexpr qint64 kSettledSeconds = 2;
};

}  // namespace tamsel
