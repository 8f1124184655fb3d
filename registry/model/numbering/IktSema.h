#pragma once
// What the registry's routines need of the schema: column names given by callers are used only
// when the table has them, temporary tables only when they are this connection's own.

#include "platform/data/RowSet.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class RoutineCall;

namespace IktSema {

// The column of table as the catalogue spells it; empty when the table has no such column.
QString oszlop(QSqlDatabase &db, const QString &table, const QString &name);

// Sets name in fields unless a key of that name (in any case) is there already.
void elore(QVariantMap &fields, const QString &name, const QVariant &value);
// Sets name in fields in place of any key of that name (in any case).
void felulir(QVariantMap &fields, const QString &name, const QVariant &value);

// Runs one statement of a routine's hot path with bound values and returns its rows. The
// statement is prepared once per connection and kept (PostgreSQL would otherwise prepare, run
// and free it: three round trips for one); its rows are read whole and the statement finished.
// A failure throws RoutineError with the engine's error number.
RowSet futtat(RoutineCall &c, const QString &sql, const QVariantList &binds = {});
// The first column of futtat's first row; null without a row.
QVariant ertek(RoutineCall &c, const QString &sql, const QVariantList &binds = {});

// Fails the call as beszur does for a name that is no column of table, before anything is written.
void mezokEllenorzese(RoutineCall &c, const QString &table, const QVariantMap &fields);

// Inserts one row of fields (column name -> value) into table; a name that is no column of
// the table fails the call. With keyColumn the key the database filled is returned, else 0.
qint64 beszur(RoutineCall &c, const QString &table, const QString &keyColumn, const QVariantMap &fields);

// Inserts one row of fields and column (given in code) set to the value of the SQL expression
// (its binds after the fields'), worked out by the insert itself; returns the column's value.
QVariant beszurKifejezessel(RoutineCall &c, const QString &table, const QVariantMap &fields, const QString &column,
                            const QString &expression, const QVariantList &expressionBinds);

// Whether name is a temporary table of this program made for the "#" table hashName
// ("temp_<name>_<n>"; any name of letters and digits when hashName is empty) and held by this
// connection: only such names reach SQL text.
bool sajatIdeiglenes(QSqlDatabase &db, const QString &name, const QString &hashName);

} // namespace IktSema
