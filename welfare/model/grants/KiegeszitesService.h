#pragma once
// The supplements of a grant while the grant window edits them: rows of the frame's temporary
// table (one per range of months, amount and currency), stored by EllKiegeszitesMove.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace KiegeszitesService {

// The rows of the temporary table whose start lies in the month of datum.
int HonapSorai(const QSqlDatabase &db, const QString &table, const QDate &datum);
// The rows of the temporary table.
int Sorok(const QSqlDatabase &db, const QString &table);
// The last day of the month of datum.
QDate HonapVege(const QDate &datum);

} // namespace KiegeszitesService
