#pragma once
// Repayment obligations (ELL_Visszafizetendo): the instalment rows' months, the fixed value
// lists of the obligation's data and the move routine of the instalments.
//   EllVisszafizetendoReszletek_MOVE (@VisszafizetendoID the obligation, @NSTATE, @TablaNev the
//   frame's temporary table): 1 fills the table with the obligation's instalments (empties it
//   for a null key), 2 replaces the obligation's instalments with the table's rows, 3 empties
//   the table; 0 on success. Declared in that order, so "exec ... 12, 2, 'temp_x'" calls it.

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dialect;
struct FrameMoveLeiras;

namespace VFizService {

// The month of a date as the instalment grid shows it ("2025.03"); empty for none.
QString HonapSzoveg(const QDate &datum);

// The first day of a new instalment row's month: the month after the latest end among the
// table's rows; without rows the month of the knowledge date, or of ma when there is none.
QDate UjSorHonapja(const QSqlDatabase &db, const QString &table, const QDate &tudomasSzerzes, const QDate &ma);

// A fixed value list: key and text.
struct KodSzoveg {
    QString Kod;
    QString Szoveg;
};
// The equity decision (Meltanyossag): 'A', 'B', 'C'.
const QList<KodSzoveg> &MeltanyossagLista();
// The rhythm of repayment (Rendszeresseg): 'H', 'E', 'N', 'X'.
const QList<KodSzoveg> &RendszeressegLista();
// The SELECT of a value list (columns Kod, Megnevezes): a row with null key and empty text
// first, then the list in its order.
QString ErtekListaSql(const Dialect &d, const QList<KodSzoveg> &lista);

// The instalments as the shared move routine stores them: replaced whole, in start order.
const FrameMoveLeiras &ReszletekMoveLeiras();
inline const QString ReszletekMoveName = QStringLiteral("EllVisszafizetendoReszletek_MOVE");
// EllVisszafizetendoReszletek_MOVE for C++ callers.
RoutineResult ReszletekMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &visszafizetendoID,
                                int allapot);

// Registers EllVisszafizetendoReszletek_MOVE; called by registerGyvszocRoutines().
void registerVFizRoutines();

} // namespace VFizService
