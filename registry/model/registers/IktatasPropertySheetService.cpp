/*
 * Serves the settings sheet with two reads and one deletion. The deletion reports its outcome as a
 * number, which TorlesHiba turns into the text shown to the user.
 */
#include "registry/model/registers/IktatasPropertySheetService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktatoLogRoutines.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace IktatasPropertySheetService {

QList<UgyiratHely> UgyiratHelyek(const QSqlDatabase &db)
{
    QList<UgyiratHely> helyek;
    // ID settles the order of locations with the same name.
    const auto rows = runRows(db,
                              QStringLiteral("SELECT ID, Megnevezes FROM IktUgyiratHelye ORDER BY %1, ID")
                                  .arg(Dialect::of(db).collateHu(QStringLiteral("Megnevezes"))));
    for (const QVariantList &row : rows)
        helyek << UgyiratHely{row.value(0).toInt(), row.value(1).toString()};
    return helyek;
}

QString IratmintaNev(const QSqlDatabase &db, int iratmintaID)
{
    return runScalar(db, QStringLiteral("SELECT IratmintaNev FROM Iratminta WHERE IratmintaID = ?"), {iratmintaID})
        .toString();
}

int EvAdatainakTorlese(const QSqlDatabase &db, int ev)
{
    // An empty std::function tests false, so the normal deletion runs unless a body was set. The
    // replacement runs under the same routine name, and both paths return the result's code.
    if (EvTorlesTorzs)
        return RoutineRegistry::run(db, QStringLiteral("Delete_Iktato"), [ev](RoutineCall &c) {
                   return EvTorlesTorzs(c, ev);
               }).code;
    return IktatoLog::evTorles(db, ev).code;
}

QString TorlesHiba(int kod)
{
    // Code 5 gives a second line ending in "Hibaszám: 5."
    return QStringLiteral("Hibás adatbázis művelet.\nHibaszám: %1.").arg(kod);
}

} // namespace IktatasPropertySheetService
