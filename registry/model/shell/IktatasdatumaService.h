#pragma once
// The year lists of the processing-date and year dialog, newest first: the years of the active
// register books, of the active archive items, of the active central archive items, of the
// cases due for disposal and of those due for archive transfer.

#include <QList>
#include <QSqlDatabase>

namespace IktatasdatumaService {

QList<int> IktatasEvek(const QSqlDatabase &db);
QList<int> IrattariJelEvek(const QSqlDatabase &db);
QList<int> KozpontiIrattariJelEvek(const QSqlDatabase &db);
QList<int> SelejtezendoEvek(const QSqlDatabase &db);
QList<int> LeveltarozandoEvek(const QSqlDatabase &db);

} // namespace IktatasdatumaService
