#pragma once
// The payout selection: a due-date range and what was checked among the transfer types of the
// range, the split titles and the legal titles. As a value it becomes list conditions with
// bound values (szuro); the older texts of its three parts remain for their readers. The
// statements read what the selection frames offer, through the payment views.

#include "common/model/lists/ListFilter.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace PugyRun {

// The split title of the payee's own amount, shown first as " Ügyfélnek".
inline constexpr int UgyfelnekBontas = 12;

struct UtalasLevalogatas {
    QDate tol, ig;
    QList<int> utalasTipusok; // PugyUtalasTipusID
    QList<int> bontasJogcimek; // BontasJogcimID
    QList<int> jogcimek; // JogcimID

    // Only the payee's own amount is chosen.
    bool csakUgyfelnek() const;
    // The conditions over the rows of PugyTetelekView P: one of the checked transfer types,
    // split titles and legal titles, each part only when something of it is checked.
    ListFilter szuro() const;

    // "UtalasTipusID in (3,5)"; empty when none is checked.
    QString GetUtalasTipusFeltetel() const;
    // "P.BontasJogcimID in (12,40)"; empty when none is checked.
    QString GetBontasFeltetel() const;
    // " 7, 9": each id after ", ", the first comma dropped; empty when none is checked.
    QString GetJogcimIDs() const;

    bool operator==(const UtalasLevalogatas &) const = default;
};

// The range a selection starts with: this month after the 9th of it, else the previous month.
std::pair<QDate, QDate> AlapIdoszak(const QDate &today);

// What stops a query, in order: no transfer type in the range, none checked, no legal title,
// no split title. Empty when the query may run.
QString LevalogatasHiba(int tipusok, bool tipusValasztva, bool jogcimValasztva, bool bontasValasztva);

struct LevalogatasElem {
    int id = 0;
    QString nev;
    int szulo = 0; // a legal title's benefit kind
    bool operator==(const LevalogatasElem &) const = default;
};

namespace Levalogatas {

// The transfer types of the unpaid split rows due in the range, by name.
QList<LevalogatasElem> UtalasTipusok(const QSqlDatabase &db, const QDate &tol, const QDate &ig);
// " Ügyfélnek" (title 12) first, then every other deduction title by name.
QList<LevalogatasElem> Bontasok(const QSqlDatabase &db);
// The benefit kinds with unpaid split rows due in the range, or all of them (mind).
QList<LevalogatasElem> Tamogatasok(const QSqlDatabase &db, const QDate &tol, const QDate &ig, bool mind);
// The legal titles with unpaid split rows due in the range, or every legal title (mind).
QList<LevalogatasElem> Jogcimek(const QSqlDatabase &db, const QDate &tol, const QDate &ig, bool mind);

// "UtalasLevalogatasFrame_qtmind" is not 0.
bool Mind(const QSqlDatabase &db);
// "PugySELECTALLTAMOGATAS" is 1.
bool MindenTamogatas(const QSqlDatabase &db);

} // namespace Levalogatas

} // namespace PugyRun
