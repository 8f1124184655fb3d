/*
 * Reads what the data sheet prints in one query, as a single flat row set whose TYPE column tells
 * sites, FEOR codes and TEAOR codes apart. The sheet depends on the sorting: its groups follow
 * TYPE, and it takes the identity data from the first row.
 */
#include "common/ui/legalpersons/JogiSzemelyRptService.h"

#include "common/model/base/DataModule.h"
#include "platform/data/SqlRun.h"

// The three SELECTs are joined by position, 18 columns each, and the first one gives the names. A
// new column therefore goes into the same place in all three, as NULL where it does not apply. The
// first SELECT casts its own NULLs so that the code columns have a type. The id is bound three
// times, once for each WHERE. A legal person with two sites and one FEOR code gives three rows: 1,
// 1, 2.
RowSet JogiSzemelyRpt::elemSorok(const QSqlDatabase &db, int jogiSzemelyId)
{
    // The company form is joined from the left: a legal person without one still has its
    // identity block and sites. A site address with a missing part is NULL.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral(
            "SELECT * FROM ("
            " SELECT 1 AS TYPE, J.JogiSzemelyID AS jogiszemelyid, J.Nev AS nev, J.Adoszam AS adoszam,"
            " J.cegjegyzekszam, J.kshbesszam, J.TarsasagiFormaID AS tarsasagiformaid, F.Nev AS rovidnev,"
            " J.vallalkozoiigszam, H.TelephelyNev, H.Elsodleges AS ElsodlegesTelephely,"
            " T.IrSzam || ' ' || T.TelepulesNev || ' ' || coalesce(S.UtcaNev, S.KozteruletNev) || ' ' || H.Hazszam"
            " AS telephelycim,"
            " CAST(NULL AS VARCHAR(10)) AS FEORSzam, CAST(NULL AS VARCHAR(250)) AS FEORMegnevezes,"
            " CAST(NULL AS INTEGER) AS ElsodlegesFEOR, CAST(NULL AS VARCHAR(10)) AS TEAORSzam,"
            " CAST(NULL AS VARCHAR(250)) AS TEAORMegnevezes, CAST(NULL AS INTEGER) AS ElsodlegesTEAOR"
            " FROM JogiSzemely J"
            " LEFT JOIN TarsasagiForma F ON F.TarsasagiFormaID = J.TarsasagiFormaID"
            " LEFT JOIN JSzTelephely H ON H.JogiSzemelyID = J.JogiSzemelyID"
            " LEFT JOIN CimTelepules T ON T.TelepulesID = H.TelepulesID"
            " LEFT JOIN CimUtca S ON S.UtcaID = H.UtcaID"
            " WHERE J.JogiSzemelyID = ?"
            " UNION ALL"
            " SELECT 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " A.FEORSzam, A.Megnevezes, CAST(K.Elsodleges AS INTEGER), NULL, NULL, NULL"
            " FROM JSZFEORSzam K JOIN AnFEORSzam A ON A.AnFEORID = K.AnFEORID WHERE K.JogiSzemelyID = ?"
            " UNION ALL"
            " SELECT 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " NULL, NULL, NULL, A.TEAORSzam, A.Megnevezes, CAST(K.Elsodleges AS INTEGER)"
            " FROM JSZTEAORSzam K JOIN AnTEAORSzam A ON A.AnTEAORID = K.AnTEAORID WHERE K.JogiSzemelyID = ?"
            ") X ORDER BY X.TYPE, X.ElsodlegesTelephely DESC, X.ElsodlegesFEOR DESC, X.ElsodlegesTEAOR DESC,"
            " X.TelephelyNev, X.FEORSzam, X.TEAORSzam"),
        {jogiSzemelyId, jogiSzemelyId, jogiSzemelyId});
    return RowSet::fromQuery(q);
}
