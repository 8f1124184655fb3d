/*
 * Answers questions about a grant's reviews while they sit in a temporary table, and calculates
 * review dates. The table checks each run a single statement on the table named by the caller,
 * while the date functions let the database do the month arithmetic so that month ends follow its
 * rules. The date check for environment studies at the end needs no database.
 */
#include "welfare/model/grants/FelulvizsgService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace FelulvizsgService {

namespace {

QString fvTabla(const QSqlDatabase &db, const QString &table)
{
    return Dialect::of(db).quoteIdentifier(table);
}

bool fvNull(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

// Drops the time of day, so 15 March 14:30 counts from 15 March 00:00.
QDateTime fvNap(const QVariant &v)
{
    return QDateTime(v.toDateTime().date(), QTime(0, 0));
}

} // namespace

int Ready(const QSqlDatabase &db, const QString &table)
{
    // A NULL SubReady is undecided and not counted. A NULL or blank ElbirAzon both mean that no
    // decision exists.
    const int n = runScalar(db, QStringLiteral("SELECT COUNT(1) FROM %1 WHERE SubReady = 0 AND"
                                               " COALESCE(TRIM(ElbirAzon), '') = ''")
                                    .arg(fvTabla(db, table)))
                      .toInt();
    return n > 0 ? 4 : 0;
}

bool VanMegszunteto(const QSqlDatabase &db, const QString &table)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(1) FROM %1 WHERE DONTES_TIPUSA = 'M'").arg(fvTabla(db, table)))
               .toInt()
           > 0;
}

QVariant KovetkezoFelulvizsgalat(const QSqlDatabase &db, const QVariant &akt, const QVariant &ev)
{
    if (fvNull(akt) || fvNull(ev))
        return QVariant();
    const Dialect &d = Dialect::of(db);
    // The months are added before the day is taken off: 1 March 2024 with one year gives 1 March
    // 2025, then 28 February 2025. The binds follow the placeholders, date first and months
    // second.
    const QString sql = QStringLiteral("SELECT %1").arg(d.addDays(d.addMonths(QStringLiteral("?"), QStringLiteral("?")),
                                                                  QStringLiteral("-1")));
    const QVariant v = runScalar(db, sql, {d.dateTimeToSql(fvNap(akt)), ev.toInt() * 12});
    return v.isNull() ? QVariant() : QVariant(d.dateTimeFromSql(v));
}

QVariant KovFelulVizsgUtana(const QSqlDatabase &db, int ellFormaID, const QVariant &vege)
{
    if ((ellFormaID != 2116 && ellFormaID != 2221) || fvNull(vege))
        return QVariant();
    return EvekkelKesobb(db, vege, 1);
}

QVariant EvekkelKesobb(const QSqlDatabase &db, const QVariant &akt, int ev)
{
    if (fvNull(akt))
        return QVariant();
    const Dialect &d = Dialect::of(db);
    const QVariant v = runScalar(db, QStringLiteral("SELECT %1").arg(d.addMonths(QStringLiteral("?"), QStringLiteral("?"))),
                                 {d.dateTimeToSql(fvNap(akt)), ev * 12});
    return v.isNull() ? QVariant() : QVariant(d.dateTimeFromSql(v));
}

void SubReadyTorles(const QSqlDatabase &db, const QString &table)
{
    // Rows with SubReady 1 keep it and every other value becomes NULL, so Ready finds nothing
    // pending afterwards.
    runStatement(db, QStringLiteral("UPDATE %1 SET SubReady = NULL WHERE COALESCE(SubReady, 0) <> 1").arg(fvTabla(db, table)));
}

bool OkLathato(int ellFormaID)
{
    return ellFormaID == 2102 || ellFormaID == 2222;
}

} // namespace FelulvizsgService

namespace KornyezetService {

// A comparison is skipped when one of its dates is invalid, and equal dates pass. If both rules
// are broken, only the message about the start of payment is returned.
QString DatumHiba(const QDate &datum1, const QDate &datum2, const QDate &folyositas)
{
    if (datum1.isValid() && folyositas.isValid() && datum1 < folyositas)
        return QStringLiteral("A Folyósítás dátuma nagyobb mint a Vizsgálat dátuma!");
    if (datum2.isValid() && datum1.isValid() && datum1 > datum2)
        return QStringLiteral("A második vizsgálat dátuma kissebb mint az első Vizsgálat dátuma!");
    return QString();
}

} // namespace KornyezetService
