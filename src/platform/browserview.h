#pragma once
// The page window's HTML view: shows a local HTML file, runs no scripts and
// loads nothing remote. Every link the learner follows is first reported by
// beforeNavigate; unless a handler of that signal showed another page
// meanwhile, the view then follows the link itself when it is an anchor of
// the page or a local file inside the shown page's folder (anything else,
// remote addresses included, is logged and left). The page window turns
// "_GO" and "_Back" links into page changes; no such file exists, so the view
// stays on the page the handler showed.
//
// What a page draws with (pictures, style sheets) is confined to the page:
// a resource is read only when its name is relative and, with links and ".."
// resolved, it is a regular file inside the page's own folder of at most
// kLargestContentFile bytes, or a file the program itself put into the page
// (alsoAllowed of navigate). Pictures are decoded only as BMP, JPEG, GIF or
// PNG. Anything else (other schemes, "file:", absolute paths, "..", devices,
// FIFOs, links out of the folder) is refused and logged; the page shows at
// once without it.
//
// Hidden on its own (not with its window), the view lets its page go: the
// rest of a long page would otherwise go on being laid out in the background
// while another page is shown, and the next page is set with navigate anyway.
//
// Text encoding: a byte-order mark or the page's charset wins; without one,
// text that is not valid UTF-8 is read as Windows-1256, the code page of the
// Persian systems the course pages were written on.
#include <QStringList>
#include <QTextBrowser>

namespace tamsel {

class BrowserView : public QTextBrowser {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);
    // Shows a local file (native path); false (and an empty view) when it
    // cannot be read. alsoAllowed: files outside the page's folder that the
    // program itself named in the page (native paths).
    bool navigate(const QString& nativePath, const QStringList& alsoAllowed = {});
    // Shows HTML that came from elsewhere (a web page): it draws with
    // nothing outside its own text, and every link is only reported.
    void showHtml(const QString& html);
    // Shows nothing.
    void clearPage();
    // The file shown, empty when none.
    const QString& currentFile() const { return m_file; }
    QVariant loadResource(int type, const QUrl& name) override;

    static QString decodeHtml(const QByteArray& data);

signals:
    void beforeNavigate(const QString& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followLink(const QUrl& url);
    // The file a resource name stands for, or a reason to refuse it.
    bool resourceFile(const QUrl& name, QString* path, QString* why) const;

    QString m_folder;           // canonical folder of the page shown
    QStringList m_alsoAllowed;  // canonical paths
    QString m_file;
    int m_navigations = 0;  // tells whether a beforeNavigate handler showed another page
};

}  // namespace tamsel
