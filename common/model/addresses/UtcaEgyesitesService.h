#pragma once
// The street merge's rules and statements apart from its window: the two lists over a selection
// of street keys, the merge, and the two automatic pairings (equal names, trailing dot). Keys
// are whole numbers written into the lists' text; names and types are bound.

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace UtcaEgyesitesService {

// A column holding street keys that a merge re-points.
struct UtcaKulcs {
    QString tabla;
    QString oszlop;
};
// The thirteen street-key columns of the suite's programs, in the order they are re-pointed;
// some of them hold no reference, and other programs' tables may be missing here.
const QList<UtcaKulcs> &ProgramokUtcaKulcsai();
// What a merge re-points, in order: the columns of ProgramokUtcaKulcsai the database has, then
// every other reference the database holds to CimUtca(UtcaID). Raises DatasetError when the
// catalogue cannot be read.
QList<UtcaKulcs> UtcaKulcsok(QSqlDatabase db);

// The statements of list 1 (streets not selected) and list 2 (the selection), by name.
QString Lista1Sql(const QList<int> &kivalasztas);
QString Lista2Sql(const QList<int> &kivalasztas);

// A street's full name after the merge: the new name, a blank and the type's name.
QString UjUtcaNev(const QString &ujNev, const QString &jellegNev);

// Merges the selected streets into the survivor in one transaction: every street key of the
// others is re-pointed to it, the others are deleted, and the survivor takes the new name and
// type (its full name rebuilt). A survivor outside the selection does nothing. Raises
// DatasetError on a failure (nothing changed then).
void Egyesit(QSqlDatabase db, const QList<int> &kivalasztas, int megmarado, const QString &ujNev, int jellegId);

// Equal names (F4): the streets of the first own name that more than one street holds; empty
// when there is none.
QList<int> AzonosNevek(QSqlDatabase db);
// Trailing dot (F5): the first street whose full name ends with a dot and has a pair (the same
// name without the dot, or with it): the keys of both; empty when no street yields a pair.
QList<int> PontosNevek(QSqlDatabase db);

// The public-space types for the survivor's type box: (KozJellegID, Megnevezes) by name.
QList<QPair<int, QString>> KozterJellegek(QSqlDatabase db);

} // namespace UtcaEgyesitesService
