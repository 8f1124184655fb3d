#pragma once
// What is done to issued invoices from the register, one at a time or over the listed ones:
// marking unprinted, the group modification of remarks and item names, the buyers into a
// collection, an item's removal, and the late-payment charge with its item's name. Every value
// is bound; each group change runs in one transaction over the ids it is given, so a failure
// changes none of them.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace SzamlakMuveletek {

// Called after each invoice of a group change (a progress window's step); what it raises undoes
// the whole change.
using Lepes = std::function<void()>;

// Nyomtatva and UjraNyomtatva cleared on one invoice.
void NyomtatatlanJeloles(const QSqlDatabase &db, const QVariant &szamlaID);
// The same on every printed invoice of ids, in one transaction; the number changed.
int MindNyomtatatlan(const QSqlDatabase &db, const QList<int> &ids, const Lepes &lepes = {});

// The group modification's values; an empty one is not given. A filter takes the database's
// LIKE wildcards ("%", "_"), letters of either case alike.
struct CsoportosModositas {
    QString megjegyzes;
    QString megjegyzesSzuro;
    QString tetel;
    QString tetelSzuro;
};
// The name=value pairs that carry the values to and from the dialog.
inline const QString MegjValue = QStringLiteral("MEGJ_VALUE");
inline const QString MegjLike = QStringLiteral("MEGJ_LIKE");
inline const QString TetelValue = QStringLiteral("TETEL_VALUE");
inline const QString TetelLike = QStringLiteral("TETEL_LIKE");
// The values as the pairs and back; a missing pair is empty.
QStringList Parok(const CsoportosModositas &m);
CsoportosModositas ParokbolModositas(const QStringList &parok);
// The remark and item name of every unprinted invoice of ids set to the new values where the
// filters match, in one transaction; printed invoices are left. The number of invoices
// visited (unprinted ones).
int Modositas(const QSqlDatabase &db, const QList<int> &ids, const CsoportosModositas &m, const Lepes &lepes = {});

// The buyer of every invoice of ids into the collection, one row per invoice, in one transaction.
void Gyujtobe(const QSqlDatabase &db, const QList<int> &ids, int gyujtoMasterID, const Lepes &lepes = {});

// Deletes one item; the number of rows deleted.
int TetelTorles(const QSqlDatabase &db, const QVariant &tetelID);

// The late-payment charge of an invoice: its payable (the gross total of its items rounded by
// the program's mode to the invoice's step, then to a whole number with halves away from zero)
// from its due date to its settlement date, or to today while it is unsettled, by the
// multiplier; rounded to a whole number with halves away from zero. Ok false with the
// routine's message when a day has no rate.
struct Potlek {
    bool Ok = false;
    Currency Osszeg;
    QString Hiba;
};
Potlek KesedelmiPotlek(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &ma, Currency szorzo);
// The payable of the invoice as the charge takes it.
Currency Fizetendo(const QSqlDatabase &db, const QVariant &szamlaID);
// "Késedelmi pótlék a " + the invoice's number + " számla alapján".
QString PotlekTetelNev(const QSqlDatabase &db, const QVariant &szamlaID);
// The VAT rate of a charge's item.
inline constexpr int PotlekAfaID = 15;

} // namespace SzamlakMuveletek
