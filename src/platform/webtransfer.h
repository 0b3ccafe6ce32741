#pragma once
// What a web request (HttpRequest) asks of the web module (libtamsel-web.so,
// on Qt Network, loaded when the first request starts): one GET at a time,
// reported back through the client. The two sides meet through these
// virtual functions and the entry alone, so the module needs nothing of the
// program's own code.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tamsel {

class WebTransferClient {
public:
    // The request has gone out.
    virtual void requestSent() = 0;
    // Bytes of the reply as they come.
    virtual void replyData(const QByteArray& bytes) = 0;
    // The transfer has ended: the reply's last bytes, its HTTP status (0 when
    // none came) and reason phrase, and the error's text (empty when none).
    virtual void replyFinished(const QByteArray& rest, int status, const QString& reason,
                               const QString& error) = 0;

protected:
    ~WebTransferClient() = default;
};

class WebTransfer {
public:
    virtual ~WebTransfer() = default;
    // Starts a GET; redirects are followed within the same scheme and host,
    // a transfer that stalls for the timeout ends in an error.
    virtual void get(const QUrl& url, int timeoutMs) = 0;
    virtual bool running() const = 0;
    // Stops the transfer: replyFinished follows with its error.
    virtual void cancel() = 0;
    // Stops it with nothing more reported.
    virtual void abort() = 0;
};

// The module's entry: a transfer reporting to the client, owned by the caller.
using WebTransferEntry = WebTransfer* (*)(WebTransferClient* client);

}  // namespace tamsel

// The entry, named so the loader finds it (linked into the program in the
// builds that take no modules).
extern "C" tamsel::WebTransfer* tamselWebTransfer(tamsel::WebTransferClient* client);
