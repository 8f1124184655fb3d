#pragma once
// The writes the data layer made to each table in this process (a dataset's post and delete, a
// command's INSERT, UPDATE or DELETE), counted, so that a list read earlier can tell that a
// table it shows was written since. Table names compare without regard to case.

#include <QString>
#include <QStringList>

class Dataset;

void noteTableWritten(const QString &table);
// The writes noted for the tables, summed: it grows whenever any of them is written.
quint64 tableWriteCount(const QStringList &tables);
// The table an INSERT, UPDATE or DELETE statement writes; empty for any other statement.
QString writtenTable(const QString &sql);

// What a list read (opened or refreshed): the tables its columns come from and their writes
// then. Kept by the dataset reader; forgotten when the list goes.
void noteTablesRead(const Dataset *ds, const QStringList &tables);
void forgetTablesRead(const Dataset *ds);
// True when a table the list's columns come from was written through the data layer since the
// list was read; never for a closed or in-memory list.
bool tablesWrittenSinceRead(const Dataset &ds);
