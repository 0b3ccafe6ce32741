#include "platform/winpath.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/filestamp.h"

namespace tamsel::winpath {
namespace {

bool existsNative(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isFolder(const QString& path, struct stat* seen = nullptr) {
    struct stat st;
    const bool folder = ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!folder) st.st_mode = 0;
    if (seen) *seen = st;
    return folder;
}

// A name as the case-blind comparison sees it: each code point folded the way
// QString::compare(..., Qt::CaseInsensitive) folds it, so two names compare
// equal exactly when their keys are equal.
QString foldedKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            // Both halves read before the index moves on (the order a call
            // evaluates its arguments in is not fixed).
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

// Listings of the folders looked through for a name in another case (a
// learner's file not written yet is looked for at every page change), kept
// while the folder shows the same identity and times: adding, removing or
// renaming an entry changes them. A folder modified in the last two seconds is
// read every time, as a second change within the same clock tick would not
// show in its times; so is a folder on a file system whose times cannot be
// trusted (FAT, FUSE, network mounts).
class FolderListings {
public:
    static FolderListings& instance() {
        static FolderListings listings;
        return listings;
    }

    // The first entry of folder (in the order the system lists them) whose
    // name equals part without regard to case; empty when there is none.
    QString find(const QString& folder, const QString& part) {
        const QByteArray native = QFile::encodeName(folder);
        struct stat st;
        if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
        const QString key = foldedKey(part);
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_listings.constFind(native);
            if (it != m_listings.constEnd() && it->sameAs(st)) return it->names.value(key);
        }
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Kept only where the folder's times tell every change (FileStamp).
        const bool settled = now.tv_sec - st.st_mtim.tv_sec >= kSettledSeconds &&
                             FileStamp::ofPath(native.constData(), st).honestTimes;
        DIR* dir = ::opendir(native.constData());
        if (!dir) return {};
        Listing listing;
        listing.device = st.st_dev;
        listing.inode = st.st_ino;
        listing.modified = st.st_mtim;
        listing.changed = st.st_ctim;
        QString found;
        bool whole = true;
        while (const dirent* e = ::readdir(dir)) {
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
            const QString name = QFile::decodeName(n);
            const QString nameKey = foldedKey(name);
            if (found.isEmpty() && nameKey == key) {
                found = name;
                // An unsettled folder is not kept: no need to read it whole.
                if (!settled) {
                    whole = false;
                    break;
                }
            }
            if (listing.names.size() >= kMaxNames) {
                whole = false;
                if (!found.isEmpty()) break;
                continue;
            }
            if (!listing.names.contains(nameKey))
                listing.names.insert(nameKey, name);
            else
                listing.shared.insert(nameKey);
        }
        ::closedir(dir);
        if (settled && whole) {
            QMutexLocker lock(&m_mutex);
            if (m_listings.size() >= kMaxFolders) m_listings.clear();
            m_listings.insert(native, std::move(listing));
        } else {
            QMutexLocker lock(&m_mutex);
            m_listings.remove(native);
        }
        return found;
    }

    // What the kept listing of folder, whose stat is st, says of part,
    // without touching the disk: Unknown when no listing is kept for the
    // folder as st shows it, or when more than one entry folds to part's key.
    enum class Known { Unknown, Missing, Exact, Other };
    Known known(const QByteArray& native, const struct stat& st, const QString& part, QString* entry) {
        if (!S_ISDIR(st.st_mode)) return Known::Unknown;
        const QString key = foldedKey(part);
        QMutexLocker lock(&m_mutex);
        const auto it = m_listings.constFind(native);
        if (it == m_listings.constEnd() || !it->sameAs(st) || it->shared.contains(key)) return Known::Unknown;
        const auto name = it->names.constFind(key);
        if (name == it->names.constEnd()) return Known::Missing;
        if (*name == part) return Known::Exact;
        *entry = *name;
        return Known::Other;
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_listings.clear();
    }

private:
    static constexpr time_t kSettledSeconds = 2;
    static constexpr int kMaxFolders = 64;
    static constexpr qsizetype kMaxNames = 20000;  // a larger folder is read each time

    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        QHash<QString, QString> names;  // folded key -> the first entry with it
        QSet<QString> shared;           // keys more than one entry folds to

        bool sameAs(const struct stat& st) const {
            return st.st_dev == device && st.st_ino == inode && st.st_mtim.tv_sec == modified.tv_sec &&
                   st.st_mtim.tv_nsec == modified.tv_nsec && st.st_ctim.tv_sec == changed.tv_sec &&
                   st.st_ctim.tv_nsec == changed.tv_nsec;
        }
    };

    QMutex m_mutex;
    QHash<QByteArray, Listing> m_listings;
};

QString findEntry(const QString& folder, const QString& part) {
    return FolderListings::instance().find(folder, part);
}

void append(QString& current, const QString& part) {
    if (!current.isEmpty() && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
    current += part;
}

bool isDots(const QString& part) {
    return part == QLatin1String(".") || part == QLatin1String("..");
}

// Resolves one component under current (which it extends) and stores the
// name used; false when it does not exist in any case.
bool resolveComponent(QString& current, const QString& part, QString* used = nullptr) {
    QString next = part;
    bool found = true;
    if (!isDots(part)) {
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        found = existsNative(base + QLatin1Char('/') + part);
        if (!found) {
            const QString entry = findEntry(base, part);
            found = !entry.isEmpty();
            if (found) next = entry;
        }
    }
    append(current, next);
    if (used) *used = next;
    return found;
}

// Absolute folders resolved so far: the folder as given ("/" separators) ->
// the name found for each component. A remembered folder is used only while
// it exists and no component that was matched in another case has appeared
// since in the exact case asked for (the exact name always wins).
class ResolvedFolders {
public:
    static ResolvedFolders& instance() {
        static ResolvedFolders folders;
        return folders;
    }

    // The native folder for parts[0, count) of an absolute path, resolved
    // whole; resolving is false when some component exists in no case.
    // trustExact: a folder remembered as matching exactly as given is taken
    // without touching the disk (its path is the one given either way).
    // trusted: set when the folder was taken that way.
    // folderStat, when given, gets the resolved folder's stat where one was
    // made (st_mode 0 where none was).
    QString resolve(const QStringList& parts, int count, bool trustExact, bool* resolving, bool* trusted,
                    struct stat* folderStat = nullptr) {
        *trusted = false;
        struct stat unused;
        struct stat& st = folderStat ? *folderStat : unused;
        st.st_mode = 0;
        QString given;
        for (int i = 0; i < count; ++i) given += QLatin1Char('/') + parts[i];
        QStringList known;
        {
            QMutexLocker lock(&m_mutex);
            known = m_folders.value(given);
        }
        if (known.size() == count) {
            QString current = QStringLiteral("/");
            if (trustExact && known == parts.mid(0, count)) {
                for (const QString& part : known) append(current, part);
                *resolving = true;
                *trusted = true;
                return current;
            }
            bool valid = true;
            for (int i = 0; i < count && valid; ++i) {
                if (known[i] != parts[i] && existsNative(current + QLatin1Char('/') + parts[i]))
                    valid = false;
                append(current, known[i]);
            }
            if (valid && isFolder(current, &st)) {
                *resolving = true;
                return current;
            }
            st.st_mode = 0;
        }
        QString current = QStringLiteral("/");
        QStringList used;
        *resolving = true;
        for (int i = 0; i < count; ++i) {
            if (*resolving) {
                QString name;
                *resolving = resolveComponent(current, parts[i], &name);
                used << name;
            } else {
                append(current, parts[i]);
            }
        }
        if (*resolving && isFolder(current, &st)) {
            QMutexLocker lock(&m_mutex);
            if (m_folders.size() >= kMaxFolders) m_folders.clear();
            m_folders.insert(given, used);
            m_trustedText.clear();  // a folder resolved afresh may change what was trusted
        }
        return current;
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_folders.clear();
        m_trustedText.clear();
    }

    // An output path's folder exactly as the caller wrote it (separators and
    // all) -> its native folder, for folders taken on trust: the same output
    // path over and over (a temporary file) then costs one lookup.
    QString trustedFolder(QStringView folderText) {
        QMutexLocker lock(&m_mutex);
        return m_trustedText.value(folderText.toString());
    }
    void rememberTrusted(const QString& folderText, const QString& native) {
        QMutexLocker lock(&m_mutex);
        if (m_trustedText.size() >= kMaxFolders) m_trustedText.clear();
        m_trustedText.insert(folderText, native);
    }

private:
    static constexpr int kMaxFolders = 512;
    QMutex m_mutex;
    QHash<QString, QStringList> m_folders;
    QHash<QString, QString> m_trustedText;
};

// Where the file name starts in a path, when it has a folder before it and
// is a plain name (not "." or ".."); -1 otherwise.
qsizetype plainNameStart(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (cut <= 0 || cut + 1 >= path.size()) return -1;
    const QStringView name = QStringView(path).mid(cut + 1);
    if (name == QLatin1String(".") || name == QLatin1String("..")) return -1;
    return cut + 1;
}

QString convert(const QString& path, bool resolveLast, bool* missing = nullptr) {
    if (missing) *missing = false;
    if (path.isEmpty()) return path;
    const qsizetype nameStart = resolveLast ? -1 : plainNameStart(path);
    if (nameStart > 0) {
        const QString folder = ResolvedFolders::instance().trustedFolder(QStringView(path).left(nameStart));
        if (!folder.isEmpty()) return folder + path.mid(nameStart);
    }
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const int folderParts = int(parts.size()) - 1;
    QString current = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    struct stat folderStat;
    folderStat.st_mode = 0;
    if (absolute && folderParts > 0) {
        bool trusted = false;
        current = ResolvedFolders::instance().resolve(parts, folderParts, !resolveLast, &resolving, &trusted,
                                                      &folderStat);
        if (trusted && nameStart > 0)
            ResolvedFolders::instance().rememberTrusted(path.left(nameStart), current + QLatin1Char('/'));
    } else {
        for (int i = 0; i < folderParts; ++i) {
            if (resolving)
                resolving = resolveComponent(current, parts[i]);
            else
                append(current, parts[i]);
        }
    }
    if (!parts.isEmpty()) {
        // The folder was just looked at: while its kept listing is still its
        // own, the listing tells where the name stands, or that it does not.
        QString entry;
        const FolderListings::Known known =
            resolving && resolveLast && !isDots(parts.last())
                ? FolderListings::instance().known(QFile::encodeName(current), folderStat, parts.last(),
                                                   &entry)
                : FolderListings::Known::Unknown;
        if (known == FolderListings::Known::Other)
            append(current, entry);
        else if (known != FolderListings::Known::Unknown)
            append(current, parts.last());
        else if (resolving && resolveLast)
            resolveComponent(current, parts.last());
        else
            append(current, parts.last());
        if (missing) *missing = known == FolderListings::Known::Missing;
    }
    if (trailing && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
    return current;
}

}  // namespace

QString toNative(const QString& path) {
    return convert(path, true);
}

QString toNative(const QString& path, bool* missing) {
    return convert(path, true, missing);
}

QString toNativeOutput(const QString& path) {
    return convert(path, false);
}

void clearResolvedFolders() {
    ResolvedFolders::instance().clear();
    FolderListings::instance().clear();
}

QString join(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const bool aSep = a.endsWith(QLatin1Char('\\')) || a.endsWith(QLatin1Char('/'));
    const bool bSep = b.startsWith(QLatin1Char('\\')) || b.startsWith(QLatin1Char('/'));
    if (aSep && bSep) return a + b.mid(1);
    if (aSep || bSep) return a + b;
    return a + QLatin1Char('\\') + b;
}

bool isSafeComponent(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    }
    return true;
}

bool isSafeRelative(const QString& relative) {
    if (relative.isEmpty()) return false;
    QString p = relative;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')) || p.contains(QLatin1Char(':'))) return false;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) return false;
        for (QChar c : part)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return true;
}

QString fileName(const QString& path) {
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString folderOf(const QString& path) {
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.left(cut + 1);
}

}  // namespace tamsel::winpath
