#include "platform/httprequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace tamsel {

struct HttpRequest::Impl {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
};

namespace {

constexpr struct {
    int state;
    const char* text;
} kStateTexts[] = {
    {0, ""},
    {1, "Resolving Host"},
    {2, "Host Resolved"},
    {3, "Connecting..."},
    {4, "Connected!"},
    {5, "Requesting..."},
    {6, "Request Sent"},
    {7, "Receiving Response..."},
    {8, "Response Received!"},
    {9, "Disconnecting..."},
    {10, "Disconnected"},
    {11, "Error! "},
    {12, "Response Completed!"},
};

}  // namespace

HttpRequest::HttpRequest(QObject* parent) : QObject(parent), m_impl(std::make_unique<Impl>()) {}

HttpRequest::~HttpRequest() {
    abort();
}

QString HttpRequest::stateText(int state) {
    for (const auto& row : kStateTexts)
        if (row.state == state) return QString::fromLatin1(row.text);
    return {};
}

bool HttpRequest::running() const {
    return !m_impl->reply.isNull();
}

void HttpRequest::setState(State s) {
    m_state = s;
    emit stateChanged(s);
}

bool HttpRequest::execute(const QUrl& url) {
    if (running()) return false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    m_reply.clear();
    m_code = 0;
    m_info.clear();

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(m_timeout);
    setState(Connecting);
    QNetworkReply* reply = m_impl->manager.get(request);
    m_impl->reply = reply;
    setState(Requesting);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64, qint64) {
        if (m_state == Requesting) setState(RequestSent);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (m_state != ReceivingResponse) setState(ReceivingResponse);
        m_reply += reply->readAll();
        if (m_reply.size() > m_maxBytes) {
            m_info = QStringLiteral("the reply is larger than %1 bytes").arg(m_maxBytes);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        m_impl->reply.clear();
        m_reply += reply->readAll();
        m_code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || m_reply.size() > m_maxBytes) {
            if (m_info.isEmpty()) m_info = reply->errorString();
            m_reply.clear();
            setState(Error);
            return;
        }
        m_info = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        setState(ResponseReceived);
        setState(ResponseCompleted);
    });
    return true;
}

void HttpRequest::abort() {
    if (QNetworkReply* reply = m_impl->reply) {
        m_impl->reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

}  // namespace tamsel
