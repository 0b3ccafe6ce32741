#pragma once
// The online start page of the pack series: about a second after the
// launcher first shows, the installation is described to the maker's web
// service in one query; only a reply whose first line begins with "True"
// opens this window, at the size the reply gives, on the page it names.
// Every other outcome leaves the window hidden (the status line says why)
// or closes it, without a word to the learner.
//
// The reply is outside input: the page name is taken only when it is a
// plain relative name ([A-Za-z0-9_./-], no "..", no "//") that stays on the
// service's own host, and the size is clamped to 200 pixels .. the screen.
// The page is shown without scripts or remote pictures; its links open in
// the system's browser. Values in the query are URL-encoded; the service's
// addresses are options (CourseOptions::onlineAddress, onlineTestAddress).
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace tamsel {

class CourseOptions;

class BrowserView;
class HttpRequest;

// What the installation tells the service.
struct OnlineQueryValues {
    QString editionKey;   // "106"
    QString version;      // "1.0.0"
    QString contentDate;  // the date of "index.COX"
    QString libraryDate;  // the date of the edition's picture library
};

// What a reply asks for: a page (and the window's size), or nothing and why.
struct OnlineReply {
    bool show = false;
    QSize size;
    QUrl page;
    QString why;
};

QUrl onlineQuery(const QUrl& base, const OnlineQueryValues& values);
OnlineReply readOnlineReply(const QByteArray& reply, const QUrl& base, int productId, const QSize& screen);

class FormInternet : public QWidget {
    Q_OBJECT
public:
    // options: the course options that name the online address.
    explicit FormInternet(const CourseOptions& options, QWidget* parent = nullptr);
    ~FormInternet() override;

    // Builds and sends the query. False when it cannot be built (one
    // "Error: " message shows and nothing is sent); the window stays hidden.
    bool load();

    QLabel* status() const { return m_status; }
    BrowserView* browser() const { return m_browser; }
    const QUrl& pageAddress() const { return m_page; }

signals:
    // The reply came (shown: a page opened) or the request failed.
    void finished(bool shown);

private:
    const CourseOptions& m_options;
    void queryStateChanged(int state);
    void pageStateChanged(int state);
    void openLink(const QString& url);

    HttpRequest* m_query = nullptr;
    HttpRequest* m_pageRequest = nullptr;
    QLabel* m_status = nullptr;
    BrowserView* m_browser = nullptr;
    QUrl m_base;
    QUrl m_page;
};

}  // namespace tamsel
