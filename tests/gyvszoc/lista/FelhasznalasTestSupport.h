#pragma once
// The budget usage fixture: appropriations with their title items, grants of their kinds and
// titles, and payment items with their paid flags, due and transfer dates; windows opened as
// children (KeretWindowTest).

#include "tests/gyvszoc/KeretTestSupport.h"

#include "tests/support/TestText.h"

class FelhasznalasDbTest : public KeretWindowTest {
protected:
    int addEloiranyzat(int ev, int forma, const Currency &osszeg, const QString &onresz, int modul = 14)
    {
        exec(str("INSERT INTO EllEloiranyzat (Ev, EllFormaID, Osszeg, PenznemID, onresz, ModulID)"
                 " VALUES (?, ?, ?, 1, ?, ?)"),
             {ev, forma, d().currencyToSql(osszeg), onresz.toDouble(), modul});
        return value(str("SELECT MAX(EloiranyzatID) FROM EllEloiranyzat")).toInt();
    }
    int addTetel(int eloiranyzat, int jogcim, const Currency &osszeg, const QString &onresz)
    {
        exec(str("INSERT INTO EllEloiranyzatTetel (EloiranyzatID, JogcimID, Osszeg, PenznemID, OnREsz)"
                 " VALUES (?, ?, ?, 1, ?)"),
             {eloiranyzat, jogcim, d().currencyToSql(osszeg), onresz.toDouble()});
        return value(str("SELECT MAX(TetelID) FROM EllEloiranyzatTetel")).toInt();
    }
    // A payment item of the grant due on esedekes, paid flag fizetve, transferred at utalas
    // (none: no transfer date).
    void addTetelUtalas(int felvetel, const QDate &esedekes, const Currency &osszeg, const QString &fizetve,
                        const QDateTime &utalas = {})
    {
        exec(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum,"
                 " UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {felvetel, d().dateTimeToSql(QDateTime(esedekes, QTime(0, 0))), d().currencyToSql(osszeg), fizetve,
              utalas.isValid() ? d().dateTimeToSql(utalas) : QVariant(QMetaType::fromType<QString>()), m_postai});
    }
    static Currency ft(qint64 forint) { return Currency::fromInt(forint); }
    static QDateTime at(int y, int m, int dd, int h = 10, int min = 0)
    {
        return QDateTime(QDate(y, m, dd), QTime(h, min));
    }

    // The year 2025 of the welfare program:
    // - "Lakásfenntartási támogatás" (2103): 2 400 000, own share 25, its title item "Lakbér"
    //   600 000 with own share 100. Paid on "Lakbér": 100 000 due 2024-12-01 transferred
    //   2025-01-05, 50 000 due 2025-03-01; on another title of the kind 650 000 due 2025-12-01
    //   transferred 2025-12-31 23:59 and 30 000 due 2025-11-01 transferred 2026-01-01 00:00.
    //   Items 'N' and 'R' of large amounts in the year count nowhere.
    // - "Ápolási díj" (2104): 1 000 000, own share 50, no items, nothing paid.
    // - child protection's "Rendszeres gyermekvédelmi kedvezmény" (1201): an appropriation of
    //   program 13 (not listed) and 70 000 paid, due 2025-02-01.
    // - 2024: "Lakásfenntartási támogatás" 500 000, own share 100.
    void fillFelhasznalas()
    {
        m_lakber = addTitle(2103, str("Lakbér"), str("R"));
        m_futes = addTitle(2103, str("Fűtés"), str("E"));
        const int gyv = addTitle(1201, str("Kedvezmény"));
        m_lakas = addEloiranyzat(2025, 2103, ft(2400000), str("25"));
        m_lakberTetel = addTetel(m_lakas, m_lakber, ft(600000), str("100"));
        m_apolas = addEloiranyzat(2025, 2104, ft(1000000), str("50"));
        addEloiranyzat(2025, 1201, ft(300000), str("100"), 13);
        m_lakas2024 = addEloiranyzat(2024, 2103, ft(500000), str("100"));

        const int f1 = addFelvetel(2103, m_lakber, QDate(2024, 6, 1));
        const int f2 = addFelvetel(2103, m_futes, QDate(2024, 6, 1));
        const int f3 = addFelvetel(1201, gyv, QDate(2024, 6, 1));
        addTetelUtalas(f1, QDate(2024, 12, 1), ft(100000), str("F"), at(2025, 1, 5));
        addTetelUtalas(f1, QDate(2025, 3, 1), ft(50000), str("F"), at(2025, 3, 10));
        addTetelUtalas(f1, QDate(2025, 5, 1), ft(999000), str("N"), at(2025, 5, 10));
        addTetelUtalas(f1, QDate(2025, 6, 1), ft(888000), str("R"), at(2025, 6, 10));
        addTetelUtalas(f2, QDate(2025, 12, 1), ft(650000), str("F"), at(2025, 12, 31, 23, 59));
        addTetelUtalas(f2, QDate(2025, 11, 1), ft(30000), str("F"), at(2026, 1, 1, 0, 0));
        addTetelUtalas(f3, QDate(2025, 2, 1), ft(70000), str("F"), at(2025, 2, 3));
    }

    int m_lakber = 0, m_futes = 0, m_lakas = 0, m_lakberTetel = 0, m_apolas = 0, m_lakas2024 = 0;
};
