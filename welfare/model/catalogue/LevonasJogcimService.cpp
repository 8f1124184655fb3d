/*
 * Serves the deduction groups and titles: it builds the list statements, checks a title before it
 * is saved, and pushes changed title data onto deductions already recorded. The two pushes share
 * one condition on the grants, LevonasFutoFelvetel, but differ at the boundary: the percentage
 * push includes an end equal to its date, while the creditor push wants an end after the current
 * moment. The percentage goes through the routine registry under a name that registration and call
 * share; the creditor is updated directly.
 */
#include "welfare/model/catalogue/LevonasJogcimService.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace {

// Both registerLevonasRoutines and SzazalekAlkalmaz use this constant, so a rename here keeps
// registration and call in step.
const QString LevonasSzazalekRutin = QStringLiteral("Pugy_LevonasSzazalekModosit");

// The grants a push leaves alone: terminated with an end before the moment.
const QString LevonasFutoFelvetel = QStringLiteral(
    "FelvetelID IN (SELECT F.FelvetelID FROM EllFelvetel F WHERE F.Megszunt <> 1 OR F.MegszunesDatuma IS NULL "
    "OR F.MegszunesDatuma > ?)");

// A plain date becomes its midnight, the form in which the routine compares it with the stored
// ends.
QDateTime levonasDatum(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Overwrites Szazalek in place, so the rows keep no trace of the former percentage. Rows with a
// fixed Osszeg are left out by the IS NULL test. With a datum of 1 March at midnight, a deduction
// ending on 28 February stays as it is, and one ending exactly on 1 March at midnight is changed.
int levonasSzazalekModosit(RoutineCall &c)
{
    const Dialect &d = c.dialect();
    const QVariant datum = d.dateTimeToSql(levonasDatum(c.param(QStringLiteral("datum"))));
    // The replace works on a copy, so the shared condition stays strict for JogiSzemelyAlkalmaz.
    // Its pattern "> ?" occurs once in the text, since "<> 1" does not match it. The date is bound
    // twice: for the end of the deduction, then for the end of the grant.
    c.exec(QStringLiteral("UPDATE PugyLevonas SET Szazalek = ? WHERE LevonasJogcimID = ? "
                          "AND Osszeg IS NULL AND (LevonasVege IS NULL OR LevonasVege >= ?) AND ")
               + QString(LevonasFutoFelvetel).replace(QStringLiteral("> ?"), QStringLiteral(">= ?")),
           {c.param(QStringLiteral("szazalek")), c.param(QStringLiteral("tipus")), datum, datum});
    return 0;
}

} // namespace

void registerLevonasRoutines()
{
    RoutineRegistry::instance().add(LevonasSzazalekRutin, levonasSzazalekModosit);
}

LevonasJogcimService::LevonasJogcimService(const QSqlDatabase &db)
    : m_db(db)
{
}

QStringList LevonasJogcimService::MasterSql()
{
    return QStringList{QStringLiteral("SELECT C.LevonasCsoportID, C.LevonasCsoport, C.Aktiv"),
                       QStringLiteral("FROM LevonasCsoport C")};
}

QStringList LevonasJogcimService::DetailSql()
{
    // The caller binds :LevonasCsoportID. An unset DBTipus parameter counts as 0 through the
    // COALESCE, so titles of type 0 and type 2 are then listed.
    return QStringList{
        QStringLiteral("SELECT L.LevonasJogcimID, L.LevonasJogcim, L.Szazalek, L.Osszeg, L.CelJogiSzemelyID,"),
        QStringLiteral(" L.Kifizetes, L.LevonasCsoportID, L.Aktiv, L.Visszafizetes, L.DBTipus, L.KshStatID,"),
        QStringLiteral(" L.PTellKodID, CASE WHEN L.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellParositva"),
        QStringLiteral("FROM LevonasJogcim L"),
        QStringLiteral("WHERE L.LevonasCsoportID = :LevonasCsoportID"
                       " AND (L.DBTipus = 2 OR L.DBTipus = COALESCE(getIntDBParam('DBTipus'), 0))")};
}

QString LevonasJogcimService::JogiSzemelySql(const Dialect &d)
{
    // Each address part is wrapped in COALESCE because a NULL operand can turn a whole SQL
    // concatenation into NULL, and the name would be lost with it. The brackets and separators are
    // fixed text and appear even when the address is empty.
    const QString nevCim = d.concat({QStringLiteral("J.Nev"), QStringLiteral("' ('"),
                                     QStringLiteral("COALESCE(C.IrSzam, '')"), QStringLiteral("' '"),
                                     QStringLiteral("COALESCE(C.TelepulesNev, '')"), QStringLiteral("', '"),
                                     QStringLiteral("COALESCE(U.UtcaNev, '')"), QStringLiteral("' '"),
                                     QStringLiteral("COALESCE(T.Hazszam, '')"), QStringLiteral("')'")});
    // The Elsodleges test stands in the ON clause so that a legal person without a primary site
    // stays in the list; in a WHERE it would remove that person. A person with two primary sites
    // would give two rows. arg fills the places by number, so %1 is the sort expression although
    // %2 comes first in the text.
    return QStringLiteral("SELECT J.JogiSzemelyID, J.Nev, T.Hazszam, C.IrSzam, C.TelepulesNev, U.UtcaNev, "
                          "%2 AS NevCim "
                          "FROM JogiSzemely J "
                          "LEFT OUTER JOIN JSzTelephely T ON T.JogiSzemelyID = J.JogiSzemelyID AND T.Elsodleges = 1 "
                          "LEFT OUTER JOIN CimTelepules C ON C.TelepulesID = T.TelepulesID "
                          "LEFT OUTER JOIN CimUtca U ON U.UtcaID = T.UtcaID "
                          "ORDER BY %1")
        .arg(d.collateHu(QStringLiteral("J.Nev")), nevCim);
}

QList<QPair<int, QString>> LevonasJogcimService::KshStatSorok()
{
    // The first number is an identifier and not a list position: index 0 carries 4.
    return {{4, QStringLiteral("víz és csatornahasználati díj")},
            {5, QStringLiteral("gázfogyasztási díj")},
            {6, QStringLiteral("áramhasználati díj")},
            {7, QStringLiteral("szemétszállítási díj")},
            {8, QStringLiteral("távhőszolgáltatási díj")},
            {9, QStringLiteral("közösköltség")},
            {10, QStringLiteral("lakbér/albérleti díj")},
            {11, QStringLiteral("lakáscélú pénzintézeti kölcsön törlesztőrészletéhez")},
            {12, QStringLiteral("tüzelőanyag")}};
}

QVariant LevonasJogcimService::KozuzemiCsoport() const
{
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT LevonasCsoportID, LevonasCsoport FROM LevonasCsoport ORDER BY LevonasCsoportID"));
    // The prefix is compared in Qt, so folding the accented letters does not depend on the
    // database: "KÖZÜZEMI" matches as well. The query's order makes the group with the lowest ID
    // win when several match.
    while (q.next())
        if (q.value(1).toString().startsWith(QStringLiteral("Közüzemi"), Qt::CaseInsensitive))
            return q.value(0).toInt();
    return {};
}

QVariant LevonasJogcimService::CsoportOf(const QVariant &levonasJogcimID) const
{
    if (levonasJogcimID.isNull() || !levonasJogcimID.isValid())
        return {};
    return runScalar(m_db, QStringLiteral("SELECT LevonasCsoportID FROM LevonasJogcim WHERE LevonasJogcimID = ?"),
                     {levonasJogcimID.toInt()});
}

bool LevonasJogcimService::Exists(const QVariant &levonasJogcimID, int csoportID, const QString &nev) const
{
    // A title not yet saved has no ID and is compared as -1. Binding NULL would make the <> test
    // unknown for each row, and the count would be 0 even for a duplicate name. The same name in
    // another group is no clash, and an inactive title counts.
    return runScalar(
               m_db,
               QStringLiteral("SELECT COUNT(*) FROM LevonasJogcim WHERE LevonasCsoportID = ? AND LevonasJogcim = ? "
                              "AND LevonasJogcimID <> ?"),
               {csoportID, nev, levonasJogcimID.isNull() ? QVariant(-1) : QVariant(levonasJogcimID.toInt())})
               .toInt()
        > 0;
}

bool LevonasJogcimService::Megadott(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v > 0;
}

int LevonasJogcimService::SzazalekAlkalmaz(int levonasJogcimID, const QDate &datum, double szazalek) const
{
    const RoutineResult r = RoutineRegistry::run(m_db, LevonasSzazalekRutin, levonasSzazalekModosit,
                                                 {{QStringLiteral("@tipus"), levonasJogcimID},
                                                  {QStringLiteral("@datum"), QDateTime(datum, QTime(0, 0))},
                                                  {QStringLiteral("@szazalek"), szazalek}});
    // A nonzero code raises an error when it comes with a message; without one it is handed back,
    // so the caller has to look at the result.
    if (r.code != 0 && !r.message.isEmpty())
        throw DatasetError(r.message, r.code);
    return r.code;
}

LevonasJogcimService::JogiSzemelyAlkalmazas LevonasJogcimService::JogiSzemelyAlkalmaz(int levonasJogcimID,
                                                                                      const QVariant &celJogiSzemelyID,
                                                                                      int *rows) const
{
    // Cleared first, so the early returns report 0 changed rows.
    if (rows)
        *rows = 0;
    if (celJogiSzemelyID.isNull() || !celJogiSzemelyID.isValid())
        return JogiSzemelyAlkalmazas::NincsJogiSzemely;
    const QVariant utalas = runScalar(
        m_db, QStringLiteral("SELECT PugyUtalasTipusID FROM JogiSzemely WHERE JogiSzemelyID = ?"), {celJogiSzemelyID});
    // Also taken when no legal person has this ID, as the lookup finds no transfer type then
    // either.
    if (utalas.isNull())
        return JogiSzemelyAlkalmazas::NincsUtalasTipus;
    // One moment is taken and bound twice, so the deduction's end and the grant's end are judged
    // against the same instant.
    const QVariant most = Dialect::of(m_db).dateTimeToSql(QDateTime::currentDateTime());
    runInTransaction(m_db, [&] {
        QSqlQuery q = runStatement(
            m_db,
            QStringLiteral(
                "UPDATE PugyLevonas SET CelJogiSzemelyID = ?, PugyUtalasTipusID = ? WHERE LevonasJogcimID = ? "
                "AND (LevonasVege IS NULL OR LevonasVege > ?) AND ")
                + LevonasFutoFelvetel,
            {celJogiSzemelyID, utalas, levonasJogcimID, most, most});
        if (rows)
            *rows = q.numRowsAffected();
    });
    return JogiSzemelyAlkalmazas::Kesz;
}
