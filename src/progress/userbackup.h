#pragma once
// Backup of one user's folder into an ".ndf" file and restore from one.
//
// ".ndf" layout: entries one after another, nothing before, between or after:
//   int32 LE name length (1..255) | name (Windows-1256, no folder part) |
//   int32 LE data length (>= 1)   | data
// The backup takes the plain files directly in the folder that are not
// hidden, not empty and, unless audio is asked for, whose names do not end in
// "WAV" (any case), in name order.
//
// Restore safety: the whole file is checked before anything is written (every
// length within the file, every name a plain file name: no separators, "..",
// drive letters, NUL or control characters); each file is then written
// through a temporary name and a rename. Files the learner asked to clear are
// removed only after every entry was written. Failures are counted, never
// reported as success.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tamsel {

// Names ending in "WAV" in any case, with or without a dot.
bool IsAudioFileName(const QString& name);
// The plain, visible files of a folder (native path) in name order.
QStringList ListFolderFiles(const QString& nativeFolder);
// The files a backup takes.
QStringList BackupCandidates(const QString& nativeFolder, bool includeAudio);
qint64 BackupTotalSize(const QString& nativeFolder, bool includeAudio);
// "512", "1 Kb", "1023 Kb", "1 Mb".
QString FormatBackupSize(qint64 bytes);

struct BackupOutcome {
    bool written = false;  // the backup file was created
    int filesTaken = 0;
    QStringList skipped;  // files that could not be read or named
    QString error;
};
// Refused when the target lies inside the folder being backed up. The
// progress callback receives the index of each listed file after it is handled.
BackupOutcome WriteUserBackup(const QString& nativeFolder, const QString& targetNativePath, bool includeAudio,
                              const std::function<void(int index, int count)>& progress = {});

struct BackupEntry {
    QString name;
    QByteArray data;
};
struct BackupCheck {
    bool ok = false;
    QString error;  // why the file was refused
    QVector<BackupEntry> entries;
};
// Checks a whole ".ndf" file and returns its entries.
BackupCheck ReadBackupFile(const QByteArray& bytes);

struct RestoreOutcome {
    bool checked = false;  // the backup file passed the check
    int written = 0;
    QStringList failed;   // entries that could not be written
    QStringList removed;  // old files cleared on request
    QString error;
};
// Restores a checked backup into the folder (created when missing); with
// clearFolder, the folder's other listed files are removed once every entry
// is written.
RestoreOutcome RestoreUserBackup(const QString& backupNativePath, const QString& nativeFolder,
                                 bool clearFolder);

}  // namespace tamsel
