#pragma once
// Beside runStatement (SqlRun.h): a result read whole, and a statement run without preparing.

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Every row of runStatement's result, each as its column values in order.
QList<QVariantList> runRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// Runs sql as it is, without preparing it (it binds no values; PostgreSQL prepares no DDL), once
// the connection's pending reads are put aside; a CREATE, ALTER or DROP makes the catalogue be
// read again. Raises DatasetError as runStatement does.
QSqlQuery runUnprepared(const QSqlDatabase &db, const QString &sql);
