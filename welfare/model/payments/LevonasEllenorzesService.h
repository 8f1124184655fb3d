#pragma once
// The deduction split check: the split rows of grants (PugyLevonas) in force in a month that
// send the deducted amount both to a client and to a legal person, and their CSV file. The
// monthly generation runs only when the check lists none.

#include <QDate>
#include <QString>

class Dataset;

namespace LevonasEllenorzes {

// Sets the dataset's statement and parameters: the faulty rows of a kind (0 = every kind) in
// force on datum (from the first day of the month of their start to their end; an empty end is
// open), by client name and birth date. Fields: UgyfelNev, SzulIdo, FelvUgyiratszam,
// LevonasKezdete, CelU, CelJ.
void lekerdezes(Dataset &q, const QDate &datum, int ellFormaID);

// "HibasBontasok.csv" in the user's data folder.
QString csvFajl();
// Writes the rows of the open dataset: the line "Határozatszám; Ügyfél neve; Szül.idő", then
// per row 'file number'; name; 'birth date (a value holding ";" or a double quote is quoted,
// its quotes doubled). Code page 1250, CR LF; an existing file is replaced. Raises DatasetError
// when the file cannot be written.
void csvMentes(Dataset &q, const QString &fileName);

} // namespace LevonasEllenorzes
