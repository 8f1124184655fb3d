#pragma once
// One copy of the registry per log-on: a lock file in the user's runtime folder and a local
// socket beside it, both named for the user and "Iktatás". The copy that holds the lock listens;
// a later copy asks it to come forward through the socket and ends. The lock of a copy that
// died (killed, crashed) is stale and taken over by the next one.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class TavrinEgyPeldany : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; the runtime folder of the user when empty.
    explicit TavrinEgyPeldany(const QString &folder = QString(), QObject *parent = nullptr);
    ~TavrinEgyPeldany() override;

    // Takes the lock (a stale one too) and listens on the socket; false while another copy of
    // this log-on holds it.
    bool Elfoglal();
    bool Elfoglalva() const { return m_server != nullptr; }
    // Asks the copy that holds the lock to come forward; true once it answered.
    bool ElozotElohoz(int timeoutMs = 5000) const;

    // The name of the lock and the socket: "<user>-Iktatás".
    static QString Nev();
    QString LockFile() const;
    QString SocketName() const;

Q_SIGNALS:
    // Another copy asked this one to come forward.
    void Elohivas();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
