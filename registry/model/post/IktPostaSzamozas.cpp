/*
 * Advances an arrival book's counter in the database and hands out the number it held before. The
 * direct call and the call by name end in the same function, one with typed arguments, the other
 * with values looked up by parameter name. A refused serial comes back as a null cell, not as an
 * error code.
 */
#include "registry/model/post/IktPostaSzamozas.h"

namespace {

const QString kRoutine = QStringLiteral("IRUjGetNextErkezetetosorszam");

// The book's row holds the next free serial: with Sorszam 41 the row becomes 42 and RETURNING
// gives 42 - 1 = 41.
int kovetkezoSorszam(RoutineCall &call, const QVariant &ev, const QVariant &konyv, const QVariant &irany)
{
    Q_UNUSED(irany) // one counter per book; the direction only keys the serial's uniqueness
    // One statement: the row lock orders concurrent sessions, and the conditions are read under it.
    const RowSet rows = call.select(
        QStringLiteral("UPDATE IktErkeztetokonyvek SET Sorszam = Sorszam + 1 "
                       "WHERE ErkeztetokonyvID = ? AND FLEv = ? AND Aktiv = 1 AND Zarasdatuma IS NULL "
                       "AND NOT EXISTS (SELECT 1 FROM IktEvzaras WHERE IktLezartEv = ?) "
                       "RETURNING Sorszam - 1 AS NextSorszam"),
        {konyv, ev, ev});
    // When no row matched the UPDATE, one row with a null is still written, so the result has the
    // same shape either way.
    RowSet &out = call.result();
    out.columns = QStringList{QStringLiteral("NextSorszam")};
    out.rows = {QVariantList{rows.isEmpty() ? QVariant() : rows.value(0, 0)}};
    return 0;
}

} // namespace

namespace IktPosta {

RoutineResult kovetkezoErkeztetoSorszam(QSqlDatabase db, int ev, int erkeztetokonyvID, int irany)
{
    return RoutineRegistry::run(
        db, kRoutine, [&](RoutineCall &c) { return kovetkezoSorszam(c, ev, erkeztetokonyvID, irany); },
        RoutineRegistry::HandsOutNumbers);
}

QVariant sorszamOf(const RoutineResult &result)
{
    // Null stands for both a failed call and a refused serial; a caller that needs the code checks
    // ok() first.
    if (!result.ok() || result.rows.isEmpty())
        return {};
    return result.rows.value(0, 0);
}

} // namespace IktPosta

void registerIktPostaRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(
        kRoutine,
        [](RoutineCall &c) {
            return kovetkezoSorszam(c, c.param(QStringLiteral("PEv")), c.param(QStringLiteral("ErkeztetokonyvID")),
                                    c.param(QStringLiteral("Irany")));
        },
        RoutineRegistry::HandsOutNumbers);
    r.setParameters(kRoutine,
                    {QStringLiteral("PEv"), QStringLiteral("ErkeztetokonyvID"), QStringLiteral("Irany"),
                     QStringLiteral("NextSorszam")});
}
