/*
 * Gathers what a client sends until the request header is complete, records the path and header,
 * and answers with the response set for that path or with 404. The connection is closed after one
 * reply. Responses may be changed between requests, since the path is looked up when the request
 * arrives.
 */
#pragma once
// A plain HTTP server on 127.0.0.1 for tests: fixed responses by path, every request recorded.
// It serves from the test's own event loop (the client under test waits in a local one).

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class LocalHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray body;
    };

    LocalHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free one; address() reads it back, so it makes sense
        // only while listening() is true.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return m_server.isListening(); }
    // "http://127.0.0.1:<port>"
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    void set(const QString &path, const QByteArray &body, int status = 200) { m_responses[path] = {status, body}; }
    void remove(const QString &path) { m_responses.remove(path); }

    // Paths requested, in order.
    QStringList requests;
    // The headers of the last request, raw.
    QByteArray lastHeaders;

private:
    void serve(QTcpSocket *socket)
    {
        // A header may arrive in pieces, so the bytes are kept per socket until the blank line
        // comes.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        lastHeaders = buffer.left(end);
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // Ends the life of the entry that buffer refers to, so buffer must not be used from here
        // on.
        m_buffers.remove(socket);
        const QString path = QString::fromLatin1(requestLine.value(1));
        requests << path;
        const Response response = m_responses.value(path, Response{404, QByteArrayLiteral("not found")});
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status)
            + (response.status == 200 ? " OK" : " Error") + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body;
        socket->write(reply);
        // Qt sends the bytes still waiting to be written before it closes the socket.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QString, Response> m_responses;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
