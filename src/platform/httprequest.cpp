/*
 * Runs a GET through a WebTransfer and turns its callbacks into state changes and a collected
 * reply. execute() checks the address, clears the last result, makes the transfer on first use and
 * starts it; from then on Impl, as the transfer's client, writes the reply, status and text
 * straight into the request that owns it.
 */
#include "platform/httprequest.h"

#include <QTimer>

#include "platform/logger.h"
#include "platform/moduleloader.h"
#include "platform/webtransfer.h"

// Linked in by the builds that take no modules (the tests', the sanitizers');
// elsewhere null, and the web module is loaded.
extern "C" __attribute__((weak)) tamsel::WebTransfer* tamselWebTransfer(tamsel::WebTransferClient* client);

namespace tamsel {

// The request's side of its transfer, made when the first request starts.
struct HttpRequest::Impl final : WebTransferClient {
    explicit Impl(HttpRequest* request) : q(request) {}

    void requestSent() override {
        // Only a step forward from Requesting counts, so a late call cannot take the state back
        // from ReceivingResponse.
        if (q->m_state == Requesting) q->setState(RequestSent);
    }
    void replyData(const QByteArray& bytes) override {
        if (q->m_state != ReceivingResponse) q->setState(ReceivingResponse);
        q->m_reply += bytes;
        if (q->m_reply.size() > q->m_maxBytes) {
            // Set before the cancel, because replyFinished() keeps a text that is already there
            // and would otherwise put the transfer's own error in its place.
            q->m_info = QStringLiteral("the reply is larger than %1 bytes").arg(q->m_maxBytes);
            transfer->cancel();
        }
    }
    void replyFinished(const QByteArray& rest, int status, const QString& reason, const QString& error) override {
        q->m_reply += rest;
        // Stored before the error test, so a failed request still shows its status, while its
        // partial reply is dropped.
        q->m_code = status;
        if (!error.isEmpty() || q->m_reply.size() > q->m_maxBytes) {
            if (q->m_info.isEmpty()) q->m_info = error;
            q->m_reply.clear();
            q->setState(Error);
            return;
        }
        q->m_info = reason;
        q->setState(ResponseReceived);
        q->setState(ResponseCompleted);
    }

    HttpRequest* q;
    std::unique_ptr<WebTransfer> transfer;
};

namespace {

// A transfer from the web module; null with *reason set when it cannot be loaded.
std::unique_ptr<WebTransfer> makeTransfer(WebTransferClient* client, QString* reason) {
    const auto entry = serviceEntry<WebTransferEntry>(&tamselWebTransfer, "libtamsel-web.so", "tamselWebTransfer", reason);
    return std::unique_ptr<WebTransfer>(entry ? entry(client) : nullptr);
}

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

HttpRequest::HttpRequest(QObject* parent) : QObject(parent), m_impl(std::make_unique<Impl>(this)) {}

HttpRequest::~HttpRequest() {
    // Done here while the fields that the callbacks write still exist: m_impl is declared before
    // m_reply and m_info, so it is destroyed after them.
    abort();
}

QString HttpRequest::stateText(int state) {
    for (const auto& row : kStateTexts)
        if (row.state == state) return QString::fromLatin1(row.text);
    return {};
}

bool HttpRequest::running() const {
    return m_impl->transfer && m_impl->transfer->running();
}

void HttpRequest::setState(State s) {
    // Stored before the signal, so a slot that asks state() gets the new one.
    m_state = s;
    emit stateChanged(s);
}

bool HttpRequest::execute(const QUrl& url) {
    if (running()) return false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    // Cleared only once the address has passed, so a refused call leaves the previous result
    // readable.
    m_reply.clear();
    m_code = 0;
    m_info.clear();

    setState(Connecting);
    // The transfer is kept for later requests; after a failed load it stays null, and the next
    // execute() tries again.
    if (!m_impl->transfer) {
        QString reason;
        m_impl->transfer = makeTransfer(m_impl.get(), &reason);
        if (!m_impl->transfer) {
            // Told as the transfer's own errors are, after the caller has its answer.
            m_info = QStringLiteral("the web module could not be loaded: ") + reason;
            logWarning(m_info);
            QTimer::singleShot(0, this, [this] {
                // If a second execute() fails to load before the timers fire, the first timer sets
                // Error and the second finds the state changed and does nothing.
                if (m_state == Connecting && !running()) setState(Error);
            });
            return true;
        }
    }
    m_impl->transfer->get(url, m_timeout);
    setState(Requesting);
    return true;
}

void HttpRequest::abort() {
    if (m_impl->transfer) m_impl->transfer->abort();
}

}  // namespace tamsel
