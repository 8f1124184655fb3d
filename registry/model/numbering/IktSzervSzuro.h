#pragma once
// The unit filter of the registry's lists: a user sees a row whose organisational unit is one of
// the user's own units (IktSzervDolgozo rows with the user's UserID), or every row with right
// 11047. The condition names the parameters :UserID and :Jog11047 (1 without the right), which
// the list binds; no value is ever written into the text.
//
//   quMaster->setSql("SELECT ... FROM IktIktatoKonyv WHERE IKEv = :Ev AND " + IktSzervSzuro::Feltetel("SzervID"));
//   IktSzervSzuro::Kot(*quMaster, userID, JogosultMindenEgysegre);
//
// A list built through ListFilter takes it as a search (Hozzaad) and binds the same way.

#include <QList>
#include <QString>

class Dataset;
class ListFilter;
struct Param;

namespace IktSzervSzuro {

// The right that widens the filter to every unit.
constexpr int MindenEgysegJog = 11047;

// The condition on the unit column of the list (without the word WHERE).
QString Feltetel(const QString &szervOszlop);
// The condition as a search of the list's filter.
void Hozzaad(ListFilter &filter, const QString &szervOszlop);
// The value of :Jog11047: 1 for a user without the right, 0 with it.
int Jog11047(bool mindenEgyseg);
// The two parameters with their values.
QList<Param> Parameterek(int userID, bool mindenEgyseg);
// Binds both parameters on the list.
void Kot(Dataset &ds, int userID, bool mindenEgyseg);

} // namespace IktSzervSzuro
