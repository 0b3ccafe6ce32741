#include "platform/winpath.h"

#include <QDir>
#include <QFileInfo>

namespace tamsel::winpath {

QString toNative(const QString& path) {
    if (path.isEmpty()) return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString next = part;
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            if (!QFileInfo::exists(base + QLatin1Char('/') + part)) {
                const QStringList entries =
                    QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                bool found = false;
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        found = true;
                        break;
                    }
                }
                if (!found) resolving = false;
            }
        }
        if (!current.isEmpty() && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
        current += next;
    }
    if (trailing && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
    return current;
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
