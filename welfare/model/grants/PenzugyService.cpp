/*
 * Maintains payment items in a table named by the caller and reads items, split lines and
 * transactions from the permanent tables for lists and messages. The work by month rests on
 * psHonapFeltetel and psHonap, which belong together: the first adds two placeholders, the second
 * supplies their two values in the same order. Changes and deletions in the caller's table touch
 * just the rows with Fizetve = 'N'. Dates and amounts pass through Dialect on their way to and
 * from the database.
 */
#include "welfare/model/grants/PenzugyService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace PenzugyService {

namespace {

const QString NincsTranzakcio = QStringLiteral("[Nincs tranzakció]");
const QString UgyfelnekNev = QStringLiteral("Ügyfélnek");

QVariant psNap(const Dialect &d, const QDate &nap)
{
    return d.dateTimeToSql(QDateTime(nap, QTime(0, 0)));
}

// The bounds of the month of datum: its first day and the next month's.
QVariantList psHonap(const Dialect &d, const QDate &datum)
{
    // For 2024-12-15 the bounds are 2024-12-01 and 2025-01-01. The second is exclusive, so an item
    // with a time of day on the last day still belongs to the month.
    const QDate elso(datum.year(), datum.month(), 1);
    return {psNap(d, elso), psNap(d, elso.addMonths(1))};
}

QString psHonapFeltetel()
{
    // The leading space lets the condition follow a table name or a SET list directly. Its
    // placeholders come after those already in the statement, so the values of psHonap go last.
    return QStringLiteral(" WHERE EsedekesDatum >= ? AND EsedekesDatum < ?");
}

QString psJogcimNev(const QVariant &jogcimID, const QVariant &nev)
{
    // The client's own line takes its name from the constant, whatever the joined title holds.
    return jogcimID.toInt() == UgyfelJogcim ? UgyfelnekNev : nev.toString();
}

} // namespace

// Returns the number of items due in the month of datum, not a yes or no; the day need not match.
// An item on 2024-05-03 is counted for 2024-05-20.
int HasDuplicateDate(const QSqlDatabase &db, const QString &table, const QDate &datum)
{
    const Dialect &d = Dialect::of(db);
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.quoteIdentifier(table)) + psHonapFeltetel(),
                     psHonap(d, datum))
        .toInt();
}

int UpdateRows(const QSqlDatabase &db, const QString &table, const QDate &datum, Currency osszeg,
               Currency kiegeszitesosszege)
{
    // A zero or negative amount changes nothing, and the 0 returned is the same as when no unpaid
    // item lies in the month.
    if (osszeg <= Currency())
        return 0;
    const Dialect &d = Dialect::of(db);
    // The values follow the placeholders: three for SET, then the two month bounds. Setting
    // EgyediOsszeg to 0 also takes the row out of what VanEgyediOsszeg looks for.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("UPDATE %1 SET UtalasOsszeg = ?, Kiegeszitesosszege = ?, EgyediOsszeg = ?").arg(d.quoteIdentifier(table))
            + psHonapFeltetel() + QStringLiteral(" AND Fizetve = 'N'"),
        QVariantList{d.currencyToSql(osszeg), d.currencyToSql(kiegeszitesosszege), 0} + psHonap(d, datum));
    return q.numRowsAffected();
}

Currency GetOsszeg(const QSqlDatabase &db, const QString &table, const QDate &datum)
{
    const Dialect &d = Dialect::of(db);
    // With several items in the month, the one due earliest gives the amount.
    const QVariant v = runScalar(
        db,
        d.limit(QStringLiteral("SELECT UtalasOsszeg FROM %1").arg(d.quoteIdentifier(table)) + psHonapFeltetel()
                    + QStringLiteral(" ORDER BY EsedekesDatum"),
                1),
        psHonap(d, datum));
    // A null becomes a zero amount, so the caller cannot tell the two apart.
    return v.isNull() ? Currency() : d.currencyFromSql(v);
}

void DeleteMegszuntTamogatas(const QSqlDatabase &db, const QString &table, const QDateTime &megszunes)
{
    // Without a valid end date nothing is deleted.
    if (!megszunes.isValid())
        return;
    const Dialect &d = Dialect::of(db);
    // The comparison is strict and includes the time: with an end of 2024-05-31 00:00 an unpaid
    // item due at that moment stays, and one due on 2024-06-01 goes.
    runStatement(db,
                 QStringLiteral("DELETE FROM %1 WHERE EsedekesDatum > ? AND Fizetve = 'N'").arg(d.quoteIdentifier(table)),
                 {d.dateTimeToSql(megszunes)});
}

QDate EsedekesNap(const QDate &datum, const QString &folyositas)
{
    // Regular payments fall due on the first of the month, so 2024-05-17 becomes 2024-05-01; with
    // another folyositas the day is kept.
    return folyositas == QLatin1String("R") ? QDate(datum.year(), datum.month(), 1) : datum;
}

void Visszafizetendo(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &pugyID, const QDate &esedekes,
                     qint64 osszeg)
{
    const Dialect &d = Dialect::of(db);
    // One statement guarded by the unique item key among the 'S' rows.
    runStatement(db,
                 QStringLiteral("INSERT INTO ELL_Visszafizetendo (FelvetelID, EV, Honap, Osszeg, Tipus, PugyID) "
                                "VALUES (?, ?, ?, ?, 'S', ?) ON CONFLICT (PugyID) WHERE Tipus = 'S' "
                                "DO UPDATE SET Osszeg = excluded.Osszeg"),
                 {felvetelID, esedekes.year(), esedekes.month(), d.currencyToSql(Currency::fromInt(osszeg)), pugyID});
}

QList<TranzakcioSor> Tranzakciok(const QSqlDatabase &db, const QVariant &pugyID)
{
    const Dialect &d = Dialect::of(db);
    // Sorrend puts the client's own line first and PugyBontasID orders the rest. The first
    // placeholder stands in the CASE, so UgyfelJogcim is bound before pugyID. The LEFT JOIN keeps
    // lines whose title is not found.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT B.BontasJogcimID, J.LevonasJogcim, B.TranzakcioID, B.UtalasDatum,"
                       " CASE WHEN B.BontasJogcimID = ? THEN 0 ELSE 1 END AS Sorrend"
                       " FROM PugyPenzugyBontas B LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = B.BontasJogcimID"
                       " WHERE B.PugyID = ? ORDER BY Sorrend, B.PugyBontasID"),
        {UgyfelJogcim, pugyID});
    QList<TranzakcioSor> out;
    while (q.next()) {
        TranzakcioSor s;
        s.nev = psJogcimNev(q.value(0), q.value(1));
        s.tranzakcioID = q.value(2);
        if (!q.value(3).isNull())
            s.utalasDatum = d.dateTimeFromSql(q.value(3));
        out << s;
    }
    return out;
}

QString TranzakcioUzenet(const QList<TranzakcioSor> &sorok)
{
    QString s = QStringLiteral("Tranzakciók: Tranzakció kód: Dátum: \r\n");
    for (const TranzakcioSor &sor : sorok) {
        // A transaction ID of 0 counts as none, like null.
        const bool van = !sor.tranzakcioID.isNull() && sor.tranzakcioID.toLongLong() != 0;
        // Without a transaction the second argument is used twice, so the placeholder text fills
        // both the code and the date: "  - Ügyfélnek : [Nincs tranzakció]: [Nincs tranzakció]".
        if (van)
            s += QStringLiteral("  - %1:%2: %3\r\n")
                     .arg(sor.nev, QString::number(sor.tranzakcioID.toLongLong()),
                          sor.utalasDatum.isValid() ? sor.utalasDatum.toString(QStringLiteral("yyyy.MM.dd")) : QString());
        else
            s += QStringLiteral("  - %1 : %2: %2\r\n").arg(sor.nev, NincsTranzakcio);
    }
    return s;
}

QString UtalasTipusSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // One row per item: the transaction of the client's line when there is one.
    const QString tipus = d.limit(QStringLiteral("SELECT T.Utalas_Tipus FROM PugyPenzugyBontas B JOIN PugyTranzakcio T"
                                                 " ON T.TranzakcioID = B.TranzakcioID WHERE B.PugyID = P.PugyID"
                                                 " ORDER BY CASE WHEN B.BontasJogcimID = %1 THEN 0 ELSE 1 END,"
                                                 " B.PugyBontasID")
                                      .arg(UgyfelJogcim),
                                  1);
    // An item without a transaction still appears, with a null Utalas_Tipus. The caller binds
    // :FELVETELID.
    return QStringLiteral("SELECT P.PugyID, (%1) AS Utalas_Tipus FROM PugyPenzugy P"
                          " WHERE P.FelvetelID = :FELVETELID AND P.Fizetve <> 'N'")
        .arg(tipus);
}

bool CimesUtalas(const QString &utalasTipus)
{
    // The full names are compared exactly, so a difference in case or spacing gives false.
    return utalasTipus == QStringLiteral("Készpénz kifizetés")
        || utalasTipus == QStringLiteral("Postai Elszámoló központ / Electra");
}

QString SzamlaSzam(const QString &szam)
{
    // Length alone decides: 16 characters become 8-8 and 24 become 8-8-8, so 1234567812345678
    // gives 12345678-12345678. Other lengths, such as a number that already has its hyphens, come
    // back merely trimmed.
    const QString s = szam.trimmed();
    if (s.size() == 16)
        return s.left(8) + QLatin1Char('-') + s.mid(8);
    if (s.size() == 24)
        return s.left(8) + QLatin1Char('-') + s.mid(8, 8) + QLatin1Char('-') + s.mid(16);
    return s;
}

QString Cim(const QSqlDatabase &db, const QVariant &telepulesID, const QVariant &utcaID, const QString &hazszam)
{
    // Without a settlement the address is empty, even if a street or house number is given.
    if (telepulesID.isNull() || !telepulesID.isValid())
        return QString();
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT IrSzam, TelepulesNev FROM CimTelepules WHERE TelepulesID = ?"),
                               {telepulesID});
    if (!q.next())
        return QString();
    // The parts build up to a form like "1011. Budapest Fő utca 5"; a missing street or house
    // number is left out together with its space.
    QString s = q.value(0).toString() + QStringLiteral(". ") + q.value(1).toString();
    if (!utcaID.isNull() && utcaID.isValid())
        s += QLatin1Char(' ')
            + runScalar(db, QStringLiteral("SELECT KozteruletNev FROM CimUtca WHERE UtcaID = ?"), {utcaID}).toString();
    if (!hazszam.isEmpty())
        s += QLatin1Char(' ') + hazszam;
    return s;
}

QString KifizetesekCim(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT UgyfelNev, SzulIdo FROM SzeUgyfel WHERE UgyfelID = ?"),
                               {ugyfelID});
    QString cim = QStringLiteral("Kifizetések ");
    // An unknown client leaves the bare title. A client without a birth date still gets the
    // ",szül:" label with nothing after it.
    if (q.next()) {
        const QDate szul = q.value(1).isNull() ? QDate() : d.dateFromSql(q.value(1));
        cim += q.value(0).toString() + QStringLiteral(",szül:")
            + (szul.isValid() ? szul.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    }
    return cim;
}

QList<KifizetesSor> Kifizetesek(const QSqlDatabase &db, const QVariant &ugyfelID, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    // The period is widened to whole months: 2024-01-20 to 2024-03-05 covers items due from
    // 2024-01-01 up to but excluding 2024-04-01.
    const QDate vege = QDate(ig.year(), ig.month(), 1).addMonths(1);
    // Sums the paid amounts per grant kind and title, over lines that have a transfer date. HAVING
    // drops groups whose sum is zero, negative or null. The kind names are sorted by the Hungarian
    // collation of the dialect.
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT E.EllFormaTeljesNev, B.BontasJogcimID, J.LevonasJogcim, SUM(B.KifizetettOsszeg)"
                       " FROM PugyPenzugyBontas B"
                       " JOIN PugyPenzugy P ON P.PugyID = B.PugyID"
                       " JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID"
                       " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = B.BontasJogcimID"
                       " WHERE F.UgyfelID = ? AND B.EsedekesDatum >= ? AND B.EsedekesDatum < ?"
                       " AND B.UtalasDatum IS NOT NULL"
                       " GROUP BY E.EllFormaTeljesNev, B.BontasJogcimID, J.LevonasJogcim"
                       " HAVING SUM(B.KifizetettOsszeg) > 0"
                       " ORDER BY %1, B.BontasJogcimID")
            .arg(d.collateHu(QStringLiteral("E.EllFormaTeljesNev"))),
        {ugyfelID, psNap(d, QDate(tol.year(), tol.month(), 1)), psNap(d, vege)});
    QList<KifizetesSor> out;
    // The braces fill KifizetesSor by position, in the order kind, sum, title name, which differs
    // from the column order of the query. Reordering the fields of the struct would break this.
    while (q.next())
        out << KifizetesSor{q.value(0).toString(), d.currencyFromSql(q.value(3)), psJogcimNev(q.value(1), q.value(2))};
    return out;
}

} // namespace PenzugyService

namespace PenzugyService {

// True when at least one row has EgyediOsszeg = 1; an empty table gives false.
bool VanEgyediOsszeg(const QSqlDatabase &db, const QString &table)
{
    const Dialect &d = Dialect::of(db);
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EgyediOsszeg = ?").arg(d.quoteIdentifier(table)),
                     {1})
               .toInt()
           > 0;
}

} // namespace PenzugyService
