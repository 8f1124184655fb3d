#pragma once
// The database side of the welfare window's conversion tools: the work and its audit row in one
// transaction (the question, "IGEN" and the wait window are Konverzio.h's).

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

// The audit event of a conversion, and its text.
inline constexpr int KonverzioEventType = 13;
QString KonverzioEventText(const QString &szMegnevezes, int nRows);

// Runs one statement with bound values inside a conversion's work; the rows it changed.
// Raises DatasetError with the engine's error.
int KonverzioExec(QSqlDatabase &db, const QString &szSQL, const QVariantList &binds = {});

// The work and its audit row (nUser; none for an id that is no account) in one transaction on
// db; the rows changed. Raises DatasetError after rolling back.
int RunKonverzioTransaction(QSqlDatabase db, int nUser, const QString &szMegnevezes,
                            const std::function<int(QSqlDatabase &)> &work);
