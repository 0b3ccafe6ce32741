#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/logger.h"

namespace tamsel {

namespace {

// A bare local path (Windows-style or native) becomes a file URL; anything
// with a scheme is taken as it is, and "www..." gets "http://".
QUrl toUrl(const QString& address) {
    const QString text = address.trimmed();
    if (text.startsWith("www.", Qt::CaseInsensitive)) return QUrl("http://" + text);
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1) return url;
    QString path = text;
    path.replace('\\', '/');
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}
}  // namespace

QString Shell::addressUrl(const QString& address) {
    return toUrl(address).toString();
}

bool Shell::openAddress(const QString& address) {
    if (address.trimmed().isEmpty()) {
        logWarning("shell: empty address not opened");
        return false;
    }
    const QUrl url = toUrl(address);
    const bool ok = QDesktopServices::openUrl(url);
    if (!ok) logWarning("shell: cannot open " + url.toString());
    return ok;
}

bool Shell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    const bool ok = QProcess::startDetached(program, arguments, workingFolder);
    if (!ok) logWarning("shell: cannot start " + program);
    return ok;
}

}  // namespace tamsel
