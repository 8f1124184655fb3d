#pragma once
// The data module's services that work on a connection they are given, for model code that
// is handed its connection and the program type instead of reaching the data module.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// One AdmLog row on db for the program type, inside whatever transaction db has open; raises
// on failure. UserID is left out when vUser is Null; the time is the database's.
void SaveLogOn(const QSqlDatabase &db, int programType, const QVariant &vUser, int nType, const QString &szEventStr);

// Creates the first user of the database on db, an administrator (group 2), in one
// transaction; passwordHash is the stored hash text. Refused when the database already has a
// user. Returns the new UserID, 0 on failure (with the reason in error).
int CreateFirstAdministratorOn(QSqlDatabase db, const QString &loginName, const QString &fullName,
                               const QString &passwordHash, QString *error = nullptr);
