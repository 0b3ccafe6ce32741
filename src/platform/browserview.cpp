#include "platform/browserview.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/logger.h"

namespace tamsel {

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit beforeNavigate(url.toString()); });
}

bool BrowserView::navigate(const QString& nativePath) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("browser: cannot open %1").arg(nativePath));
        return false;
    }
    m_folder = QFileInfo(nativePath).absolutePath();
    setSearchPaths({m_folder});
    setHtml(QString::fromLocal8Bit(f.readAll()));
    return true;
}

QVariant BrowserView::loadResource(int type, const QUrl& name) {
    // Local files only; nothing from the network.
    if (!name.scheme().isEmpty() && name.scheme() != QLatin1String("file") && name.scheme().size() > 1) {
        logInfo(QStringLiteral("browser: remote resource %1 not loaded").arg(name.toString()));
        return {};
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace tamsel
