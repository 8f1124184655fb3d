#pragma once
// Retention dates of the registry: the disposal date and the archive-transfer deadline of a
// case or a collective placed in the office archive, and the disposal date of a document. Plain
// date arithmetic over the archive item's years and its transfer code; a year, month and day
// that form no date (29 February moved onto a common year, a code of 30 February) become the
// month's last day.

#include <QDate>

// What the computation reads of an archive item (IktIrattariJel) and its transfer code
// (IKTkLevido of the item's LtID).
struct IrattariTetelAdat {
    int selejtezesev = 0; // years until disposal
    int ltev = 0; // years until the transfer to the public archive
    bool kozponti = false; // Bmjel: an item of the central plan
    int honap = 0; // the transfer code's month and day
    int nap = 0;
};

struct MegorzesiDatumok {
    QDate selejtezes; // IFSelejtezesdatuma; invalid = empty
    QDate levertar; // IFLevertardatuma; invalid = empty
};

// The day (ev, honap, nap), moved back onto the month's last day when the month is shorter.
QDate ervenyesDatum(int ev, int honap, int nap);

// The dates of a case or collective placed in the archive on irattarba; where the item leaves
// a date alone, the current one (most) stands. Nothing changes without a placement date.
MegorzesiDatumok CalcIrattariHataridok(const QDate &irattarba, const IrattariTetelAdat &tetel,
                                       const MegorzesiDatumok &most);

// A document's disposal date from its arrival: moved by the item's disposal years; emptied by a
// central item without them; else (and without an arrival date) the current one stands.
QDate AlszamSelejtezesDatuma(const QDate &beerkezes, const IrattariTetelAdat &tetel, const QDate &most);
