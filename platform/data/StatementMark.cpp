/*
 * Passes a valid PostgreSQL connection to its dialect's mark and answers 0 for others.
 */
#include "platform/data/StatementMark.h"

#include "platform/data/PostgresDialect.h"

#include <QSqlDatabase>

quint64 statementMark(const QSqlDatabase &db)
{
    if (!db.isValid() || Dialect::of(db).kind() != Dialect::Kind::PostgreSQL)
        return 0;
    return PostgresDialect::statementMark(db);
}
