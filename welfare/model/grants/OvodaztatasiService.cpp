/*
 * Decides whether a child qualifies for kindergarten support on a given date and turns the
 * findings into note lines. Ellenoriz combines three tests, HHH, ElegFiatal and the attendance
 * limit, and keeps each result beside the verdict. The attendance date comes from LatogatasDatum,
 * which also reads terminated grants, while Felvetelek lists running regular ones for display. The
 * free functions work on dates and text alone; the class methods query through the connection in
 * m_db.
 */
#include "welfare/model/grants/OvodaztatasiService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "common/model/lib/CommFunc.h"

#include <QSqlQuery>

namespace OvodaztatasiService {

namespace {

} // namespace

QDate KorHatar(const QDate &datum)
{
    // Only the year of datum counts: for 2024-09-15 the limit is 2019-01-01, so a child born on
    // 2018-12-31 is too old and one born a day later is not.
    return QDate(datum.year() - 5, 1, 1);
}

bool ElegFiatal(const QDate &szulido, const QDate &datum)
{
    return !szulido.isValid() || szulido >= KorHatar(datum);
}

QDate LatogatasHatar(const QDate &datum)
{
    // addMonths falls back to the last day of a shorter month: 2024-04-30 gives 2024-02-29.
    return datum.addMonths(-2);
}

int Kor(const QDate &szulido, const QDate &datum)
{
    // Birthdays are ignored: a child born on 2019-12-20 is 5 on 2024-01-10. The 0 for a missing
    // birth date looks the same as a child born in the check year.
    return szulido.isValid() ? datum.year() - szulido.year() : 0;
}

QString IteletSzoveg(bool jogosult)
{
    return jogosult ? QStringLiteral("Jogosult") : QStringLiteral("Nem jogosult");
}

QStringList MegjegyzesSorok(const QDate &ma, const Gyermek &gyermek, int kor, const QList<Felvetel> &felvetelek,
                            const Itelet &itelet)
{
    QStringList sorok;
    sorok << QStringLiteral("Segély ellenőrzés dátuma: ") + shortDateForm(ma);
    sorok << QStringLiteral("Születési dátuma: ") + shortDateForm(gyermek.szulido);
    sorok << QStringLiteral("Kora : ") + QString::number(kor);
    for (const Felvetel &f : felvetelek) {
        sorok << QStringLiteral("Megállapító hat.sz. ") + f.ugyiratszam + QLatin1Char(' ') + f.ellatas
                + QStringLiteral(" - ") + f.jogcim;
        // A grant without an attendance date gets no line for it, so the number of lines varies
        // from grant to grant.
        if (f.elsoLatogatas.isValid())
            sorok << QStringLiteral("Első óvodalátogatási:") + shortDateForm(f.elsoLatogatas);
        if (f.tovabbiLatogatas.isValid())
            sorok << QStringLiteral("További óvodalátogatási:") + shortDateForm(f.tovabbiLatogatas);
    }
    if (itelet.latogatas.isValid())
        sorok << QStringLiteral("Óvoda látogatási: ") + shortDateForm(itelet.latogatas);
    sorok << IteletSzoveg(itelet.jogosult);
    return sorok;
}

Ovodaztatasi::Ovodaztatasi(const QSqlDatabase &db)
    : m_db(db)
{
}

Gyermek Ovodaztatasi::gyermek(const QVariant &ugyfel) const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT vez_nev, uto_nev, szulido FROM SzeUgyfel WHERE UgyfelID = ?"),
                               {ugyfel});
    Gyermek g;
    // An unknown client leaves the defaults in place, and the invalid szulido then passes
    // ElegFiatal.
    if (q.next()) {
        g.vezNev = q.value(0).toString();
        g.utoNev = q.value(1).toString();
        g.szulido = d.dateFromSql(q.value(2));
    }
    return g;
}

bool Ovodaztatasi::HHH(const QVariant &ugyfel, const QDate &tol, const QDate &ig) const
{
    const Dialect &d = Dialect::of(m_db);
    const QVariant kap = runScalar(m_db, QStringLiteral("SELECT hasUgyfelHHHIdoszakban(?, ?, ?) AS kap"),
                                   {ugyfel, d.dateTimeToSql(QDateTime(tol, QTime(0, 0))),
                                    d.dateTimeToSql(QDateTime(ig, QTime(0, 0)))});
    return !kap.isNull() && kap.toInt() != 0;
}

QList<Felvetel> Ovodaztatasi::Felvetelek(const QVariant &ugyfel) const
{
    const Dialect &d = Dialect::of(m_db);
    const QString jogcim = d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
    // As a scalar subselect with MIN this gives the earliest date per grant, so several add-ons of
    // one kind do not multiply the grant's row. The add-on kind is filled in twice below, once for
    // each date column.
    const QString addon = QStringLiteral("(SELECT MIN(A.Field4) FROM EllAddonsView A"
                                         " WHERE A.FelvetelID = F.FelvetelID AND A.AddTorzsID = %1)");
    // The inner join to EllJogcim leaves out grants without a title, while the LEFT JOIN keeps
    // those without a representative. FelvetelID breaks ties between equal payment starts, which
    // keeps the order stable.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT F.FelvetelID, F.FolyositasDatum, F.FelvUgyiratszam, E.EllForma, %1, K.UgyfelNev, %2, %3"
                       " FROM EllFelvetel F JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                       " LEFT JOIN SzeUgyfel K ON K.UgyfelID = F.KepviseloID"
                       " WHERE F.UgyfelID = ? AND F.EllFormaID IN (?, ?) AND F.Megszunt = 0 AND J.Folyositas = 'R'"
                       " ORDER BY F.FolyositasDatum, F.FelvetelID")
            .arg(jogcim, addon.arg(ElsoLatogatasAddon), addon.arg(TovabbiLatogatasAddon)),
        {ugyfel, OvodaztatasiForma, GyvForma});
    QList<Felvetel> out;
    while (q.next()) {
        Felvetel f;
        f.felvetelID = q.value(0).toInt();
        f.folyositas = d.dateFromSql(q.value(1));
        f.ugyiratszam = q.value(2).toString();
        f.ellatas = q.value(3).toString();
        f.jogcim = q.value(4).toString();
        f.kepviselo = q.value(5).toString();
        f.elsoLatogatas = d.dateFromSql(q.value(6));
        f.tovabbiLatogatas = d.dateFromSql(q.value(7));
        out << f;
    }
    return out;
}

QDate Ovodaztatasi::LatogatasDatum(const QVariant &ugyfel) const
{
    const Dialect &d = Dialect::of(m_db);
    // The order of the kinds is their priority: GyvForma is queried only when the grants of
    // OvodaztatasiForma gave no valid date at all.
    for (const int forma : {OvodaztatasiForma, GyvForma}) {
        QSqlQuery q = runStatement(m_db,
                                   QStringLiteral("SELECT A.AddTorzsID, A.Field4 FROM EllFelvetel F"
                                                  " JOIN EllAddonsView A ON A.FelvetelID = F.FelvetelID"
                                                  " WHERE F.UgyfelID = ? AND F.EllFormaID = ? AND A.AddTorzsID IN (?, ?)"
                                                  " AND A.Field4 IS NOT NULL"),
                                   {ugyfel, forma, ElsoLatogatasAddon, TovabbiLatogatasAddon});
        QDate elso, tovabbi;
        while (q.next()) {
            const QDate nap = d.dateFromSql(q.value(1));
            if (!nap.isValid())
                continue;
            // The query returns just the two add-on kinds, so whatever is not the further one is
            // the first one. The reference lets the same minimum search serve both.
            QDate &cel = q.value(0).toInt() == TovabbiLatogatasAddon ? tovabbi : elso;
            if (!cel.isValid() || nap < cel)
                cel = nap;
        }
        // The further date wins even when the first one is earlier: with first 2024-01-10 and
        // further 2024-03-05 the result is 2024-03-05.
        if (tovabbi.isValid())
            return tovabbi;
        if (elso.isValid())
            return elso;
    }
    return {};
}

Itelet Ovodaztatasi::Ellenoriz(const QVariant &ugyfel, const QDate &datum) const
{
    Itelet i;
    // Both ends of the period are the check date, so the status is asked for that single day.
    i.hhh = HHH(ugyfel, datum, datum);
    i.fiatal = ElegFiatal(gyermek(ugyfel).szulido, datum);
    i.latogatas = LatogatasDatum(ugyfel);
    // The validity test is needed because an invalid QDate compares as earlier than a valid one
    // and would pass the limit. For a check on 2024-05-20 the limit is 2024-03-20: attendance from
    // that day qualifies, from 2024-03-21 it does not.
    i.latogatasOk = i.latogatas.isValid() && i.latogatas <= LatogatasHatar(datum);
    i.jogosult = i.hhh && i.fiatal && i.latogatasOk;
    return i;
}

} // namespace OvodaztatasiService
