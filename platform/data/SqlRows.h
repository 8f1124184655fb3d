#pragma once
// Beside runStatement (SqlRun.h): a result read whole, and a statement run without preparing.

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Every row of runStatement's result, each as its column values in order.
QList<QVariantList> runRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// The first column of every row of runStatement's result as a whole number (years, keys).
QList<int> runIntColumn(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// Every row of runStatement's result as a key (its first column) and the key's text (its second):
// the items of a choice list.
QList<QPair<qint64, QString>> runKeyTexts(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// Runs sql as it is, without preparing it (it binds no values; PostgreSQL prepares no DDL), once
// the connection's pending reads are put aside; a CREATE, ALTER or DROP makes the catalogue be
// read again. Raises DatasetError as runStatement does.
QSqlQuery runUnprepared(const QSqlDatabase &db, const QString &sql);
