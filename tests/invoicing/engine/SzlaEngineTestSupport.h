#pragma once
// Invoices for the engine's tests: a supplier, numbering rows, working invoices with items and
// reading back what the routines wrote, on either engine.

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVariant>

namespace szlatest {

// One working item: unit price, quantity, discount per unit and VAT percent as decimal texts.
struct Tetel {
    const char *egysegAr;
    const char *mennyiseg;
    const char *kedvezmeny;
    const char *afa;
};

inline Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

inline void addSzallito(const QSqlDatabase &db, int id)
{
    runTestSql(db,
               str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                   "SzallitoSzamlaszam) VALUES (?, ?, 1, '12345678-1-12', '11111111-22222222-33333333')"),
               {id, str("Szállító %1").arg(id)});
}

inline void addSorszamozas(const QSqlDatabase &db, int szallito, int ev, int kovetkezo, const QVariant &elotag)
{
    runTestSql(db,
               str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                   "VALUES (?, ?, ?, ?)"),
               {szallito, ev, kovetkezo, elotag});
}

// A working invoice of the supplier with its items; its id.
inline int addMunkaSzamla(QSqlDatabase &db, int szallito, const QDate &kelte, const QDate &teljesites,
                          const QList<Tetel> &tetelek, int tipus = 1)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runTestSql(
        db,
        str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzallitoNev, VevoNev, SzamlaKelte, TeljesitesIdeje, "
            "FizetesiHatarido, Peldanyszam, Tipus, KerekitesMerteke) VALUES (?, 'Szállító', 'Vevő Vera', ?, ?, ?, 2, "
            "?, ?) RETURNING SzamlaID"),
        {szallito, d.dateToSql(kelte), d.dateToSql(teljesites), d.dateToSql(kelte.addDays(8)), tipus,
         d.currencyToSql(money("1"))});
    const int id = q.next() ? q.value(0).toInt() : 0;
    for (const Tetel &t : tetelek)
        runTestSql(db,
                   str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, "
                       "Kedvezmeny) VALUES (?, ?, 'Bérleti díj', ?, ?, ?, ?)"),
                   {SzlaTetelID::next(db), id, d.currencyToSql(money(t.egysegAr)), d.currencyToSql(money(t.afa)),
                    d.currencyToSql(money(t.mennyiseg)), d.currencyToSql(money(t.kedvezmeny))});
    return id;
}

} // namespace szlatest
