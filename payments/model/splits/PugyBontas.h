#pragma once
// The split rows of a payment item, as the database keeps them. Triggers run PugyBontasKeszit in
// the writer's transaction after an item is inserted or its amount, due date, payee, address,
// account, currency or transfer type changes and after a deduction of its grant changes, and
// PugyAllapotFrissit after an advance changes; a routine that changes split rows itself calls
// PugyAllapotFrissit.
//
// PugyBontasKeszit: an unpaid item none of whose rows is claimed by a run (ProcessID), paid or
// advanced gets its rows anew: one per deduction of its grant whose period (from its start
// month's first day, an empty end open) touches the due month, in LevonasID order, the fixed
// amount or the percentage of the item's amount rounded to the whole forint half to even, cut
// to what is left, with the deduction's target, the target's address and account and the
// deduction's transfer type (else the target's, else the item's); then one title-12 row with
// the rest, to the item's payee (the grant's client when the item names none), its address and
// account, with the item's transfer type. Any other item is left as it is.
//
// PugyAllapotFrissit: a split row is 'F' when a transaction paid it, 'R' when advances cover
// part of it, else 'N'; the item is 'F' when all its rows are, 'R' when any is 'F' or 'R', else
// 'N', and its UtalasDatum is its rows' latest. An item without rows is left as it is.

#include <QSqlDatabase>

namespace PugyBontas {

// The payee row of an item: the net amount transferred; every other title is a deduction.
constexpr int UgyfelnekJogcim = 12;

// Run the rules for one item on db, inside the caller's transaction when one is open. Raise
// DatasetError on an engine error.
void PugyBontasKeszit(const QSqlDatabase &db, qint64 pugyID);
void PugyAllapotFrissit(const QSqlDatabase &db, qint64 pugyID);

} // namespace PugyBontas
