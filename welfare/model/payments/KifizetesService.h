#pragma once
// The payment items register: the items due in a month of a module's grants (EllKifizetesView,
// titles of DBTipus 0 or 2), its kind and title lists, and the group amount change through
// EllPenzugyView, which touches only the unpaid items the list shows.

#include "welfare/model/payments/GeneralasService.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>

class Dataset;

namespace Kifizetes {

// The list's conditions: the month (any day of it), the module, the kind and title (0 = all).
struct Szuro {
    QDate Honap;
    int ModulID = 0;
    int EllFormaID = 0;
    int JogcimID = 0;
};

// The kinds of a module (DBTipus 0 or 2, inactive ones too, never 4001 and 4002) after a first
// row 0 "<Minden tétel>", by name.
QList<Generalas::Elem> Ellatasok(const QSqlDatabase &db, int modul);
// The active titles of a kind (DBTipus 0 or 2) after a first row 0 "<Minden tétel>": the name,
// " / " and "Rendszeres" or "Egyszeri"; by text.
QList<Generalas::Elem> Jogcimek(const QSqlDatabase &db, int ellForma);

// Sets the dataset's statement and parameters. Fields: PugyID, ModulID, EllFormaID, JogcimID,
// UgyfelNev, SzulIdo, AnyjaNeve, UtalasOsszeg, RovidNev, Kepviselo, Fizetve, EsedekesDatum, FizetveSzoveg
// ("Nincs fizetve", "Részben fizetve", "Fizetve").
void Lekerdezes(Dataset &q, const Szuro &sz);

// The number of unpaid items of the list that a group change would set.
int ModositandokSzama(const QSqlDatabase &db, const Szuro &sz);
// Sets the amount of the list's unpaid items to osszeg and marks them as individual amounts,
// in one transaction; returns the number of items changed. Raises DatasetError on failure.
int CsoportosModositas(const QSqlDatabase &db, const Szuro &sz, Currency osszeg);

} // namespace Kifizetes
