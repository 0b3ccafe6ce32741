#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tamsel::test {

TempDir::TempDir() = default;

QString TempDir::write(const QString& relative, const QByteArray& data) const {
    const QString p = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
    return p;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace tamsel::test
