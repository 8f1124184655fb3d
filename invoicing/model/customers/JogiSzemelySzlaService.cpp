/*
 * Provides the legal-entity customers' list statement, the count behind the duplicate tax number
 * check, the registry number of a new entity and the key of the nameless legal form. The list
 * statement only has its dialect part filled in here; :AKTIV is left for the caller to bind.
 */
#include "invoicing/model/customers/JogiSzemelySzlaService.h"

#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace JogiSzemelySzlaService {

QString ListSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // MIN picks a single primary site, so an entity flagged with two of them still gives one row,
    // and one without a site stays in the list with an empty address. A null Aktiv counts as 0.
    return QStringLiteral("SELECT J.JogiSzemelyID, J.TorzsSzam, J.Nev, J.Adoszam, J.cegjegyzekszam, "
                          "J.kshbesszam, J.TarsasagiFormaID, J.vallalkozoiigszam, T.TelepulesNev, T.IrSzam, "
                          "U.UtcaNev, S.Hazszam, J.Megjegyzes, J.Aktiv, J.RogzitoID, J.RogzitesDatuma, "
                          "J.ListaRovidNev, S.Hrsz, TF.Nev AS tfnev, TF.RovidNev AS rovidnev, "
                          "J.PugyUtalasTipusID, J.PTellKodID, "
                          "CASE WHEN J.PTellKodID IS NULL THEN 0 ELSE 1 END AS CHPTellKodID\n"
                          "FROM JogiSzemely J\n"
                          "LEFT JOIN TarsasagiForma TF ON TF.TarsasagiFormaID = J.TarsasagiFormaID\n"
                          "LEFT JOIN JSzTelephely S ON S.TelephelyID = (SELECT MIN(S2.TelephelyID) FROM "
                          "JSzTelephely S2 WHERE S2.JogiSzemelyID = J.JogiSzemelyID AND S2.Elsodleges = 1)\n"
                          "LEFT JOIN CimTelepules T ON T.TelepulesID = S.TelepulesID\n"
                          "LEFT JOIN CimUtca U ON U.UtcaID = S.UtcaID\n"
                          "WHERE (:AKTIV = %1)")
        .arg(d.isnull(QStringLiteral("J.Aktiv"), QStringLiteral("0")));
}

// A null exceptId becomes 0, which leaves nobody out as long as no entity has the key 0.
int AzonosAdoszamSzama(const QSqlDatabase &db, const QString &adoszam, const QVariant &exceptId)
{
    return runScalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM JogiSzemely WHERE Aktiv = 1 AND Adoszam = ? "
                                    "AND JogiSzemelyID <> ?"),
                     {adoszam, exceptId.isNull() ? 0 : exceptId.toInt()})
        .toInt();
}

// The shared function trims the code and cuts the result: "12345678" gives "2123456".
QString UjTorzsszam(const QString &telepulesKod)
{
    return UgyfelSzamlazoService::UjTorzsszam(QStringLiteral("2"), telepulesKod);
}

QVariant UresTarsasagiForma(const QSqlDatabase &db)
{
    QVariant id;
    // Search and insert share one transaction. MIN yields null when no nameless form exists; only
    // then is one inserted, and the same search, run again, finds its key.
    runInTransaction(db, [&] {
        const QString keres = QStringLiteral("SELECT MIN(TarsasagiFormaID) FROM TarsasagiForma WHERE Nev = ''");
        id = runScalar(db, keres);
        if (!id.isNull())
            return;
        runStatement(db,
                     QStringLiteral("INSERT INTO TarsasagiForma (TFSzam, Nev, RovidNev, Aktiv) "
                                    "VALUES (' ', '', ' ', %1)")
                         .arg(Dialect::of(db).boolLiteral(false)));
        id = runScalar(db, keres);
    });
    return id;
}

} // namespace JogiSzemelySzlaService
