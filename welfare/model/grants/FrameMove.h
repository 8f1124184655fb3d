#pragma once
// The move routines of the grant frames (EllKiegeszitesMove and its kind), one implementation
// driven by a description of the stored table. Parameters: SZTABLE (the frame's temporary
// table, a "temp_" name of this program), NFELVETELID (the grant, or the master row of
// another table) and NSTATE, or the names the description gives:
//   1: the grant's stored rows become the temporary rows (none for grant 0 or NULL);
//   2: the temporary rows become the grant's stored rows, inside the caller's transaction.
//      With a key, rows carrying a stored key update it, rows without one are inserted, stored
//      rows no temporary row carries are deleted; without a key the rows are replaced whole.
//      The temporary rows then carry the grant;
//   3: the temporary table is emptied.
// The result is 0 or the engine's error number (a failing store changes nothing).

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct FrameMoveLeiras {
    QString Tabla; // the stored table
    QString Kulcs; // its key column, also a column of the temporary table; empty: none
    QString Felvetel = QStringLiteral("FelvetelID"); // the grant column of both tables
    QStringList Oszlopok; // the moved columns (neither the key nor the grant)
    QString Sorrend; // the order rows are loaded in (a column of the stored table), or empty
    // The routine's parameter names: the temporary table, the grant, the state.
    QString TablaParam = QStringLiteral("SZTABLE");
    QString FelvetelParam = QStringLiteral("NFELVETELID");
    QString AllapotParam = QStringLiteral("NSTATE");
};

int FrameMove(RoutineCall &c, const FrameMoveLeiras &leiras);
// The same in a transaction of its own (a savepoint in the caller's open one): tabla the frame's
// temporary table, mester the grant (or master row), allapot the state. nev names the routine in
// messages only.
RoutineResult FrameMoveFuttatas(const QSqlDatabase &db, const QString &nev, const FrameMoveLeiras &leiras,
                                const QString &tabla, const QVariant &mester, int allapot);

// The grant frames' move routines below, for C++ callers.
enum class FelvetelFrame { Kiegeszites, OsszegBontas, KornyezetVizsgalat, Felulvizsgalat, OnkentesMunka };
RoutineResult FelvetelFrameMove(const QSqlDatabase &db, FelvetelFrame frame, const QString &tabla,
                                const QVariant &felvetelID, int allapot);

// The supplements of a grant (EllKiegeszites).
const FrameMoveLeiras &KiegeszitesMoveLeiras();
// The split rows (PugyLevonas) and the environment studies (EllKornyezetVizsgalat), replaced
// whole; the reviews (EllFelulvizsgalat) and the voluntary work (EllOnkentesMunka, parameters
// table, ID and nstate), which keep their keys.
const FrameMoveLeiras &OsszegBontasMoveLeiras();
const FrameMoveLeiras &KornyezetVizsgalatMoveLeiras();
const FrameMoveLeiras &FelulvizsgalatMoveLeiras();
const FrameMoveLeiras &OnkentesMunkaMoveLeiras();

// Registers EllKiegeszitesMove, EllOsszegBontasMove, EllKornyezetVizsgalatMove,
// EllFelulvizsgalatMove and EllOnkentesMunkaMove; called by registerGyvszocRoutines().
void registerFrameMoveRoutines();
