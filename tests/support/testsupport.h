#pragma once
// Shared test helpers. Every test starts with the zero global state and an
// empty registry of its own (set up by the test main's listener).
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tamsel::test {

// A folder removed after the test; path() ends without a separator.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // Writes a file (creating folders) and returns its path.
    QString write(const QString& relative, const QByteArray& data) const;
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString& path);

}  // namespace tamsel::test
