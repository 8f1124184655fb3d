#pragma once
// The writes the data layer made to each table in this process (a dataset's post and delete, a
// command's INSERT, UPDATE or DELETE), counted, so that a list read earlier can tell that a
// table it shows was written since. Table names compare without regard to case.

#include <QString>
#include <QStringList>

void noteTableWritten(const QString &table);
// The writes noted for the tables, summed: it grows whenever any of them is written.
quint64 tableWriteCount(const QStringList &tables);
// The table an INSERT, UPDATE or DELETE statement writes; empty for any other statement.
QString writtenTable(const QString &sql);
