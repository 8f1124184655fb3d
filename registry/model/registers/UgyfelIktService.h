#pragma once
// The registry's client register apart from its window: the list's order and the references
// the schema cannot hold. Every value is bound; a failing statement raises DatasetError.

#include <QSqlDatabase>
#include <QString>

namespace UgyfelIktService {

// The list's order: the name without title, in the Hungarian order, then the key.
QString NevSzerintiRendezes(const QSqlDatabase &db);
// Cases naming the client as their party. The case's client column holds -1 for the unknown
// client, so it carries no reference and the delete asks here.
int UgyiratSzama(const QSqlDatabase &db, int ugyfelId);

} // namespace UgyfelIktService
