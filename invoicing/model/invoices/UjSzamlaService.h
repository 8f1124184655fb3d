#pragma once
// What the new-invoice editor reads and writes besides its working invoice: the active
// suppliers with their addresses, payment modes and bank accounts, the buyers of the two
// customer registers, the editor's own item table, and the rules that fill a header (payment
// mode, deadline days, due date, account groups).

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace UjSzamla {

// Payment mode 1 is cash.
inline constexpr int KeszpenzID = 1;
// The deadline days of a new transfer invoice whose supplier gives none.
inline constexpr int AlapHataridoNapok = 30;

struct Szallito {
    int SzallitoID = 0;
    QString SzallitoNev, IrSzam, TelepulesNev, Utcanev, SzallitoHazszam, Hrsz;
    QString SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank;
    bool vanUtca = false;
    QVariant Peldanyszam;
    QVariant FizetesiHatarido; // days, null when the supplier gives none
    QVariant FizetesiModID;
    QString FizetesiModNev;
};

// "select count(1) from SzlaSzallito where aktiv=1".
int AktivSzallitok(const QSqlDatabase &db);
// The active suppliers by name.
QList<Szallito> Szallitok(const QSqlDatabase &db);

struct FizetesiMod {
    int ID = 0;
    QString Megnevezes;
};
// Payment modes 1 and 2 by name.
QList<FizetesiMod> FizetesiModok(const QSqlDatabase &db);

// The supplier's own account and its further accounts, digits only, each once.
QStringList SzallitoSzamlaszamok(const QSqlDatabase &db, int szallitoID);
// The bank of the supplier's further account with these digits (" " when it names none), else of
// its own account when that has these digits; empty otherwise.
QString SzallitoBank(const QSqlDatabase &db, int szallitoID, const QString &szamjegyek);
// Writes the payment mode and the deadline days (blank: 0) back to the supplier.
void SzallitoVisszairas(const QSqlDatabase &db, int szallitoID, const QVariant &fizetesiModID, const QString &napok);

// A buyer as the invoice copies it.
struct Vevo {
    QString Nev, Irsz, Telepules, Utca, Hazszam, Hrsz, Adoszam, Szamlaszam;
};
// A natural-person customer with the primary address; none when there is no such customer.
std::optional<Vevo> TermeszetesSzemely(const QSqlDatabase &db, int ugyfelID);
// A legal person with its primary site and account; none when there is no such legal person.
std::optional<Vevo> JogiSzemely(const QSqlDatabase &db, int jogiSzemelyID);

// An active goods item as an invoice item takes it.
struct Arucikk {
    QString AruCikkNev, SZJ, MEgyseg, MEgysegNev, PenzNem;
    Currency Egysegar, Kulcs;
    QVariant AfaID;
};
std::optional<Arucikk> ArucikkAdatai(const QSqlDatabase &db, const QVariant &aruCikkID);
// The percentage of a VAT rate.
std::optional<Currency> AfaKulcs(const QSqlDatabase &db, const QVariant &afaID);
// The units by their abbreviation (nevvel false) or their name, sorted.
QStringList MennyisegiEgysegek(const QSqlDatabase &db, bool nevvel);
// The unit's abbreviation or name of a unit given by its abbreviation; empty when there is none.
QString MennyisegiEgyseg(const QSqlDatabase &db, const QString &megyseg, bool nevvel);
// A currency's id by its short name and back.
QVariant PenznemID(const QSqlDatabase &db, const QString &rovidNev);
QString PenznemRovidNev(const QSqlDatabase &db, const QVariant &penznemID);

// --- rules of the header ---
// Only the digits of s.
QString Szamjegyek(const QString &s);
// An account as the combo shows it: up to 16 digits 8-8, longer 8-8-8.
QString SzamlaszamTagolt(const QString &szamjegyek);
// The account stored on the header as shown: 8-8 for 16 characters, 8-8-8 for 24, else empty.
QString FejSzamlaszamTagolt(const QString &szamla);
// Deadline days as the three-character edit shows them.
QString NapokSzoveg(const QString &napok);
// The days a header starts with: cash "0  "; otherwise the supplier's days, or "30 " when it gives
// none.
QString KezdoNapok(bool keszpenz, const QVariant &szallitoNapok);
// Invoice date + the days typed; none when they are not a whole number.
std::optional<QDate> HataridoNapokbol(const QDate &kelte, const QString &napok);
// The days between the invoice date and the due date, 0 when negative, padded; blank without dates.
QString NapokHataridobol(const QDate &kelte, const QDate &hatarido);
// The rounding step by the payment mode's name: "KÉSZPÉNZ" (any case) takes the cash step.
Currency KerekitesMertek(const QString &fizetesiMod, Currency alap, Currency keszpenz);
// "Cím:" or "Helyrajzi szám:" and the supplier's address as the header shows it.
std::pair<QString, QString> SzallitoCim(const Szallito &s);

// --- amounts ---
struct Elonezet {
    Currency Netto, AfaErtek, Brutto;
};
// An item's net, VAT and gross as the invoice will carry them: (price - discount) x quantity.
Elonezet TetelElonezet(Currency egysegAr, Currency mennyiseg, Currency kedvezmeny, Currency afaSzazalek);
// The gross total rounded by the program's mode to the step, as the total label shows it:
// the whole amount grouped by blanks and " HUF".
QString BruttoFelirat(const QSqlDatabase &db, Currency brutto, Currency lepes);

// --- the editor's item table, private to its connection and named by the window ---
class TetelTabla {
public:
    TetelTabla(QSqlDatabase db, QString nev);
    const QString &nev() const { return m_nev; }
    // Makes the table (empty). Raises DatasetError.
    void letrehoz();
    void eldob();
    // A new table's name, unique within the process.
    static QString UjNev();
    // The item list's statement and its delete by TetelID.
    static QString ListaSql(const QString &nev);
    static QString TorlesSql(const QString &nev);
    // The active VAT rates: AfaKulcsID, Kulcs, Megnevezes.
    static QString AfaListaSql();
    int darab() const;
    // The sums of the items as the invoice will carry them.
    Elonezet osszesen() const;
    // The VAT text of the grid: empty without a rate, the rate's short name, else the percentage
    // when its whole part is not 0.
    static QString AfaSzoveg(const QSqlDatabase &db, const QVariant &afaID, Currency afaSzazalek);

private:
    QSqlDatabase m_db;
    QString m_nev;
};

} // namespace UjSzamla
