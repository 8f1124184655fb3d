#pragma once
// Issued invoices for the arrears tests: the customer "Erdei Kft." (a legal person with a primary
// site's phone) with five ordinary invoices of one item each (gross 1,003, rounding step 5), an
// invoice whose items net to zero, a cancelled invoice with its cancellation invoice, and one more
// invoice due on 2026-05-10.
//
//   id  number        due         settled      kind
//   1   E-2026-1      2026-03-31  -            ordinary
//   2   E-2026-2      2026-04-15  2026-04-20   ordinary
//   3   E-2026-3      2026-04-15  2026-04-10   ordinary
//   4   E-2026-4      2026-02-10  -            ordinary
//   5   E-2026-5      2026-04-30  -            ordinary
//   6   E-2026-6      2026-03-01  -            items +400/-400 net (gross +508/-508)
//   7   E-2026-7      2026-03-20  -            cancelled (StornoKeszult), performed 2026-03-05
//   8   E-2026-8      2026-03-20  -            cancels 7 (StornoSzamla, gross -1,003), performed 2026-03-06
//   9   E-2026-9      2026-05-10  -            ordinary, client "Kiss Anna" (phone 06-30-111-2222)
//
// Invoices 1-6 are performed on 2026-02-01, 9 on 2026-05-01.

#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace hatraleksteszt {

constexpr int Szallito = 3;
constexpr int Jogi = 1;

inline Currency penz(qint64 whole)
{
    return Currency::fromInt(whole);
}

struct Szamla {
    int id;
    QDate hatarido;
    QDate fizetve; // invalid: not settled
    int storno = 0; // 1 cancellation invoice, 2 cancelled
    QDate teljesites = QDate(2026, 2, 1);
    QList<std::pair<qint64, qint64>> tetelek = {{790, 1003}}; // net, gross
    QVariant eredeti = QVariant();
    bool ugyfel = false;
};

inline QList<Szamla> szamlak()
{
    return {
        {1, QDate(2026, 3, 31), {}},
        {2, QDate(2026, 4, 15), QDate(2026, 4, 20)},
        {3, QDate(2026, 4, 15), QDate(2026, 4, 10)},
        {4, QDate(2026, 2, 10), {}},
        {5, QDate(2026, 4, 30), {}},
        {6, QDate(2026, 3, 1), {}, 0, QDate(2026, 2, 1), {{400, 508}, {-400, -508}}},
        {7, QDate(2026, 3, 20), {}, 2, QDate(2026, 3, 5)},
        {8, QDate(2026, 3, 20), {}, 1, QDate(2026, 3, 6), {{-790, -1003}}, 7},
        {9, QDate(2026, 5, 10), {}, 0, QDate(2026, 5, 1), {{790, 1003}}, QVariant(), true},
    };
}

// The fixture's rows on the connection, the rounding mode 3 (nearest) among the database
// parameters.
inline void hatralekFixture(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    runTestSql(db, str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
    const QVariant telepules = [&] {
        QSqlQuery q = runTestSql(db, str("SELECT MAX(TelepulesID) FROM CimTelepules"));
        return q.next() ? q.value(0) : QVariant();
    }();
    runTestSql(db, str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                       "SzallitoSzamlaszam) VALUES (?, 'Városgondnokság', ?, '12345678-1-12', '11773016-11111111')"),
               {Szallito, telepules});
    runTestSql(db, str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (?, 'Erdei Kft.')"), {Jogi});
    runTestSql(db, str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, Telefon, Elsodleges) "
                       "VALUES (?, 'Mellék', ?, '06-1-999-9999', 0), (?, 'Központ', ?, '06-1-234-5678', 1)"),
               {Jogi, telepules, Jogi, telepules});
    runTestSql(db, str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev, telefon) VALUES (41, 'Kiss Anna', '06-30-111-2222')"));
    runTestSql(db, str("DELETE FROM DBParams WHERE ParamName = 'SzlaKerekites'"));
    runTestSql(db, str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    int tetel = 1000;
    for (const Szamla &s : szamlak()) {
        runTestSql(db,
                   str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                       "SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, SzallitoSzamlaszam, "
                       "UgyfelID, JogiszemelyID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, SzamlaKelte, "
                       "TeljesitesIdeje, FizetesiHatarido, Fizetve, DatumFizetve, StornoSzamla, StornoKeszult, "
                       "EredetiSzamla, KerekitesMerteke, PenzNemRovidNev) VALUES (?, ?, ?, 2026, ?, 'Városgondnokság', "
                       "'8000', 'Erdőfalva', 'Fő utca', '1.', '11773016-11111111', ?, ?, ?, '8000', 'Erdőfalva', "
                       "'Kert utca', '5.', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'HUF')"),
                   {s.id, str("E-2026-%1").arg(s.id), s.id, Szallito, s.ugyfel ? QVariant(41) : QVariant(),
                    s.ugyfel ? QVariant() : QVariant(Jogi), s.ugyfel ? str("Kiss Anna") : str("Erdei Kft."),
                    d.dateToSql(s.teljesites), d.dateToSql(s.teljesites), d.dateToSql(s.hatarido),
                    s.fizetve.isValid() ? 1 : 0, d.dateToSql(s.fizetve), s.storno == 1 ? 1 : 0,
                    s.storno == 2 ? 1 : 0, s.eredeti, d.currencyToSql(penz(5))});
        for (const auto &[netto, brutto] : s.tetelek)
            runTestSql(db, str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Netto, Brutto) VALUES (?, ?, ?, ?)"),
                       {++tetel, s.id, d.currencyToSql(penz(netto)), d.currencyToSql(penz(brutto))});
    }
}

} // namespace hatraleksteszt
