#pragma once
// The kinds of local government (IKTOnkormtipus, ids 1 to 6) and the central item's column
// that holds each kind's disposal code. The column is always taken from this map, never from
// the row's fieldname: a row whose fieldname names another column is refused.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace IktOnkormTipus {

// "Hibás önkormányzat típus: %1" with the row's fieldname.
QString HibasTipus(const QString &fieldname);

// I_Megyei, II_Fovarosi, III_Megyei, IV_keruleti, V_Varosi, VI_Kozsegi: kinds 1 to 6.
const QStringList &Oszlopok();
// The column of a kind; empty for an id outside 1..6.
QString Oszlop(int tipusID);
// True when the row's fieldname is the map's column of its id (letter case ignored).
bool Egyezik(int tipusID, const QString &fieldname);
// The years of the central items (IktIrattariJelkozos), the latest first.
QList<int> KozosEvek(const QSqlDatabase &db);

} // namespace IktOnkormTipus
