#pragma once
// The issued invoices register's rules and statements: the list narrowed by the performance
// year, a serial range, the supplier and the five invoice kinds (every value bound); the kind
// and print-state texts and the addresses of a row; its colour kind; the items with their VAT
// and gross from the stored net; the sums of the stored amounts and the gross and arrears
// labels; the VAT text of an item and the number of a storno's original; an item saved into an
// unprinted invoice; and the serials read back from old invoice numbers.

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class Dialect;

namespace SzamlakService {

// What narrows the list. Without the year filter every year, without the serial filter every
// serial, supplier 0 every supplier; an invoice is listed when a box of its kind is ticked.
struct Szuro {
    bool evSzuro = true;
    int ev = 0;
    bool sorszamSzuro = false;
    int sorszamTol = 1;
    int sorszamIg = 1;
    int szallitoID = 0;
    bool storno = true; // storno invoices
    bool stornozva = true; // invoices a storno cancelled
    bool jovairo = true; // credit invoices
    bool jovairva = true; // credited invoices
    bool normal = true; // none of the four
};

// The list statement: the header's columns, Reszlet (the sum of the partial payments, null
// without one), PRINTSorszamTOL and PRINTSorszamIG, SzlaTipus (the print format's name) and
// PrgName (the issuing program), under the condition of ListaParameterek's values.
QString ListaSql();
// The values of the list's parameters for the filter.
QList<Param> ListaParameterek(const Dialect &d, const Szuro &szuro);

// The four kind flags of an invoice.
struct Jelzok {
    bool stornoSzamla = false;
    bool stornoKeszult = false;
    bool jovairoSzamla = false;
    bool jovairoKeszult = false;
    bool normal() const { return !stornoSzamla && !stornoKeszult && !jovairoSzamla && !jovairoKeszult; }
};

// "Stornószámla", "Stornózva", "Jóváíró számla", "Jóváírva" or "Számla", in that order.
QString SzamlaTipusSzoveg(const Jelzok &j);
// "Nyomtatva" when printed at all, else "Nincs nyomtatva".
QString NyomtatasSzoveg(int nyomtatva);
// An address in one line: "8000 Erdőfalva, Fő utca 1." and "Hrsz.: " with the lot number when
// there is one.
QString Cim(const QString &irsz, const QString &telepules, const QString &utca, const QString &hazszam,
            const QString &hrsz);
// "A számla %d példányban készült."; empty without a number.
QString PeldanySzoveg(const QVariant &peldanyszam);

// The colour kinds of the rows; Normal has no colour of its own.
enum class SzinFajta { Normal, Storno, Stornozva, Jovairo, Jovairva };
// The row's colour kind: a later flag of StornoKeszult, JovairoKeszult, StornoSzamla,
// JovairoSzamla overrides an earlier one.
SzinFajta SorSzin(const Jelzok &j);
// The kind whose colour "Tétel színe..." changes: the first of StornoKeszult, StornoSzamla,
// JovairoKeszult, JovairoSzamla; none for an ordinary invoice.
std::optional<SzinFajta> ValasztottSzin(const Jelzok &j);
// An unsettled ordinary invoice whose deadline's day is before today.
bool Lejart(bool fizetve, const Jelzok &j, const QDate &hatarido, const QDate &ma);

// The items of an invoice (parameter SzamlaID) as stored; AfaErtek and Brutto come from
// TetelAfa.
QString TetelSql();
// The VAT and gross of an item from its stored net and VAT percent, as the finishing routine
// computes them.
struct TetelAfa {
    Currency afaErtek;
    Currency brutto;
};
TetelAfa TetelAfaNettobol(Currency netto, Currency afaSzazalek);

// The sums of the stored amounts of an invoice's items (parameter SzamlaID): SumNetto,
// SumAfaErtek, SumBrutto.
QString OsszesitoSql();
// The gross sum rounded by the program's mode to the invoice's step: "4 320 HUF".
QString BruttoFelirat(const QSqlDatabase &db, const QVariant &sumBrutto, Currency lepes, const QString &penznem);
// "Hátralék: " and what is left of the rounded gross after the partial payments, when some were
// paid and the invoice is not settled; none otherwise.
std::optional<QString> HatralekFelirat(const QSqlDatabase &db, const QVariant &sumBrutto, Currency lepes,
                                       const QVariant &reszlet, bool fizetve, const QString &penznem);

// "Eredeti számla száma: " and the number of the invoice a storno cancels; empty when there is
// none or it is not found.
QString EredetiSzamlaFelirat(const QSqlDatabase &db, const QVariant &eredetiSzamla);
// The VAT text of an item: empty without a rate; the rate's name; without a name the percent
// when it is not 0.
QString AfaSzoveg(const QSqlDatabase &db, const QVariant &afaID, const QVariant &afaTartalom);

// The rates of the item's VAT box: AfaKulcsID, Megnevezes, Kulcs of the active ones.
QString AfaKulcsSql();
// The rate a new item proposes: the one whose percent is 20 (the lowest id), else none.
QVariant AlapAfaKulcs(const QSqlDatabase &db);
// The percent of a rate; none when there is no such rate or it has none.
std::optional<Currency> AfaKulcsSzazalek(const QSqlDatabase &db, const QVariant &afaID);
// After an item of the register was written, in the same transaction: its amounts computed by
// the finishing routine's rule from its price, quantity, discount and VAT percent. Raises
// DatasetError "Nyomtatott számlához nem lehet újabb tételt rögzíteni!" when its invoice has
// been printed, so nothing is kept.
void TetelOsszegIras(const QSqlDatabase &db, qint64 tetelID);
inline const QString NyomtatottSzamlaHiba = QStringLiteral("Nyomtatott számlához nem lehet újabb tételt rögzíteni!");

// --- serials of invoices from before SzamlaSorszam was stored ---
// The serial of an invoice number: after the first "-" when there is one, "/" read as a blank,
// the first word (letters and digits) as a whole number; none when that word is not one.
std::optional<int> SorszamSzamlaszambol(const QString &szamlaszam);
// Whether an issued invoice has no serial.
bool VanSorszamNelkul(const QSqlDatabase &db);
// Gives every issued invoice without a serial the serial of its number, in one transaction; a
// number without one, and a serial its supplier already holds in the invoice's year, leave the
// invoice as it is. The number of invoices given one.
int SorszamPotlas(const QSqlDatabase &db);

} // namespace SzamlakService
