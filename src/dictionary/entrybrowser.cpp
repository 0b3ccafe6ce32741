/*
 * Puts a cache before the base view's picture loading; other resources, and requests while no page
 * file is set, bypass it.
 */
#include "dictionary/entrybrowser.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace tamsel {

QVariant EntryBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || currentFile().isEmpty())
        return BrowserView::loadResource(type, name);
    const QString key = QFileInfo(currentFile()).path() + QLatin1Char('\n') + name.toString();
    const auto kept = m_pictures.constFind(key);
    if (kept != m_pictures.constEnd()) return *kept;
    const QVariant picture = BrowserView::loadResource(type, name);
    // A full cache is emptied whole, so its size never exceeds kKeptPictures.
    if (m_pictures.size() >= kKeptPictures) m_pictures.clear();
    m_pictures.insert(key, picture);
    return picture;
}

}  // namespace tamsel
