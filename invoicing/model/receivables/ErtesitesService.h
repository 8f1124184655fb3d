#pragma once
// The notifications of legal-entity customers (szlaert): dated notes that remind the user to
// contact the customer, repeating every given number of months. Dates are bound as values; the
// months are added on the calendar by the dialect, a day missing from the target month clipped
// to its end (2026-01-31 + 1 month is 2026-02-28).

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace ErtesitesService {

// Every notification with its legal entity's name (nev), latest first.
QString ListaSql();

// Moves every notification of the legal entity on by the months.
void Kovetkezo(const QSqlDatabase &db, const QVariant &ugyfelID, int honap);
// Deletes every notification of the legal entity; the number deleted.
int Torles(const QSqlDatabase &db, const QVariant &ugyfelID);
// A new notification.
void Uj(const QSqlDatabase &db, const QVariant &ugyfelID, const QDate &ertesit, int honap, const QString &szoveg);
// Whether a legal entity of that id exists.
bool VanJogiSzemely(const QSqlDatabase &db, const QVariant &ugyfelID);

} // namespace ErtesitesService
