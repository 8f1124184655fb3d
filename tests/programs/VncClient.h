#pragma once
// Keys, clicks and the screen of a program that runs headless on Qt's VNC platform
// (QT_QPA_PLATFORM=vnc:port=N): a minimal RFB 3.3 client that connects without authentication,
// sends key events to the program's focus window and left clicks to a screen position, and
// keeps a copy of the screen from raw framebuffer updates. Nothing else of the protocol is used.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QPoint>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <functional>

class VncClient {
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

    // Connects to the program's VNC server once it listens and completes the handshake. False
    // when no server answered in time.
    bool connectTo(quint16 port, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                m_socket.abort();
                m_socket.connectToHost(QHostAddress::LocalHost, port);
                return m_socket.waitForConnected(1000) && handshake();
            },
            timeoutMs);
    }

    // Presses and releases a key.
    void press(quint32 keysym)
    {
        key(keysym, true);
        key(keysym, false);
    }

    // A left click at a screen position.
    void click(QPoint at)
    {
        pointer(at, 0);
        pointer(at, 1);
        pointer(at, 0);
    }

    // The screen as last received.
    const QImage &screen() const { return m_screen; }

    // Waits until the screen shows what done() looks for: done() sees the whole screen at once,
    // then again after every change the server reports. False when the time ran out or the
    // connection ended first.
    bool waitForScreen(const std::function<bool(const QImage &)> &done, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        if (!update(false, deadline))
            return false;
        while (!done(m_screen)) {
            if (!update(true, deadline))
                return false;
        }
        return true;
    }

private:
    // Asks for the screen (only what changed when incremental) and reads the answer.
    bool update(bool incremental, QDeadlineTimer deadline)
    {
        if (!m_requested) {
            QByteArray message(10, '\0');
            message[0] = 3; // FramebufferUpdateRequest
            message[1] = incremental ? 1 : 0;
            qToBigEndian(quint16(m_screen.width()), message.data() + 6);
            qToBigEndian(quint16(m_screen.height()), message.data() + 8);
            if (!write(message))
                return false;
            m_requested = true;
        }
        // Bells and clipboard texts may come first; a framebuffer update answers the request.
        QByteArray type;
        while (read(1, type, deadline)) {
            switch (quint8(type[0])) {
            case 0: m_requested = false; return readRectangles(deadline);
            case 2: break; // Bell
            case 3: { // ServerCutText
                QByteArray head, text;
                if (!read(7, head, deadline)
                    || !read(int(qFromBigEndian<quint32>(head.constData() + 3)), text, deadline))
                    return false;
                break;
            }
            default: return false; // not asked for
            }
        }
        return false;
    }

    bool readRectangles(QDeadlineTimer deadline)
    {
        QByteArray head;
        if (!read(3, head, deadline))
            return false;
        const int count = qFromBigEndian<quint16>(head.constData() + 1);
        for (int i = 0; i < count; ++i) {
            QByteArray rect, pixels;
            if (!read(12, rect, deadline))
                return false;
            const int x = qFromBigEndian<quint16>(rect.constData());
            const int y = qFromBigEndian<quint16>(rect.constData() + 2);
            const int w = qFromBigEndian<quint16>(rect.constData() + 4);
            const int h = qFromBigEndian<quint16>(rect.constData() + 6);
            if (qFromBigEndian<qint32>(rect.constData() + 8) != 0 || !read(w * h * 4, pixels, deadline))
                return false; // only raw rectangles were asked for
            for (int row = 0; row < h && y + row < m_screen.height(); ++row)
                memcpy(m_screen.scanLine(y + row) + 4 * x, pixels.constData() + 4 * w * row,
                       4 * size_t(qMin(w, m_screen.width() - x)));
        }
        return true;
    }

    void pointer(QPoint at, int buttons)
    {
        QByteArray message(6, '\0');
        message[0] = 5; // PointerEvent
        message[1] = char(buttons);
        qToBigEndian(quint16(at.x()), message.data() + 2);
        qToBigEndian(quint16(at.y()), message.data() + 4);
        write(message);
    }

    void key(quint32 keysym, bool down)
    {
        QByteArray message(8, '\0');
        message[0] = 4; // KeyEvent
        message[1] = down ? 1 : 0;
        qToBigEndian(keysym, message.data() + 4);
        write(message);
    }

    bool write(const QByteArray &message)
    {
        m_socket.write(message);
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(30000))
                return false;
        return true;
    }

    bool read(int bytes, QByteArray &out, QDeadlineTimer deadline = QDeadlineTimer(30000))
    {
        out.clear();
        while (out.size() < bytes) {
            if (m_socket.bytesAvailable() == 0
                && (deadline.hasExpired()
                    || !m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))))
                return false;
            out += m_socket.read(bytes - out.size());
        }
        return true;
    }

    bool handshake()
    {
        m_requested = false;
        QByteArray data;
        if (!read(12, data) || !data.startsWith("RFB "))
            return false;
        write("RFB 003.003\n");
        if (!read(4, data) || qFromBigEndian<quint32>(data.constData()) != 1) // no authentication
            return false;
        write(QByteArray(1, '\1')); // shared
        if (!read(24, data))
            return false;
        const int width = qFromBigEndian<quint16>(data.constData());
        const int height = qFromBigEndian<quint16>(data.constData() + 2);
        const quint32 nameLength = qFromBigEndian<quint32>(data.constData() + 20);
        if (!read(int(nameLength), data))
            return false;
        m_screen = QImage(width, height, QImage::Format_RGB32);
        m_screen.fill(Qt::black);

        // 32 bits a pixel, little endian, 8 bits a colour at the positions of QImage::Format_RGB32.
        QByteArray format(20, '\0');
        format[0] = 0; // SetPixelFormat
        format[4] = 32;
        format[5] = 24;
        format[6] = 0; // little endian
        format[7] = 1; // true colour
        qToBigEndian(quint16(255), format.data() + 8);
        qToBigEndian(quint16(255), format.data() + 10);
        qToBigEndian(quint16(255), format.data() + 12);
        format[14] = 16;
        format[15] = 8;
        format[16] = 0;
        QByteArray encodings(8, '\0');
        encodings[0] = 2; // SetEncodings: raw only
        qToBigEndian(quint16(1), encodings.data() + 2);
        return write(format) && write(encodings);
    }

    QTcpSocket m_socket;
    QImage m_screen;
    bool m_requested = false;
};
