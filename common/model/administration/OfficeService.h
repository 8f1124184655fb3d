#pragma once
// The office record's rules apart from its windows: the move routine of the office's sites
// between CSSIntezmenyTelephelyCimek and a window's work table, and the typed addresses.

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// SpIntezmenyTelephelyMove: @table the work table (only a "temp_" name of this program),
// @IntezmenyID the office, @muvelet 1 fill the work table, 2 write it back (rows entered before
// the office had a key included), 3 drop it. The program registers it at start (the frame does
// on first use when nobody has).
void registerIntezmenyRoutines();
inline const QString SpIntezmenyTelephelyMoveName = QStringLiteral("SpIntezmenyTelephelyMove");
// SpIntezmenyTelephelyMove for C++ callers.
RoutineResult IntezmenyTelephelyMozgatas(const QSqlDatabase &db, const QString &table, const QVariant &intezmenyID,
                                         int muvelet);

// Addresses typed into the office window (main address or a site) while the settlement register
// has no window of its own. Both run on db inside the caller's transaction, add to the register
// what is missing, and raise DatasetError with a message in the system's words when a text is too
// long (nothing is written then). An empty name gives Null.
// The settlement of the name and postcode (of the name alone without a postcode; one of the name
// kept without a postcode takes the postcode), added to CimTelepules when missing; a postcode
// without a name is refused.
QVariant ResolveTypedTelepules(QSqlDatabase db, const QString &irSzam, const QString &telepulesNev);
// The street of the name in the settlement (Null: none), or one the street list shows under that
// text (name and kind of public place); added to CimUtca when missing.
QVariant ResolveTypedUtca(QSqlDatabase db, const QVariant &telepulesID, const QString &utcaNev);
