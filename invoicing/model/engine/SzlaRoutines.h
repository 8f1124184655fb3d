#pragma once
// The database's invoice routines: numbering rows (GenSzamlaSzam), finishing a working invoice
// into an issued one (SzlaFinish), storno and credit invoices (SzlaCreateStornoSzamla,
// SzlaOnStorno) and the buyer's address (SzlaGetVevoCim).
//
// Serials are handed out per supplier and year of performance from SzlaSzallitoSzamlaszam.
// SzlaFinish moves the row on under its lock in the transaction that writes the issued invoice,
// so a failed finish gives its serial back and two workstations never get the same one. A
// working invoice with EredetiSzamla set is a storno invoice (StornoSzamla 1) or a credit
// invoice (StornoSzamla 0) of that original; finishing it marks the original.

#include "database/Routines.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Dialect;

namespace Szla {

// Codes the routines return besides 0.
constexpr int HibaSzallito = 33006; // no such supplier
constexpr int HibaKelte = 33007; // the invoice date is before the supplier's latest of the year
constexpr int HibaFej = 33010; // no such (working or issued) invoice header
constexpr int HibaSorszam = 33011; // no numbering row for the supplier and year
constexpr int HibaMarKeszult = 33012; // the original is cancelled, credited or has a working copy
constexpr int HibaJelzo = 33013; // storno and credit both or neither asked

// The computed amounts of an issued item: base net = unit price × quantity, discount net =
// discount × quantity, net = base net − discount net, VAT = net × percent / 100, gross = net +
// VAT, the same for the base and discount figures; each product rounded half to even to the
// ten-thousandth. KedvezmenyEgysegAr is the discount per unit.
struct TetelOsszeg {
    Currency Netto, AfaErtek, Brutto;
    Currency KedvezmenyEgysegAr, KedvezmenyNetto, KedvezmenyAfa, KedvezmenyBrutto;
    Currency BaseNetto, BaseAfa, BaseBrutto;
};
TetelOsszeg tetelOsszeg(Currency egysegAr, Currency mennyiseg, Currency kedvezmeny, Currency afaSzazalek);

// The latest invoice date of a supplier in a year that no storno cancelled: the statement
// (one value, null when there is none) and its bound values; sajat is an invoice left out (the
// one being finished; 0 for none). The program asks it before finishing, the finishing routine
// again under its lock.
QString utolsoKelteSql(const Dialect &d);
QVariantList utolsoKelteParams(const Dialect &d, const QVariant &szallitoID, int ev, const QVariant &sajat = 0);

// "ABC-0012/2026"; without a prefix "0012/2026".
QString szamlaszam(const QString &elotag, int sorszam, int ev);

// The numbering row of a supplier and year: rows "SzamlaSorszam" (the next serial, -1 when
// there is no row) and "SzamlaElotag" (null then). With increment above 0 the row is locked
// and moved on by increment, and SzamlaSorszam is the first serial taken.
RoutineResult GenSzamlaSzam(QSqlDatabase db, int evszam, int szallitoID, int increment);

// Finishes a working invoice: code 0, or HibaFej, HibaSzallito, HibaSorszam, HibaKelte,
// HibaMarKeszult (the original of a storno or credit invoice was marked meanwhile), or a
// DbError number; any failure leaves everything as it was. The row "NERROR" repeats the code.
RoutineResult SzlaFinish(QSqlDatabase db, int szamlaID);

// A working storno (storno true) or credit invoice of an issued one: the original's header and
// items with the quantities negated, the invoice date kelte, the performance date and deadline
// the original's (eredetiDatumok) or kelte. Row "UJSZAMLAID" holds the new id. HibaFej when
// the original is missing, HibaMarKeszult when it is cancelled, credited or already has a
// working copy, HibaJelzo unless exactly one of storno and jovairo is set.
RoutineResult SzlaCreateStornoSzamla(QSqlDatabase db, int szamlaID, bool storno, bool jovairo, const QDate &kelte,
                                     bool eredetiDatumok);

// Marks the original as cancelled or credited when an issued storno or credit invoice of it
// exists; otherwise changes nothing. Finishing already marks it: this only mends older rows.
RoutineResult SzlaOnStorno(QSqlDatabase db, int userID, int szamlaID);

// The buyer's current name and primary address: rows "Nev", "Irsz", "Telepules", "Utca",
// "Hazszam" (one row; empty texts when the buyer is not found). ugyfelID, dolgozoID and
// jogiSzemelyID are null unless the buyer is of that kind. With doInsert the buyer also joins
// the collection gyujtoMasterID.
RoutineResult SzlaGetVevoCim(QSqlDatabase db, const QVariant &ugyfelID, const QVariant &dolgozoID,
                             const QVariant &jogiSzemelyID, int gyujtoMasterID, bool doInsert);

} // namespace Szla

// Registers GenSzamlaSzam, SzlaFinish (handing out numbers), SzlaCreateStornoSzamla,
// SzlaOnStorno and SzlaGetVevoCim for calls by name.
void registerSzlaRoutines();
