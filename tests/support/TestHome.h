#pragma once
// A temporary home folder for one test: HOME points at it and PGPASSFILE is unset, so database
// passwords go to its ~/.pgpass (the run has no keyring: see TestMain.cpp). Put back afterwards.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TemporaryHome {
public:
    TemporaryHome()
        : m_home(qgetenv("HOME")),
          m_pgpass(qgetenv("PGPASSFILE")),
          m_hadPgpass(qEnvironmentVariableIsSet("PGPASSFILE"))
    {
        qputenv("HOME", m_dir.path().toUtf8());
        qunsetenv("PGPASSFILE");
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        if (m_hadPgpass)
            qputenv("PGPASSFILE", m_pgpass);
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString pgpass() const { return QDir(m_dir.path()).filePath(QStringLiteral(".pgpass")); }
    QByteArray readPgpass() const
    {
        QFile f(pgpass());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool writePgpass(const QByteArray &content) const
    {
        QFile f(pgpass());
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_home, m_pgpass;
    bool m_hadPgpass;
};
