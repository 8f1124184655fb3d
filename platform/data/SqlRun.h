#pragma once
// Statements the services run beside their datasets: bound values only, and every multi-step
// change in one transaction.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// Runs sql on db with binds (by position), forward only, once the connection's pending reads
// are put aside. Raises DatasetError (the engine's message, the dialect's error number) when
// the statement cannot be prepared or run.
QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// The first column of the first row of runStatement's result; null without a row.
QVariant runScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// Runs work in a transaction of its own on db, or inside the caller's when one is open: commits
// what it wrote, or rolls back and raises again when work raises.
void runInTransaction(const QSqlDatabase &db, const std::function<void()> &work);
