/*
 * Fetches the pointer a Qt SQL driver wraps in a QVariant and gives it back with its real type.
 * The driver or the result supplies the variant, and handleAs compares the type name before it
 * reads the pointer. The handles still belong to Qt, so callers must not close or free them.
 */
#include "platform/data/NativeHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

namespace {

// The pointer a driver's handle variant holds when its type is one of names.
template <typename T>
T *handleAs(const QVariant &handle, const char *name, const char *alias = nullptr)
{
    if (!handle.isValid())
        return nullptr;
    const char *type = handle.typeName();
    if (qstrcmp(type, name) != 0 && (!alias || qstrcmp(type, alias) != 0))
        return nullptr;
    // The variant's data is the pointer itself, hence the pointer to a pointer. The name check
    // above must come first, because constData() is untyped.
    return *static_cast<T *const *>(handle.constData());
}

QVariant driverHandle(const QSqlDatabase &db)
{
    return db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
}

QVariant resultHandle(const QSqlQuery &query)
{
    return query.result() ? query.result()->handle() : QVariant();
}

} // namespace

namespace native_handle {

sqlite3 *sqlite(const QSqlDatabase &db)
{
    return handleAs<sqlite3>(driverHandle(db), "sqlite3*");
}

PGconn *postgres(const QSqlDatabase &db)
{
    // PGconn is a typedef of struct pg_conn; the variant may carry either name.
    return handleAs<PGconn>(driverHandle(db), "PGconn*", "pg_conn*");
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    return handleAs<sqlite3_stmt>(resultHandle(query), "sqlite3_stmt*");
}

const PGresult *postgresResult(const QSqlQuery &query)
{
    return handleAs<const PGresult>(resultHandle(query), "PGresult*", "pg_result*");
}

void cancelPostgresStatement(const QSqlDatabase &db)
{
    PGconn *conn = postgres(db);
    // On another engine conn is null and the block is skipped; PQgetCancel can answer null as
    // well.
    if (PGcancel *cancel = conn ? PQgetCancel(conn) : nullptr) {
        char buf[256];
        PQcancel(cancel, buf, int(sizeof buf));
        // The cancel object is a separate allocation of libpq, not part of the connection, and has
        // to be freed here.
        PQfreeCancel(cancel);
    }
}

} // namespace native_handle
