/*
 * Runs the new-household wizard's SQL around one piece of shared state, the member table named by
 * HaztartasUgyfelTabla. Clients are added, removed, looked up and counted there, while the list
 * functions only return text for the caller to run. Befejez turns the collected rows into a
 * household and recounts those the members came from. The table belongs to one connection, so it
 * must exist on the connection passed in before anything here touches it.
 */
#include "common/model/households/HaztartasWizardService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace HaztartasWizardService {

QString ListSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // COALESCE treats a NULL and an empty house number alike: with Hazszam NULL and Helyrajziszam
    // "123/4" the column shows "123/4". UgyfelID closes the ordering so that clients of the same
    // name keep a fixed order between refreshes.
    return QStringLiteral("SELECT T.UgyfelID, U.UgyfelNev, U.szulido, U.anyjaneve, CTe.TelepulesNev, CUt.UtcaNev,"
                          " CASE WHEN COALESCE(UC.Hazszam, '') <> '' THEN UC.Hazszam ELSE UC.Helyrajziszam END"
                          " AS HazszamHrsz, T.RokoniAgID, T.LakhasznalatID, T.SzerepkorEgyeb"
                          " FROM %1 T"
                          " LEFT OUTER JOIN SzeUgyfel U ON U.UgyfelID = T.UgyfelID"
                          " LEFT OUTER JOIN SzeUgyfelCim UC ON UC.UgyfelID = T.UgyfelID AND UC.Elsodleges = 1"
                          " LEFT OUTER JOIN CimTelepules CTe ON CTe.TelepulesID = UC.TelepulesID"
                          " LEFT OUTER JOIN CimUtca CUt ON CUt.UtcaID = UC.UtcaID"
                          " ORDER BY %2, T.UgyfelID")
        .arg(HaztartasUgyfelTabla, d.collateHu(QStringLiteral("U.UgyfelNev")));
}

QString RokoniAgSql()
{
    return QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeRokoniAg ORDER BY ID");
}

QString LakHasznalatSql(const QSqlDatabase &db)
{
    return QStringLiteral("SELECT ID, Megnevezes FROM SzeLakHasznalat ORDER BY %1")
        .arg(Dialect::of(db).collateHu(QStringLiteral("Megnevezes")));
}

QString KomfortSql(const QSqlDatabase &db)
{
    return QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeHaztartasKomfort ORDER BY %1")
        .arg(Dialect::of(db).collateHu(QStringLiteral("MEGNEVEZES")));
}

QString CsaladiOsszetetelSql(const QSqlDatabase &db)
{
    return QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeCsaladiOsszetetel ORDER BY %1")
        .arg(Dialect::of(db).collateHu(QStringLiteral("MEGNEVEZES")));
}

bool Listan(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    // The key itself is selected, so a null result can only mean that no row matched; a null
    // ugyfelID equals nothing and gives false.
    return !runScalar(db, QStringLiteral("SELECT UgyfelID FROM %1 WHERE UgyfelID = ?").arg(HaztartasUgyfelTabla),
                      {ugyfelID})
                .isNull();
}

void Hozzaad(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    // UgyfelID is the table's primary key, so listing a client twice raises DatasetError; Listan
    // tells beforehand.
    runStatement(db,
                 QStringLiteral("INSERT INTO %1 (UgyfelID, RokoniAgID, LakhasznalatID) VALUES (?, NULL, NULL)")
                     .arg(HaztartasUgyfelTabla),
                 {ugyfelID});
}

void Torol(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    runStatement(db, QStringLiteral("DELETE FROM %1 WHERE UgyfelID = ?").arg(HaztartasUgyfelTabla), {ugyfelID});
}

int TagokSzama(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(HaztartasUgyfelTabla)).toInt();
}

int Befejez(const QSqlDatabase &db, const HaztartasAdatok &adatok, int programType)
{
    int id = 0;
    runInTransaction(db, [&] {
        // The households the members leave keep their counts true.
        QVariantList regiek;
        // Must run before InsertHaztartas, which takes the members out of these households;
        // afterwards the old ids could no longer be found. DISTINCT gives one recount for a
        // household that loses several members.
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT DISTINCT T.HaztartasID FROM SzeTag T JOIN %1 U ON "
                                                  "U.UgyfelID = T.TagID")
                                       .arg(HaztartasUgyfelTabla));
        while (q.next())
            regiek << q.value(0);
        id = HaztartasService::InsertHaztartas(db, adatok);
        HaztartasService::RecountFor(db, programType, id);
        for (const QVariant &regi : regiek)
            HaztartasService::RecountFor(db, programType, regi);
    });
    return id;
}

} // namespace HaztartasWizardService
