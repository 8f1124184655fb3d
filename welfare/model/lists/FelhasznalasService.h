#pragma once
// Rules and SQL of the budget usage window (TfrmFelhasznalas) and its two reports: the
// appropriations of a year beside the amounts paid on them, the own share applied in the
// program, and the paid amounts by due month. Reads only; testable without windows.
//
// A year is bound as a range on the date column (its first day and the first day of the next),
// so the indexes PugyPenzugy(Fizetve, UtalasDatum) and (EsedekesDatum) serve the statements.

#include "platform/core/Currency.h"
#include "platform/data/RowSet.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

class FelhasznalasService {
public:
    explicit FelhasznalasService(const QSqlDatabase &db);

    // --- the window's lists ---
    // Appropriations of program type :MODULID and year :EV with the kind, the payment mode,
    // the currency, the own share and the raw sum paid on the kind in [:TOL, :IG) (UtalasSum).
    static QStringList MasterSql();
    // Items of appropriation :ELOIRANYZATID with the title, the disbursement mode, the
    // currency, the own share and the raw sum paid on kind :ELLFORMAID and the title in
    // [:TOL, :IG) (UtalasSum).
    static QStringList DetailSql(const Dialect &d);

    // The start of the year and the start of the next: the bounds of the year's range.
    static QDateTime EvKezdete(int ev);
    static QDateTime KovetkezoEvKezdete(int ev);

    // --- money ---
    // The own share of a paid sum: sum × onresz / 100, rounded to ten-thousandths half to even.
    // A null per cent counts as 100.
    static Currency OnreszAranya(Currency sum, const QVariant &onresz);
    // The paid amount of a row: null without a paid item, else the own share of the sum.
    static QVariant KiutaltOsszeg(const QVariant &sum, const QVariant &onresz, const Dialect &d);
    // Appropriated minus paid; an empty paid amount counts as 0.
    static Currency Maradvany(Currency eloiranyzott, const QVariant &kiutalt);

    // --- the yearly usage report ---
    // One row per appropriation of the year and program type and title item (an appropriation
    // without items: one row with empty title columns), by the kind's and the title's name:
    // EloiranyzatID, EllFormaTeljesNev, TamOsszeg, UtalasOsszeg, TetelID, JogcimTeljesNev,
    // JogcimOsszeg, UtalasJogcimOsszeg. Amounts are Currency values (null where empty); a
    // title's paid amount is taken with the kind appropriation's own share.
    RowSet EvesFelhasznalas(int ev, int modulID) const;

    // --- the monthly report ---
    // The paid items ('F') of every program type due in the year, summed by kind and due month,
    // by the kind's name and the month: EllFormaID, EllFormaTeljesNev, Honap (1-12), HonapNev,
    // Osszeg (Currency). No own share is applied.
    RowSet HaviBontas(int ev) const;
    // "január" … "december"; empty outside 1-12.
    static QString HonapNev(int honap);

    // The report titles.
    static QString EvesCim(int ev);
    static QString HaviCim(int ev);

private:
    QSqlDatabase m_db;
};
