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

QString sav(PugyUtalvanyDij::RowsWithoutBand mod)
{
    return PugyUtalvanyDij::SavJoin(QStringLiteral("P.Kifizetendo"), QStringLiteral("U"), mod);
}

} // namespace

QString EgyszeruUtalasSql()
{
    return Oszlopok + QStringLiteral("FROM PugyTetelekView P") + sav(PugyUtalvanyDij::RowsWithoutBand::Drop)
        + QStringLiteral("\nWHERE ") + Fizetetlen;
}

QString UtalasRendezes(bool jogcimenkent)
{
    return jogcimenkent ? QStringLiteral(" ORDER BY P.EllForma, P.Jogcim, P.CimzettNev, P.UgyfelNev, P.PugyBontasID")
                        : QStringLiteral(" ORDER BY P.EllForma, P.CimzettNev, P.UgyfelNev, P.PugyBontasID");
}

ListFilter UtalasSzuro(const UtalasFeltetelek &f)
{
    ListFilter out = f.levalogatas.szuro();
    if (!f.nullasOsszegek)
        out.addSearch(QStringLiteral("P.Kifizetendo > 0"));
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

QList<Param> UtalasParameterek(const UtalasFeltetelek &f, const Dialect &d)
{
    QList<Param> out{
        {QStringLiteral("datumtol"), d.dateTimeToSql(QDateTime(f.tol, QTime(0, 0)))},
        {QStringLiteral("datumig"), d.dateTimeToSql(QDateTime(f.ig.addDays(1), QTime(0, 0)))},
        {QStringLiteral("RunID"), f.runId},
    };
    if (f.csakLevonasos && f.levonasJogcim)
        out << Param{QStringLiteral("LevonasJogcimID"), *f.levonasJogcim};
    return out;
}

QList<qint64> UtalasSorok(const QSqlDatabase &db, const UtalasFeltetelek &f, bool jogcimenkent)
{
    const Dialect &d = Dialect::of(db);
    ListQuery q(d, EgyszeruUtalasSql());
    q.setFilter(UtalasSzuro(f));
    q.setOrder(UtalasRendezes(jogcimenkent));
    QSqlQuery rows = runNamedStatement(db, q.finalSql(), q.params() + UtalasParameterek(f, d));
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

int SavonKivuliSorok(const QSqlDatabase &db, const QString &where, const QList<Param> &params)
{
    ListQuery q(Dialect::of(db), QStringLiteral("SELECT COUNT(*) FROM PugyTetelekView P")
                                     + sav(PugyUtalvanyDij::RowsWithoutBand::Keep)
                                     + QStringLiteral("\nWHERE U.UtalvanyDijID IS NULL AND ") + Fizetetlen);
    q.setColumnConditions(where);
    QSqlQuery r = runNamedStatement(db, q.finalSql(), params);
    return r.next() ? r.value(0).toInt() : 0;
}

QString TetelSzamSzoveg(int tetel, int savonKivul)
{
    QString out = QString::number(tetel) + QStringLiteral(" tétel");
    if (savonKivul > 0)
        out += QStringLiteral(" (%1 tétel nem fér egyik utalványdíj sávba sem)").arg(savonKivul);
    return out;
}

QString SajatSorokSql(bool jogcimenkent)
{
    return QStringLiteral("SELECT P.*, U.UtalvanyDij FROM PugyTetelekView P")
        + sav(PugyUtalvanyDij::RowsWithoutBand::Keep)
        + QStringLiteral("\nWHERE P.ProcessID = ? AND P.UtalasDatum IS NULL AND P.TranzakcioID IS NULL\n")
        + UtalasRendezes(jogcimenkent);
}

} // namespace PugyRun
