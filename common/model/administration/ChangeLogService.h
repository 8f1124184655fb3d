#pragma once
// The change-log page apart from its window: the program type's entries of the database's
// change log (ChangeLog) published in the last six months (by the database's clock), newest
// first, as HTML (its head names code page 1250); an empty page without a connection. Raises
// DatasetError when the log cannot be read.

#include <QSqlDatabase>
#include <QString>

QString ChangeLogPage(const QSqlDatabase &db, int programType);
