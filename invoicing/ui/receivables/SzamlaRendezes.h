#pragma once
// The settlement of one issued invoice, as the receivables and the issued invoices ask it: the
// date dialog "Számla rendezése" from the remembered day, the question about a day before the
// invoice date, the day remembered for the next time, then Fizetve and DatumFizetve written.

#include <QDate>
#include <QSqlDatabase>
#include <QVariant>

class QObject;

// False when the user stopped it; a failed write raises DatasetError and changes nothing.
bool SzamlaRendezese(QObject *owner, int userID, const QSqlDatabase &db, const QVariant &szamlaID, const QDate &kelte);
