#pragma once
// Paths in the program are built the Windows way: concatenated with "\" and
// folder texts ending with a separator. Content copied from a CD arrives in
// any letter case, so on Linux every component is looked up without regard to
// case. toNative() turns such a path into one the file system accepts; the
// part that does not exist yet keeps the case it was given.
//
// Resolved folders of absolute paths are remembered (checked with one stat
// before each use, so a folder that went away is resolved again); a component
// whose exact name is missing is looked for in its folder's listing, kept
// while the folder keeps its identity and times (one stat) and read again
// when it changed, or changed less than two seconds before it was read.
#include <QString>

namespace tamsel::winpath {

// "\" and "/" both separate; each existing component is matched ignoring case.
QString toNative(const QString& path);
// The same, telling as well whether the file it names is known to be missing:
// its folder's kept listing, still the folder's, holds the name in no case.
// Then no more than the folder's one stat is made for the name (a file that
// is there is looked at by its caller, who opens it). False when the listing
// cannot tell (none kept, or the folder changed since).
QString toNative(const QString& path, bool* missing);
// The same for a file about to be written over: only its folder is resolved,
// the file name keeps its case (so a large folder is never read for it). A
// remembered folder that matched exactly as given is used without touching
// the disk: a writer that finds it gone (ENOENT) calls clearResolvedFolders()
// and asks again.
QString toNativeOutput(const QString& path);
// Forgets the remembered folders.
void clearResolvedFolders();
// Joins parts with "\" (no doubled separators).
QString join(const QString& a, const QString& b);
// A name that may be used as one path component: not empty, no "\" or "/",
// not "." or "..", no control characters, no drive colon.
bool isSafeComponent(const QString& name);
// True when relative has no component that climbs out (".." or absolute).
bool isSafeRelative(const QString& relative);
// The last component of a Windows or native path.
QString fileName(const QString& path);
// Everything up to and including the last separator.
QString folderOf(const QString& path);

}  // namespace tamsel::winpath
