#pragma once
// Connection strings in the "key=value;" form the programs store:
//   Provider=SQLite;Data Source=<file>
//   Provider=PostgreSQL;Data Source=<host[:port]>;Initial Catalog=<db>;User ID=<user>;Password=<pw>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialect;

struct ConnectionString {
    enum class Engine { Unknown, SQLite, PostgreSQL };

    Engine engine = Engine::Unknown;
    QString provider; // as written
    QString dataSource; // file (SQLite) or host[:port] (PostgreSQL)
    QString initialCatalog; // database name (PostgreSQL)
    QString userId;
    QString password;

    // Reads the entries by name, without regard to case; unknown entries are ignored.
    static ConnectionString parse(const QString &text);
    // The value of one entry, without regard to case of its name; empty when missing.
    static QString value(const QString &text, const QString &name);

    QString host() const; // host part of dataSource (PostgreSQL)
    int port() const; // port part of dataSource, 5432 when missing

    // Text form, entries in the usual order; an empty password entry is written empty.
    QString toString() const;

    // Why a database file can only be read, in the system's words, naming the file or folder:
    // a file that cannot be written, or a folder where the engine cannot write beside it (its
    // journal; a new file). Empty when it can be written, and for a server.
    QString readOnlyReason() const;

    // Opens a QSqlDatabase under connectionName. A database file that can only be read is
    // opened for reading only (every write then fails with DbError::ReadOnly). On failure returns false and, when
    // error is given, a message in the system's words.
    bool open(const QString &connectionName, QString *error = nullptr, int timeoutSeconds = 15) const;

    // The dialect of the engine; nullptr for an unknown provider.
    const Dialect *dialect() const;
    static QString driverFor(Engine engine);
};

// The number of the connection's latest opening through ConnectionString::open (numbers rise
// over the process): statements prepared and kept on one opening are not valid on another,
// even where the engine's handle happens to lie at the same address. 0 when not opened so.
qint64 connectionOpening(const QSqlDatabase &db);
