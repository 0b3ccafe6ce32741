#pragma once
// Users, their folders, the user list file and their passwords; the windows
// of this folder call these, so the rules hold whatever window is on screen.
//
// On disk:
//   <Res>\Users.inf         one user name a line, CR LF, Windows-1256, without "default"
//   <Res>\<name>\           the user's folder (answers, own objects, recordings, progress)
//   registry HKCU "SoftWare\TamselLanguageProps\<edition key>\<name>" value "Pass"
// where <Res> is the program's "Res" folder, or the application-data one when
// the program property "Limited" is on (ResolveFilePath's rule for ".inf").
//
// Invariants: "default" is first in every list, never stored, never deleted,
// has no password. A user name is compared trimmed and without regard to
// case (folders and registry keys do the same), so two list entries never
// share a folder: a list read with a name twice shows it once. A name that
// could not be a folder name (empty, ".", "..", path or reserved characters,
// control characters, over 64 characters) is refused when added and skipped
// when read; a new name may not begin with the prefix of the program's own
// temporary names (".tamsel-"), so the start never takes a user's folder for
// a leftover, nor be one of the program's folders. Such a name read from the
// list is shown but has no folder: nothing is placed in, or deleted from, a
// folder of the program's. A folder is deleted only when its real parent is
// the users' folder. The list file is rewritten after every add and delete;
// a user is added or removed whole or not at all, a kill included.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tamsel {

class Registry;

inline constexpr const char* kDefaultUser = "default";
inline constexpr int kUserNameMaxLength = 64;
// The login box takes 25 characters; a new password may be no longer.
inline constexpr int kPasswordMaxLength = 25;

enum class UserNameProblem { None, Empty, Exists, Unsafe, TooLong, Reserved, ProgramFolder };

// Checks a name typed for a new user against the list (which holds "default").
UserNameProblem CheckNewUserName(const QString& typed, const QStringList& list);
// The message shown for a refused name (messages 154 and 153 for the first two).
QString UserNameProblemText(UserNameProblem problem);
bool SameUserName(const QString& a, const QString& b);

// Windows-style paths; empty when the program folder is unknown.
QString UsersFilePath();
QString UsersFolder();  // ends with "\"
// The folder of a user (name trimmed), without a trailing separator; empty
// for a name that has no folder (unsafe, or one of the program's folders).
QString UserFolderPath(const QString& name);

// The users of "Users.inf" in file order; blank and unsafe lines are skipped
// (and logged). A missing file gives an empty list.
QStringList ReadUsersFile();
// "default" followed by ReadUsersFile().
QStringList LoadUserList();
// Writes every entry but the first ("default") to "Users.inf", atomically;
// error receives the system's reason for a failure.
bool SaveInformationToFile(const QStringList& list, QString* error = nullptr);

// Adds a user whole or not at all: the folder (when missing), the password
// (when one is given) and "Users.inf" holding list and the name. When a step
// fails, what the earlier ones made is taken back and the message to show is
// returned; empty when the user was added.
QString AddUserAccount(Registry& passwords, const QStringList& list, const QString& name,
                       const QString* password);
// Removes a user of list (every entry of that name) with their folder: the
// folder is moved aside first, then "Users.inf" is written, then the folder
// goes; a list that cannot be written puts the folder back. A kill leaves
// the user whole or gone (the start finishes or undoes the step). Returns
// the message to show, empty when done.
QString RemoveUserAccount(const QStringList& list, const QString& name);

// Creates the user's folder when missing; with a progress file in the
// edition, a new folder also receives the progress template.
bool CreateUserFolder(const QString& name);
// Removes the user's folder with everything in it; refused (false) when the
// folder's real parent is not the users' folder.
bool DeleteUserFolder(const QString& name);

// The passwords live in the registry handed in (the program's).
// The stored "Pass" value (a hash, or a legacy clear password); empty when missing.
QString ReadUserPassword(Registry& passwords, int16_t editionId, const QString& name);
// Stores a salted hash of the password.
bool WriteUserPassword(Registry& passwords, int16_t editionId, const QString& name, const QString& password);
// True when the typed password matches the stored one; a legacy clear value
// that matches is replaced by a hash.
bool CheckUserPassword(Registry& passwords, int16_t editionId, const QString& name, const QString& typed);

// Makes a user current: gUserName follows, and with it every user file
// that ResolveFilePath places.
void SetCurrentUser(const QString& name);

}  // namespace tamsel
