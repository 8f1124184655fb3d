// What a chosen application or tender, a termination and its withdrawal set in a welfare grant's
// row, computed without a window.

#include "welfare/model/grants/TamFelvReakcio.h"

#include <QDateTime>
#include <QMap>
#include <gtest/gtest.h>

using TamFelvReakcio::Beiras;

// The application is handed over as a getter instead of a map, so the test can check two things at
// once: the values that come back and the columns that were asked for. Some columns change their
// name on the way: AllapotDatum becomes FelvetelDatuma, Ugyiratszam becomes FelvUgyiratszam and
// BeadasDatuma becomes FolyositasDatum.
TEST(TamFelvAtvetel, TheApplicationHandsTheGrantItsDataInOrder)
{
    const QMap<QString, QVariant> kerelem{
        {QStringLiteral("UgyfelID"), 44},
        {QStringLiteral("EllFormaID"), 2116},
        {QStringLiteral("JogcimID"), 7},
        {QStringLiteral("AllapotDatum"), QDate(2026, 2, 3)},
        {QStringLiteral("Ugyiratszam"), QStringLiteral("SZ/12-3/2026")},
        {QStringLiteral("BeadasDatuma"), QDate(2026, 1, 20)},
        {QStringLiteral("Jogallas"), 2},
        {QStringLiteral("EgyfoJov"), 61000},
    };
    // Collects each column name at the moment it is read; the last check of the test depends on
    // it.
    QStringList olvasott;
    // A name the map lacks gives an invalid QVariant, so a wrongly spelled column shows up as a
    // differing value in the list below.
    const auto oszlop = [&](const QString &n) {
        olvasott.append(n);
        return kerelem.value(n);
    };
    // The client first: its own reaction runs before the kind's.
    const QList<Beiras> vart{{QStringLiteral("UgyfelID"), 44},
                             {QStringLiteral("EllFormaID"), 2116},
                             {QStringLiteral("JogcimID"), 7},
                             {QStringLiteral("FelvetelDatuma"), QDate(2026, 2, 3)},
                             {QStringLiteral("FelvUgyiratszam"), QStringLiteral("SZ/12-3/2026")},
                             {QStringLiteral("FolyositasDatum"), QDate(2026, 1, 20)},
                             {QStringLiteral("Jogallas"), 2}};
    // Comparing lists checks order and length too: a swapped, extra or absent entry fails even
    // when the values are right.
    EXPECT_EQ(TamFelvReakcio::SzocKerelembol(oszlop), vart);
    // The application does hold an income of 61000, but it must not even be read here, because
    // whether it is taken depends on the kind's computation, which SzocKerelemJovedelme decides.
    EXPECT_FALSE(olvasott.contains(QStringLiteral("EgyfoJov")));
}

TEST(TamFelvAtvetel, TheApplicationsIncomeOnlyForAKindThatComputesNone)
{
    const QVariant nincs;
    struct Eset {
        const char *nev;
        QVariant jovSzamolas; // the kind's computation, as the kind's change left it
        QList<Beiras> beirasok;
    };
    // A null computation and 0 both let the income through; 1 and 2 give an empty list. Null and 0
    // are separate cases because a QVariant holding 0 is not null.
    const QList<Eset> esetek{
        {"no computation", nincs, {{QStringLiteral("FelvEgyFoJov"), 61000}}},
        {"per capita (0)", 0, {{QStringLiteral("FelvEgyFoJov"), 61000}}},
        {"per consumption unit", 1, {}},
        {"another computation", 2, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(TamFelvReakcio::SzocKerelemJovedelme(e.jovSzamolas, 61000), e.beirasok);
    }
}

TEST(TamFelvAtvetel, TheTenderGivesItsClientAndIncome)
{
    // No computation is passed for a tender, so unlike the application's income the 48000 is set
    // without a condition.
    const QList<Beiras> vart{{QStringLiteral("UgyfelID"), 12}, {QStringLiteral("FelvEgyFoJov"), 48000}};
    EXPECT_EQ(TamFelvReakcio::SzocPalyazatbol(12, 48000), vart);
}

TEST(TamFelvAtvetel, TerminatingAndWithdrawing)
{
    const QDate ma(2026, 3, 15);
    // The function is given a plain date, but the row's values are expected as a date with time at
    // midnight.
    const QDateTime nap(ma, QTime(0, 0));
    const QString szam = QStringLiteral("SZ/40/2026");
    // A grant without an end ends today; one with an end keeps it.
    EXPECT_EQ(TamFelvReakcio::SzocMegszuntetes(ma, QVariant(), szam),
              (QList<Beiras>{{QStringLiteral("MegszunesDatuma"), nap},
                             {QStringLiteral("Megsz_HatKelte"), nap},
                             {QStringLiteral("MegszUgyiratszam"), szam},
                             {QStringLiteral("Megszunt"), true}}));
    // With an end of 2026-06-30 the list has no MegszunesDatuma, while Megsz_HatKelte is still
    // today, 2026-03-15: only the end depends on what the row already holds.
    EXPECT_EQ(TamFelvReakcio::SzocMegszuntetes(ma, QDateTime(QDate(2026, 6, 30), QTime(0, 0)), szam),
              (QList<Beiras>{{QStringLiteral("Megsz_HatKelte"), nap},
                             {QStringLiteral("MegszUgyiratszam"), szam},
                             {QStringLiteral("Megszunt"), true}}));
    // Four fields are emptied with a null QVariant and the flag becomes false instead of null.
    // Neither MegszunesDatuma nor Megsz_HatKelte is in the list, so the withdrawal sets no date.
    EXPECT_EQ(TamFelvReakcio::SzocVisszavonas(),
              (QList<Beiras>{{QStringLiteral("MegszUgyiratszam"), QVariant()},
                             {QStringLiteral("MegszOkaID"), QVariant()},
                             {QStringLiteral("MegszEgyFoJov"), QVariant()},
                             {QStringLiteral("MegszPenznemID"), QVariant()},
                             {QStringLiteral("Megszunt"), false}}));
}
