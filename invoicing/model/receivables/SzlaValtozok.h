#pragma once
// The letter variables of one issued invoice (payment reminders, invoice statements), written
// into the word processor's variable file (common/model/output/IniCreate.h):
// - MASTER: "&dateh" and "&datehb" (today short and long), every field of the invoice query with
//   its display text, and "&Osszes_hatralek" (the gross total of the customer's unsettled
//   invoices, "#,##0") only when the customer has any;
// - three lists of the customer's invoices, one detail block per invoice ordered by due date, the
//   block numbers running on across the lists: "&HATRALEKOS_SZAMLAK" (unsettled),
//   "&LEJART_SZAMLAK" (unsettled and due on or before the cut-off day) and "&SZAMLAK" (all); an
//   empty list gets one block of "---" values.
// The customer is the buyer's name and address as printed on the invoice, compared as bound
// values with trailing blanks ignored and a missing part equal to an empty one.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace SzlaValtozok {

// The lists' names.
inline const QString HatralekosSzamlak = QStringLiteral("&HATRALEKOS_SZAMLAK");
inline const QString LejartSzamlak = QStringLiteral("&LEJART_SZAMLAK");
inline const QString Szamlak = QStringLiteral("&SZAMLAK");

// One row of a query as the variables see it: the fields' names and display texts, in order.
struct Sor {
    QStringList nevek;
    QStringList szovegek;
};

// Sets "&" + name = value in list, replacing an entry of that name; an empty value is one blank.
void SetValtozo(QStringList &list, const QString &name, const QString &value);
// Every field of the row as a variable.
void AddQueryValtozok(const Sor &sor, QStringList &list);
// Every field name of the row with the value "---".
void AddUresValtozok(const Sor &sor, QStringList &list);

// The invoice query's row of the invoice (its fields' texts empty when there is no such invoice):
// dates "yyyy. mm. dd.", the "_B" dates with the month's name, the net and gross totals
// "#,##0.##", the supplier's account grouped by hyphens, texts as stored.
Sor SzamlaSor(const QSqlDatabase &db, const QVariant &szamlaID);

// The supplier account's hyphens: stored hyphens and blanks left out, then 24 characters get one
// after the 16th and one after the 8th, any other length one after the 8th (a shorter text gets
// it appended, an empty one is "-").
QString SzamlaszamTagolt(const QString &szamla);
// "2026. 05. 04." and "2026. május 04."; empty for an invalid date.
QString RovidDatum(const QDate &date);
QString HosszuDatum(const QDate &date);

// Fills the variable file for the invoice with the cut-off day of the overdue list and today;
// lepes is called after each of the six steps. Raises DatasetError when a statement fails;
// false when the file could not be written.
bool WriteSzlaValtozok(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &hatarido, const QDate &ma,
                       const std::function<void()> &lepes = {});

} // namespace SzlaValtozok
