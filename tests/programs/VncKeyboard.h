#pragma once
// Keys and clicks for a program that runs headless on Qt's VNC platform
// (QT_QPA_PLATFORM=vnc:port=N): a minimal RFB 3.3 client that connects without authentication
// and sends key events to the program's focus window and left clicks to a screen position.
// Nothing else of the protocol is used.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

class VncKeyboard
{
public:
    // X11 key symbols the tests use.
    enum Key : quint32 { Return = 0xff0d, Escape = 0xff1b, Up = 0xff52, Down = 0xff54 };

    // A free TCP port on the loopback interface.
    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Connects to the program's VNC server (retrying while it starts) and completes the
    // handshake. False when no server answered in time.
    bool connectTo(quint16 port, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            m_socket.abort();
            m_socket.connectToHost(QHostAddress::LocalHost, port);
            if (m_socket.waitForConnected(500) && handshake())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // Presses and releases a key.
    void press(quint32 keysym)
    {
        send(keysym, true);
        send(keysym, false);
        QTest::qWait(150);
    }

    // A left click at a screen position.
    void click(int x, int y)
    {
        pointer(x, y, 1);
        pointer(x, y, 0);
        QTest::qWait(300);
    }

private:
    void pointer(int x, int y, int buttons)
    {
        QByteArray message(6, '\0');
        message[0] = 5;  // PointerEvent
        message[1] = char(buttons);
        qToBigEndian(quint16(x), message.data() + 2);
        qToBigEndian(quint16(y), message.data() + 4);
        m_socket.write(message);
        m_socket.waitForBytesWritten(1000);
        QTest::qWait(50);
    }

    bool read(int bytes, QByteArray &out)
    {
        out.clear();
        QDeadlineTimer deadline(5000);
        while (out.size() < bytes && !deadline.hasExpired()) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(100))
                continue;
            out += m_socket.read(bytes - out.size());
        }
        return out.size() == bytes;
    }

    bool handshake()
    {
        QByteArray data;
        if (!read(12, data) || !data.startsWith("RFB "))
            return false;
        m_socket.write("RFB 003.003\n");
        if (!read(4, data) || qFromBigEndian<quint32>(data.constData()) != 1)  // no authentication
            return false;
        m_socket.write(QByteArray(1, '\1'));  // shared
        if (!read(24, data))
            return false;
        const quint32 nameLength = qFromBigEndian<quint32>(data.constData() + 20);
        return read(int(nameLength), data);
    }

    void send(quint32 keysym, bool down)
    {
        QByteArray message(8, '\0');
        message[0] = 4;  // KeyEvent
        message[1] = down ? 1 : 0;
        qToBigEndian(keysym, message.data() + 4);
        m_socket.write(message);
        m_socket.waitForBytesWritten(1000);
        QTest::qWait(30);
    }

    QTcpSocket m_socket;
};
