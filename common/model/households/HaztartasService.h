#pragma once
// The rules and statements of households (SzeHaztartas) and their members (SzeTag), apart from
// the windows: the routines InsertHaztartas and newEgyedulalloToHaztartas, the wizard's member
// table, membership look-ups and moves, the recount of the two counts, the "other" role and the
// register's list statements. Every value reaches SQL bound; a failing statement raises
// DatasetError with the engine's message and mapped code.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class Dataset;

inline const QString InsertHaztartasName = QStringLiteral("InsertHaztartas");
inline const QString NewEgyedulalloToHaztartasName = QStringLiteral("newEgyedulalloToHaztartas");

// Results of the routines besides 0 and the engine's error numbers.
enum HaztartasRutinHiba {
    // newEgyedulalloToHaztartas: the client is already a member of a household.
    HaztartasMarTag = 1,
    // InsertHaztartas: the wizard's member table is missing or empty.
    HaztartasNincsTag = 2,
};

// The new-household wizard's member table ("#HaztartasUgyfel"), private to the connection:
// UgyfelID INTEGER PRIMARY KEY, RokoniAgID INTEGER, LakhasznalatID INTEGER,
// SzerepkorEgyeb VARCHAR(30). One row per listed client.
inline const QString HaztartasUgyfelTabla = QStringLiteral("temp_haztartasugyfel");

// The values of a new household, the parameters of InsertHaztartas besides @HaztartasID.
struct HaztartasAdatok {
    QVariant Alapterulet, Egyuttlakok, GyermekekSzama, Szobaszam, Felszobaszam, Komfort;
    QVariant JovPerFo; // 0 from the wizard
    QVariant JovSzamAlap, JAGyermekekSzama, CsaladiOsszetetelID;
    QVariant RogzitoID;
};

namespace HaztartasService {

// Program types whose member changes recount the household (9 has no deliverable).
bool RecountsMembers(int programType);

// --- the wizard's member table ---
// Creates the table when the connection has none (a table left from before is emptied);
// raises DatasetError when the engine refuses.
void CreateHaztartasUgyfelTable(const QSqlDatabase &db);
// Drops the table; never raises.
void DropHaztartasUgyfelTable(const QSqlDatabase &db);

// --- routines ---
// Runs InsertHaztartas with the values over the member table; the new household's id.
// Raises DatasetError with the routine's message when it fails (nothing is then written).
int InsertHaztartas(const QSqlDatabase &db, const HaztartasAdatok &adatok);
// Runs newEgyedulalloToHaztartas: a one-person household for the client; its id. Raises
// DatasetError when it fails.
int NewEgyedulalloToHaztartas(const QSqlDatabase &db, int ugyfelID, int userID);

// --- membership ---
// The household the client is a member of; null when none (HaztartasTag_e).
QVariant TagHaztartasa(const QSqlDatabase &db, const QVariant &ugyfelID);
// Deletes the client's member row (by TagID); rows deleted. Joins an open transaction.
int DeleteMember(const QSqlDatabase &db, const QVariant &ugyfelID);
// Deletes every member row of the household (its SzeHaztartas row stays); rows deleted.
int DeleteHaztartasTagok(const QSqlDatabase &db, const QVariant &haztartasID);
// Sets Egyuttlakok to the household's member rows and GyermekekSzama to those whose role name
// holds "gyermek" or "gyerek" (setGyermekSzamEgyuttlakok), in one statement.
void Recount(const QSqlDatabase &db, const QVariant &haztartasID);
// The recount when the program type recounts; false when it did nothing.
bool RecountFor(const QSqlDatabase &db, int programType, const QVariant &haztartasID);

// The id of the role named "egyéb"; 0 when there is none or the query fails.
int EgyebSzerepkorID(const QSqlDatabase &db);

// The welfare counts copied into the child-protection columns of every household (JovSzamAlap,
// JAGyermekekSzama); rows changed. Raises DatasetError.
int EgyuttlakokAtirasa(const QSqlDatabase &db);

// Removes the client from its household and recounts the household (program types that
// recount) in one transaction; rows deleted.
int RemoveMember(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &haztartasID, int programType);
// Writes the household's own columns (Alapterulet, Szobaszam, Felszobaszam, Komfort,
// CsaladiOsszetetelID, Aktiv, HSNYLakasAllapota, HSNYLakokornyezetMinosege, RogzitoID,
// RogzitesDatuma; others in values are ignored) by its id. Joins an open transaction.
void UpdateHaztartas(const QSqlDatabase &db, const QVariant &haztartasID, const QVariantMap &values);

// --- the register's statements ---
// The upper list: one row per member of a household (H household, T member, U client, Ti
// title, UC primary address, CTe settlement, CUt street, R role), with :Aktiv (the client's) and
// :AktivHaztartasok (the household's); "/*MindenTetel*/" is the row-limit hook.
QString MasterSql(const QSqlDatabase &db);
// The lower list: the members of the household :HaztartasID.
QString DetailSql(const QSqlDatabase &db);
// The member drop-down: active clients (UgyfelID, UgyfelNev, szulido, anyjaneve) by name,
// then birth date.
QString UgyfelListaSql();
// A client's name without title: family + " " + given name (client aliased alias).
QString NevSql(const QSqlDatabase &db, const QString &alias);
// The primary address text of the client's SzeUgyfelCim row aliased UC, settlement CTe, street CUt:
// postal code, settlement, then ", street", " house number", ", hrsz: parcel" where not empty.
QString CimSzovegSql(const QSqlDatabase &db);
// The role column of the members: the own wording for the role named "egyéb", else the name.
QString SzerepkorSzovegSql(const QSqlDatabase &db);
// A client in the member drop-down: name, birth date and mother's name.
QString UgyfelMegjelenites(const QString &nev, const QDate &szulido, const QString &anyjaNeve);
// Sets up the member drop-down's dataset: UgyfelListaSql, its fields and the shown text
// "Megjelenites" (UgyfelMegjelenites).
void SetupUgyfelLista(Dataset &ds);

// Parts of the household register's messages: "%s" filled with the word of the program type.
QString ReplaceKliensUgyfel(const QString &message, const QString &szo9, const QString &szoMas, int programType);

} // namespace HaztartasService

// Registers InsertHaztartas, newEgyedulalloToHaztartas and the client merge's
// SzeUgyfelOsszevonas (UgyfelEgyesitService.h); called once at program start.
void registerHaztartasRoutines();
