/*
 * Turns the stored text into its parts, picks the dialect by the provider and opens the named Qt
 * connection. The engine found by parse() decides what toString(), dialect() and readOnlyReason()
 * do. open() keeps a fixed order: a connection with the right driver, its settings, the opening,
 * then the dialect's preparation. Only after all of these succeed is the driver object marked with
 * a new number, which connectionOpening() reads back.
 */
#include "platform/data/ConnectionString.h"

#include "platform/data/Dialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>

namespace {

// A dynamic property of the driver object, so the number disappears together with the driver when
// the connection is removed.
const char *const OpeningProperty = "kalvoraOpening";

QStringList entries(const QString &text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

// The first entry of that name wins, and only its first "=" separates: "Password=a=b" gives "a=b".
// Spaces around the name are ignored, those in the value are kept for the caller to trim. Entries
// without "=" are skipped.
QString ConnectionString::value(const QString &text, const QString &name)
{
    for (const QString &entry : entries(text)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (entry.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1);
    }
    return {};
}

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString c;
    c.provider = value(text, QStringLiteral("Provider")).trimmed();
    c.dataSource = value(text, QStringLiteral("Data Source")).trimmed();
    c.initialCatalog = value(text, QStringLiteral("Initial Catalog")).trimmed();
    c.userId = value(text, QStringLiteral("User ID")).trimmed();
    // Not trimmed like the others, because a space may be part of a password.
    c.password = value(text, QStringLiteral("Password"));
    if (c.provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        c.engine = Engine::SQLite;
    else if (c.provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        c.engine = Engine::PostgreSQL;
    return c;
}

QString ConnectionString::host() const
{
    const int colon = dataSource.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? dataSource : dataSource.left(colon);
}

// "srv:5433" gives 5433; "srv", "srv:", "srv:abc" and "srv:0" all give 5432.
int ConnectionString::port() const
{
    const int colon = dataSource.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return 5432;
    bool ok = false;
    const int p = dataSource.mid(colon + 1).toInt(&ok);
    return ok && p > 0 ? p : 5432;
}

QString ConnectionString::toString() const
{
    QString s = QStringLiteral("Provider=%1;Data Source=%2;").arg(provider, dataSource);
    if (engine != Engine::SQLite) {
        // The three values go in by a single arg() call, so a "%1" inside a password is not taken
        // for a placeholder. An unknown engine is written with these entries too.
        s += QStringLiteral("Initial Catalog=%1;User ID=%2;Password=%3;").arg(initialCatalog, userId, password);
    }
    return s;
}

const Dialect *ConnectionString::dialect() const
{
    switch (engine) {
    case Engine::SQLite: return &Dialect::sqlite();
    case Engine::PostgreSQL: return &Dialect::postgres();
    case Engine::Unknown: break;
    }
    return nullptr;
}

// Goes through dialect() so that the choice of engine is made in one place; an unknown engine
// gives an empty name.
QString ConnectionString::driverFor(Engine engine)
{
    ConnectionString c;
    c.engine = engine;
    const Dialect *d = c.dialect();
    return d ? d->driverName() : QString();
}

namespace {

// Writable by this user, and by anybody at all: a file nobody may write counts as read-only
// even for the administrator, who could.
bool writable(const QFileInfo &info)
{
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup
        | QFileDevice::WriteOther;
    return info.isWritable() && info.permissions().testAnyFlags(anyWrite);
}

} // namespace

// The file is judged first, then its folder, so a file not yet made is refused only for its
// folder. A folder that does not exist gives no reason here; the engine's own error tells of it at
// opening. An in-memory database has neither.
QString ConnectionString::readOnlyReason() const
{
    if (engine != Engine::SQLite || dataSource.isEmpty() || dataSource.startsWith(QLatin1String(":memory:")))
        return QString();
    const QFileInfo file(dataSource);
    if (file.exists() && !writable(file))
        return QStringLiteral("Az adatbázisfájl csak olvasható: %1").arg(QDir::toNativeSeparators(file.filePath()));
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && !writable(folder))
        return QStringLiteral("Az adatbázis mappája nem írható: %1").arg(QDir::toNativeSeparators(folder.filePath()));
    return QString();
}

bool ConnectionString::open(const QString &connectionName, QString *error, int timeoutSeconds) const
{
    const Dialect *d = dialect();
    if (!d) {
        if (error)
            *error = QStringLiteral("Ismeretlen adatbázis-kezelő a kapcsolatban: \"%1\"").arg(provider);
        return false;
    }
    // An existing connection of that name is used again; false keeps Qt from opening it before it
    // has been configured.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(d->driverName(), connectionName);
    if (db.driverName() != d->driverName()) {
        // The handle has to let go of the connection first, since Qt warns about removing one
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        db = QSqlDatabase::addDatabase(d->driverName(), connectionName);
    }
    d->configureConnection(db, *this, timeoutSeconds);
    if (!db.open()) {
        if (error) {
            // The engine's text is the detail under the reason, when there is one.
            const QString reason = readOnlyReason();
            *error = reason.isEmpty() ? db.lastError().text() : reason + QLatin1Char('\n') + db.lastError().text();
        }
        return false;
    }
    // Foreign keys, the Hungarian collation and the functions SQL text calls.
    if (!d->prepareConnection(db, error)) {
        // Leaves no half-prepared connection open. Its name stays registered, and a later open()
        // uses it again.
        db.close();
        return false;
    }
    static std::atomic<qint64> openings{0};
    // Incremented before use, so the first opening gets 1 and 0 remains free for "not opened
    // here". Being atomic, it gives threads opening at the same time different numbers.
    db.driver()->setProperty(OpeningProperty, QVariant(++openings));
    return true;
}

qint64 connectionOpening(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    return driver ? driver->property(OpeningProperty).toLongLong() : 0;
}
