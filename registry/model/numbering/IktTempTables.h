#pragma once
// The registry's connection-private work tables (the windows' "#" tables): one creating function
// per table, each making "temp_<name>_<number>" on the connection with the columns the windows
// and the move routines rely on, and returning its name (lower case, as PostgreSQL keeps it).
// The number is the window's own, unique within the process. A failure throws DatasetError.

#include <QSqlDatabase>
#include <QString>

namespace IktTempTables {

// "#Iktkapjaktmp": the recipients of the registration window's current document, edited before
// they are written back (Muvelet 0 unchanged, 1 added, 2 modified, 3 deleted).
QString createIktkapjaktmp(const QSqlDatabase &db, qint64 number);
// "#Iktcsopalszam": the group registration's clients and legal persons (KozosID), chosen ones with
// kijelol 1 and their position in sorszam.
QString createIktcsopalszam(const QSqlDatabase &db, qint64 number);
// "#Iktcsopfoszam": the group registration's main numbers, chosen ones with kijelol 1.
QString createIktcsopfoszam(const QSqlDatabase &db, qint64 number);
// "#IRIMPORTUGYFELEK": the group registration's imported client list; ID is the row's record
// number in the imported file.
QString createIrImportUgyfelek(const QSqlDatabase &db, qint64 number);
// The member frames of the disposal and archive-transfer books: the book, the member and the
// member's job title; ID keys a row while it is edited.
QString createSelejttagoktmp(const QSqlDatabase &db, qint64 number);
QString createLeveltarozotagoktmp(const QSqlDatabase &db, qint64 number);

// Drops a work table made above; any other name is left alone.
void dropTempTable(const QSqlDatabase &db, const QString &name);

} // namespace IktTempTables
