/*
 * Asks the online service whether it has a page for this installation and, if so, shows that page
 * in a window. load sends the query, queryStateChanged passes the answer to readOnlineReply, and
 * an accepted answer starts a second request whose result pageStateChanged puts into the browser
 * view. The window is shown only after the answer has been accepted. m_base, set by load, is what
 * the answer's page name is resolved against, and m_page in turn is the base for links in the
 * page.
 */
#include "launcher/forminternet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QUrlQuery>

#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/skin.h"
#include "platform/browserview.h"
#include "platform/httprequest.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

constexpr const char* kProgramVersion = "1.0.0";
constexpr const char* kQueryPage = "WebFormShowInetrnetPage.aspx";
constexpr const char* kDefaultPage = "WebFormPageforApp.aspx";
constexpr int kSmallestSide = 200;
// Byte limits for the two requests: 65536 for the query's answer and 2097152 for the page itself.
constexpr qint64 kLargestReply = 64 * 1024;
constexpr qint64 kLargestPage = 2 * 1024 * 1024;

// The platform's date-and-time text of a file; empty when it cannot be read.
QString fileDate(const QString& windowsPath) {
    // An empty result stands for a missing file, a folder or an unresolved path, and load stops on
    // it. The fixed US English locale keeps the text the same whatever the regional settings of
    // the learner's system are.
    const QFileInfo info(winpath::toNative(windowsPath));
    if (windowsPath.isEmpty() || !info.isFile()) return {};
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(info.lastModified(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// The allowed characters leave out the colon, so a name cannot carry a scheme of its own. The two
// further tests are needed because dots and slashes are allowed singly: ".." could climb out of
// the base folder and "//" could introduce another host.
bool plainPageName(const QString& page) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_./-]+$"));
    return allowed.match(page).hasMatch() && !page.contains(QLatin1String("..")) &&
           !page.contains(QLatin1String("//"));
}

}  // namespace

QUrl onlineQuery(const QUrl& base, const OnlineQueryValues& values) {
    // Resolving replaces whatever follows the last slash of the base, so the base must end in a
    // slash or its last folder is lost. load sees to that.
    QUrl url = base.resolved(QUrl(QString::fromLatin1(kQueryPage)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ProgramName"), values.editionKey);
    query.addQueryItem(QStringLiteral("FileVersion"), values.version);
    query.addQueryItem(QStringLiteral("UniFileDate"), values.contentDate);
    query.addQueryItem(QStringLiteral("DllFileDate"), values.libraryDate);
    // The text is already percent-encoded here, with the blanks in the file dates as %20, so it is
    // set in strict mode rather than the tolerant one that tries to correct its input.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// Reads a first line such as "True,900,700,News.aspx" as width 900, height 700 and the page to
// open. Missing fields read as empty: "True,900,700" falls back to the default page, while "True"
// alone is refused because its size is not a number. Each refusal returns early with show still
// false and the reason in why.
OnlineReply readOnlineReply(const QByteArray& reply, const QUrl& base, int productId, const QSize& screen) {
    OnlineReply r;
    const QString first = QString::fromLatin1(reply).split(QStringLiteral("\r\n")).value(0);
    if (!first.startsWith(QLatin1String("True"))) {
        r.why = QStringLiteral("the service shows no page");
        return r;
    }
    const QStringList fields = (first + QLatin1Char(',')).split(QLatin1Char(','));
    bool wideOk = false, highOk = false;
    const int width = fields.value(1).trimmed().toInt(&wideOk);
    const int height = fields.value(2).trimmed().toInt(&highOk);
    if (!wideOk || !highOk) {
        r.why = QStringLiteral("the reply's size \"%1,%2\" is not a number").arg(fields.value(1), fields.value(2));
        return r;
    }
    QString page = fields.value(3).trimmed();
    if (page.isEmpty()) page = QString::fromLatin1(kDefaultPage);
    if (!plainPageName(page)) {
        r.why = QStringLiteral("the reply's page \"%1\" is not a plain page name").arg(page);
        return r;
    }
    QUrl address = base.resolved(QUrl(page));
    // Checked on the resolved address, so it holds however the page name was written. A port given
    // in neither address compares equal as -1.
    if (address.scheme() != base.scheme() || address.host() != base.host() || address.port() != base.port()) {
        r.why = QStringLiteral("the reply's page \"%1\" leaves the service's host").arg(page);
        return r;
    }
    // The product number in the program's usual number form: a leading blank
    // for a number that is not negative.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("PID"),
                       (productId >= 0 ? QStringLiteral(" ") : QString()) + QString::number(productId));
    // Product number 7 becomes PID=%207, as the leading blank is encoded too.
    address.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    r.show = true;
    r.page = address;
    // The upper bound is raised to at least 200 so that the range cannot turn inside out on a tiny
    // screen. On a screen 1920 wide, a width of 5000 becomes 1920 and a width of 50 becomes 200.
    r.size = QSize(qBound(kSmallestSide, width, qMax(kSmallestSide, screen.width())),
                   qBound(kSmallestSide, height, qMax(kSmallestSide, screen.height())));
    return r;
}

FormInternet::FormInternet(const CourseOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_options(options) {
    setObjectName(QStringLiteral("FormInternet"));
    setWindowTitle(QStringLiteral("Tamsel Online"));
    // Closing destroys the window along with its child requests, so a pointer to it must not be
    // kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(887, 674);
    m_browser = new BrowserView(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setGeometry(0, 0, 580, 421);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setGeometry(-1, 422, 579, 23);
    m_query = new HttpRequest(this);
    m_query->setMaxReplyBytes(kLargestReply);
    m_pageRequest = new HttpRequest(this);
    m_pageRequest->setMaxReplyBytes(kLargestPage);
    connect(m_query, &HttpRequest::stateChanged, this, &FormInternet::queryStateChanged);
    connect(m_pageRequest, &HttpRequest::stateChanged, this, &FormInternet::pageStateChanged);
    connect(m_browser, &BrowserView::beforeNavigate, this, &FormInternet::openLink);
}

FormInternet::~FormInternet() = default;

// True means only that the query went out; the outcome comes later through finished. The options
// are held by reference and read here, so they must still exist when this is called.
bool FormInternet::load() {
    const CourseOptions& options = m_options;
    QString base = edition().gDesignMode ? options.onlineTestAddress() : options.onlineAddress();
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    m_base = QUrl(base);

    OnlineQueryValues values;
    values.editionKey = EditionKey();
    values.version = QString::fromLatin1(kProgramVersion);
    values.contentDate = fileDate(ResolveFilePath(QStringLiteral("index.COX"), false));
    values.libraryDate = fileDate(ResolveFilePath(edition().gResourceDll, false));
    QString error;
    // The order matters: execute stands last in the chain, so nothing is sent unless both file
    // dates were found.
    if (values.contentDate.isEmpty())
        error = QStringLiteral("File not found: index.COX");
    else if (values.libraryDate.isEmpty())
        error = QStringLiteral("File not found: %1").arg(edition().gResourceDll);
    else if (!m_query->execute(onlineQuery(m_base, values)))
        error = QStringLiteral("The address %1 cannot be asked").arg(m_base.toString());
    if (!error.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Error: ") + error);
        return false;
    }
    return true;
}

void FormInternet::queryStateChanged(int state) {
    if (state == HttpRequest::Error) {
        m_status->setText(HttpRequest::stateText(state) + QString::number(m_query->responseCode()) +
                          QStringLiteral(": ") + m_query->responseInfo());
        logInfo(QStringLiteral("online page: %1").arg(m_status->text()));
        emit finished(false);
        return;
    }
    m_status->setText(HttpRequest::stateText(state));
    // Intermediate states only update the status line; the answer is read once the response is
    // complete.
    if (state != HttpRequest::ResponseCompleted) return;

    const QSize screen = this->screen() ? this->screen()->availableSize() : QSize(1024, 768);
    const OnlineReply reply = readOnlineReply(m_query->reply(), m_base, edition().gProductId, screen);
    if (!reply.show) {
        logInfo(QStringLiteral("online page: %1").arg(reply.why));
        // Sent before close, while the window still exists for whoever listens.
        emit finished(false);
        close();
        return;
    }
    // Set before the request starts, because pageStateChanged names it in the log and openLink
    // resolves links against it.
    m_page = reply.page;
    m_pageRequest->execute(m_page);
    resize(reply.size);
    // Must follow the resize, since rect() then has the new size and no layout stretches the view.
    m_browser->setGeometry(rect());
    m_status->hide();
    CenterForm(this);
    show();
    // Reports that the window is open, without waiting for the page's content.
    emit finished(true);
}

void FormInternet::pageStateChanged(int state) {
    if (state == HttpRequest::Error) {
        logInfo(QStringLiteral("online page: %1 could not be loaded: %2")
                    .arg(m_page.toString(), m_pageRequest->responseInfo()));
        // The window is already open by now, so the failure is told inside it and finished is not
        // sent again.
        m_browser->showHtml(QStringLiteral("<p>The page could not be loaded.</p>"));
    } else if (state == HttpRequest::ResponseCompleted) {
        m_browser->showHtml(BrowserView::decodeHtml(m_pageRequest->reply()));
    }
}

void FormInternet::openLink(const QString& url) {
    // A relative link is completed from the address of the page shown. Only http and https targets
    // are handed on; a mailto link, for example, is just logged.
    const QUrl target = m_page.resolved(QUrl(url));
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        OpenAddress(target.toString());
    else
        logInfo(QStringLiteral("online page: link %1 not followed").arg(url));
}

}  // namespace tamsel
