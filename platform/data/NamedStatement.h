#pragma once
// A statement with named parameters run beside the datasets, as runStatement runs one with
// values by position.

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct Param;

// runStatement with named parameters (":name", without regard to case) bound from params; a
// name without a value binds NULL. Raises DatasetError as runStatement does.
QSqlQuery runNamedStatement(const QSqlDatabase &db, const QString &sql, const QList<Param> &params);
