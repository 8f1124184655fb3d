/*
 * Builds the two tools as Konverzio values: the texts to show and the work to run. Building one
 * touches no data, because the work gets its database only when Munka is called.
 */
#include "welfare/model/base/GyvKonverziok.h"

#include "common/model/households/HaztartasService.h"
#include "welfare/model/grants/CsopMuveletService.h"

namespace GyvKonverzio {

Konverzio EloreMegszuntetettVisszavonas(const QString &megnevezes, int modulID, std::function<QDate()> ma)
{
    Konverzio k;
    k.Megnevezes = megnevezes;
    k.Kerdes = QStringLiteral("Biztos hogy futtatja a következőt:\rElőre megszüntetett ellátások: megszűnés visszavonása");
    k.VarakozoSzoveg = QStringLiteral("Előre megszüntetett ellátások: megszűnés visszavonása");
    // The module and the day source are captured by value, since the work runs after this function
    // has returned. ma() is called only then, so a tool built before midnight and run after it
    // uses the new day.
    k.Munka = [modulID, ma = std::move(ma)](QSqlDatabase &db) {
        return CsopMuvelet::EloreMegszuntetettVisszavonas(db, modulID, ma());
    };
    k.KeszSzoveg = QStringLiteral("Előre megszüntetett ellátások: A megszűnések visszavonása kész!");
    return k;
}

Konverzio EgyuttlakokAtirasa()
{
    Konverzio k;
    k.Megnevezes = EgyuttlakokMegnevezes;
    k.Kerdes = QStringLiteral("Biztos hogy futtatja az együttlakók számának átírását?");
    k.VarakozoSzoveg = QStringLiteral("Adatok másolása...");
    k.KeszSzoveg = QStringLiteral("Az folyamat kész.");
    k.KeszTipus = mkInformation;
    k.Munka = [](QSqlDatabase &db) { return HaztartasService::EgyuttlakokAtirasa(db); };
    return k;
}

} // namespace GyvKonverzio
