#pragma once
// The page window's HTML view: shows a local HTML file, runs no scripts and
// loads nothing remote (only files under the shown page's folder and its
// background picture). Every link the learner follows is first reported by
// beforeNavigate; the page window turns "_GO" and "_Back" links into page
// changes and the view then stays where it is.
#include <QTextBrowser>

namespace tamsel {

class BrowserView : public QTextBrowser {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);
    // Shows a local file (native path); false when it cannot be read.
    bool navigate(const QString& nativePath);
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void beforeNavigate(const QString& url);

private:
    QString m_folder;
};

}  // namespace tamsel
