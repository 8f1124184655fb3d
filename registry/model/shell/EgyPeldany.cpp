/*
 * Lets one copy per user run and lets a later one call it forward. Elfoglal takes the lock file
 * first and only then opens the socket, so the lock decides who may listen. A copy that fails to
 * get it can call ElozotElohoz, which sends one line over the socket and waits for one line back;
 * the listening side answers and emits Elohivas. Both ends need a running event loop for this.
 */
#include "registry/model/shell/EgyPeldany.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace {

// Both messages end in a newline because each side waits for canReadLine before reading.
const QByteArray Kerdes = QByteArrayLiteral("elore\n");
const QByteArray Valasz = QByteArrayLiteral("ok\n");

} // namespace

TavrinEgyPeldany::TavrinEgyPeldany(const QString &folder, QObject *parent)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder)
{
}

TavrinEgyPeldany::~TavrinEgyPeldany()
{
    // The socket is closed before the lock is released, so the next holder does not set up its own
    // while this one is still closing.
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

QString TavrinEgyPeldany::Nev()
{
    // Falls from USER to LOGNAME to the numeric user id, so the name has a user part even in a
    // bare environment.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty())
        user = QString::number(::getuid());
    return user + QStringLiteral("-Iktatás");
}

QString TavrinEgyPeldany::LockFile() const
{
    return QDir(m_folder).filePath(Nev() + QStringLiteral(".lock"));
}

QString TavrinEgyPeldany::SocketName() const
{
    return QDir(m_folder).filePath(Nev());
}

bool TavrinEgyPeldany::Elfoglal()
{
    // A repeated call on the holder succeeds without touching the lock or the socket.
    if (m_server)
        return true;
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(LockFile());
    // A lock never goes stale by age: only when its process is gone.
    lock->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting. The lock is still local here, so a failure
    // leaves m_lock as it was.
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    // Holding the lock, any socket left there belongs to a copy that is gone.
    QLocalServer::removeServer(SocketName());
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket the lock is given back as well, so no copy holds it while being
    // unreachable, and Elfoglal can be tried again.
    if (!server->listen(SocketName())) {
        delete server;
        m_lock->unlock();
        m_lock.reset();
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto answer = [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine();
                if (line == Kerdes) {
                    socket->write(Valasz);
                    // Pushes the reply out before the handlers of Elohivas run, so the asker need
                    // not wait for them.
                    socket->flush();
                    Q_EMIT Elohivas();
                }
                socket->disconnectFromServer();
            };
            connect(socket, &QLocalSocket::readyRead, this, answer);
            // The line may have arrived before readyRead was connected; if it is not complete yet,
            // this call just returns and the signal brings it back.
            answer();
        }
    });
    return true;
}

bool TavrinEgyPeldany::ElozotElohoz(int timeoutMs) const
{
    // Waits in an event loop of its own, so a copy in the same process can answer too.
    QLocalSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool answered = false;
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::connected, &socket, [&socket] { socket.write(Kerdes); });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (!socket.canReadLine())
            return;
        answered = socket.readLine() == Valasz;
        loop.quit();
    });
    socket.connectToServer(SocketName());
    timer.start(timeoutMs);
    // A connection that fails at once has already emitted its error, and a quit before exec has no
    // effect; entering the loop then would mean waiting for the full timeout.
    if (socket.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    socket.abort();
    return answered;
}
