#pragma once
// The conversion of a family-and-child welfare institution's database to the institutional
// registry ("Intézményi iktató aktiválás"), without widgets. In one transaction on the
// connection, with the connection's change logging off for it:
//   - the address types "Lakóhely", "Tartózkodási hely", "Egyéb", "Település szintű lakcím" get
//     the registry's module bit 0x800 (other bits kept);
//   - units 1 and 2 are renamed to the service and the centre;
//   - the registry's template "Gyűjtős előadó ív" is deleted;
//   - the senders (IktKikuldo) and addressees (IktCimzett) are replaced by the institution's
//     roles;
//   - archive items, case types, branches and branch groups (local and central), main-number and
//     sub-number templates and case-file locations are emptied;
//   - the code-table texts of IktKikuldo and IktBekuldo become "Feladó" and "Küldő";
//   - the DBParams integer "IntezmenyiIktato" becomes 1, last;
//   - one audit row (event 13).
// A failure rolls everything back. Registered cases that refer to an archive item stop it
// before anything changes.

#include <QSqlDatabase>
#include <QString>

namespace IntezmenyiKonverzio {

// The right that shows the entry and lets the conversion run.
inline constexpr int Jog = 11052;
// The audit event of the conversion.
inline constexpr int EventType = 13;
QString EventText();

// Why the database cannot be converted, or empty when it can.
QString Akadaly(const QSqlDatabase &db);

// Runs the conversion for the user. Raises DatasetError (with a message naming the cause) after
// rolling back.
void Futtat(const QSqlDatabase &db, int nUser);

} // namespace IntezmenyiKonverzio
