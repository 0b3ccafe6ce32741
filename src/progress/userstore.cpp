/*
 * Keeps three records of a user in step: the line in the list file, the folder beside that file
 * and the password in the registry. Folder work goes through UserFolderPath, whose empty result
 * for an unusable name stops the creating and deleting functions before they touch the disk. Lists
 * carry "default" at index 0, as LoadUserList builds them, and SaveInformationToFile relies on
 * that. Adding makes the folder, then the password, then the list entry, and undoes the earlier
 * steps on failure; removing moves the folder aside, saves the list and only then deletes.
 */
#include "progress/userstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/registry.h"
#include "platform/logger.h"
#include "core/appcontext.h"
#include "platform/registry.h"
#include "platform/winpath.h"
#include "progress/passwordhash.h"
#include "progress/progressstore.h"

namespace tamsel {

namespace {

constexpr const char* kUsersFile = "Users.inf";
constexpr const char* kReservedCharacters = "\\/:*?\"<>|";

// Expects a name already trimmed. Besides the reserved characters it refuses the control ranges
// 0x00-0x1F and 0x7F-0x9F. Length is not tested here, so callers compare it with
// kUserNameMaxLength themselves.
bool isSafeUserName(const QString& trimmed) {
    if (!winpath::isSafeComponent(trimmed)) return false;
    for (QChar c : trimmed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return false;
        if (QLatin1String(kReservedCharacters).contains(c)) return false;
    }
    return true;
}

// A name of a user with a folder of their own in the users' folder.
bool hasFolderName(const QString& trimmed) {
    // Stricter than the test by which ReadUsersFile skips a line: a name that fails only
    // IsUserFolderName is still listed, but UserFolderPath gives it no folder.
    return isSafeUserName(trimmed) && trimmed.size() <= kUserNameMaxLength && IsUserFolderName(trimmed);
}

// The name is joined on without a separator, so the prefix has to end with one. Trimming here lets
// " Ali " and "Ali" reach the same key.
QString passwordKey(int16_t editionId, const QString& name) {
    return ProgramPropertiesKey(editionId) + name.trimmed();
}

// Whether folder (a user's, which exists) is a real folder whose real parent
// is the users' folder; logged when not.
bool isInsideUsersFolder(const QString& folder) {
    const QFileInfo info(winpath::toNative(folder));
    const QString parent = QFileInfo(info.canonicalFilePath()).absolutePath();
    // Both sides are resolved to real paths, so a link higher up in the path does not cause a
    // refusal. canonicalFilePath is empty for a path that does not exist, hence the isEmpty test:
    // an unresolved users' folder must never count as a match.
    const QString users = QFileInfo(winpath::toNative(UsersFolder())).canonicalFilePath();
    if (info.isSymLink() || !info.isDir() || users.isEmpty() || parent != users) {
        logError(QStringLiteral("refused to delete %1: it is not a folder in the users' folder")
                     .arg(info.filePath()));
        return false;
    }
    return true;
}

}  // namespace

bool SameUserName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The first rule broken decides the message, so the order matters: a name of 65 characters that
// also holds a "?" is reported as TooLong. Lengths are counted after trimming, and exactly 64
// characters pass.
UserNameProblem CheckNewUserName(const QString& typed, const QStringList& list) {
    const QString name = typed.trimmed();
    if (name.isEmpty()) return UserNameProblem::Empty;
    if (name.size() > kUserNameMaxLength) return UserNameProblem::TooLong;
    if (!isSafeUserName(name)) return UserNameProblem::Unsafe;
    if (name.startsWith(QLatin1String(kReservedNamePrefix), Qt::CaseInsensitive))
        return UserNameProblem::Reserved;
    // A user of one of these names would take the program's folder for
    // theirs, and removing the user would delete it.
    for (const QString& folder : ProgramFolderNames())
        if (SameUserName(name, folder)) return UserNameProblem::ProgramFolder;
    // Tested apart from the list, so "Default" is refused even if the caller's list lacks that
    // entry.
    if (SameUserName(name, QString::fromLatin1(kDefaultUser))) return UserNameProblem::Exists;
    for (const QString& entry : list)
        if (SameUserName(entry, name)) return UserNameProblem::Exists;
    return UserNameProblem::None;
}

QString UserNameProblemText(UserNameProblem problem) {
    switch (problem) {
        case UserNameProblem::Empty:
            return GetMessageText(154);
        case UserNameProblem::Exists:
            return GetMessageText(153);
        case UserNameProblem::Unsafe:
            return QStringLiteral(
                "A user name can't hold \\ / : * ? \" < > | or control characters, "
                "and can't be \".\" or \"..\"");
        case UserNameProblem::TooLong:
            return QStringLiteral("A user name can't be longer than %1 characters").arg(kUserNameMaxLength);
        case UserNameProblem::Reserved:
            return QStringLiteral("A user name can't begin with \"%1\"")
                .arg(QLatin1String(kReservedNamePrefix));
        case UserNameProblem::ProgramFolder:
            // The folder names are written out in this text, while CheckNewUserName walks
            // ProgramFolderNames(); a change to that list needs the same change here.
            return QStringLiteral(
                "A user name can't be the name of one of the program's folders "
                "(dll, xml, UNI, Far)");
        case UserNameProblem::None:
            break;
    }
    return {};
}

QString UsersFilePath() {
    return ResolveFilePath(QString::fromLatin1(kUsersFile), false);
}

// Derived from the list file's own path, so the users' folders always lie beside the list,
// wherever ResolveFilePath puts it.
QString UsersFolder() {
    const QString file = UsersFilePath();
    return file.isEmpty() ? QString() : winpath::folderOf(file);
}

QString UserFolderPath(const QString& name) {
    const QString trimmed = name.trimmed();
    const QString res = UsersFolder();
    if (res.isEmpty() || !hasFolderName(trimmed)) return {};
    // Plain joining works because UsersFolder() ends with a separator.
    return res + trimmed;
}

QStringList ReadUsersFile() {
    QStringList users;
    const QString path = UsersFilePath();
    if (path.isEmpty()) return users;
    QFile f(winpath::toNative(path));
    if (!f.open(QIODevice::ReadOnly)) return users;  // no list yet: "default" alone
    const QString text = decode1256(f.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Splitting "Ali\r\nSara\r\n" at the line feeds gives "Ali\r", "Sara\r" and an empty
        // piece. The CR is cut so that it does not get into the logged text, and the empty piece
        // falls to the blank test below.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QString name = line.trimmed();
        // A stored "default" is skipped as well, since LoadUserList puts that entry in front
        // itself and would otherwise show it twice.
        if (!isSafeUserName(name) || name.size() > kUserNameMaxLength ||
            SameUserName(name, QString::fromLatin1(kDefaultUser))) {
            logWarning(QStringLiteral("Users.inf: skipped the entry \"%1\", which cannot name a user folder")
                           .arg(line));
            continue;
        }
        // One user, one entry: a name listed twice (in another letter case,
        // or with blanks around it) is the user listed before, whose
        // removal removes every line of that name.
        if (std::any_of(users.cbegin(), users.cend(),
                        [&](const QString& u) { return SameUserName(u, name); })) {
            logWarning(
                QStringLiteral("Users.inf: the user \"%1\" is listed twice; the second entry is ignored")
                    .arg(name));
            continue;
        }
        // A name no check would pass today (one of the program's folders, a
        // temporary name) is shown, but it has no folder: nothing of the
        // program's is taken for the user's, nor deleted with them.
        if (!IsUserFolderName(name))
            logWarning(QStringLiteral("Users.inf: the user \"%1\" has a name no folder of a user can have")
                           .arg(name));
        users.append(name);
    }
    return users;
}

QStringList LoadUserList() {
    return QStringList{QString::fromLatin1(kDefaultUser)} + ReadUsersFile();
}

// Replaces the whole file, so list must hold every user to be kept. Entry 0 is skipped without
// looking at it: {"default", "Ali"} writes the single line "Ali", while a list that began with a
// real user would lose that user. Lines ReadUsersFile skipped are not in a loaded list, so the
// next save drops them from the file.
bool SaveInformationToFile(const QStringList& list, QString* error) {
    const QString path = UsersFilePath();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("the program's folder is unknown");
        return false;
    }
    QByteArray bytes;
    for (int i = 1; i < list.size(); ++i) bytes += encode1256(list[i]) + "\r\n";
    // The folder may not exist before the first user is saved, and the file cannot be created
    // without it.
    QDir().mkpath(winpath::toNative(UsersFolder()));
    return saveFileAtomically(winpath::toNative(path), bytes, error);
}

// The name is not checked for duplicates or reserved words here, so CheckNewUserName must have
// passed it against the same list. A null password leaves the registry value alone, both on the
// way in and when undoing; a pointer to an empty string stores an empty value.
QString AddUserAccount(Registry& passwords, const QStringList& list, const QString& name,
                       const QString* password) {
    const QString trimmed = name.trimmed();
    const QString folder = UserFolderPath(trimmed);
    // Noted before CreateUserFolder, after which the folder exists either way. The undo deletes
    // only a folder this call made; one that was already there keeps its files.
    const bool hadFolder = !folder.isEmpty() && QFileInfo(winpath::toNative(folder)).isDir();
    if (!CreateUserFolder(trimmed))
        return QStringLiteral("The folder of the user \"%1\" could not be created.").arg(trimmed);
    auto undoFolder = [&] {
        if (!hadFolder && !DeleteUserFolder(trimmed))
            logError(QStringLiteral("the new user's folder %1 could not be taken back").arg(folder));
    };
    const int16_t id = startup().gEditionId;
    QString oldPassword;
    // Read before the write below replaces it; hadPassword later tells whether undoing means
    // restoring a value or removing it.
    const bool hadPassword =
        passwords.read(Hive::CurrentUser, passwordKey(id, trimmed), QStringLiteral("Pass"), &oldPassword);
    if (password && !WriteUserPassword(passwords, id, trimmed, *password)) {
        undoFolder();
        return QStringLiteral("The password could not be stored.");
    }
    QString why;
    // Saved last, so the name enters the list only when its folder and password are in place.
    if (!SaveInformationToFile(list + QStringList{trimmed}, &why)) {
        if (password) {
            Registry& registry = passwords;
            const QString key = passwordKey(id, trimmed);
            // The old value goes back through the registry directly, because it is already in
            // stored form and WriteUserPassword would hash it a second time.
            const bool undone =
                hadPassword ? registry.write(Hive::CurrentUser, key, QStringLiteral("Pass"), oldPassword)
                            : registry.removeValue(Hive::CurrentUser, key, QStringLiteral("Pass"));
            if (!undone) logError(QStringLiteral("the new user's password could not be taken back"));
        }
        undoFolder();
        return QStringLiteral("The list of users could not be saved (%1).").arg(why);
    }
    return {};
}

QString RemoveUserAccount(const QStringList& list, const QString& name) {
    if (SameUserName(name, QString::fromLatin1(kDefaultUser))) return GetMessageText(150);
    QStringList rest = list;
    // Works on a copy, so the caller's list still shows the user afterwards. "default" was refused
    // above and cannot match, so it stays at index 0, where SaveInformationToFile expects it.
    rest.removeIf([&](const QString& entry) { return SameUserName(entry, name); });
    // The folder steps aside first, under a name no user can have: a kill
    // from here on leaves the user either listed with their folder (the start
    // puts it back) or gone with it (the start removes it), never a folder a
    // new user of that name would start with.
    const QString folder = UserFolderPath(name);
    // Stays empty when there was no folder to move, either because none exists or because the name
    // can have none; the later steps test it, and then only the list changes.
    QString aside;
    if (!folder.isEmpty() && QFileInfo::exists(winpath::toNative(folder))) {
        if (!isInsideUsersFolder(folder))
            return QStringLiteral("The folder of the user \"%1\" could not be removed.").arg(name.trimmed());
        QString why;
        aside = moveFolderAside(winpath::toNative(folder), &why);
        if (aside.isEmpty())
            return QStringLiteral("The folder of the user \"%1\" could not be removed (%2).")
                .arg(name.trimmed(), why);
    }
    QString why;
    if (!SaveInformationToFile(rest, &why)) {
        if (!aside.isEmpty() && !putFolderBack(aside))
            logError(QStringLiteral("the folder of the user %1 stays aside until the next start").arg(name));
        return QStringLiteral("The list of users could not be saved (%1).").arg(why);
    }
    // Deleting waits until the list no longer names the user, since up to that point a failed save
    // still needs the folder to put back.
    if (!aside.isEmpty()) removeFolderAside(aside);
    return {};
}

bool CreateUserFolder(const QString& name) {
    const QString folder = UserFolderPath(name);
    if (folder.isEmpty()) return false;
    const QString native = winpath::toNative(folder);
    // An existing folder counts as success and is left as it is, so the template below never
    // overwrites progress already made.
    if (QFileInfo(native).isDir()) return true;
    if (!QDir().mkpath(native)) {
        logError(QStringLiteral("could not create the user folder ") + native);
        return false;
    }
    const QString& progressFile = edition().gProgressFile;
    if (const QString templ = ProgressTemplatePath(progressFile);
        !progressFile.isEmpty() && !templ.isEmpty()) {
        // A template that cannot be copied is only logged: the folder exists by now and the user
        // is still created.
        QFile source(templ);
        if (!source.open(QIODevice::ReadOnly) ||
            !saveFileAtomically(native + QLatin1Char('/') + progressFile, source.readAll()))
            logWarning(QStringLiteral("could not copy the progress template ") + templ);
    }
    // The new user is on disk once the users' folder is.
    flushFolder(QFileInfo(native).absolutePath());
    return true;
}

bool DeleteUserFolder(const QString& name) {
    if (SameUserName(name, QString::fromLatin1(kDefaultUser))) return false;
    const QString folder = UserFolderPath(name);
    if (folder.isEmpty() || UsersFolder().isEmpty()) return false;
    const QFileInfo info(winpath::toNative(folder));
    // exists() follows links and is false for a link whose target is gone. The extra isSymLink
    // test keeps such a link from passing as "already removed"; isInsideUsersFolder then refuses
    // it. A folder that is truly missing counts as success.
    if (!info.exists() && !info.isSymLink()) return true;
    if (!isInsideUsersFolder(folder)) return false;
    // removeRecursively carries on past an entry it cannot delete, so a false result can still
    // mean that part of the contents is gone.
    if (!QDir(info.canonicalFilePath()).removeRecursively()) {
        logError(QStringLiteral("could not remove the whole user folder ") + info.filePath());
        return false;
    }
    flushFolder(info.absolutePath());
    return true;
}

QString ReadUserPassword(Registry& passwords, int16_t editionId, const QString& name) {
    return passwords.read(Hive::CurrentUser, passwordKey(editionId, name), QStringLiteral("Pass"));
}

// An empty password is stored as an empty string, not as the hash of one, so ReadUserPassword
// returns the same for it as for a missing value.
bool WriteUserPassword(Registry& passwords, int16_t editionId, const QString& name, const QString& password) {
    return passwords.write(Hive::CurrentUser, passwordKey(editionId, name), QStringLiteral("Pass"),
                           password.isEmpty() ? QString() : HashPassword(password));
}

bool CheckUserPassword(Registry& passwords, int16_t editionId, const QString& name, const QString& typed) {
    const PasswordCheck check = CheckPassword(ReadUserPassword(passwords, editionId, name), typed);
    // A match is the one moment when the clear text is known to be right, so the stored value is
    // renewed here. If that write fails, the user is still let in and the renewal is tried again
    // at the next successful check.
    if (check.matches && check.needsRehash && !WriteUserPassword(passwords, editionId, name, typed))
        logWarning(QStringLiteral("could not replace the clear password of ") + name.trimmed());
    return check.matches;
}

// Only changes the name: it neither checks that the user is listed nor creates the folder, so the
// caller sees to both.
void SetCurrentUser(const QString& name) {
    startup().gUserName = name.trimmed();
    logInfo(QStringLiteral("current user: ") + startup().gUserName);
}

}  // namespace tamsel
