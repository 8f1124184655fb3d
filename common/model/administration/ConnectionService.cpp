/*
 * Tests a connection string by opening a temporary, separately named connection, running one small
 * query on it and removing it again. CheckConnectionString drives the test and probe supplies the
 * reason for a failure. mapConnectionPassword stands apart: it works on the text alone and
 * rewrites password values through a function given by the caller.
 */
#include "common/model/administration/ConnectionService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/base/DBCommFunc.h"
#include "platform/data/ConnectionString.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString entryName(const QString &entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : entry.left(eq).trimmed();
}

int nextTestNumber()
{
    // The number grows with each test, so a new test does not take the name of an earlier one.
    static int number = 0;
    return ++number;
}

// The reason an opened connection cannot be used, or empty.
QString probe(const QString &connectionName, ConnectionString::Engine engine)
{
    // The false argument keeps Qt from opening the connection here. A closed one gives no reason,
    // which is why the caller checks isOpen as well as the empty text.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return QString();
    QSqlQuery q(db);
    // SQLite opens any file lazily: reading its catalogue proves it is a database.
    const QString sql = engine == ConnectionString::Engine::SQLite
        ? QStringLiteral("SELECT count(*) FROM sqlite_master")
        : QStringLiteral("SELECT 1");
    if (!q.exec(sql) || !q.next())
        return DatabaseErrorMessage(db, q.lastError());
    return QString();
}

} // namespace

QString mapConnectionPassword(const QString &szConnection, const std::function<QString(const QString &)> &fn)
{
    QString result;
    qsizetype start = 0;
    while (start <= szConnection.size()) {
        qsizetype end = szConnection.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = szConnection.size();
        const QString entry = szConnection.mid(start, end - start);
        // The name is compared trimmed and without regard to case, but the entry is copied as
        // written. In " password =a=b" only the first equals sign separates, so fn receives "a=b"
        // and " password =" stays.
        if (entryName(entry).compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            const int eq = entry.indexOf(QLatin1Char('='));
            result += entry.left(eq + 1) + fn(entry.mid(eq + 1));
        } else {
            result += entry;
        }
        // The separator is restored only where one was found, so a string with or without a final
        // semicolon keeps its form.
        if (end < szConnection.size())
            result += QLatin1Char(';');
        start = end + 1;
    }
    return result;
}

ConnectionCheck CheckConnectionString(const QString &szConnection)
{
    ConnectionCheck check;
    // The string's own password (unscrambled), or the one stored for its server and user.
    const QString text = ReadStoredConnectionText(szConnection);
    const ConnectionString cs = ConnectionString::parse(text);
    if (cs.engine == ConnectionString::Engine::SQLite && !QFileInfo(cs.dataSource).isFile()) {
        // A test never creates a database file.
        check.error = QStringLiteral("Az adatbázisfájl nem található: %1").arg(cs.dataSource);
        return check;
    }
    const QString name = QStringLiteral("kalvora_kapcsolat_teszt_%1").arg(nextTestNumber());
    if (cs.open(name, &check.error)) {
        check.error = probe(name, cs.engine);
        check.connected = check.error.isEmpty() && QSqlDatabase::database(name, false).isOpen();
        QSqlDatabase::database(name, false).close();
    }
    // Qt requires that no QSqlDatabase or QSqlQuery object still uses the name at this point. The
    // ones in probe ended with that function, and the lines above use temporaries only; a local
    // handle kept here would break this. The removal also runs after a failed open.
    QSqlDatabase::removeDatabase(name);
    return check;
}
