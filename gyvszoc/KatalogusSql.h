#pragma once
// Statements the benefit-catalogue services run beside their datasets: bound values only, and
// every multi-step change in one transaction.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace katalogus {

// Runs sql with binds (by position), forward only, after the connection's pending reads are
// put aside. Raises DatasetError (the engine's message and error number) on failure.
QSqlQuery statement(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// The first column of the first row; null without a row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// Runs work in a transaction of its own, or inside the caller's when one is open: commits, or
// rolls back and raises again when work raises.
void inTransaction(const QSqlDatabase &db, const std::function<void()> &work);

} // namespace katalogus
