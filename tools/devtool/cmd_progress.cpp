// tamsel-dev ndf / apc / users: look inside a user-folder backup, a progress
// export, and the user list of a program folder.
#include <QFile>

#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "devcommand.h"
#include "platform/winpath.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "progress/userbackup.h"
#include "progress/userstore.h"

namespace tamsel::dev {
namespace {

bool readFile(const QString& path, QByteArray* bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    *bytes = f.readAll();
    return true;
}

int runNdf(const QStringList& args) {
    QByteArray bytes;
    if (args.size() != 1 || !readFile(args[0], &bytes)) return fail("usage: ndf FILE.ndf (a readable file)");
    const BackupCheck check = ReadBackupFile(bytes);
    if (!check.ok) return fail("refused: " + check.error);
    for (const BackupEntry& e : check.entries)
        out(QStringLiteral("%1\t%2 bytes").arg(e.name).arg(e.data.size()));
    out(QStringLiteral("%1 files").arg(check.entries.size()));
    return 0;
}

int runApc(const QStringList& args) {
    QByteArray bytes;
    if (args.size() != 1 || !readFile(args[0], &bytes)) return fail("usage: apc FILE.apc (a readable file)");
    XmlDocument doc;
    if (!doc.loadBytes(ComplementBytes(bytes))) return fail("no progress document: " + doc.errorText());
    out("root " + ImportedRootTag(doc));
    out(QString::fromUtf8(doc.toBytes()));
    return 0;
}

int runUsers(const QStringList& args) {
    const int at = args.indexOf(QStringLiteral("--program"));
    if (at < 0 || at + 1 >= args.size()) return fail("usage: users --program FOLDER");
    applyEditionConstants(21);
    edition().gProgramFolder = toWindowsPath(args[at + 1]);
    EnsureTrailingSeparator(edition().gProgramFolder);
    for (const QString& user : LoadUserList()) {
        const QString folder = UserFolderPath(user);
        const int files = folder.isEmpty() ? 0 : int(ListFolderFiles(winpath::toNative(folder)).size());
        out(QStringLiteral("%1\t%2\t%3 files").arg(user, winpath::toNative(folder)).arg(files));
    }
    return 0;
}

}  // namespace

TAMSEL_DEV_COMMAND(ndf, "ndf", "FILE.ndf: the files a user-folder backup holds, or why it is refused",
                   runNdf);
TAMSEL_DEV_COMMAND(apc, "apc", "FILE.apc: the progress document of an export", runApc);
TAMSEL_DEV_COMMAND(users, "users", "--program FOLDER: the users of Users.inf and their folders", runUsers);

}  // namespace tamsel::dev
