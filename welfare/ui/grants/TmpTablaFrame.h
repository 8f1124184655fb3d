#pragma once
// What the grant window's frames over a temporary table share: the currency list, the grant's
// key as a number and the routine that moves the grant's rows into and out of the table.

#include "common/ui/lists/BaseFrame.h"
#include "welfare/model/grants/FrameMove.h"

#include <QString>
#include <QVariant>
#include <functional>

class Dataset;
class QObject;

namespace tmptablaframe {

// The currencies for the frame's lookup, owned by owner.
Dataset *PenznemLista(QObject *owner);

// A field of the open grant list's current row; null when there is none.
QVariant MesterErtek(const Dataset *master, const char *name);
// The current grant's key; null while a grant is inserted or the list is empty.
QVariant Felvetel(Dataset *master);

// The grant's key as a number; 0 for none.
int FelvetelSzam(const QVariant &felvetelID);

// The typed function of a routine that moves a grant's rows between a table and the stored ones.
using Mozgato = std::function<RoutineResult(const QSqlDatabase &db, const QString &table, const QVariant &felvetelID,
                                            int nState)>;
// The shared frame move of a grant frame.
Mozgato FrameMozgato(FelvetelFrame frame);

// The call of the routine that moves the grant's rows between the table and the stored ones.
TMoveProcedure Mozgatas(const Mozgato &mozgato, const QString &table, const QVariant &felvetelID);

// The value of result in the row of ds whose keyField holds key, without moving; null when none.
QVariant Keres(Dataset *ds, const QString &keyField, const QVariant &key, const QString &result);

// The frame closes: the routine drops its temporary table.
void TablaEldobasa(const Mozgato &mozgato, const QString &table);

} // namespace tmptablaframe
