#pragma once
// Our stand-in for the Windows registry: each hive is one INI file in a root
// folder ("HKEY_CURRENT_USER.ini", ...), in the layout of platform/inifile.h.
// Key paths use "\" and, like the registry, are matched without regard to case
// (stored lower-cased). Values are texts. Every change is saved at once,
// atomically, so an abrupt exit never loses it; each write reports its own
// result, and lastError() the system's reason for a failed one.
//
// A hive is read again when its file changed on disk (another process, such as
// the developer tool, may write it). A hive with lines that cannot be read is
// copied aside as it is ("HKEY_CURRENT_USER.ini.damaged-20260131-142500") and
// the readable values are used; the next change rewrites the hive from them.
// A hive that cannot be read, or damaged and not copied aside, is never
// written over: changes to it fail.
//
// The root comes from TAMSEL_REGISTRY_DIR, else the user's configuration folder;
// the sample run and the tests point it elsewhere so a user's settings are
// never touched.
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace tamsel {

enum class Hive { CurrentUser, ClassesRoot, LocalMachine };

// The program's one instance is owned by the application context.
class Registry {
public:
    Registry();

    void setRoot(const QString& folder);
    QString root() const { return m_root; }
    // The file of a hive.
    QString hivePath(Hive hive) const;

    bool read(Hive hive, const QString& key, const QString& name, QString* value) const;
    QString read(Hive hive, const QString& key, const QString& name, const QString& fallback = {}) const;
    // False when the change could not be saved; lastError() then says why.
    bool write(Hive hive, const QString& key, const QString& name, const QString& value);
    bool keyExists(Hive hive, const QString& key) const;
    QStringList subKeys(Hive hive, const QString& key) const;
    bool removeValue(Hive hive, const QString& key, const QString& name);
    bool removeKey(Hive hive, const QString& key);
    // Why the last failed change failed (the system's reason); empty after a success.
    QString lastError() const { return m_lastError; }
    // A number that is another one whenever the hive's values may be other
    // ones: at each read of its file, and after each change this registry
    // makes to it. It looks at the hive as a read does (once within a
    // OneLook), so what a caller worked out from the hive's values and kept
    // with this number still stands, for the price of that look, while the
    // number is the same.
    quint64 revision(Hive hive) const { return state(hive).revision; }

    // While one lives, each hive's file is looked at once, at its first read,
    // and later reads take the hive as it stood then, unless this registry
    // changes it meanwhile: one decision's reads (a page change asks for
    // half a dozen values) see one state of the registry for one stat. The
    // next one looks again, so a change made between two decisions, by this
    // process or another, is seen by the second.
    class OneLook {
    public:
        explicit OneLook(const Registry& registry);
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        const Registry& m_registry;
    };

    ~Registry();

private:
    struct Stamp {
        bool exists = false;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct HiveState {
        bool loaded = false;
        quint64 revision = 0;
        Stamp stamp;
        QMap<QString, QString> values;  // full lower-case key path -> text
        QString blocked;                // not empty: why the hive must not be written over
    };

    const HiveState& state(Hive h) const;
    void load(Hive h, const Stamp& stamp) const;
    bool keepAside(const QString& path, const QByteArray& data, QString* why) const;
    bool change(Hive h, const std::function<void(QMap<QString, QString>&)>& edit);

    QString m_root;
    mutable HiveState m_hives[3];
    mutable int m_oneLooks = 0;       // OneLook scopes open
    mutable bool m_lookedAt[3] = {};  // hives looked at in them
    QString m_lastError;
};

}  // namespace tamsel
