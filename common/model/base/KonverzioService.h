#pragma once
// The database side of the main windows' conversion tools: the work and its audit row in one
// transaction (the question, "IGEN" and the wait window are Konverzio.h's).

#include "platform/core/MessageBox.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

// A tool: its texts and its work.
struct Konverzio {
    // The entry's caption: named in the "IGEN" window and in the audit row.
    QString Megnevezes;
    // The question answered with Yes or No first; none when empty (the tool asked already).
    QString Kerdes;
    // The wait window's text while the work runs.
    QString VarakozoSzoveg;
    // The message after the work was saved, and its kind; none when empty (the tool tells).
    QString KeszSzoveg;
    unsigned char KeszTipus = mkInformation;
    // The completion box's own title (an information box); the program's title when empty.
    QString KeszCim;
    // The statements, on the program's connection inside the transaction; returns the number of
    // rows changed. Raises DatasetError on failure.
    std::function<int(QSqlDatabase &db)> Munka;
};

// The audit event of a conversion, and its text.
inline constexpr int KonverzioEventType = 13;
QString KonverzioEventText(const QString &szMegnevezes, int nRows);

// Runs one statement with bound values inside a conversion's work; the rows it changed.
// Raises DatasetError with the engine's error.
int KonverzioExec(QSqlDatabase &db, const QString &szSQL, const QVariantList &binds = {});

// The work and its audit row (nUser, none for an id that is no account; the program type as its
// module) in one transaction on db; the rows changed. Raises DatasetError after rolling back.
int RunKonverzioTransaction(QSqlDatabase db, int programType, int nUser, const QString &szMegnevezes,
                            const std::function<int(QSqlDatabase &)> &work);
