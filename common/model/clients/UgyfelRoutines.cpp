#include "common/model/clients/UgyfelRoutines.h"

#include "common/model/clients/KepviseltekService.h"
#include "common/model/clients/UgyfelCimService.h"
#include "database/Routines.h"
#include "common/model/base/DataModuleOn.h"

#include <QSqlDriver>

namespace {

// The address columns SzeUgyfelCim_MOVE copies; the key of each side is its own.
const QString CimOszlopok = QStringLiteral(
    "CimTipusID, Elsodleges, CimBeallitas, TelepulesID, UtcaID, HazSz, Epulet, LepcsoHaz, Emelet, Ajto, Hazszam, "
    "Helyrajziszam, Kezdete, Vege, Egyebcim, OttTartozKodasMinosegeID, RogzitoID, RogzitesDatuma");

// Results of SzeUgyfelCim_MOVE besides 0 and the engine's error numbers.
enum MoveHiba { HibasTablaNev = 1, NincsUgyfel = 2, HibasAllapot = 3 };

} // namespace

int SzeUgyfelCimMoveTorzs(RoutineCall &c, const QString &name, const QVariant &id, int nState)
{
    // Only a temporary table of our own is accepted; the name is quoted on top.
    if (!IsWorkTableName(name))
        return HibasTablaNev;
    const QString table = c.db().driver()->escapeIdentifier(name.toLower(), QSqlDriver::TableName);
    const qint64 ugyfelID = id.isNull() ? 0 : id.toLongLong();
    switch (nState) {
    case 1:
        c.exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (ugyfelID != 0)
            c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM SzeUgyfelCim WHERE UgyfelID = ? ORDER BY CimID")
                       .arg(table, CimOszlopok),
                   {ugyfelID});
        return 0;
    case 2:
        if (ugyfelID <= 0)
            return NincsUgyfel;
        c.exec(QStringLiteral("DELETE FROM SzeUgyfelCim WHERE UgyfelID = ?"), {ugyfelID});
        c.exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, %1) SELECT ?, %1 FROM %2 ORDER BY CimID")
                   .arg(CimOszlopok, table),
               {ugyfelID});
        return 0;
    default: return HibasAllapot;
    }
}

RoutineResult SzeUgyfelCimMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &ugyfelID, int nState)
{
    return RoutineRegistry::run(db, SzeUgyfelCimMoveName,
                                [&](RoutineCall &c) { return SzeUgyfelCimMoveTorzs(c, tabla, ugyfelID, nState); });
}

void registerUgyfelRoutines()
{
    // @UgyfelID: the client (0: none yet); @NSTATE: 1 load the table, 2 write it back;
    // @TablaNev: the window's temporary table; @ERROR: kept for the callers, not read.
    RoutineRegistry::instance().add(SzeUgyfelCimMoveName, [](RoutineCall &c) {
        return SzeUgyfelCimMoveTorzs(c, c.param(QStringLiteral("TablaNev")).toString(),
                                     c.param(QStringLiteral("UgyfelID")), c.param(QStringLiteral("NSTATE")).toInt());
    });
    registerKepviseltekRoutines();
}
