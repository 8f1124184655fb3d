#pragma once
// The rules and statements of families (SzeCsalad) and their dated memberships (SzeCsaladTag),
// apart from the windows: the routine UgyfelCsaladAdatokAtveszHaztartasbol, the family role
// list, the duplicate check, a new family, the composition spread, the deletes and the list
// statements. Every value reaches SQL bound; a failing statement raises DatasetError with the
// engine's message and mapped code.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

inline const QString UgyfelCsaladAdatokAtveszHaztartasbolName = QStringLiteral("UgyfelCsaladAdatokAtveszHaztartasbol");

namespace CsaladService {

// The names of the family roles, in the list's order of the original.
const QStringList &SzerepkorNevek();
// The family roles are offered in the child-protection and welfare programs only.
bool HasSzerepkorok(int programType);
// The ids of the family roles (SzeRokoniAg rows named one of SzerepkorNevek without regard to
// case) in order of Sorrend, then name; empty for a program type without family roles.
QList<int> SzerepkorIDs(const QSqlDatabase &db, int programType);
// The role list's statement over the ids (ID, MEGNEVEZES, sorrend), bound as :R0, :R1 ...; a
// statement that lists nothing when ids is empty.
QString SzerepkorSql(const QList<int> &ids);
// Whether the lower list shows the role's name ("anya" to "örökbefogadott gyermek").
bool SzerepkorLathato(const QString &nev);

// The number of rows of the client in the family (family -1 when the row has none yet).
int UgyfelEllenorizCsaladban(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID);
// The duplicate rule: true when the write must be refused ("Ez az ügyfél már tagja a
// családnak. "): the client is in the family and the row is new or its client was changed.
bool MarTag(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID, bool ujSor,
            const QVariant &eredetiUgyfelID);

// A new family (Megjegyzes empty); its id. Joins an open transaction.
int UjCsalad(const QSqlDatabase &db);
// Every row of the family gets the composition; rows changed. Joins an open transaction.
int OsszetetelTerjesztes(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &osszetetelID);

// Deletes the family's members (the SzeCsalad row stays); rows deleted.
int DeleteCsalad(const QSqlDatabase &db, const QVariant &csaladID);
// Deletes the client's rows in the family; rows deleted.
int DeleteCsaladTag(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &ugyfelID);

// Runs UgyfelCsaladAdatokAtveszHaztartasbol; the family written (0 when nothing was). Raises
// DatasetError when it fails (nothing is then written).
int AtvetelHaztartasbol(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &csaladID);
// The number of members of the client's household (0 without one).
int HaztartasTagokSzama(const QSqlDatabase &db, const QVariant &ugyfelID);

// --- the register's statements ---
// The upper list: the memberships of active clients.
QString MasterSql(const QSqlDatabase &db);
// The lower list: the active members of the family :CsaladID.
QString DetailSql(const QSqlDatabase &db);
// The lower list's role column: the name of the nine parent and child roles, else empty.
QString RokoniAgSzovegSql(const QSqlDatabase &db);
// The client's membership row in the family; null when none.
QVariant CsaladTagID(const QSqlDatabase &db, const QVariant &csaladID, const QVariant &ugyfelID);

// --- the family tab ---
// The members of the client's family valid at the date, at most 100 rows: the family of the
// client's latest membership (highest ID) valid at the date; bound :UgyfelID and :Datum.
QString CsaladTabSql(const QSqlDatabase &db);

} // namespace CsaladService

// Registers UgyfelCsaladAdatokAtveszHaztartasbol; called once at program start.
void registerCsaladRoutines();
