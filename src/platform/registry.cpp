#include "platform/registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tamsel {
namespace {

const char* kHiveFiles[] = {"HKEY_CURRENT_USER.ini", "HKEY_CLASSES_ROOT.ini", "HKEY_LOCAL_MACHINE.ini"};

QString groupOf(const QString& key) {
    QString g = key.toLower();
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.endsWith(QLatin1Char('/'))) g.chop(1);
    while (g.startsWith(QLatin1Char('/'))) g.remove(0, 1);
    return g;
}

QString valueKey(const QString& key, const QString& name) {
    // An empty value name is the key's default value.
    const QString n = name.isEmpty() ? QStringLiteral("@default") : name.toLower();
    const QString g = groupOf(key);
    return g.isEmpty() ? n : g + QLatin1Char('/') + n;
}

}  // namespace

Registry::Registry() {
    QString root = qEnvironmentVariable("TAMSEL_REGISTRY_DIR");
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tamsel/registry";
    setRoot(root);
}

Registry::~Registry() = default;

void Registry::setRoot(const QString& folder) {
    for (auto& h : m_hives) h.reset();
    m_root = folder;
    QDir().mkpath(folder);
}

QSettings& Registry::hive(Hive h) const {
    auto& slot = m_hives[static_cast<int>(h)];
    if (!slot) {
        slot = std::make_unique<QSettings>(m_root + QLatin1Char('/') + kHiveFiles[static_cast<int>(h)],
                                           QSettings::IniFormat);
    }
    return *slot;
}

bool Registry::read(Hive h, const QString& key, const QString& name, QString* value) const {
    const QVariant v = hive(h).value(valueKey(key, name));
    if (!v.isValid()) return false;
    if (value) *value = v.toString();
    return true;
}

QString Registry::read(Hive h, const QString& key, const QString& name, const QString& fallback) const {
    QString v;
    return read(h, key, name, &v) ? v : fallback;
}

bool Registry::write(Hive h, const QString& key, const QString& name, const QString& value) {
    QSettings& s = hive(h);
    s.setValue(valueKey(key, name), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Registry::keyExists(Hive h, const QString& key) const {
    QSettings& s = hive(h);
    const QString g = groupOf(key);
    if (g.isEmpty()) return true;
    const int cut = g.lastIndexOf(QLatin1Char('/'));
    const QString parent = cut < 0 ? QString() : g.left(cut);
    const QString leaf = g.mid(cut + 1);
    s.beginGroup(parent);
    const bool found = s.childGroups().contains(leaf);
    s.endGroup();
    return found;
}

QStringList Registry::subKeys(Hive h, const QString& key) const {
    QSettings& s = hive(h);
    s.beginGroup(groupOf(key));
    QStringList keys = s.childGroups();
    s.endGroup();
    return keys;
}

bool Registry::removeValue(Hive h, const QString& key, const QString& name) {
    QSettings& s = hive(h);
    s.remove(valueKey(key, name));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Registry::removeKey(Hive h, const QString& key) {
    QSettings& s = hive(h);
    s.remove(groupOf(key));
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace tamsel
