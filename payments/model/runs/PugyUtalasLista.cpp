/*
 * Builds the SQL that lists payable rows, either one by one or summed per payee, and runs the
 * queries that collect their ids. The same conditions serve two stages: before the claim the lists
 * cover free rows and the run's own, afterwards only rows carrying its ProcessID. UtalasSzuro adds
 * the conditions and UtalasParameterek binds their named values, so the two must stay in step. The
 * texts rely on fixed aliases: P for rows, U for fee bands, K for summed lines and O for the
 * postal summary.
 */
#include "payments/model/runs/PugyUtalasLista.h"

#include "common/model/lists/ListQuery.h"
#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "platform/data/Dialect.h"
#include "platform/data/NamedStatement.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlRecord>

namespace PugyRun {

namespace {

// Needs a FROM that names the view P and a band join named U. C2 and C1 are constant zeros, which
// gives this list the same denomination columns as the summed one. COALESCE keeps normativ from
// turning NULL when Kiegeszites is empty.
const QString Oszlopok = QStringLiteral(
    "SELECT P.PugyID, P.pPugyID, P.PugyBontasID, P.CimzettUgyfelNev, P.CimzettNev, P.UgyfelNev, P.Kifizetendo, "
    "P.KifizetendoKerek, P.CimzettUgyfelID, P.CimzettJogiSzemelyID, P.SzulIdo, P.SzulHely, P.CimzettTelepulesID, "
    "P.CimzettUtcaID, P.CimzettHazszam, P.CimzettSzamlaSzam, P.EsedekesDatum, P.EsedekesDatum AS EsedekesNap, "
    "P.UtalasTipusID, P.Kozlemeny1, P.Kozlemeny2, P.Kozlemeny3, P.TelepulesNev, P.IrSzam, P.UtcaNev, P.UtalasCim, "
    "P.EllForma, P.EllFormaID, P.Jogcim, P.Folyositas, P.JogcimID, P.UgyfelID, P.Fizetve, P.UtalasOsszeg, "
    "P.FelvUgyiratSzam, P.Penznem, P.CimzettID, P.Adoszam, P.C20000, P.C10000, P.C5000, P.C2000, P.C1000, P.C500, "
    "P.C200, P.C100, P.C50, P.C20, P.C10, P.C5, 0 AS C2, 0 AS C1, U.AlsoHatar, U.FelsoHatar, U.UtalvanyDij, "
    "P.Levonas, P.Kiegeszitesosszege, P.Kiegeszites, P.Kifizetendo - COALESCE(P.Kiegeszites, 0) AS normativ\n");

// Unpaid rows due in the range; the range's last day whole (the bound is the day after it).
const QString Fizetetlen = QStringLiteral("P.UtalasDatum IS NULL AND P.TranzakcioID IS NULL AND "
                                          "P.EsedekesDatum >= :datumtol AND P.EsedekesDatum < :datumig");

// Joins the fee bands on the exact amount; mod decides whether a row that fits no band stays in
// the result.
QString sav(PugyUtalvanyDij::RowsWithoutBand mod)
{
    return PugyUtalvanyDij::SavJoin(QStringLiteral("P.Kifizetendo"), QStringLiteral("U"), mod);
}

// The summed lines over the rows of where (a line of its own, starting with WHERE).
QString osszevont(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny, const QString &where)
{
    const QString honap = d.monthStart(QStringLiteral("P.EsedekesDatum"));
    QString fej;
    QString csoport;
    // Chooses how far rows are merged. A payee with two March rows of different Jogcim gets two
    // lines under JogcimHonap and one under Honap. Under Minden the month is not grouped by, so
    // March and April rows share one line dated with the later month.
    switch (mertek) {
    case OsszevonasMerteke::JogcimHonap:
        fej = QStringLiteral("P.Jogcim, %1 AS EsedekesDatum").arg(honap);
        csoport = QStringLiteral("P.Jogcim, %1, ").arg(honap);
        break;
    case OsszevonasMerteke::Honap:
        fej = QStringLiteral("'Összevont' AS Jogcim, %1 AS EsedekesDatum").arg(honap);
        csoport = honap + QStringLiteral(", ");
        break;
    case OsszevonasMerteke::Minden:
        fej = QStringLiteral("'Összevont' AS Jogcim, MAX(%1) AS EsedekesDatum").arg(honap);
        break;
    }
    // Without notes the three columns are still selected, as empty texts, so the result has the
    // same columns either way.
    const QString megjegyzes = kozlemeny
        ? QStringLiteral("MAX(P.Kozlemeny1) AS Kozlemeny1, MAX(P.Kozlemeny2) AS Kozlemeny2, "
                         "MAX(P.Kozlemeny3) AS Kozlemeny3")
        : QStringLiteral("'' AS Kozlemeny1, '' AS Kozlemeny2, '' AS Kozlemeny3");
    QString cimlet;
    // Splits Forint into notes and coins, largest first, each step working on the remainder of the
    // one before. 27385 gives C20000 = 1 (7385 left), C5000 = 1 (2385), C2000 = 1 (385), then one
    // each of 200, 100, 50, 20, 10 and 5. Division and remainder bind equally from left to right,
    // so no brackets are needed. The space after the percent sign matters: without it the next arg
    // call would read it as a place marker.
    QString maradek = QStringLiteral("K.Forint");
    for (const int c : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}) {
        cimlet += QStringLiteral(", %1 / %2 AS C%2").arg(maradek).arg(c);
        maradek += QStringLiteral(" % ") + QString::number(c);
    }
    // The sum rounded for cash today, in whole forints.
    const QString forint = QStringLiteral("CAST(pugykerekit5(S.Kifizetendo, %1) / %2 AS INTEGER)")
                               .arg(d.today(), d.currencyLiteral(Currency::fromInt(1)));
    // The layers are needed because a column cannot be used beside its own definition: S sums the
    // rows, K adds Forint from that sum, and the outermost level splits it. Rounding therefore
    // applies to the total, not to each row. Tetelszam counts all rows of a group, szama only
    // those with a CimzettUgyfelID: 3 and 2 when one of three lacks it.
    return QStringLiteral("SELECT K.*") + cimlet
        + QStringLiteral(", U.AlsoHatar, U.FelsoHatar, U.UtalvanyDij\nFROM (SELECT S.*, ") + forint
        + QStringLiteral(" AS Forint FROM (\nSELECT ") + fej
        // What follows from the payee and the address is taken once per group, not grouped by.
        + QStringLiteral(", P.CimzettID, MAX(P.CimzettUgyfelID) AS CimzettUgyfelID, MAX(P.CimzettNev) AS CimzettNev, "
                         "SUM(P.Kifizetendo) AS Kifizetendo, SUM(P.KifizetendoKerek) AS KifizetendoKerek, "
                         "MAX(P.SzulIdo) AS SzulIdo, MAX(P.SzulHely) AS SzulHely, P.CimzettTelepulesID, "
                         "P.CimzettUtcaID, P.CimzettHazszam, P.CimzettSzamlaSzam, P.UtalasTipusID, "
                         "MAX(P.TelepulesNev) AS TelepulesNev, ")
        + megjegyzes
        + QStringLiteral(", MAX(P.IrSzam) AS IrSzam, MAX(P.UtcaNev) AS UtcaNev, MAX(P.UtalasCim) AS UtalasCim, "
                         "P.EllForma, P.Folyositas, SUM(P.UtalasOsszeg) AS UtalasOsszeg, P.Penznem, "
                         "MAX(P.Adoszam) AS Adoszam, COUNT(*) AS Tetelszam, "
                         "COUNT(P.CimzettUgyfelID) AS szama\n"
                         "FROM PugyTetelekView P\n")
        + where
        + QStringLiteral("\nGROUP BY ") + csoport
        + QStringLiteral("P.CimzettID, P.CimzettTelepulesID, P.CimzettUtcaID, P.CimzettHazszam, P.CimzettSzamlaSzam, "
                         "P.UtalasTipusID, P.EllForma, P.Folyositas, P.Fizetve, P.Penznem\n) S) K")
        + PugyUtalvanyDij::SavJoin(QStringLiteral("K.Kifizetendo"), QStringLiteral("U"),
                                   PugyUtalvanyDij::RowsWithoutBand::Keep);
}

} // namespace

QString OsszevontUtalasSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny)
{
    return osszevont(d, mertek, kozlemeny, QStringLiteral("WHERE ") + Fizetetlen);
}

// Sorts by the alias K, so it fits only directly behind the summed query.
QString OsszevontRendezes(const Dialect &d)
{
    return QStringLiteral(" ORDER BY %1, %2, K.CimzettID, K.EsedekesDatum, %3")
        .arg(d.collateHu(QStringLiteral("K.EllForma")), d.collateHu(QStringLiteral("K.CimzettNev")),
             d.collateHu(QStringLiteral("K.Jogcim")));
}

// Returns the single rows behind the summed lines, since claims are made on row ids. No fee band
// is joined here, so rows outside the bands are included.
QList<qint64> OsszevontSorok(const QSqlDatabase &db, const UtalasFeltetelek &f)
{
    const Dialect &d = Dialect::of(db);
    ListQuery q(d, QStringLiteral("SELECT P.PugyBontasID FROM PugyTetelekView P\nWHERE ") + Fizetetlen);
    q.setFilter(UtalasSzuro(f));
    QSqlQuery rows = runNamedStatement(db, q.finalSql(), q.params() + UtalasParameterek(f, d));
    QList<qint64> out;
    while (rows.next())
        out << rows.value(0).toLongLong();
    return out;
}

// Lists the summed lines after the claim. The run token is bound by position, unlike the named
// values of the other queries.
QString OsszevontSajatSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny)
{
    return osszevont(d, mertek, kozlemeny,
                     QStringLiteral("WHERE P.ProcessID = ? AND P.UtalasDatum IS NULL AND P.TranzakcioID IS NULL"))
        + QStringLiteral("\n") + OsszevontRendezes(d);
}

// Wraps the summed query without an order; PostaiOsszesitoRendezes supplies it separately and may
// sort by columns of O that are not selected.
QString PostaiOsszesitoSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny)
{
    return QStringLiteral("SELECT O.CimzettUgyfelID, O.CimzettNev, O.IrSzam AS Irszam, O.TelepulesNev, "
                          "O.UtcaNev AS Utcanev, O.CimzettHazszam AS cimzetthazszam, O.szama, O.Kifizetendo, "
                          "O.KifizetendoKerek\nFROM (\n")
        + OsszevontUtalasSql(d, mertek, kozlemeny) + QStringLiteral("\n) O");
}

QString PostaiOsszesitoRendezes(const Dialect &d)
{
    return QStringLiteral(" ORDER BY %1, %2, O.CimzettID, O.EsedekesDatum, %3")
        .arg(d.collateHu(QStringLiteral("O.EllForma")), d.collateHu(QStringLiteral("O.CimzettNev")),
             d.collateHu(QStringLiteral("O.Jogcim")));
}

// Rows whose amount fits no fee band are dropped here; SavonKivuliSorok counts them.
QString EgyszeruUtalasSql()
{
    return Oszlopok + QStringLiteral("FROM PugyTetelekView P") + sav(PugyUtalvanyDij::RowsWithoutBand::Drop)
        + QStringLiteral("\nWHERE ") + Fizetetlen;
}

// PugyBontasID comes last so that rows with equal names still have a fixed order.
QString UtalasRendezes(const Dialect &d, bool jogcimenkent)
{
    const auto hu = [&d](const char *oszlop) { return d.collateHu(QString::fromLatin1(oszlop)); };
    return QStringLiteral(" ORDER BY ") + hu("P.EllForma") + QStringLiteral(", ")
        + (jogcimenkent ? hu("P.Jogcim") + QStringLiteral(", ") : QString()) + hu("P.CimzettNev")
        + QStringLiteral(", ") + hu("P.UgyfelNev") + QStringLiteral(", P.PugyBontasID");
}

// Starts from the user's own selection and adds conditions. The amount must be above 0 unless zero
// amounts are wanted, which leaves out negative ones too.
ListFilter UtalasSzuro(const UtalasFeltetelek &f)
{
    ListFilter out = f.levalogatas.szuro();
    if (!f.nullasOsszegek)
        out.addSearch(QStringLiteral("P.Kifizetendo > 0"));
    // A row has a deduction when less is payable than its UtalasOsszeg. The title of the deduction
    // narrows this only when it is given.
    if (f.csakLevonasos) {
        out.addSearch(QStringLiteral("P.Kifizetendo < P.UtalasOsszeg"));
        if (f.levonasJogcim)
            out.addSearch(QStringLiteral(
                "P.pPugyID IN (SELECT L.PugyID FROM PugyPenzugyBontas L WHERE L.BontasJogcimID = :LevonasJogcimID)"));
    }
    // Rows another run holds are its own until it ends; after the claim only the run's.
    out.addSearch(f.csakSajat ? QStringLiteral("P.ProcessID = :RunID")
                              : QStringLiteral("(P.ProcessID IS NULL OR P.ProcessID = :RunID)"));
    return out;
}

// The upper bound is the midnight after the last day: with ig 31 March, a row due on 31 March at
// 15:00 is still below 1 April 00:00.
QList<Param> UtalasParameterek(const UtalasFeltetelek &f, const Dialect &d)
{
    QList<Param> out{
        {QStringLiteral("datumtol"), d.dateTimeToSql(QDateTime(f.tol, QTime(0, 0)))},
        {QStringLiteral("datumig"), d.dateTimeToSql(QDateTime(f.ig.addDays(1), QTime(0, 0)))},
        {QStringLiteral("RunID"), f.runId},
    };
    // Must be the same test as in UtalasSzuro, so that the value is bound exactly when the
    // statement names it.
    if (f.csakLevonasos && f.levonasJogcim)
        out << Param{QStringLiteral("LevonasJogcimID"), *f.levonasJogcim};
    return out;
}

// Keeps the order of the list, with the same filter and band join, so the ids match what the list
// shows.
QList<qint64> UtalasSorok(const QSqlDatabase &db, const UtalasFeltetelek &f, bool jogcimenkent)
{
    const Dialect &d = Dialect::of(db);
    ListQuery q(d, EgyszeruUtalasSql());
    q.setFilter(UtalasSzuro(f));
    q.setOrder(UtalasRendezes(d, jogcimenkent));
    QSqlQuery rows = runNamedStatement(db, q.finalSql(), q.params() + UtalasParameterek(f, d));
    // The column is looked up by name because the id is not the first one selected.
    const int col = rows.record().indexOf(QStringLiteral("PugyBontasID"));
    QList<qint64> out;
    while (rows.next())
        out << rows.value(col).toLongLong();
    return out;
}

bool VanUtalvanyDijSav(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM PugyUtalvanyDij")).toInt() > 0;
}

// Keeps the rows without a band and picks them out by the empty key of U. The caller's params must
// cover the date range as well as the names used in where.
int SavonKivuliSorok(const QSqlDatabase &db, const QString &where, const QList<Param> &params)
{
    ListQuery q(Dialect::of(db), QStringLiteral("SELECT COUNT(*) FROM PugyTetelekView P")
                                     + sav(PugyUtalvanyDij::RowsWithoutBand::Keep)
                                     + QStringLiteral("\nWHERE U.UtalvanyDijID IS NULL AND ") + Fizetetlen);
    q.setColumnConditions(where);
    QSqlQuery r = runNamedStatement(db, q.finalSql(), params);
    return r.next() ? r.value(0).toInt() : 0;
}

// With 12 and 0 the text is "12 tétel"; with 12 and 3 the bracketed remark about the 3 is added.
QString TetelSzamSzoveg(int tetel, int savonKivul)
{
    QString out = QString::number(tetel) + QStringLiteral(" tétel");
    if (savonKivul > 0)
        out += QStringLiteral(" (%1 tétel nem fér egyik utalványdíj sávba sem)").arg(savonKivul);
    return out;
}

// Rows outside the bands are kept, with an empty UtalvanyDij, so that no row the run holds goes
// missing from its own list.
QString SajatSorokSql(const Dialect &d, bool jogcimenkent)
{
    return QStringLiteral("SELECT P.*, U.UtalvanyDij FROM PugyTetelekView P")
        + sav(PugyUtalvanyDij::RowsWithoutBand::Keep)
        + QStringLiteral("\nWHERE P.ProcessID = ? AND P.UtalasDatum IS NULL AND P.TranzakcioID IS NULL\n")
        + UtalasRendezes(d, jogcimenkent);
}

} // namespace PugyRun
