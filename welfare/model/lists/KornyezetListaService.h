#pragma once
// The statements of the environment-study list and of the paid advances list. Dates are bound
// as date values: a range covers its first day from 0:00 and its last day to 23:59:59.

#include "platform/data/RowSet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dataset;

namespace KornyezetLista {

// 1 the planned check, 2 the first study, 3 the repeated study, 4 the last study.
enum Mod { Tervezett = 1, Elso = 2, Pot = 3, Utolso = 4 };

// Every distinct result text of the studies.
QStringList eredmenyek(const QSqlDatabase &db);
// Sets the dataset's statement and parameters for the mode: the range applies to the planned
// check (mode 1) or to the study date of the mode; with kellEredmeny only the studies of that
// result. A study without a repeated check is never listed in mode 3; in mode 4 it counts by
// its first date and result.
void lekerdezes(Dataset &q, int mod, const QDate &tol, const QDate &ig, bool kellEredmeny, const QString &eredmeny);
// The report's title.
QString cim(int mod, const QString &eredmeny);

// The advances paid between tol and ig (whole days), by benefit kind: EllFormaTeljesNev,
// UgyfelNev, SzulIdo, FelvUgyiratszam, Datum, HatarozatSzam, Osszeg, HaviReszlet.
RowSet elolegek(const QSqlDatabase &db, const QDate &tol, const QDate &ig);

} // namespace KornyezetLista
