#pragma once
// The statements of the registry's event-log viewer (TfrmIktatoAdmlog): the audit log's rows of
// the registry (program type 12) and of no program, with the user's, the event type's and the
// program's names. The list is read-only; a delete removes the one row of its key.

#include <QString>
#include <QStringList>

namespace IktAdmlog {

// The list's template, its lines as the window's list takes them (no row limit).
QStringList listSql();
// The delete of the current row; :LogID is the row's key.
QString deleteSql();

} // namespace IktAdmlog
