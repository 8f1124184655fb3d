#pragma once
// Rules and SQL of the annual appropriations window (TfrmEloiranyzat): the two lists, the
// checks before an appropriation or an item is saved, the currency pushed to the items, the
// items' total and the own share against the financed part. Testable without windows.

#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

class EloiranyzatService {
public:
    explicit EloiranyzatService(const QSqlDatabase &db);

    // --- list statements ---
    // Appropriations of program type :MODULID with the kind's full name and the currency.
    static QStringList MasterSql();
    // Items of the appropriation :EloiranyzatID with the title's full name and the currency.
    static QStringList DetailSql(const Dialect &d);
    // The kinds of a program type (:MODULID) by full name; the titles of a kind (:EllFormaID)
    // by name; the currencies by short name.
    static QString KindsSql();
    static QString TitlesSql(const Dialect &d);
    static QString CurrenciesSql();

    // --- checks ---
    // Another appropriation (key other than eloiranyzatID, null for a new one) of the year and kind.
    bool EloiranyzatExists(const QVariant &eloiranyzatID, int ev, int ellFormaID) const;
    // Another item of the appropriation with the title.
    bool TetelExists(const QVariant &tetelID, int eloiranyzatID, int jogcimID) const;
    // The sum of the appropriation's items other than tetelID (a new item: every item).
    Currency OtherItemsSum(int eloiranyzatID, const QVariant &tetelID) const;
    // The items and this amount add up to more than the appropriation's amount (equal is fine).
    static bool Tulosztott(Currency others, Currency amount, Currency frame);

    // --- after a save ---
    // Gives every item of the appropriation its currency.
    void PushCurrency(int eloiranyzatID, int penznemID) const;

    // --- the total ---
    Currency ItemsSum(int eloiranyzatID) const;
    // "Jogcím összesen: " and the sum as "# ##0.##".
    static QString OsszesenText(Currency sum);

    // --- own share and financed part ---
    // The financed part shown beside an own share (100 minus it; null shows 100).
    static double FinanszirozottResz(const QVariant &onresz);
    // The own share of a financed part stepped to a whole number.
    static int OnreszFinanszirozottbol(int finanszirozott);

private:
    QSqlDatabase m_db;
};
