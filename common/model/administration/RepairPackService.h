#pragma once
// The database side of a repair pack, apart from the search that fetches it
// (common/administration/RepairPack.h).

#include <QSqlDatabase>
#include <QString>

// Audit event of a repair script run.
constexpr int RepairPackEventType = 10;

// Two database versions are the same ("1.61" read as a number).
bool SameDatabaseVersion(double a, double b);
// A database version as the messages show it ("1.61").
QString DatabaseVersionText(double v);

// Runs the repair script (statements split like a schema step) on db under an advisory lock,
// with the new "pak" value and the audit row of nUser (event 10, for programType), in one
// transaction; "Version" and "pak" are read again inside the lock.
// 1 when it ran, 0 when the database had meanwhile left the pack's version or got the pack,
// -1 with the reason in error when it failed and nothing changed.
int RunRepairScript(QSqlDatabase db, int programType, const QString &script, double ver, int pakver, int nUser,
                    QString &error);
