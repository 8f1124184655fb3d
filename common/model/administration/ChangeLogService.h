#pragma once
// The change-log page apart from its window: the running program's entries of the database's
// change log (ChangeLog) published in the last six months, newest first, as HTML (its head
// names code page 1250). Raises DatasetError when the log cannot be read.

#include <QString>

QString ChangeLogPage();
