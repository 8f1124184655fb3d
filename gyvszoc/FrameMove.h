#pragma once
// The move routines of the grant frames (EllKiegeszitesMove and its kind), one implementation
// driven by a description of the stored table. Parameters: SZTABLE (the frame's temporary
// table, a "temp_" name of this program), NFELVETELID (the grant; the master of other
// tables) and NSTATE, or the names a description gives for the first two:
//   1: the temporary rows become the grant's stored rows (none for grant 0 or NULL);
//   2: the grant's stored rows become the temporary rows, inside the caller's transaction.
//      With a key, rows carrying a stored key update it, rows without one are inserted, stored
//      rows no temporary row carries are deleted; without a key the rows are replaced whole.
//      The temporary rows then carry the grant;
//   3: the temporary table is emptied.
// The result is 0 or the engine's error number (a failing store changes nothing).

#include <QString>
#include <QStringList>

class RoutineCall;

struct FrameMoveLeiras {
    QString Tabla; // the stored table
    QString Kulcs; // its key column, also a column of the temporary table; empty: none
    QString Felvetel = QStringLiteral("FelvetelID"); // the grant column of both tables
    QStringList Oszlopok; // the moved columns (neither the key nor the grant)
    QString Sorrend; // the order rows are loaded in (a column of the stored table), or empty
    QString TablaParameter = QStringLiteral("SZTABLE"); // the parameter naming the temporary table
    QString FelvetelParameter = QStringLiteral("NFELVETELID"); // the parameter holding the master key
};

int FrameMove(RoutineCall &c, const FrameMoveLeiras &leiras);

// The supplements of a grant (EllKiegeszites).
const FrameMoveLeiras &KiegeszitesMoveLeiras();

// Registers EllKiegeszitesMove; called by registerGyvszocRoutines().
void registerFrameMoveRoutines();
