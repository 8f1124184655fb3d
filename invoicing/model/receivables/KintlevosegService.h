#pragma once
// The receivables of the invoicing program: the list of unsettled invoices over
// SzlaHatralekosView, their settlement with a date, the payment reminders recorded per invoice
// (SzlaFizetesiFelszolitasok) and the partial payments received (SzlaReszfizetes). Every value is
// bound.
//
// A customer of the group letters is the supplier and the buyer as printed in the view (seven
// columns); a missing part equals an empty one.

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace KintlevosegService {

// The receivables list: every column of SzlaHatralekosView (alias V).
QString ListaSql();
// The reminders of the invoice :SzamlaID.
QString FelszolitasSql();
// The partial payments of the invoice :SZID.
QString ReszfizetesSql();

// Settles the invoice on the day: Fizetve and DatumFizetve together.
void Rendezes(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &datum);
// Makes the invoice unsettled: Fizetve cleared and DatumFizetve emptied together.
void Rendezetlen(const QSqlDatabase &db, const QVariant &szamlaID);

// Records a reminder dated on the day unless the invoice has one at any time of that day; true
// when one was added.
bool NapiFelszolitas(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &nap);

// One invoice per customer among the rows of the list's condition (where, its named values; empty:
// every row): the highest id of each customer, in the list's order (orderLine, " ORDER BY ..." or
// empty).
QVariantList EgySzamlaVevonkent(const QSqlDatabase &db, const QString &where, const QList<Param> &params,
                                const QString &orderLine);

// Deletes one reminder.
void FelszolitasTorles(const QSqlDatabase &db, const QVariant &felszolitasID);

// A reminder at the moment for every unsettled invoice of the invoice's customer, whatever the
// list shows, in one transaction; the number recorded.
int VevoFelszolitasai(const QSqlDatabase &db, const QVariant &szamlaID, const QDateTime &mikor);

// The partial payments received for the invoice; Null when none.
QVariant ReszfizetesOsszeg(const QSqlDatabase &db, const QVariant &szamlaID);

// Runs a statement with named parameters (":name") bound from params.
QSqlQuery runNamed(const QSqlDatabase &db, const QString &sql, const QList<Param> &params);

} // namespace KintlevosegService
