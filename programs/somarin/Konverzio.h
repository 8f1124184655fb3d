#pragma once
// Tools of the welfare main window that rewrite many rows at once (the conversions of the
// "Speciális" menu, the review-date update): the confirmation of the entry, then the typed
// "IGEN", then the work in one transaction under the wait window, with an audit row written in
// the same transaction. A failure rolls everything back, closes the wait window and shows the
// error. Who may run a tool is the right number of its entry (SomarinActions.h).

#include "platform/core/MessageBox.h"
#include "programs/somarin/KonverzioService.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QObject;

struct SomarinKonverzio {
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

// The whole tool on the program's connection: question, "IGEN", wait window, transaction,
// completion message. True when the work was saved.
bool RunKonverzio(QObject *pOwner, int nUser, const SomarinKonverzio &k);
