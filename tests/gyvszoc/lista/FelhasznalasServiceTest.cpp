// The budget usage rules: the own share applied to a paid sum half to even, the remaining
// amount, and the two reports' rows read by year ranges on both engines.

#include "tests/gyvszoc/lista/FelhasznalasTestSupport.h"

#include "welfare/model/lists/FelhasznalasService.h"

TEST(FelhasznalasService, TheOwnShareRoundsHalfToEven)
{
    struct Case {
        std::int64_t sumRaw;
        const char *onresz;
        std::int64_t expectedRaw;
    };
    for (const Case &c : {
             Case{1000002, "25", 250000}, // 25.00005 to even: 25.0000
             Case{1000006, "25", 250002}, // 25.00015 to even: 25.0002
             Case{1000010, "25", 250002}, // 25.00025 to even: 25.0002
             Case{8000000000, "25", 2000000000}, // 800 000 × 25 % = 200 000
             Case{2500000000, "50", 1250000000},
             Case{1000000, "12.5", 125000},
             Case{1000000, "33.33", 333300},
             Case{1000000, "0", 0},
             Case{1000000, "100", 1000000},
         }) {
        SCOPED_TRACE(std::to_string(c.sumRaw) + " " + c.onresz);
        EXPECT_EQ(FelhasznalasService::OnreszAranya(Currency::fromRaw(c.sumRaw), QString::fromLatin1(c.onresz)).raw(),
                  c.expectedRaw);
        // The share as the engines hand it back: a number.
        EXPECT_EQ(
            FelhasznalasService::OnreszAranya(Currency::fromRaw(c.sumRaw), QString::fromLatin1(c.onresz).toDouble())
                .raw(),
            c.expectedRaw);
    }
    // No share recorded: the whole sum.
    EXPECT_EQ(FelhasznalasService::OnreszAranya(Currency::fromInt(7), QVariant()), Currency::fromInt(7));
}

TEST(FelhasznalasService, RemainingCountsAnEmptyPaidAmountAsZero)
{
    EXPECT_EQ(FelhasznalasService::Maradvany(Currency::fromInt(1000), QVariant()), Currency::fromInt(1000));
    EXPECT_EQ(FelhasznalasService::Maradvany(Currency::fromInt(1000), QVariant::fromValue(Currency::fromInt(250))),
              Currency::fromInt(750));
    EXPECT_EQ(FelhasznalasService::Maradvany(Currency::fromInt(100), QVariant::fromValue(Currency::fromInt(250))),
              Currency::fromInt(-150));
    EXPECT_TRUE(FelhasznalasService::KiutaltOsszeg(QVariant(), 25, Dialect::sqlite()).isNull());
    EXPECT_EQ(FelhasznalasService::HonapNev(1), str("január"));
    EXPECT_EQ(FelhasznalasService::HonapNev(12), str("december"));
    EXPECT_TRUE(FelhasznalasService::HonapNev(13).isEmpty());
    EXPECT_EQ(FelhasznalasService::EvesCim(2025), str("2025. évi pénzfelhasználási adatok"));
    EXPECT_EQ(FelhasznalasService::HaviCim(2023), str("2023. évben kiutalt összegek havi bontásban"));
}

using FelhasznalasServiceTest = FelhasznalasDbTest;

TEST_P(FelhasznalasServiceTest, TheYearlyRowsTakeTheTransfersOfTheYear)
{
    fillFelhasznalas();
    const FelhasznalasService service(conn());
    const RowSet rows = service.EvesFelhasznalas(2025, 14);
    const auto money = [&](qsizetype r, const char *column) { return rows.value(r, str(column)); };
    // "Ápolási díj" first by the Hungarian order, without items; then the housing kind's item.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, str("EloiranyzatID")).toInt(), m_apolas);
    EXPECT_TRUE(rows.value(0, str("TetelID")).isNull());
    EXPECT_EQ(money(0, "TamOsszeg").value<Currency>(), ft(1000000));
    EXPECT_TRUE(money(0, "UtalasOsszeg").isNull());
    EXPECT_EQ(rows.value(1, str("EloiranyzatID")).toInt(), m_lakas);
    EXPECT_EQ(rows.value(1, str("EllFormaTeljesNev")).toString(), str("Lakásfenntartási támogatás / Pénzben"));
    EXPECT_EQ(rows.value(1, str("JogcimTeljesNev")).toString(), str("Lakbér / Rendszeres"));
    // 800 000 paid on the kind in 2025 (the January transfer of a December item and the one at
    // 23:59 on 31 December count; the one at midnight of 1 January 2026 does not) × 25 %.
    EXPECT_EQ(money(1, "UtalasOsszeg").value<Currency>(), ft(200000));
    EXPECT_EQ(money(1, "JogcimOsszeg").value<Currency>(), ft(600000));
    // The title's 150 000 × the kind's own share, as the report has always printed it.
    EXPECT_EQ(money(1, "UtalasJogcimOsszeg").value<Currency>(), ft(37500));

    // The program type and the year select the appropriations.
    EXPECT_EQ(service.EvesFelhasznalas(2025, 13).size(), 1);
    const RowSet ev2024 = service.EvesFelhasznalas(2024, 14);
    ASSERT_EQ(ev2024.size(), 1);
    EXPECT_EQ(ev2024.value(0, str("EloiranyzatID")).toInt(), m_lakas2024);
    EXPECT_TRUE(ev2024.value(0, str("UtalasOsszeg")).isNull());
    EXPECT_TRUE(service.EvesFelhasznalas(2030, 14).isEmpty());
}

TEST_P(FelhasznalasServiceTest, TheMonthsComeFromTheDueDateOfEveryProgram)
{
    fillFelhasznalas();
    const FelhasznalasService service(conn());
    const auto lines = [](const RowSet &rows) {
        QStringList out;
        for (qsizetype r = 0; r < rows.size(); ++r)
            out << rows.value(r, str("EllFormaID")).toString() + QLatin1Char(' ')
                    + rows.value(r, str("HonapNev")).toString() + QLatin1Char(' ')
                    + rows.value(r, str("Osszeg")).value<Currency>().toPlainString(0);
        return out;
    };
    // By the kind's name: "Lakásfenntartási" before "Rendszeres gyermekvédelmi"; no own share.
    EXPECT_EQ(lines(service.HaviBontas(2025)),
              (QStringList{str("2103 március 50000"), str("2103 november 30000"), str("2103 december 650000"),
                           str("1201 február 70000")}));
    EXPECT_EQ(lines(service.HaviBontas(2024)), QStringList{str("2103 december 100000")});
    EXPECT_TRUE(service.HaviBontas(2026).isEmpty());
}

KALVORA_DB_TEST_SUITE(FelhasznalasServiceTest);
