#pragma once
// The rules and statements of families (SzeCsalad) and their dated memberships (SzeCsaladTag),
// apart from the windows: the routine UgyfelCsaladAdatokAtveszHaztartasbol, the family role
// list, the duplicate check, the writes of both lists of the families register (each one
// transaction), the deletes and the list statements. Every value reaches SQL bound; a failing
// statement raises DatasetError with the engine's message and mapped code.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

inline const QString UgyfelCsaladAdatokAtveszHaztartasbolName = QStringLiteral("UgyfelCsaladAdatokAtveszHaztartasbol");

// One membership row as the register writes it. Empty dates, a parents' relation of 0 and a
// composition of 0 are written empty.
struct CsaladTagAdatok {
    QVariant ID; // the row; null for a new one
    QVariant CsaladID;
    QVariant UgyfelID;
    QVariant RokoniAgID;
    QVariant TagsagKezdete;
    QVariant TagsagVege;
    bool CsaladdalEgyuttEl = true;
    QVariant SzulokKapcsolata;
    QVariant CsaladiOsszetetelID;
};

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

// The upper list's new row: a new family and its first member, the family's composition set on
// the member; one transaction. The new row's id (its family in *csaladID).
int InsertCsaladTag(const QSqlDatabase &db, const CsaladTagAdatok &adatok, int *csaladID = nullptr);
// The upper list's changed row by ID (family, client, role, dates, parents' relation, lives-with
// flag, composition), then the row's composition on every row of its family; one transaction.
void UpdateCsaladTag(const QSqlDatabase &db, const CsaladTagAdatok &adatok);
// The lower list's new row in adatok.CsaladID (the parents' relation stays empty); its id.
int InsertAlsoTag(const QSqlDatabase &db, const CsaladTagAdatok &adatok);
// The lower list's changed row by ID (the parents' relation is kept).
void UpdateAlsoTag(const QSqlDatabase &db, const CsaladTagAdatok &adatok);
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
// The composition list, by name.
QString OsszetetelSql();

// --- the family tab ---
// The members of the client's family valid at the date, at most 100 rows: the family of the
// client's latest membership (highest ID) valid at the date; bound :UgyfelID and :Datum.
QString CsaladTabSql(const QSqlDatabase &db);

} // namespace CsaladService

// Registers UgyfelCsaladAdatokAtveszHaztartasbol; called once at program start.
void registerCsaladRoutines();
