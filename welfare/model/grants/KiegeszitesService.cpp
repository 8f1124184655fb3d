/*
 * Counts the rows of a table named by the caller, in total or by the month of KiegeszitesKezdete,
 * and gives the last day of a month. The table name is quoted as an identifier because it cannot
 * be bound.
 */
#include "welfare/model/grants/KiegeszitesService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace KiegeszitesService {

int HonapSorai(const QSqlDatabase &db, const QString &table, const QDate &datum)
{
    const Dialect &d = Dialect::of(db);
    // For 2024-12-15 the range runs from 2024-12-01 up to but excluding 2025-01-01.
    const QDate elso(datum.year(), datum.month(), 1);
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KiegeszitesKezdete >= ? AND KiegeszitesKezdete < ?")
                         .arg(d.quoteIdentifier(table)),
                     {d.dateTimeToSql(QDateTime(elso, QTime(0, 0))),
                      d.dateTimeToSql(QDateTime(elso.addMonths(1), QTime(0, 0)))})
        .toInt();
}

int Sorok(const QSqlDatabase &db, const QString &table)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::of(db).quoteIdentifier(table))).toInt();
}

QDate HonapVege(const QDate &datum)
{
    return QDate(datum.year(), datum.month(), datum.daysInMonth());
}

} // namespace KiegeszitesService
