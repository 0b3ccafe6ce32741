/*
 * Gives the rest of the program its file, folder, font and phrase-text helpers. Paths travel
 * through the program with backslashes; winpath::toNative() turns them into native ones just
 * before Qt touches the disk, and toWindowsPath() turns native folders back. Fonts and the
 * application data folder keep state for the whole run: InstallFont() records what RemoveFont()
 * later needs, and setAppDataFolder() changes what GetAppDataFolder() answers from then on.
 */
#include "core/fileservices.h"
#include "platform/shell.h"
#include "core/appcontext.h"
#include "core/desktop.h"
#include "core/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QStandardPaths>

#include "platform/logger.h"
#include "platform/tempfolder.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

// A static inside a function is built on first use, so the override can be set from any point of
// the start. An empty string means no override.
QString& appDataOverride() {
    static QString folder;
    return folder;
}

// Font ids by the native path they were added from.
QHash<QString, int>& installedFonts() {
    static QHash<QString, int> fonts;
    return fonts;
}

// Quotes come off before the separator, so "C:\Data\" in quotes gives C:\Data without them. The
// length test keeps a lone quote mark, which both starts and ends with a quote, from being taken
// for a pair. Only one trailing backslash is removed.
QString stripQuotesAndSeparator(QString path) {
    path = path.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path;
}

}  // namespace

bool OpenAddress(const QString& address) {
    if (address.trimmed().isEmpty()) {
        logWarning(QStringLiteral("shell: empty address not opened"));
        return false;
    }
    return appContext().desktop().openAddress(address);
}

// Returns false even after the learner has read the message, so a caller must not show a second
// one.
bool OpenAddressOrSay(const QString& address) {
    if (OpenAddress(address)) return true;
    ShowMessage(
        QStringLiteral("No web browser could be started to open\n%1\nInstall a web browser, then try again.")
            .arg(Shell::addressUrl(address)),
        kButtonsOk);
    return false;
}

QList<VolumeInfo> ListVolumes() {
    return appContext().desktop().volumes();
}

// The file is opened as a test, so one that exists but cannot be read counts as missing. A folder
// gives false as well.
bool FileExists(const QString& path) {
    const QString p = stripQuotesAndSeparator(path);
    if (p.isEmpty()) return false;
    const QString native = winpath::toNative(p);
    if (!QFileInfo(native).isFile()) return false;
    QFile f(native);
    return f.open(QIODevice::ReadOnly);
}

// Unlike FileExists(), this does not strip quotes, so a quoted folder has to be unquoted by the
// caller.
bool DirExists(const QString& folder) {
    if (folder.trimmed().isEmpty()) return false;
    return QFileInfo(winpath::toNative(folder)).isDir();
}

// Changes the caller's string in place. Trailing spaces go first, otherwise a path ending in a
// separator and a space would get a second separator.
void EnsureTrailingSeparator(QString& path) {
    while (path.endsWith(QLatin1Char(' '))) path.chop(1);
    if (!path.endsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('\\');
}

// Only a backslash counts as a separator here: "a/" would become "a/\", so native paths go through
// toWindowsPath() first.
QString AddBackslash(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("\\");
    if (path.endsWith(QLatin1Char('\\'))) return path;
    return path + QLatin1Char('\\');
}

// Text without a NUL comes back whole; text that begins with one comes back empty.
QString TextBeforeNul(const QString& text) {
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString toWindowsPath(const QString& nativePath) {
    QString p = nativePath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return p;
}

// There is no such folder to offer, and InstallFont() takes the empty answer as the sign to give
// up on a missing font.
QString GetWindowsFolder() {
    return {};
}
QString GetSystemFolder() {
    return {};
}

QString GetTempFolder() {
    return AddBackslash(toWindowsPath(privateTempFolder()));
}

QString GetAppDataFolder() {
    QString folder = appDataOverride();
    if (folder.isEmpty()) folder = qEnvironmentVariable("TAMSEL_APPDATA_DIR");
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tamsel");
    return AddBackslash(toWindowsPath(QDir::cleanPath(folder)));
}

// An empty argument removes the override, and the environment variable or the default folder
// applies again.
void setAppDataFolder(const QString& nativeFolder) {
    appDataOverride() = nativeFolder;
}

// Returns the number of font families loaded, with 0 for failure, which is why edition2DehFont()
// tests for more than 0.
int InstallFont(const QString& path) {
    QString native = winpath::toNative(path);
    if (!QFileInfo(native).isFile()) {
        const QString windows = GetWindowsFolder();
        if (windows.isEmpty()) {
            logWarning(QStringLiteral("font not found and no system fonts folder to try: ") + path);
            return 0;
        }
        native = winpath::toNative(windows + QStringLiteral("Fonts\\") + winpath::fileName(path));
    }
    const int id = QFontDatabase::addApplicationFont(native);
    // Qt reports failure as -1, and 0 can be a valid id, so the test must be for less than 0.
    if (id < 0) {
        logWarning(QStringLiteral("font could not be loaded: ") + native);
        return 0;
    }
    // The id is kept because Qt removes an application font by its id, not by its path.
    installedFonts().insert(native, id);
    return static_cast<int>(QFontDatabase::applicationFontFamilies(id).size());
}

// The path must convert to the same native path that was recorded. False means either that no font
// is recorded under it or that Qt did not remove the font; in the second case the record is
// dropped all the same.
bool RemoveFont(const QString& path) {
    const QString native = winpath::toNative(path);
    const auto it = installedFonts().find(native);
    if (it == installedFonts().end()) return false;
    const bool removed = QFontDatabase::removeApplicationFont(it.value());
    installedFonts().erase(it);
    return removed;
}

int GetWinPlatform() {
    return 2;
}
// The lowest bit marks the 9x family; with the fixed platform number 2, 2 & 1 is 0 and the answer
// is false.
bool IsWindows9x() {
    return (GetWinPlatform() & 1) != 0;
}

QString SetupKitLibraryName() {
    return QStringLiteral("STKIT.DLL");
}

// The static is initialized once, so the log line appears only on the first call, while the answer
// is true on each one.
bool SetupKitLibraryPresent() {
    static const bool logged = [] {
        logInfo(QStringLiteral("the setup-kit library check is not needed on this platform: ") +
                SetupKitLibraryName() + QStringLiteral(" counts as present"));
        return true;
    }();
    return logged;
}

// Dashes and slashes become spaces before the runs are shortened, so "a - b" first has three
// spaces and then one. Quotes are replaced last, after the shortening, so their spaces stay: a
// quoted word at the end of a phrase leaves a space behind it. Texts to be compared must both go
// through this function.
QString NormalizePhraseText(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('-'), QLatin1Char(' '));
    t.replace(QLatin1Char('/'), QLatin1Char(' '));
    t.replace(QStringLiteral("    "), QStringLiteral(" "));
    t.replace(QStringLiteral("   "), QStringLiteral(" "));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.replace(QLatin1Char('"'), QLatin1Char(' '));
    return t;
}

namespace {
// Nothing is put in place of a removed character, so words parted only by a line break run
// together. The list is read as single Latin-1 characters up to its closing NUL.
QString removeAll(QString t, const char* chars) {
    for (const char* c = chars; *c; ++c) t.remove(QLatin1Char(*c));
    return t;
}
}  // namespace

QString StripBracketsAndQuotes(const QString& text) {
    return removeAll(text, "\n\r()\"");
}
// Quotes stay, but slashes go without a space: "and/or" becomes "andor", where
// NormalizePhraseText() would give "and or".
QString StripBracketsAndSlashes(const QString& text) {
    return removeAll(text, "\n\r()/");
}

// A single slash stays, so "and/or" is unchanged, while "a//b" becomes "ab". The pairs are removed
// after the punctuation, so "/./" first becomes "//" and then vanishes.
QString StripPunctuation(const QString& text) {
    QString t = removeAll(text, "\n\r!(),.?");
    t.remove(QStringLiteral("//"));
    return t;
}

}  // namespace tamsel
