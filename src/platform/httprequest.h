#pragma once
// One web request at a time on the web module (Qt Network), reported through the transfer
// states the launcher's status line names (Connecting..., Request Sent,
// Response Completed!, Error!). Only http and https addresses are asked;
// redirects are followed only within the same scheme and host; a request
// that takes longer than the time limit, or whose reply grows past the size
// limit, ends in the error state. The reply is kept whole in memory.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace tamsel {

class HttpRequest : public QObject {
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        Connecting = 3,
        Requesting = 5,
        RequestSent = 6,
        ReceivingResponse = 7,
        ResponseReceived = 8,
        Error = 11,
        ResponseCompleted = 12,
    };

    explicit HttpRequest(QObject* parent = nullptr);
    ~HttpRequest() override;

    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    void setMaxReplyBytes(qint64 bytes) { m_maxBytes = bytes; }

    // Starts a GET; false (and no state change) while another request runs
    // or when the address is not an http or https one.
    bool execute(const QUrl& url);
    void abort();
    bool running() const;

    State state() const { return m_state; }
    const QByteArray& reply() const { return m_reply; }
    // The HTTP status (0 when none came) and the reason or error text.
    int responseCode() const { return m_code; }
    const QString& responseInfo() const { return m_info; }

    // The status line's text of a state ("Error! " states add the code and
    // information themselves).
    static QString stateText(int state);

signals:
    void stateChanged(int state);

private:
    void setState(State s);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    State m_state = Idle;
    QByteArray m_reply;
    int m_code = 0;
    QString m_info;
    int m_timeout = 10000;
    qint64 m_maxBytes = 4 * 1024 * 1024;
};

}  // namespace tamsel
