#pragma once
// Item ids of invoices. Working items (SzlaSzamlaTetel) and issued items (SzlaKimentSzamlaTetel)
// draw TetelID from one counter, SzlaTetelSeq: a sequence on PostgreSQL, a one-row table moved
// on under the write lock on SQLite. The editor, the finishing routine and the register's new
// items all take their ids here, so two workstations never write the same id and an issued
// invoice's items never meet a working item's id.

#include <QSqlDatabase>

namespace SzlaTetelID {

// The next item id. On SQLite it is taken inside the caller's transaction, if one is open, and
// given back with its rollback; on PostgreSQL a value once taken is never handed out again.
// Throws DatasetError when the counter cannot be read.
qint64 next(QSqlDatabase &db);

} // namespace SzlaTetelID
