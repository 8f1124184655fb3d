#pragma once
// The arrears of the issued invoices: the statements of the arrears reports, each a statement with
// its values bound by name, and the rules of their rows and of the late-payment rates.
//
// The arrears query reads every issued invoice (Sz) with its items (T): the header columns, the
// supplier's and the buyer's address in one line (SzallitoCim, VevoCim), the phone of the client
// (UTelefon) and of the legal person's primary site (JszTelefon), the number of the invoice a
// cancellation invoice cancels (EredetiSzamlaszam) and Hatralek, the items' gross total. Its two
// insertion points are the WHERE clause and the HAVING clause; the month groups add Hocsop, the
// whole 30-day steps from the due date to today.
//
// An invoice is unsettled at a cut-off day D when it is no cancellation or credit invoice, was
// neither cancelled nor credited, is due by D (the arrears list) or before D (the customer's
// arrears, the month groups), was not settled or settled after D, and its items' net total is
// above zero.

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;

namespace HatralekService {

// A statement and the values of its named parameters.
struct Lekerdezes {
    QString sql;
    QList<Param> params;
};

// The arrears query with where and having put in (each with its keyword, or empty); with
// honapCsop the month bucket Hocsop against the parameter :Ma and the order by it.
QString HatralekSql(const Dialect &d, const QString &where, const QString &having, bool honapCsop);

// The arrears list at the cut-off day: due by it.
Lekerdezes RendezetlenLista(const Dialect &d, const QDate &datum);
// The month groups at the cut-off day: due before it, in buckets against today.
Lekerdezes HonapCsop(const Dialect &d, const QDate &datum, const QDate &ma);
// One customer's arrears today: the client when ugyfelID is not null, else the legal person.
Lekerdezes UgyfelHatralek(const Dialect &d, const QVariant &ugyfelID, const QVariant &jogiszemelyID, const QDate &ma);

// The cancellation lists: 1 the cancellation invoices, 2 the cancelled ones, 3 both; performed
// from tol to ig (both days included).
Lekerdezes StornoLista(const Dialect &d, int mod, const QDate &tol, const QDate &ig);
// "Stornó", "Stornózott", "Stornó és stornózott" by the mode.
QString StornoFajta(int mod);

// The overdue bucket totals today: five rows of nap (the bucket's name) and osszeg (the gross
// total of the items above zero of the invoices without a settlement day), in the order
// "Összesen" (due before today), "0-30 nap", "31-60 nap", "61-90 nap", "90<nap".
Lekerdezes Bontas(const Dialect &d, const QDate &ma);

// The header of month bucket n: "1 - 30 nap", "31 - 60 nap", ...
QString HonapCsopFelirat(int n);

// An amount as the arrears reports print it: whole, thousands grouped by a blank ("1 005").
QString HatralekPenz(Currency value);
// An amount with at most two decimals ("1 005", "12,5").
QString HatralekPenzTized(Currency value);

// Late-payment rates of the window: kind 1, the year of today.
QString PotlekMertekeSql();
// Whether another rate (of any kind) than the one of kulcs starts on the day.
bool KezdoNapFoglalt(const QSqlDatabase &db, const QDate &nap, const QVariant &kulcs);

} // namespace HatralekService
