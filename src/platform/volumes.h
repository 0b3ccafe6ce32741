#pragma once
// Our stand-in for the Windows drive list: the mounted volumes with their
// label and whether they are optical (CD/DVD) or removable. Mount points take
// the place of drive roots; a course CD is found by its volume label.
// Labels come from the file system (QStorageInfo), /dev/disk/by-label, or the
// ISO 9660 primary volume descriptor of the device or image. A volume whose
// label cannot be read has an empty label.
// Tests give the application context a fake list instead.
#include <QList>
#include <QString>

namespace tamsel {

struct VolumeInfo {
    QString root;  // mount point, native, ends with "/"
    QString label;
    QString device;
    bool optical = false;
    bool removable = false;
};

class Volumes {
public:
    // In the order the system lists them.
    static QList<VolumeInfo> list();

    // The volume identifier of an ISO 9660 image or device (blank-trimmed),
    // empty when it has no primary volume descriptor.
    static QString iso9660Label(const QString& devicePath);
};

}  // namespace tamsel
