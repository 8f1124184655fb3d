#pragma once
// The normative housing-support list: the month's deductions of the housing-support grants,
// summed per client and statistical class, turned into the cell list of "lftStat.xls".
//
// LFTStatHavi(Lepes, Datum, SessionID), a server-side routine with bound parameters only:
//  1  collects the payment items due in Datum's month (not deleted) of grants whose legal title
//     is classified in the normative housing-support category (EllBesorolas 6), with the
//     deductions of the grant in force that month whose title has a class 4-12. A deduction's
//     amount is its Osszeg, or the item's amount x Szazalek / 100 rounded to forints half to
//     even. The sums per client and class go to a temporary table of the connection.
//  2  writes per client the class sums into STAT_LFTJogosultsag and the summary into LFTStat:
//     row k - 2 for class k, column "B" the number of clients with an amount in the class, "C"
//     its total; row 11 the totals of both columns.
//  3  deletes the session's rows (and the temporary table).
// SessionID is the listing window's session token; rows a killed run leaves are removed at the
// next program start.

#include "common/model/output/CellaLista.h"

#include <QDate>
#include <QVariant>
#include <QSqlDatabase>
#include <QString>

class Dialect;

// The statistical category of the housing-support titles the list counts.
constexpr int LFTNormBesorolasID = 6;
// Deduction classes of the list.
constexpr int LFTNormElsoOsztaly = 4;
constexpr int LFTNormUtolsoOsztaly = 12;

// One amount band: clients whose class sum is at least Also and below the next band's Also
// (the last band: at most Felso) go to sheet Lap.
struct LFTNormSav {
    int Lap;
    qint64 Also;
    qint64 Felso;
};
inline constexpr LFTNormSav LFTNormSavok[] = {
    {2, 100, 2499}, {3, 2500, 2500}, {4, 2501, 3999}, {5, 4000, 5999}, {6, 6000, 7999}, {7, 8000, 9000000},
};

// The deduction of one item: its amount, or the item's amount x percent / 100 rounded to
// forints half to even (an empty percent with no amount gives zero).
Currency LFTNormLevonas(Currency tetel, const QVariant &osszeg, const QVariant &szazalek, const Dialect &d);

class LFTNormService {
public:
    explicit LFTNormService(QSqlDatabase db);

    // Runs LFTStatHavi; raises DatasetError with the connection's message on failure.
    void Lepes(int lepes, const QDate &honap, qint64 session) const;
    // The lines of "lftlista.txt": the summary on sheet 1, then the band sheets 2-7.
    TCellaLista CellaLista(qint64 session) const;

    // The template beside the program and the default target.
    static QString SablonPath();
    static QString AlapCel(const QDate &ma);

private:
    QSqlDatabase m_db;
};

void registerLFTNormRoutines();
