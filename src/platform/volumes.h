#pragma once
// Our stand-in for the Windows drive list: the mounted volumes with their
// label and whether they are optical (CD/DVD) or removable. Mount points take
// the place of drive roots; a course CD is found by its volume label.
// Labels come from the file system (QStorageInfo), /dev/disk/by-label, or the
// ISO 9660 primary volume descriptor of the device or image. A volume whose
// label cannot be read has an empty label.
// Tests give the application context a fake list instead.
//
// Developer discs: a machine without a course's CD cannot start the editions
// that take their content from the disc only. For development the
// environment variable TAMSEL_DEV_VOLUMES (unset: off) presents folders as
// labelled CD volumes, listed after the mounted ones so a real disc of the
// same label still wins. Its value is a list of "LABEL=FOLDER" entries
// separated by ";" or line breaks; nothing else can be said in it. FOLDER is
// an absolute path to an existing folder (taken as its canonical path) and
// LABEL 1 to 32 printable characters; an entry that breaks either rule is
// skipped with a warning. The sample course writes the value for its discs
// to "volumes.txt" beside its program folder.
#include <QList>
#include <QString>

namespace tamsel {

struct VolumeInfo {
    QString root;  // mount point, native, ends with "/"
    QString label;
    QString device;
    bool optical = false;
    bool removable = false;
    bool developer = false;  // presented by TAMSEL_DEV_VOLUMES
};

class Volumes {
public:
    // In the order the system lists them.
    static QList<VolumeInfo> list();

    // The volume identifier of an ISO 9660 image or device (blank-trimmed),
    // empty when it has no primary volume descriptor.
    static QString iso9660Label(const QString& devicePath);

    // The developer discs a TAMSEL_DEV_VOLUMES value presents, in its order.
    static QList<VolumeInfo> developerVolumes(const QString& setting);
    static const char* const kDeveloperSetting;  // "TAMSEL_DEV_VOLUMES"
};

}  // namespace tamsel
