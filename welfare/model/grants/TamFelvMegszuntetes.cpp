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
    const QString s = megszuntetesOka.toLower();
    for (const char *resz : {"elhunyt", "meghalt", "elköl", "fél kez"})
        if (s.contains(QString::fromUtf8(resz)))
            return true;
    return false;
}

void InaktivOsszegekTorlese(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege)
{
    if (felvetel.isNull() || !vege.isValid())
        return;
    const RoutineResult r = RoutineRegistry::instance().call(
        db, InaktivEllatasOsszegekTorleseName,
        {{QStringLiteral("@FelvetelID"), felvetel},
         {QStringLiteral("@megszdatum"), Dialect::of(db).dateTimeToSql(QDateTime(vege, QTime(0, 0)))}});
    if (!r.ok())
        throw DatasetError(r.message, r.code);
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

Eredmeny Jogosulatlan(const QSqlDatabase &db, const QVariant &felvetel, const QDate &vege, const HaviOsszeg &havi,
                      const Kerdes &kerdes)
{
    Eredmeny e;
    if (felvetel.isNull() || !vege.isValid())
        return e;
    const Dialect &d = Dialect::of(db);
    e.egyedi = runScalar(db,
                         QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve <> 'N'"
                                        " AND EgyediOsszeg = 1"),
                         {felvetel})
                   .toInt()
        > 0;
    e.csakInfo = e.egyedi;
    // The paid items of the end's month or later, latest first.
    const QDate elso(vege.year(), vege.month(), 1);
    QList<Tetel> tetelek;
    for (const QVariantList &r : runRows(db,
                                         QStringLiteral("SELECT PugyID, UtalasOsszeg, EsedekesDatum FROM PugyPenzugy"
                                                        " WHERE FelvetelID = ? AND Fizetve <> 'N' AND EsedekesDatum >= ?"
                                                        " ORDER BY EsedekesDatum DESC"),
                                         {felvetel, d.dateTimeToSql(QDateTime(elso, QTime(0, 0)))}))
        tetelek << Tetel{r.value(0), d.currencyFromSql(r.value(1)), d.dateTimeFromSql(r.value(2)).date()};
    bool kerdezve = false;
    for (const Tetel &t : tetelek) {
        const QDate honap(t.esedekes.year(), t.esedekes.month(), 1);
        const Currency kulonbseg = t.fizetett - havi(honap);
        if (kulonbseg <= Currency())
            continue;
        if (!kerdezve) {
            kerdezve = true;
            if (!e.egyedi && !kerdes(KerdesSzoveg()))
                e.csakInfo = true;
        }
        e.osszesen += kulonbseg;
        e.sorok << t.esedekes.toString(QStringLiteral("yyyy.MM."))
                + QStringLiteral(" hónapra jogosulatlanul felvett visszafizetendő összeg :") + OsszegSzoveg(kulonbseg)
                + QStringLiteral(" Ft");
        if (e.csakInfo)
            continue;
        // One obligation of type 'S' per item, guarded by the unique item key among them.
        runStatement(db,
                     QStringLiteral("INSERT INTO ELL_Visszafizetendo (FelvetelID, EV, Honap, Osszeg, Tipus, PugyID) "
                                    "VALUES (?, ?, ?, ?, 'S', ?) ON CONFLICT (PugyID) WHERE Tipus = 'S' "
                                    "DO UPDATE SET Osszeg = excluded.Osszeg"),
                     {felvetel, honap.year(), honap.month(), d.currencyToSql(kulonbseg), t.pugyID});
        e.irt = true;
    }
    return e;
}

Uzenet ZaroUzenet(const Eredmeny &e)
{
    Uzenet u;
    if (e.osszesen == Currency())
        return u;
    const QString osszeg = OsszegSzoveg(e.osszesen);
    u.fajta = Uzenet::Figyelmeztetes;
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
