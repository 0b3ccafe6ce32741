#pragma once
// The online page's service as a test gives it: a web server of the test's
// own on the loopback address, and a pack-series edition whose options ask
// that server.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "platform/winpath.h"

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

// Edition 10, pack 6 (a pack series, which has the online page) in
// programFolder, with the two files whose dates the query reports where the
// program looks for them, asking the server for its page. False when a file
// could not be made.
inline bool useOnlineService(const QString& programFolder, const TinyServer& server) {
    if (!applyEditionConstants(10, 6)) return false;
    startup().gEditionId = 10;
    edition().gProductId = 62;
    edition().gDesignMode = false;
    edition().gProgramFolder = programFolder + "/";
    for (const QString& name : {QStringLiteral("index.COX"), edition().gResourceDll}) {
        const QString path = winpath::toNative(ResolveFilePath(name, false));
        if (path.isEmpty()) return false;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
    }
    appContext().options().writeText(CourseOptions::kOnlineAddress, server.base());
    return true;
}

}  // namespace tamsel::test
