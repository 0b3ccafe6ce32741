/*
 * Keeps each hive as a flat map from a full path to a text, loaded from its INI file when first
 * needed. Lookups go through state(), which compares the file's stat stamp with the loaded one and
 * calls load() when they differ, so even a const read may replace the cached map. Edits go through
 * change(), which lets a callback edit a copy, saves that and reads it back. The cached hives,
 * their marks and the OneLook count are shared by these paths with no lock, so calls on one object
 * must not overlap across threads.
 */
#include "platform/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

#include <sys/stat.h>

#include "platform/atomicsave.h"
#include "platform/inifile.h"
#include "platform/logger.h"

namespace tamsel {
namespace {

// Indexed by the value of Hive, as are m_hives and m_lookedAt, so the order here must follow the
// enum.
const char* const kHiveFiles[] = {"HKEY_CURRENT_USER.ini", "HKEY_CLASSES_ROOT.ini", "HKEY_LOCAL_MACHINE.ini"};

QString groupOf(const QString& key) {
    QString g = key.toLower();
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.endsWith(QLatin1Char('/'))) g.chop(1);
    while (g.startsWith(QLatin1Char('/'))) g.remove(0, 1);
    return g;
}

// Key "\Software\App\" with name "Page" gives "software/app/page". At the root of the hive the
// name stands alone, without a slash.
QString valueKey(const QString& key, const QString& name) {
    // An empty value name is the key's default value.
    const QString n = name.isEmpty() ? QStringLiteral("@default") : name.toLower();
    const QString g = groupOf(key);
    return g.isEmpty() ? n : g + QLatin1Char('/') + n;
}

// The closing slash keeps a search for "app" from also matching "apple/...".
QString prefixOf(const QString& group) {
    return group.isEmpty() ? QString() : group + QLatin1Char('/');
}

// Revisions are never given twice in a process, whatever the registry or its root.
quint64 nextRevision() {
    // Atomic, because registries in different threads share it. The first number given is 1, so 0
    // remains the mark of a hive not loaded yet.
    static std::atomic<quint64> last{0};
    return ++last;
}

}  // namespace

Registry::Registry() {
    // A variable that is set but empty counts as not set.
    QString root = qEnvironmentVariable("TAMSEL_REGISTRY_DIR");
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tamsel/registry";
    setRoot(root);
}

Registry::~Registry() = default;

// Drops what was cached from the former root, so the next read of each hive loads it from the new
// one under a new revision. OneLook scopes that are open stay counted.
void Registry::setRoot(const QString& folder) {
    for (HiveState& s : m_hives) s = HiveState();
    for (bool& looked : m_lookedAt) looked = false;
    m_lastError.clear();
    m_root = folder;
    QDir().mkpath(folder);
}

QString Registry::hivePath(Hive h) const {
    return m_root + QLatin1Char('/') + QLatin1String(kHiveFiles[static_cast<int>(h)]);
}

// Only the outermost scope clears the marks; a nested one joins the look already under way.
Registry::OneLook::OneLook(const Registry& registry) : m_registry(registry) {
    if (m_registry.m_oneLooks++ == 0)
        for (bool& looked : m_registry.m_lookedAt) looked = false;
}

Registry::OneLook::~OneLook() {
    --m_registry.m_oneLooks;
}

// The reference points into m_hives, and a later load() assigns over it, so callers use it at once
// or copy what they need.
const Registry::HiveState& Registry::state(Hive h) const {
    HiveState& s = m_hives[static_cast<int>(h)];
    bool& lookedAt = m_lookedAt[static_cast<int>(h)];
    if (m_oneLooks > 0 && lookedAt && s.loaded) return s;
    // Outside a scope the mark stays false, so each read there costs one stat.
    lookedAt = m_oneLooks > 0;
    // A save replaces the file, so a new inode tells a change even within one clock tick.
    Stamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(hivePath(h)).constData(), &st) == 0) {
        stamp.exists = true;
        stamp.inode = qint64(st.st_ino);
        stamp.size = qint64(st.st_size);
        stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    // A missing file has the same default stamp as a hive never loaded, so the loaded flag must be
    // tested too.
    if (!s.loaded || !(s.stamp == stamp)) load(h, stamp);
    return s;
}

void Registry::load(Hive h, const Stamp& stamp) const {
    HiveState& s = m_hives[static_cast<int>(h)];
    s = HiveState();
    s.loaded = true;
    s.revision = nextRevision();
    // The stamp was taken before the file is read: a change between the two leaves an older stamp
    // here, and the next look loads again.
    s.stamp = stamp;
    // No file means an empty hive, not a failure, so the first change can create it.
    if (!stamp.exists) return;
    const QString path = hivePath(h);
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        // Reads now find an empty map, while change() refuses to save, since saving would replace
        // content that was never read.
        s.blocked = QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString());
        logError(QStringLiteral("registry: ") + s.blocked);
        return;
    }
    const QByteArray data = f.readAll();
    const IniContent content = parseIni(data);
    // Lookups use lower-case paths, so keys are folded here too; of two that differ only in case,
    // the one visited last wins.
    for (auto it = content.values.cbegin(); it != content.values.cend(); ++it)
        s.values.insert(it.key().toLower(), it.value());
    if (content.problems.isEmpty()) return;
    for (const QString& p : content.problems) logWarning(QStringLiteral("registry: %1, %2").arg(path, p));
    QString why;
    // The copy has to exist before a change rewrites the hive, because only the parsed values are
    // written back and the unreadable lines would be gone. If copying fails, the readable values
    // still serve reads.
    if (!keepAside(path, data, &why)) {
        s.blocked = QStringLiteral("%1 is damaged and could not be kept aside: %2").arg(path, why);
        logError(QStringLiteral("registry: ") + s.blocked);
    }
}

bool Registry::keepAside(const QString& path, const QByteArray& data, QString* why) const {
    const QFileInfo info(path);
    const QString stem = info.fileName() + QStringLiteral(".damaged-");
    // Once per damaged content, also when another process read it first.
    for (const QFileInfo& old : info.dir().entryInfoList({stem + QLatin1Char('*')}, QDir::Files)) {
        QFile f(old.filePath());
        // Comparing sizes first avoids reading copies that cannot match.
        if (old.size() == data.size() && f.open(QIODevice::ReadOnly) && f.readAll() == data) return true;
    }
    const QString base =
        info.dir().filePath(stem + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString aside = base;
    // The time in the name is exact to a second only, so a second, different copy within it gets
    // "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = base + QLatin1Char('-') + QString::number(n);
    if (!saveFileAtomically(aside, data, why)) return false;
    logWarning(QStringLiteral("registry: the damaged hive %1 is kept as %2; its readable values are used")
                   .arg(path, aside));
    return true;
}

bool Registry::change(Hive h, const std::function<void(QMap<QString, QString>&)>& edit) {
    m_lastError.clear();
    m_lookedAt[static_cast<int>(h)] = false;  // a change starts from the file as it is now
    const HiveState& current = state(h);
    if (!current.blocked.isEmpty()) {
        m_lastError = current.blocked;
        return false;
    }
    // The edit works on a copy, so a failed save leaves the cache as the file is.
    QMap<QString, QString> values = current.values;
    edit(values);
    // An edit without effect, such as removing an absent value, succeeds without a save.
    if (values == current.values && (current.stamp.exists || values.isEmpty())) return true;
    QString why;
    if (!saveFileAtomically(hivePath(h), writeIni(values), &why)) {
        m_lastError = why;
        return false;
    }
    // Within a OneLook the state() call above has marked the hive, and without this reset the next
    // call would return the map from before the save.
    m_lookedAt[static_cast<int>(h)] = false;
    state(h);  // takes the saved file's stamp (and reads it back)
    m_hives[static_cast<int>(h)].revision = nextRevision();  // changed, whatever the stamp said
    return true;
}

// Leaves value alone when nothing is found; a null value merely asks whether the entry is there.
bool Registry::read(Hive h, const QString& key, const QString& name, QString* value) const {
    const QMap<QString, QString>& values = state(h).values;
    const auto it = values.constFind(valueKey(key, name));
    if (it == values.cend()) return false;
    if (value) *value = it.value();
    return true;
}

// A stored empty text is returned as it is; the fallback is for a missing value only.
QString Registry::read(Hive h, const QString& key, const QString& name, const QString& fallback) const {
    QString v;
    return read(h, key, name, &v) ? v : fallback;
}

bool Registry::write(Hive h, const QString& key, const QString& name, const QString& value) {
    const QString k = valueKey(key, name);
    return change(h, [&](QMap<QString, QString>& values) { values.insert(k, value); });
}

// Keys are not stored themselves: one exists only through a value in it or below it. The map is
// sorted, so the first path not before the prefix decides.
bool Registry::keyExists(Hive h, const QString& key) const {
    const QString g = groupOf(key);
    if (g.isEmpty()) return true;
    const QString prefix = prefixOf(g);
    const QMap<QString, QString>& values = state(h).values;
    const auto it = values.lowerBound(prefix);
    return it != values.cend() && it.key().startsWith(prefix);
}

// With "a/x", "a/b/y" and "a/b/z" stored, key "a" gives just "b": "a/x" has no further slash and
// is a value, and the repeated "b" is dropped. Names come back in lower case.
QStringList Registry::subKeys(Hive h, const QString& key) const {
    const QString prefix = prefixOf(groupOf(key));
    const QMap<QString, QString>& values = state(h).values;
    QStringList keys;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix); ++it) {
        const qsizetype cut = it.key().indexOf(QLatin1Char('/'), prefix.size());
        if (cut < 0) continue;
        keys << it.key().mid(prefix.size(), cut - prefix.size());
    }
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

bool Registry::removeValue(Hive h, const QString& key, const QString& name) {
    const QString k = valueKey(key, name);
    return change(h, [&](QMap<QString, QString>& values) { values.remove(k); });
}

bool Registry::removeKey(Hive h, const QString& key) {
    const QString g = groupOf(key);
    const QString prefix = prefixOf(g);
    return change(h, [&](QMap<QString, QString>& values) {
        values.remove(g);
        for (auto it = values.lowerBound(prefix); it != values.end() && it.key().startsWith(prefix);)
            it = values.erase(it);
    });
}

}  // namespace tamsel
