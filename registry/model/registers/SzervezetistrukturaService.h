#pragma once
// The rules of the organisation structure (IktSzervEgyseg as a tree, IktSzervDolgozo as its
// members), without widgets: the statements of the unit tree and the member list, the repair
// of empty parents, the deletion of a unit and the program user of a member.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace SzervezetistrukturaService {

// The parent of a unit at the top of the tree.
constexpr int GyokerSzulo = 0;

QString TreeSql();
QString MemberSql();
QString MemberDeleteSql();
// The active case officers the member and substitute look-ups list.
QString UgyintezoSql();

// Units whose parent is empty are put at the top of the tree, in one transaction; true when
// there were such units.
bool JavitUresSzulok(const QSqlDatabase &db);
bool VanAlszervezete(const QSqlDatabase &db, const QVariant &szervID);
bool VanTagja(const QSqlDatabase &db, const QVariant &szervID);
enum class SzervTorles { Torolve, VanAlszervezete };
// Deletes a unit in one transaction: refused (VanAlszervezete, nothing written) while it has
// sub-units (checked again inside the transaction); a unit referred to by books, bands or
// cases is refused by the database (DatasetError 547).
SzervTorles TorolSzerv(const QSqlDatabase &db, const QVariant &szervID);
QString AlszervezetUzenet();

// The program user of a staff member; Null when the staff member has none.
QVariant DolgozoUserID(const QSqlDatabase &db, const QVariant &dolgozoID);
// A member row's substitute may not be the member.
bool UgyanazAHelyettes(const QVariant &dolgozoID, const QVariant &helyetesID);
QString UgyanazUzenet();

} // namespace SzervezetistrukturaService
