#include "platform/browserview.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QImage>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

#include "platform/boundedread.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/rasterpicture.h"

namespace tamsel {
namespace {

// What a refused resource gives the document. Never an empty value: the
// document would then read the name itself, past every check here.
QVariant refusedResource(int type) {
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QString();
}

bool isInside(const QString& path, const QString& folder) {
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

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

bool BrowserView::navigate(const QString& nativePath, const QStringList& alsoAllowed) {
    ++m_navigations;
    QByteArray data;
    QString why;
    if (!readRegularFile(nativePath, kLargestContentFile, &data, &why)) {
        logWarning(QStringLiteral("browser: cannot open %1: %2").arg(nativePath, why));
        clearPage();
        return false;
    }
    const QFileInfo info(nativePath);
    m_file = info.absoluteFilePath();
    m_folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    m_alsoAllowed.clear();
    for (const QString& allowed : alsoAllowed) {
        const QString canonical = QFileInfo(allowed).canonicalFilePath();
        if (!canonical.isEmpty()) m_alsoAllowed << canonical;
    }
    // Resources are found by loadResource alone. setHtml lets the old page
    // and every resource read for it go (emptying the document first was a
    // layout of its own).
    setSearchPaths({});
    setHtml(decodeHtml(data));
    return true;
}

void BrowserView::resizeEvent(QResizeEvent* event) {
    // A page shown while the view was hidden (the page window hides it on
    // picture pages) was laid out at the view's width then; the size the
    // view is told when it is shown again, with no size before it, would have
    // the whole page laid out a second time at the same width.
    if (!event->oldSize().isValid() && lineWrapMode() == WidgetWidth &&
        qRound(document()->pageSize().width()) == viewport()->width())
        return;
    QTextBrowser::resizeEvent(event);
}

void BrowserView::hideEvent(QHideEvent* event) {
    QTextBrowser::hideEvent(event);
    if (isHidden() && !m_file.isEmpty()) clearPage();
}

void BrowserView::showHtml(const QString& html) {
    clearPage();
    setSearchPaths({});
    setHtml(html);
}

void BrowserView::clearPage() {
    ++m_navigations;
    m_file.clear();
    m_folder.clear();
    m_alsoAllowed.clear();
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
        if (target.isFile() && isInside(target.canonicalFilePath(), m_folder)) {
            if (navigate(target.canonicalFilePath()) && url.hasFragment()) scrollToAnchor(url.fragment());
            return;
        }
    }
    logInfo(QStringLiteral("browser: link %1 not followed").arg(url.toString()));
}

bool BrowserView::resourceFile(const QUrl& name, QString* path, QString* why) const {
    if (m_folder.isEmpty()) {
        *why = QStringLiteral("no page is shown");
        return false;
    }
    if (!name.scheme().isEmpty() || !name.host().isEmpty()) {
        *why = QStringLiteral("not a file of the page");
        return false;
    }
    QString wanted = name.path(QUrl::FullyDecoded);
    // Pages written on Windows may separate folders with "\".
    wanted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (wanted.isEmpty()) {
        *why = QStringLiteral("no file name");
        return false;
    }
    const bool absolute = QDir::isAbsolutePath(wanted);
    const QString canonical =
        QFileInfo(absolute ? wanted : QDir(m_folder).filePath(wanted)).canonicalFilePath();
    if (canonical.isEmpty()) {
        *why = QStringLiteral("no such file");
        return false;
    }
    if (absolute ? !m_alsoAllowed.contains(canonical) : !isInside(canonical, m_folder)) {
        *why = QStringLiteral("outside the page's folder");
        return false;
    }
    *path = canonical;
    return true;
}

QVariant BrowserView::loadResource(int type, const QUrl& name) {
    QString path;
    QString why;
    QByteArray data;
    if (!resourceFile(name, &path, &why) || !readRegularFile(path, kLargestContentFile, &data, &why)) {
        logWarning(QStringLiteral("browser: resource %1 refused: %2").arg(name.toString(), why));
        return refusedResource(type);
    }
    if (type != QTextDocument::ImageResource) return data;
    const QImage picture = decodeRasterPicture(data, &why);
    if (picture.isNull()) {
        logWarning(QStringLiteral("browser: picture %1 refused: %2").arg(name.toString(), why));
        return refusedResource(type);
    }
    return picture;
}

}  // namespace tamsel
