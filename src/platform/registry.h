#pragma once
// Our stand-in for the Windows registry: each hive is one INI file in a root
// folder ("HKEY_CURRENT_USER.ini", ...). Key paths use "\" and, like the
// registry, are matched without regard to case (stored lower-cased). Values are
// texts. Every write is flushed at once so an abrupt exit never loses it.
// The root comes from TAMSEL_REGISTRY_DIR, else the user's configuration folder;
// the sample run and the tests point it elsewhere so a user's settings are
// never touched.
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace tamsel {

enum class Hive { CurrentUser, ClassesRoot, LocalMachine };

// The program's one instance is owned by the application context.
class Registry {
public:
    Registry();

    void setRoot(const QString& folder);
    QString root() const { return m_root; }

    bool read(Hive hive, const QString& key, const QString& name, QString* value) const;
    QString read(Hive hive, const QString& key, const QString& name, const QString& fallback = {}) const;
    // False when the hive file cannot be written.
    bool write(Hive hive, const QString& key, const QString& name, const QString& value);
    bool keyExists(Hive hive, const QString& key) const;
    QStringList subKeys(Hive hive, const QString& key) const;
    bool removeValue(Hive hive, const QString& key, const QString& name);
    bool removeKey(Hive hive, const QString& key);

    ~Registry();

private:
    QSettings& hive(Hive h) const;
    QString m_root;
    mutable std::unique_ptr<QSettings> m_hives[3];
};

}  // namespace tamsel
