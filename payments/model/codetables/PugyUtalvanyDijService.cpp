/*
 * Supplies the SQL and the rules for money-order fee bands. UjSavHatarai proposes bounds above the
 * existing bands, TorlesHiba guards the delete, and AtfedesHiba checks the whole table after a
 * write, inside the same transaction. SavJoin builds the join text for other statements.
 */
#include "payments/model/codetables/PugyUtalvanyDijService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace PugyUtalvanyDij {

namespace {

// The lock of the bands' overlap check ("PUGYUDIJ").
constexpr qint64 SavZar = 0x5055475955444A4ALL;

} // namespace

QString ListSql()
{
    return QStringLiteral("SELECT UtalvanyDijID,\n"
                          "       AlsoHatar,\n"
                          "       FelsoHatar,\n"
                          "       UtalvanyDij\n"
                          "FROM   PugyUtalvanyDij\n"
                          "Order by AlsoHatar");
}

QString DeleteSql()
{
    return QStringLiteral("delete from pugyutalvanydij\nwhere UtalvanyDijID=:UtalvanyDijID");
}

// With a greatest upper bound of 10,000 the new band is offered as 10,001 to 10,002; an empty
// table gives 0 to 1.
UjSav UjSavHatarai(const QSqlDatabase &db)
{
    const QVariant max = runScalar(db,
                                   QStringLiteral("SELECT max(D.FelsoHatar) as MaxFelsoHatar\n"
                                                  "FROM   PugyUtalvanyDij as D"));
    const Currency legnagyobb = max.isNull() ? Currency() : Dialect::of(db).currencyFromSql(max);
    const Currency also = legnagyobb == Currency() ? Currency() : legnagyobb + Currency::fromInt(1);
    return {also, also + Currency::fromInt(1)};
}

std::optional<QString> TorlesHiba(const QSqlDatabase &db, const QVariant &id)
{
    // The minimum is null only if no band with a lower bound has a greater id, so null means this
    // one was added last.
    const QVariant kesobbi = runScalar(db,
                                       QStringLiteral("SELECT min(D.AlsoHatar) as MinAlsoHatar\n"
                                                      "FROM PugyUtalvanyDij as D\n"
                                                      "Where D.UtalvanyDijID>?"),
                                       {id});
    if (kesobbi.isNull())
        return std::nullopt;
    return CsakAzUtolso;
}

std::optional<QString> AtfedesHiba(const QSqlDatabase &db)
{
    QSqlDatabase c = db;
    QString zarHiba;
    if (!Dialect::of(db).lockExclusive(c, SavZar, &zarHiba))
        throw DatasetError(zarHiba, DbError::Timeout);
    // The id condition compares each pair once and no band with itself. Both bounds count as
    // inside: 0-5,000 and 5,000-6,000 overlap, 0-5,000 and 5,001-6,000 do not.
    const QVariant atfedok = runScalar(
        db,
        QStringLiteral("SELECT COUNT(*) FROM PugyUtalvanyDij A\n"
                       "JOIN PugyUtalvanyDij B ON B.UtalvanyDijID > A.UtalvanyDijID\n"
                       "  AND B.AlsoHatar <= A.FelsoHatar AND A.AlsoHatar <= B.FelsoHatar"));
    if (atfedok.toInt() == 0)
        return std::nullopt;
    return Atfedes;
}

QString SavJoin(const QString &amountSql, const QString &alias, RowsWithoutBand withoutBand)
{
    // A null KovAlsoHatar marks the last band, the one case where the upper bound decides. The
    // amount expression is inserted three times.
    return QStringLiteral(" %3JOIN PugyUtalvanyDijSav %1 ON %2 >= %1.AlsoHatar AND (%2 < %1.KovAlsoHatar OR "
                          "(%1.KovAlsoHatar IS NULL AND %2 <= %1.FelsoHatar))")
        .arg(alias, amountSql, withoutBand == RowsWithoutBand::Keep ? QStringLiteral("LEFT ") : QString());
}

} // namespace PugyUtalvanyDij
