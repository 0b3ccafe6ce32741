/*
 * Keeps one table of opened archives for the whole process, so that a repeated open costs at most
 * three stat calls. A request builds a key, and a remembered entry is returned if its folder
 * stamps still match the disc. Otherwise the archive is opened afresh, its folders are stamped,
 * and the result is either stored or, when a stamp cannot be relied on, handed out without being
 * kept. A mutex guards the table.
 */
#include "core/joinedarchiveplaces.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <ctime>
#include <sys/stat.h>
#include <vector>

#include "core/editiontraits.h"
#include "core/globals.h"

namespace tamsel {

namespace {

// Folders changed more recently than this are not trusted to show a change.
constexpr time_t kSettledSeconds = 2;
// A course opens a handful of archives; the bound only guards a caller
// walking many content roots.
constexpr int kMaxEntries = 32;

struct FolderStamp {
    QByteArray path;  // as the system takes it
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    // Both times are compared to the nanosecond; the change time also shows a folder whose
    // modification time was set back.
    bool sameAs(const struct stat& st) const {
        return st.st_dev == device && st.st_ino == inode && st.st_mtim.tv_sec == modified.tv_sec &&
               st.st_mtim.tv_nsec == modified.tv_nsec && st.st_ctim.tv_sec == changed.tv_sec &&
               st.st_ctim.tv_nsec == changed.tv_nsec;
    }
};

struct Entry {
    JoinedArchive archive;
    std::vector<FolderStamp> folders;
};

// Empty for a path without a slash and for one directly under the root ("/a.dat" has its cut at
// 0). stampFolders refuses an empty folder, so such an archive is opened anew each time.
QString folderOf(const QString& nativePath) {
    const qsizetype cut = nativePath.lastIndexOf(QLatin1Char('/'));
    return cut > 0 ? nativePath.left(cut) : QString();
}

// The folders whose listings decided where the archive's names led; false
// when one cannot be looked at or has changed too lately to be trusted.
bool stampFolders(const JoinedArchive& archive, std::vector<FolderStamp>* out) {
    const QString indexFolder = folderOf(archive.indexPath());
    QStringList folders{indexFolder, folderOf(indexFolder), folderOf(archive.dataPath())};
    folders.removeDuplicates();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    for (const QString& folder : folders) {
        if (folder.isEmpty()) return false;
        FolderStamp stamp;
        stamp.path = QFile::encodeName(folder);
        struct stat st;
        if (::stat(stamp.path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        // With the clock at 100, a folder modified at 99 is refused and one at 98 accepted. A time
        // in the future gives a negative difference and is refused too.
        if (now.tv_sec - st.st_mtim.tv_sec < kSettledSeconds) return false;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.modified = st.st_mtim;
        stamp.changed = st.st_ctim;
        out->push_back(std::move(stamp));
    }
    return true;
}

bool foldersUnchanged(const std::vector<FolderStamp>& folders) {
    for (const FolderStamp& f : folders) {
        struct stat st;
        if (::stat(f.path.constData(), &st) != 0 || !f.sameAs(st)) return false;
    }
    return true;
}

// The separator keeps neighbouring fields apart: without it "ab" + "c" and "a" + "bc" would share
// a key. The two closing flags are one character each and need none.
QString keyOf(JoinedKind kind, const QString& indexName, const QString& dataName) {
    const EditionConstants& e = edition();
    const EditionTraits& traits = editionTraits();
    const QChar sep(0x1F);
    return QString::number(int(kind)) + sep + indexName + sep + dataName + sep + e.gContentRoot + sep +
           e.gProgramFolder + sep + e.gEditionCode + sep + e.gResourceDll + sep + startup().gJoinedDataName +
           sep + QLatin1Char(e.gInvertedClips ? '1' : '0') + QLatin1Char(traits.invertedMedia ? '1' : '0');
}

class RememberedArchives {
public:
    static RememberedArchives& instance() {
        static RememberedArchives table;
        return table;
    }

    JoinedArchive open(JoinedKind kind, const QString& indexName, const QString& dataName) {
        const QString key = keyOf(kind, indexName, dataName);
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_entries.constFind(key);
            if (it != m_entries.constEnd() && foldersUnchanged(it->folders)) return it->archive;
        }
        // The lock is not held while the disc is read. Two threads may therefore open the same
        // names at once; the later insert replaces the earlier one.
        Entry entry;
        entry.archive = JoinedArchive::open(kind, indexName, dataName);
        const bool settled = stampFolders(entry.archive, &entry.folders);
        QMutexLocker lock(&m_mutex);
        if (!settled) {
            // An entry whose folders no longer match may still be here.
            m_entries.remove(key);
            return entry.archive;
        }
        // A full table is emptied whole, so the 33rd key leaves one entry.
        if (m_entries.size() >= kMaxEntries) m_entries.clear();
        m_entries.insert(key, entry);
        return entry.archive;
    }

    void clear() {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }

private:
    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

}  // namespace

JoinedArchive openRememberedArchive(JoinedKind kind, const QString& indexName, const QString& dataName) {
    return RememberedArchives::instance().open(kind, indexName, dataName);
}

void forgetRememberedArchives() {
    RememberedArchives::instance().clear();
}

}  // namespace tamsel
