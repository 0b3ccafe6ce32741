#pragma once
// The data files of the joined archives, held open between extractions
// (used by core/joinedarchive.cpp only). The pages of a book are extracted
// member after member from one data file; opening it for every member costs
// more than the check that it is still the same file. So a data file stays
// open while it is in use and is closed one to two seconds after its last
// use (by the application's event loop), so a disc is not held busy while
// the learner reads.
//
// Every use looks at the path again: a file replaced under the path (a
// repacked archive, another disc) is opened afresh, one that is gone is not
// read, and the length given is the file's length now, so a file truncated
// between two extractions is caught by the member bounds checks.
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <sys/types.h>

#include "platform/filestamp.h"

namespace tamsel {

class HeldDataFile {
public:
    HeldDataFile(int fd, dev_t device, ino_t inode) : m_fd(fd), m_device(device), m_inode(inode) {}
    ~HeldDataFile();
    HeldDataFile(const HeldDataFile&) = delete;
    HeldDataFile& operator=(const HeldDataFile&) = delete;

    int fd() const { return m_fd; }
    bool is(dev_t device, ino_t inode) const { return m_device == device && m_inode == inode; }

private:
    int m_fd;
    dev_t m_device;
    ino_t m_inode;
};

// The data file at encodedPath (as the system takes it), open for reading,
// and in *length its length now (in *stamp, when given, its identity and
// times); null when there is no regular file there. The file stays open
// while the returned pointer lives, whatever happens to the table.
std::shared_ptr<const HeldDataFile> OpenJoinedDataFile(const QByteArray& encodedPath, int64_t* length,
                                                       FileStamp* stamp = nullptr);

// Closes every data file held (those in use close when their reader is done).
void ReleaseJoinedDataFiles();

}  // namespace tamsel
