/*
 * Implements two routines on the dated amounts of a title and registers them together with the
 * subsystem's other routines. One moves rows between a work table and EllJogcimOsszeg, the other
 * finds the amount in force on a day. Each body can be reached by name, with parameters read from
 * the call, or through a C++ function that runs it in the registry with captured arguments. The
 * integer a body returns is its status, 0 for success, while rows travel in the call's result.
 */
#include "welfare/model/base/GyvszocRoutines.h"

#include "database/Routines.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/model/meanstest/FogyEgysegRoutines.h"
#include "welfare/model/grants/FrameMove.h"
#include "welfare/model/payments/GeneralasService.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/model/statistics/LFTNormService.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "welfare/model/catalogue/LevonasJogcimService.h"
#include "welfare/model/statistics/OsapService.h"
#include "welfare/model/nationalregister/PTellFelvService.h"
#include "welfare/model/payments/PenzugyRoutines.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "welfare/model/repayments/TartozasService.h"
#include "welfare/model/repayments/VFizService.h"
#include "platform/data/Dialect.h"
#include "common/model/base/DataModuleOn.h"

#include <QRegularExpression>

namespace {

// Shared by both copy directions, so source and target columns cannot get out of step. JogcimID is
// left out because the write-back supplies it from the parameter.
const QString OsszegColumns = QStringLiteral("Kezdete, Osszeg, KepletID, PenznemID, Szazalek, TeritesiDij, "
                                             "TeritesiDijSzazalek");

int ellTamogatasOsszegMove(RoutineCall &c, const QString &table, const QVariant &jogcim, int allapot)
{
    // A table name cannot be bound as a parameter and goes into the SQL text, so it must pass this
    // test before any statement is built.
    if (!IsWorkTableName(table))
        return 1;
    switch (allapot) {
    case 1:
        // Clearing first keeps a second fill from doubling the rows. A null title leaves the table
        // empty and still counts as success.
        c.exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (!jogcim.isNull())
            c.exec(QStringLiteral("INSERT INTO %1 (JogcimID, %2) SELECT JogcimID, %2 FROM EllJogcimOsszeg "
                                  "WHERE JogcimID = ? ORDER BY Kezdete")
                       .arg(table, OsszegColumns),
                   {jogcim});
        return 0;
    // The write-back replaces the title's whole set, so a row removed from the work table
    // disappears from the stored ones too. With two stored rows and three in the work table, three
    // remain. A null title is refused before anything is deleted.
    case 2:
        if (jogcim.isNull())
            return 2;
        // New rows carry no title yet: every row of the table is the title's.
        c.exec(QStringLiteral("DELETE FROM EllJogcimOsszeg WHERE JogcimID = ?"), {jogcim});
        c.exec(QStringLiteral("INSERT INTO EllJogcimOsszeg (JogcimID, %1) SELECT ?, %1 FROM %2 ORDER BY Kezdete")
                   .arg(OsszegColumns, table),
               {jogcim});
        // Marks the work table's rows with the title as well, so that new ones no longer lack it.
        c.exec(QStringLiteral("UPDATE %1 SET JogcimID = ?").arg(table), {jogcim});
        return 0;
    case 3: c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); return 0;
    default: return 3;
    }
}

int ellGetTamogatasOsszeg(RoutineCall &c, const QVariant &jogcimID, const QVariant &datum)
{
    const Dialect &d = c.dialect();
    // A plain date becomes midnight of that day, so both kinds of argument are bound in the same
    // form.
    const QDateTime when = datum.typeId() == QMetaType::QDate ? QDateTime(datum.toDate(), QTime(0, 0))
                                                              : datum.toDateTime();
    // Descending order with a limit of one picks the latest start not after the date. With rows
    // from 1 January and 1 July, 30 June finds the January row and 1 July the July one.
    const RowSet rows = c.select(d.limit(QStringLiteral("SELECT Osszeg, PenznemID FROM EllJogcimOsszeg "
                                                        "WHERE JogcimID = ? AND Kezdete <= ? ORDER BY Kezdete DESC"),
                                         1),
                                 {jogcimID, d.dateTimeToSql(when)});
    RowSet out;
    out.columns = {QStringLiteral("VALUE"), QStringLiteral("PENZNEMID")};
    // The caller gets exactly one row in either case. When the amount is null the currency is
    // returned as null too, even if the row has one.
    if (rows.isEmpty() || rows.value(0, 0).isNull())
        out.rows << QVariantList{QVariant(), QVariant()};
    else
        out.rows << QVariantList{QVariant::fromValue(d.currencyFromSql(rows.value(0, 0))), rows.value(0, 1)};
    c.result() = out;
    return 0;
}

} // namespace

RoutineResult TamogatasOsszegMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &jogcimID,
                                      int allapot)
{
    return RoutineRegistry::run(db, QStringLiteral("EllTamogatasOsszegMove"),
                                [&](RoutineCall &c) { return ellTamogatasOsszegMove(c, tabla, jogcimID, allapot); });
}

RoutineResult TamogatasOsszegNapon(const QSqlDatabase &db, const QVariant &jogcimID, const QDate &nap)
{
    const QVariant datum = QDateTime(nap, QTime(0, 0));
    return RoutineRegistry::run(db, QStringLiteral("EllGetTamogatasOsszeg"),
                                [&](RoutineCall &c) { return ellGetTamogatasOsszeg(c, jogcimID, datum); });
}

void registerGyvszocRoutines()
{
    // The parameter names are spelled in capitals here, and a named call reaches the same body as
    // the C++ functions above.
    RoutineRegistry::instance().add(QStringLiteral("EllTamogatasOsszegMove"), [](RoutineCall &c) {
        return ellTamogatasOsszegMove(c, c.param(QStringLiteral("SZTABLE")).toString(),
                                      c.param(QStringLiteral("NJOGCIMID")), c.param(QStringLiteral("NSTATE")).toInt());
    });
    RoutineRegistry::instance().add(QStringLiteral("EllGetTamogatasOsszeg"), [](RoutineCall &c) {
        return ellGetTamogatasOsszeg(c, c.param(QStringLiteral("JOGCIMID")), c.param(QStringLiteral("DATUM")));
    });
    registerFogyEgysegRoutines();
    registerLevonasRoutines();
    registerLakTamKiegRoutines();
    registerKerelemPTellRoutines();
    registerFrameMoveRoutines();
    registerPTellFelvRoutines();
    registerEloirasRoutines();
    VFizService::registerVFizRoutines();
    TartozasService::registerTartozasRoutines();
    registerLFTNormRoutines();
    registerPenzugyRoutines();
    registerTamFelvRoutines();
    registerOsapRoutines();
    // The monthly generation of payment items.
    Generalas::registerGeneralasRoutines();
}
