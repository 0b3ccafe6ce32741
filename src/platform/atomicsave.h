#pragma once
// Every write of learner data goes through here: the bytes go to a temporary
// file in the same folder that replaces the old file only when every byte is
// on disk, so a crash or a full disk never leaves a half-written or lost file.
//
// Each step (create, write, flush to disk, close, rename) is checked with the
// system's own result; a failure removes the temporary file, leaves the old
// file as it was, and reports the system's reason ("No space left on device").
// A replaced file keeps its permission bits; a new one gets the usual ones
// (umask). A symbolic link is kept: its target is replaced.
//
// The temporary file has a short hidden name of its own (".tamsel-save-" and
// up to seven letters or digits), whatever the length of the file's name, so
// a name of 255 bytes saves as well as a short one. A process killed in the
// middle of a save leaves that file behind; removeLeftoverSaves clears them
// at the next start.
//
// A whole folder is replaced the same way: it is built in a staging folder
// beside it (".tamsel-stage-..."), which then takes the folder's place in one
// step, so a kill leaves the folder wholly old or wholly new.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tamsel {

// Every name this file makes for itself begins with this; no name a learner
// gives (a user, a file) may, so the start can tell its own leftovers apart.
inline constexpr const char* kReservedNamePrefix = ".tamsel-";

// Whether a save waits until its folder is on disk too (the rename that put
// the new file in place). A caller writing many files into a folder of its
// own may flush that folder once itself (flushFolder) after the last.
enum class FolderFlush { Yes, No };

// nativePath is a file-system path (use winpath::toNative first). On failure
// error receives the system's reason. A file system that keeps no permission
// bits (FAT) saves all the same. Once true is returned, the new file
// survives a power cut.
bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error = nullptr,
                        FolderFlush flush = FolderFlush::Yes);

// The system's reason for an errno value, in English whatever the locale
// (the program's messages are English; the reasons beside them must be too).
QString systemErrorText(int code);

// Flushes a folder's entries to disk (after a file was created, renamed or
// removed in it); false with the reason logged when it could not be done.
bool flushFolder(const QString& nativeFolder);

// An empty staging folder beside nativeFolder (which need not exist; its
// parent must), with the folder's permission bits; empty on failure.
QString createStagingFolder(const QString& nativeFolder, QString* error = nullptr);
// Puts the staging folder in nativeFolder's place in one step and removes the
// folder's old contents; where the file system cannot swap two folders at
// once, the old folder is first renamed aside (".tamsel-aside-<name>"), and a
// start after a kill in between puts it back. False when the staging folder
// could not take the place; both folders are then as they were.
bool swapInFolder(const QString& nativeStaging, const QString& nativeFolder, QString* error = nullptr);

// The first step of removing a folder whole: it takes, in one step, a name
// no user or file can have (".tamsel-gone-<name>", beside it), and the
// caller then records that it is gone (the user list, say) and removes it
// with removeFolderAside. Returns the folder's new path; empty on failure,
// with the folder where it was. A kill before the record leaves the folder
// aside for removeLeftoverSaves to put back, one after it leaves it to go.
QString moveFolderAside(const QString& nativeFolder, QString* error = nullptr);
// Puts a folder moved aside back in its place (the record could not be made).
bool putFolderBack(const QString& nativeAside);
// Removes a folder moved aside; what cannot be removed now goes at the next start.
void removeFolderAside(const QString& nativeAside);

// For tests: refuse the one-step swap as a file system without it does, and
// watch each step of a swap (numbered from 1, before it is taken; the last
// call comes after the last step). A hook returning false stops the swap
// where it is, leaving the disk as a kill there would.
struct FolderSwapSeams {
    bool refuseExchange = false;
    std::function<bool(int step)> beforeStep;
};
FolderSwapSeams& folderSwapSeams();

// When this process started (the current time where the system does not say).
QDateTime processStartTime();
// Removes, directly in nativeFolder, what saves and folder swaps killed before
// olderThan left behind: temporary save files and staging folders, by the
// names this file gives them. A folder renamed aside goes back to its place
// when the place is missing or an empty folder (its owner has no whole
// folder then); it is removed only when a folder with contents stands in its
// place. A folder moved aside for removal goes back to its place when its
// name is in keep and the place is free (the removal was never recorded),
// and is removed otherwise. Entries named in keep (compared without regard
// to case: a user's folder, say) are never leftovers, and nothing else is
// touched. Returns the
// number of entries removed or put back.
int removeLeftoverSaves(const QString& nativeFolder, const QDateTime& olderThan,
                        const QStringList& keep = {});

}  // namespace tamsel
