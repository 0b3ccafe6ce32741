#pragma once
// A web server of the test's own on the loopback address, for the online
// page's requests.
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace tamsel::test {

// Answers every GET with the body its path starts with ("" for none) and
// keeps the request lines.
class TinyServer : public QObject {
public:
    TinyServer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_pending[s] += s->readAll();
                    if (!m_pending[s].contains("\r\n\r\n")) return;
                    const QByteArray line = m_pending[s].left(m_pending[s].indexOf("\r\n"));
                    const QByteArray target = line.split(' ').value(1);
                    requests << QString::fromLatin1(target);
                    QByteArray body;
                    for (auto it = bodies.cbegin(); it != bodies.cend(); ++it)
                        if (target.startsWith(it.key().toLatin1())) body = it.value();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/svc/").arg(m_server.serverPort()); }
    QMap<QString, QByteArray> bodies;  // path start -> body
    QStringList requests;

private:
    QTcpServer m_server;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

}  // namespace tamsel::test
