/*
 * Handles what ending a grant brings with it: whether income is asked for, the removal of amounts
 * after the end, and the repayment of what was paid above the due amount. For repayment,
 * Jogosulatlan has Tervezes read the plan, asks the caller's question if the plan needs it, and
 * passes the answer to Iras, which builds the lines and writes the obligations. ZaroUzenet then
 * turns that result into the closing message. Because the plan is read without writing, a caller
 * can also run Tervezes and Iras itself and ask in between.
 */
#include "welfare/model/grants/TamFelvMegszuntetes.h"

#include "database/Routines.h"
#include "welfare/model/meanstest/FogyEgysegService.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace TamFelvMegszuntetes {

bool JovedelemRejtett(const QString &megszuntetesOka)
{
    // The fragments are matched anywhere in the lower-cased reason, so they must themselves stay
    // in lower case. An empty reason matches none of them and leaves the income visible.
    const QString s = megszuntetesOka.toLower();
    for (const char *resz : {"elhunyt", "meghalt", "elköl", "fél kez"})
        if (s.contains(QString::fromUtf8(resz)))
            return true;
    return false;
}

void InaktivOsszegekTorlese(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege)
{
    // Without a grant key or an end date there is no limit to delete from, so the routine is not
    // called.
    if (felvetel.isNull() || !vege.isValid())
        return;
    // The limit is midnight at the start of the end day, written in the connection's own date
    // format.
    const RoutineResult r = TamFelvRutin::InaktivOsszegekTorlese(
        db, felvetel, Dialect::of(db).dateTimeToSql(QDateTime(vege, QTime(0, 0))));
    r.throwIfFailed();
}

QString OsszegSzoveg(Currency osszeg)
{
    // The same short form as a consumption unit's.
    return fogyasztasiEgysegSzoveg(osszeg);
}

QString KerdesSzoveg()
{
    return QStringLiteral("Tegyük visszafizetettre kötelezetté a jogosulatlanul felvett összegeket?");
}

Terv Tervezes(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege, const HaviOsszeg &havi)
{
    Terv terv;
    if (felvetel.isNull() || !vege.isValid())
        return terv;
    const Dialect &d = Dialect::of(db);
    // This count has no date limit: one paid individual amount in any month of the grant turns the
    // whole run into information only.
    terv.egyedi = runScalar(db,
                            QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve <> 'N'"
                                           " AND EgyediOsszeg = 1"),
                            {felvetel})
                      .toInt()
        > 0;
    // The paid items of the end's month or later, latest first.
    const QDate elso(vege.year(), vege.month(), 1);
    for (const QVariantList &r : runRows(db,
                                         QStringLiteral("SELECT PugyID, UtalasOsszeg, EsedekesDatum FROM PugyPenzugy"
                                                        " WHERE FelvetelID = ? AND Fizetve <> 'N' AND EsedekesDatum >= ?"
                                                        " ORDER BY EsedekesDatum DESC"),
                                         {felvetel, d.dateTimeToSql(QDateTime(elso, QTime(0, 0)))})) {
        const Tetel t{r.value(0), d.currencyFromSql(r.value(1)), d.dateTimeFromSql(r.value(2)).date()};
        // With 28500 paid and 10000 due for the month, 18500 is to be repaid. An item paid at or
        // below its due amount stays out of the plan, so each difference in the plan is positive.
        const Currency kulonbseg = t.fizetett - havi(QDate(t.esedekes.year(), t.esedekes.month(), 1));
        if (kulonbseg > Currency())
            terv.tetelek.append({t, kulonbseg});
    }
    return terv;
}

Eredmeny Iras(const QSqlDatabase &db, const QVariant &felvetel, const Terv &terv, bool igen)
{
    Eredmeny e;
    e.egyedi = terv.egyedi;
    // An empty plan needs no question and so does not count as information only; it simply gives
    // no lines and a zero total.
    e.csakInfo = terv.egyedi || (terv.kerdesKell() && !igen);
    const Dialect &d = Dialect::of(db);
    for (const auto &[t, kulonbseg] : terv.tetelek) {
        // The total and the line are made before the skip below, so the user sees the amounts even
        // when nothing is written.
        e.osszesen += kulonbseg;
        e.sorok << t.esedekes.toString(QStringLiteral("yyyy.MM."))
                + QStringLiteral(" hónapra jogosulatlanul felvett visszafizetendő összeg :") + OsszegSzoveg(kulonbseg)
                + QStringLiteral(" Ft");
        if (e.csakInfo)
            continue;
        // One obligation of type 'S' per item, guarded by the unique item key among them.
        const QDate honap(t.esedekes.year(), t.esedekes.month(), 1);
        // The conflict target repeats Tipus = 'S' to match a unique index limited to that type. A
        // second run for the same item therefore replaces its amount instead of adding another
        // obligation, and rows of other types are not touched.
        runStatement(db,
                     QStringLiteral("INSERT INTO ELL_Visszafizetendo (FelvetelID, EV, Honap, Osszeg, Tipus, PugyID) "
                                    "VALUES (?, ?, ?, ?, 'S', ?) ON CONFLICT (PugyID) WHERE Tipus = 'S' "
                                    "DO UPDATE SET Osszeg = excluded.Osszeg"),
                     {felvetel, honap.year(), honap.month(), d.currencyToSql(kulonbseg), t.pugyID});
        e.irt = true;
    }
    return e;
}

Eredmeny Jogosulatlan(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege, const HaviOsszeg &havi,
                      const Kerdes &kerdes)
{
    const Terv terv = Tervezes(db, felvetel, vege, havi);
    // The && keeps the question from being shown when there is nothing to repay or an individual
    // amount rules out writing.
    const bool igen = terv.kerdesKell() && kerdes(KerdesSzoveg());
    return Iras(db, felvetel, terv, igen);
}

Uzenet ZaroUzenet(const Eredmeny &e)
{
    Uzenet u;
    // Differences in a plan are positive, so a zero total means no overpaid item and the message
    // stays at Nincs.
    if (e.osszesen == Currency())
        return u;
    const QString osszeg = OsszegSzoveg(e.osszesen);
    u.fajta = Uzenet::Figyelmeztetes;
    // This has to be tested before csakInfo, because Iras sets csakInfo for individual amounts as
    // well.
    if (e.egyedi) {
        u.szoveg = QStringLiteral("A program jososulatlanul felvett kifizetéseket talált,\r\namelyek tartalmaznak "
                                  "egyéni összegeket is.\r\nKérem gondoskodjon a jogosulatlan összegek "
                                  "visszafizetéséről!\r\nA program által számol jogosulatlanul felvett visszafizetendő "
                                  "összeg:")
            + osszeg;
    } else if (e.csakInfo) {
        u.szoveg = QStringLiteral("Kérem gondoskodjon a jogosulatlan összegek visszafizetéséről!\r\nA program által "
                                  "számol jogosulatlanul felvett visszafizetendő összeg:")
            + osszeg;
    } else {
        u.fajta = Uzenet::Memo;
        u.szoveg = (e.sorok + QStringList{QStringLiteral("Jogosulatlanul felvett visszafizetendő összeg összesen:")
                                          + osszeg + QStringLiteral(" Ft.")})
                       .join(QStringLiteral("\r\n"));
    }
    return u;
}

} // namespace TamFelvMegszuntetes
