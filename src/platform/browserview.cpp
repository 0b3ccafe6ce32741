#include "platform/browserview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include "platform/codec1256.h"
#include "platform/logger.h"

namespace tamsel {

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const int before = m_navigations;
        emit beforeNavigate(url.toString());
        if (m_navigations == before) followLink(url);
    });
}

QString BrowserView::decodeHtml(const QByteArray& data) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid()) return decode1256(data);
    const QString text = decoder.decode(data);
    if (decoder.hasError()) return decode1256(data);
    return text;
}

bool BrowserView::navigate(const QString& nativePath) {
    ++m_navigations;
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("browser: cannot open %1").arg(nativePath));
        clearPage();
        return false;
    }
    m_file = QFileInfo(nativePath).absoluteFilePath();
    m_folder = QFileInfo(nativePath).absolutePath();
    setSearchPaths({m_folder});
    setHtml(decodeHtml(f.readAll()));
    return true;
}

void BrowserView::clearPage() {
    ++m_navigations;
    m_file.clear();
    clear();
}

void BrowserView::followLink(const QUrl& url) {
    if (url.scheme().isEmpty() && url.path().isEmpty()) {
        if (url.hasFragment()) scrollToAnchor(url.fragment());
        return;
    }
    if (!m_folder.isEmpty() && (url.scheme().isEmpty() || url.isLocalFile())) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QDir(m_folder).filePath(url.path());
        const QFileInfo target(path);
        const QString folder = QFileInfo(m_folder).canonicalFilePath();
        if (target.isFile() && target.canonicalFilePath().startsWith(folder + QLatin1Char('/'))) {
            if (navigate(target.canonicalFilePath()) && url.hasFragment()) scrollToAnchor(url.fragment());
            return;
        }
    }
    logInfo(QStringLiteral("browser: link %1 not followed").arg(url.toString()));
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
