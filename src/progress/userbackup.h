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
// length within the file, every name a plain file name: no separators, not
// "." or "..", no drive letters, NUL or control characters, at most 255 bytes
// both in the code page and in this file system's UTF-8; the backup leaves
// out a file whose name fails the same check). The new folder is built in a
// staging folder beside the user's folder: the files the restore keeps
// (hard links, or copies; never one the backup brings, so a link of that
// name is replaced, not written through), the backup's files; then it takes the folder's
// place in one step, so the folder is never left half restored, even by a
// kill. When any file cannot be written nothing changes and the failures are
// reported, never as success.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tamsel {

// Why a file name cannot be carried by a backup and restored (empty: it can).
// ".." is refused as the whole name only; "notes..old.txt" is a plain name.
QString BackupNameProblem(const QString& name);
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
// clearFolder, the folder's other listed files go. Whole or not at all:
// written counts the files restored, 0 when anything failed.
RestoreOutcome RestoreUserBackup(const QString& backupNativePath, const QString& nativeFolder,
                                 bool clearFolder);

}  // namespace tamsel
