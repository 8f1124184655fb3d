// What a single-item run lists, on both engines: the unpaid split rows due in the range within a
// fee band, narrowed by the selection's split titles, the zero amounts, the deduction-only and
// deduction-title conditions, and the claims of runs; the rows no band takes counted. What a
// summed run lists and claims over the same conditions.

#include "common/model/lists/ListQuery.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyUtalasLista.h"
#include "platform/data/NamedStatement.h"
#include "tests/payments/PugyTestDb.h"

#include <algorithm>

using namespace PugyRun;

class PugyUtalasListaDb : public PugyDbTest {
protected:
    PugyUtalasListaDb()
        : PugyDbTest(QStringLiteral("pugyutalaslista"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        levonasok();
        add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
            {money(0), money(100000), money(150)});
        // 50,000 with both deductions of October; 20,000 and 0 without; one above every band,
        // one in November and one on the range's last day.
        m_a = tetel(QDate(2025, 10, 5), 50000);
        m_b = tetel(felvetel(m_nagy), QDate(2025, 10, 5), Currency::fromInt(20000));
        m_c = tetel(felvetel(m_nagy), QDate(2025, 10, 6), Currency::fromInt(0));
        tetel(felvetel(m_nagy), QDate(2025, 10, 7), Currency::fromInt(150000));
        tetel(felvetel(m_nagy), QDate(2025, 11, 1), Currency::fromInt(5000));
        m_f = tetel(felvetel(m_nagy), QDate(2025, 10, 31), Currency::fromInt(7000));
    }

    UtalasFeltetelek alap() const
    {
        UtalasFeltetelek f;
        f.tol = QDate(2025, 10, 1);
        f.ig = QDate(2025, 10, 31);
        f.levalogatas.bontasJogcimek = {UgyfelnekBontas};
        return f;
    }
    QList<qint64> sorok(const UtalasFeltetelek &f)
    {
        QList<qint64> out = UtalasSorok(conn, f);
        std::sort(out.begin(), out.end());
        return out;
    }
    QList<qint64> vart(const QList<std::pair<int, int>> &tetelJogcim)
    {
        QList<qint64> out;
        for (const auto &[pugy, jogcim] : tetelJogcim)
            out << sor(pugy, jogcim);
        std::sort(out.begin(), out.end());
        return out;
    }

    int m_a = 0, m_b = 0, m_c = 0, m_f = 0;
};

TEST_P(PugyUtalasListaDb, TheListFollowsTheSelectionTheZeroAmountsAndTheDeductionConditions)
{
    const int U = UgyfelnekBontas;
    const QList<int> minden{U, m_lakber, m_tartas};
    struct Eset {
        const char *mi;
        std::function<void(UtalasFeltetelek &)> beallit;
        QList<std::pair<int, int>> sorok;
    };
    const Eset esetek[] = {
        {"the payee's own amounts", [](UtalasFeltetelek &) {}, {{m_a, U}, {m_b, U}, {m_f, U}}},
        {"zero amounts too", [](UtalasFeltetelek &f) { f.nullasOsszegek = true; },
         {{m_a, U}, {m_b, U}, {m_c, U}, {m_f, U}}},
        {"every split title", [&](UtalasFeltetelek &f) { f.levalogatas.bontasJogcimek = minden; },
         {{m_a, U}, {m_a, m_lakber}, {m_a, m_tartas}, {m_b, U}, {m_f, U}}},
        {"only items with deductions", [](UtalasFeltetelek &f) { f.csakLevonasos = true; }, {{m_a, U}}},
        {"items with the maintenance deduction",
         [&](UtalasFeltetelek &f) {
             f.levalogatas.bontasJogcimek = minden;
             f.csakLevonasos = true;
             f.levonasJogcim = m_tartas;
         },
         {{m_a, U}, {m_a, m_lakber}, {m_a, m_tartas}}},
        {"a deduction title no item has",
         [&](UtalasFeltetelek &f) {
             f.csakLevonasos = true;
             f.levonasJogcim = m_tartas + 1000;
         },
         {}},
        {"the title alone does nothing without the deduction-only box",
         [&](UtalasFeltetelek &f) { f.levonasJogcim = m_tartas + 1000; }, {{m_a, U}, {m_b, U}, {m_f, U}}},
        {"another legal title", [&](UtalasFeltetelek &f) { f.levalogatas.jogcimek = {m_jogcim + 1000}; }, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.mi);
        UtalasFeltetelek f = alap();
        e.beallit(f);
        EXPECT_EQ(sorok(f), vart(e.sorok));
    }
}

TEST_P(PugyUtalasListaDb, RowsAnotherRunHoldsAreLeftOutAndTheRunReadsItsOwn)
{
    const int U = UgyfelnekBontas;
    ASSERT_EQ(PugyRunClaim(conn, 77, 1, {sor(m_b, U)}).sajat.size(), 1);
    UtalasFeltetelek f = alap();
    f.runId = 5;
    EXPECT_EQ(sorok(f), vart({{m_a, U}, {m_f, U}}));
    f.runId = 77;
    EXPECT_EQ(sorok(f), vart({{m_a, U}, {m_b, U}, {m_f, U}}));
    f.csakSajat = true;
    EXPECT_EQ(sorok(f), vart({{m_b, U}}));

    // The files read the same rows, with their fee.
    QSqlQuery q = runTestSql(conn, SajatSorokSql(d(), false), {77});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("PugyBontasID")).toLongLong(), sor(m_b, U));
    EXPECT_EQ(d().currencyFromSql(q.value(QStringLiteral("UtalvanyDij"))), Currency::fromInt(150));
    EXPECT_FALSE(q.next());
}

TEST_P(PugyUtalasListaDb, TheRowsNoBandTakesAreCountedAndNoBandAtAllIsTold)
{
    const UtalasFeltetelek f = alap();
    ListQuery q(d(), EgyszeruUtalasSql());
    q.setFilter(UtalasSzuro(f));
    const QList<Param> ertekek = q.params() + UtalasParameterek(f, d());
    EXPECT_TRUE(VanUtalvanyDijSav(conn));
    EXPECT_EQ(SavonKivuliSorok(conn, q.where(), ertekek), 1);
    EXPECT_EQ(TetelSzamSzoveg(3, 1), QString::fromUtf8("3 tétel (1 tétel nem fér egyik utalványdíj sávba sem)"));
    EXPECT_EQ(TetelSzamSzoveg(11, 0), QString::fromUtf8("11 tétel"));

    runTestSql(conn, QStringLiteral("DELETE FROM PugyUtalvanyDij"));
    EXPECT_FALSE(VanUtalvanyDijSav(conn));
    EXPECT_TRUE(UtalasSorok(conn, f).isEmpty());
}

TEST_P(PugyUtalasListaDb, TheSummedLinesKeepTheRemarksOnlyForThePayeesOwnAmountsAndClaimTheDeductions)
{
    const int U = UgyfelnekBontas;
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET Kozlemeny1 = 'okt'"));
    // The remarks of each line, in the list's order.
    const auto megjegyzesek = [this](const UtalasFeltetelek &f) {
        ListQuery q(d(), OsszevontUtalasSql(d(), OsszevonasMerteke::JogcimHonap, f.levalogatas.csakUgyfelnek()));
        q.setFilter(UtalasSzuro(f));
        q.setOrder(OsszevontRendezes(d()));
        QSqlQuery r = runNamedStatement(conn, q.finalSql(), q.params() + UtalasParameterek(f, d()));
        QStringList out;
        while (r.next())
            out << r.value(QStringLiteral("Kozlemeny1")).toString();
        return out;
    };
    UtalasFeltetelek f = alap();
    // Kiss Béla's 50,000 less deductions and Nagy Anna's 20,000 and 7,000 in one line.
    EXPECT_EQ(megjegyzesek(f), (QStringList{QStringLiteral("okt"), QStringLiteral("okt")}));
    f.levalogatas.bontasJogcimek = {U, m_tartas};
    const QStringList vegyes = megjegyzesek(f);
    ASSERT_FALSE(vegyes.isEmpty());
    EXPECT_EQ(vegyes, QStringList(vegyes.size(), QString()));

    // The claim covers every row behind the lines, the deductions' too; the row of 150,000 above
    // every band is a line of its own with an empty fee, not left out.
    f.levalogatas.bontasJogcimek = {U, m_lakber, m_tartas};
    QList<qint64> sorai = OsszevontSorok(conn, f);
    QSqlQuery nagy = runTestSql(conn, QStringLiteral("SELECT PugyBontasID FROM PugyTetelekView WHERE Kifizetendo > ?"),
                                {money(100000)});
    ASSERT_TRUE(nagy.next());
    const qint64 savonKivul = nagy.value(0).toLongLong();
    QList<qint64> vartSorok = vart({{m_a, U}, {m_a, m_lakber}, {m_a, m_tartas}, {m_b, U}, {m_f, U}}) << savonKivul;
    std::sort(sorai.begin(), sorai.end());
    std::sort(vartSorok.begin(), vartSorok.end());
    EXPECT_EQ(sorai, vartSorok);
    ASSERT_EQ(PugyRunClaim(conn, 78, 1, sorai).sajat.size(), 6);
    // The files' lines over the run's rows: the sums of the same rows.
    QSqlQuery q = runTestSql(conn, OsszevontSajatSql(d(), OsszevonasMerteke::Minden, false), {78});
    Currency osszesen;
    int tetelek = 0;
    int dijNelkul = 0;
    while (q.next()) {
        osszesen += d().currencyFromSql(q.value(QStringLiteral("Kifizetendo")));
        tetelek += q.value(QStringLiteral("Tetelszam")).toInt();
        dijNelkul += q.value(QStringLiteral("UtalvanyDij")).isNull() ? 1 : 0;
    }
    EXPECT_EQ(tetelek, 6);
    EXPECT_EQ(osszesen, Currency::fromInt(50000 + 20000 + 7000 + 150000));
    EXPECT_EQ(dijNelkul, 1);
}

KALVORA_DB_TEST_SUITE(PugyUtalasListaDb);
