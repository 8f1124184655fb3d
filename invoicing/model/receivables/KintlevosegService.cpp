/*
 * Supplies the queries of the receivables list and carries out the changes made from it. The query
 * builders only return text and leave any named parameter to the caller, while the other functions
 * run their statements at once, the writes inside runInTransaction. Settlement is stored on the
 * invoice header, SzlaKimentSzamlaFej, whereas the list and the customer grouping read
 * SzlaHatralekosView. EgySzamlaVevonkent and VevoFelszolitasai both build their notion of a
 * customer from SzallitoID and VevoOszlopok, so a change to that array alters both.
 */
#include "invoicing/model/receivables/KintlevosegService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace KintlevosegService {

namespace {

// The columns that make a customer of the group letters.
const char *const VevoOszlopok[] = {"SzallitoNev", "VevoNev", "VevoIrsz", "VevoTelepules", "VevoUtca", "VevoHazszam"};

} // namespace

QString ListaSql()
{
    // EgySzamlaVevonkent uses the same alias V, so conditions and orderings written for this list
    // fit there unchanged.
    return QStringLiteral("SELECT V.SzamlaID, V.Szamlaszam, V.VevoNev, V.VevoTelepules, V.Telefon, V.FizetesiHatarido, "
                          "V.Hatralek, V.OsszesHatralek, V.SzamlaSorszam, V.SzallitoID, V.SzallitoNev, V.VevoIrsz, "
                          "V.VevoUtca, V.VevoHazszam, V.FizetesiMod, V.SzamlaKelte, V.TeljesitesIdeje, V.Megjegyzes, "
                          "V.PenzNemRovidNev, V.Tipus, V.MegrendelesSzama, V.VevoCim\n"
                          "FROM SzlaHatralekosView V");
}

QString FelszolitasSql()
{
    return QStringLiteral("SELECT FelszolitasID, SzamlaID, Datum, Megjegyzes\nFROM SzlaFizetesiFelszolitasok\n"
                          "WHERE SzamlaID = :SzamlaID");
}

QString ReszfizetesSql()
{
    return QStringLiteral("SELECT SzlaReszfizetesID, SzamlaID, Datum, Osszeg\nFROM SzlaReszfizetes\n"
                          "WHERE SzamlaID = :SZID");
}

void Rendezes(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &datum)
{
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Fizetve = 1, DatumFizetve = ? WHERE SzamlaID = ?"),
                     {d.dateToSql(datum), szamlaID});
    });
}

void Rendezetlen(const QSqlDatabase &db, const QVariant &szamlaID)
{
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Fizetve = 0, DatumFizetve = NULL WHERE SzamlaID = ?"),
                     {szamlaID});
    });
}

// The check and the insert share one transaction, and the new row is dated midnight of the day.
bool NapiFelszolitas(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &nap)
{
    const Dialect &d = Dialect::of(db);
    bool uj = false;
    runInTransaction(db, [&] {
        // The range is half-open: for 2026-05-04 it runs from 05-04 00:00 up to but not including
        // 05-05 00:00, so a reminder stored at 23:59 still counts.
        const int van = runScalar(db,
                                  QStringLiteral("SELECT COUNT(*) FROM SzlaFizetesiFelszolitasok "
                                                 "WHERE SzamlaID = ? AND Datum >= ? AND Datum < ?"),
                                  {szamlaID, d.dateTimeToSql(QDateTime(nap, QTime())),
                                   d.dateTimeToSql(QDateTime(nap.addDays(1), QTime()))})
                            .toInt();
        // This leaves only the lambda; uj stays false and the function reports that nothing was
        // added.
        if (van > 0)
            return;
        runStatement(db, QStringLiteral("INSERT INTO SzlaFizetesiFelszolitasok (SzamlaID, Datum) VALUES (?, ?)"),
                     {szamlaID, d.dateTimeToSql(QDateTime(nap, QTime()))});
        uj = true;
    });
    return uj;
}

// The condition filters the rows before MAX is taken, so the id returned is the highest one that
// matches. If a customer has invoices 12, 15 and 20 and the condition admits 12 and 15, the result
// is 15.
QVariantList EgySzamlaVevonkent(const QSqlDatabase &db, const QString &where, const QList<Param> &params,
                                const QString &orderLine)
{
    QStringList csoport{QStringLiteral("V.SzallitoID")};
    for (const char *o : VevoOszlopok)
        csoport << QStringLiteral("COALESCE(V.%1, '')").arg(QLatin1String(o));
    // The three texts go into one arg call, which does not look for place markers inside inserted
    // text, so a "%1" within the caller's condition survives. The ordering belongs to the outer
    // SELECT, since the order inside the IN list would not carry over.
    const QString sql = QStringLiteral("SELECT V.SzamlaID FROM SzlaHatralekosView V\nWHERE V.SzamlaID IN "
                                       "(SELECT MAX(V.SzamlaID) FROM SzlaHatralekosView V\n%1GROUP BY %2)\n%3")
                            .arg(where.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE ") + where + QLatin1Char('\n'),
                                 csoport.join(QStringLiteral(", ")), orderLine.trimmed());
    QSqlQuery q = runNamed(db, sql, params);
    QVariantList idk;
    while (q.next())
        idk << q.value(0);
    return idk;
}

void FelszolitasTorles(const QSqlDatabase &db, const QVariant &felszolitasID)
{
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM SzlaFizetesiFelszolitasok WHERE FelszolitasID = ?"), {felszolitasID});
    });
}

// The view is joined to itself: v2 is the given invoice and v1 the invoices of the same customer.
// An invoice that is not in the view matches nothing, and the result is 0.
int VevoFelszolitasai(const QSqlDatabase &db, const QVariant &szamlaID, const QDateTime &mikor)
{
    const Dialect &d = Dialect::of(db);
    QStringList egyenlo{QStringLiteral("v1.SzallitoID = v2.SzallitoID")};
    for (const char *o : VevoOszlopok)
        egyenlo << QStringLiteral("COALESCE(v1.%1, '') = COALESCE(v2.%1, '')").arg(QLatin1String(o));
    int rogzitett = 0;
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(db,
                                   QStringLiteral("SELECT v1.SzamlaID FROM SzlaHatralekosView v1\n"
                                                  "INNER JOIN SzlaHatralekosView v2 ON %1\nWHERE v2.SzamlaID = ?")
                                       .arg(egyenlo.join(QStringLiteral(" AND "))),
                                   {szamlaID});
        // The ids are read out before the first insert, so the reading of the view is finished
        // when writing starts.
        QVariantList idk;
        while (q.next())
            idk << q.value(0);
        // Unlike NapiFelszolitas, there is no look for an earlier reminder; a second call records
        // a second set.
        for (const QVariant &id : idk)
            runStatement(db, QStringLiteral("INSERT INTO SzlaFizetesiFelszolitasok (SzamlaID, Datum) VALUES (?, ?)"),
                         {id, d.dateTimeToSql(mikor)});
        rogzitett = int(idk.size());
    });
    return rogzitett;
}

QVariant ReszfizetesOsszeg(const QSqlDatabase &db, const QVariant &szamlaID)
{
    const QVariant v = runScalar(db, QStringLiteral("SELECT SUM(Osszeg) FROM SzlaReszfizetes WHERE SzamlaID = ?"),
                                 {szamlaID});
    // SUM over no rows is NULL, which keeps "no payment" apart from payments that add up to zero.
    if (v.isNull())
        return {};
    return QVariant::fromValue(Dialect::of(db).currencyFromSql(v));
}

// The values are put in the order of parsed.names, which has to match the placeholders of
// parsed.sql. A name without an entry in params is bound as an empty QVariant instead of being
// reported here.
QSqlQuery runNamed(const QSqlDatabase &db, const QString &sql, const QList<Param> &params)
{
    const ParsedSql parsed = parseSql(sql);
    QVariantList binds;
    for (const QString &name : parsed.names) {
        const Param *p = findParam(params, name);
        binds << (p ? p->value : QVariant());
    }
    return runStatement(db, parsed.sql, binds);
}

} // namespace KintlevosegService
