// Dated amounts of legal titles: the computations, the checks before a row is saved, the move
// routine and the amount valid on a date.

#include "database/Routines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/catalogue/TamogatasOsszegService.h"
#include "tests/gyvszoc/CatalogueTestSupport.h"
#include "tests/support/TestText.h"

// Checks the amounts of legal titles from plain arithmetic up to the database. The first tests
// call the rounding, the choice of mode and the row check without a connection; the later ones run
// the service and the registered routines on a database. A row passes through Elokeszit, which
// computes its amount, and Befejez, which settles the percentage shown, while Ellenoriz judges
// start and limits. The move routine works in states: 1 fills the work table, 2 writes it back, 3
// removes it.
TEST(SzazalekKerekitve, RoundsToWholeForintsHalvesToEven)
{
    struct Case {
        qint64 base;
        double pct;
        qint64 expected;
    };
    // Halves go to the even neighbour: 255 at 50 % is 127.5 and gives 128, 255 at 30 % is 76.5 and
    // gives 76, 333 at 50 % is 166.5 and gives 166. The negative case shows the same rule below
    // zero, -127.5 to -128. Ordinary rounding up of halves would fail on 76 and 166.
    const Case cases[] = {
        {30000, 40, 12000}, {255, 50, 128},     {255, 30, 76},      {333, 50, 166},
        {333, 150, 500},    {28500, 50, 14250}, {30000, 45, 13500}, {-255, 50, -128},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SzazalekKerekitve(Currency::fromInt(c.base), c.pct), Currency::fromInt(c.expected))
            << c.base << " * " << c.pct << "%";
}

TEST(TamogatasOsszegMod, FeeModeBelongsToTheMealKinds)
{
    // Two kinds that compute from the fee and one that computes from the pension minimum; the mode
    // follows from the kind's number alone.
    EXPECT_EQ(TamogatasOsszegModFor(5013), TamogatasOsszegMod::TeritesiDij);
    EXPECT_EQ(TamogatasOsszegModFor(5037), TamogatasOsszegMod::TeritesiDij);
    EXPECT_EQ(TamogatasOsszegModFor(5001), TamogatasOsszegMod::Nyugdijminimum);
}

TEST(TamogatasOsszegCheck, RefusesASecondRowOfOneStartAndAmountsOutsideTheLimits)
{
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    // Both limits are inclusive: 10000 and 20000 pass below, 9999 and 20001 are refused.
    const JogcimHatarok limits{Currency::fromInt(10000), Currency::fromInt(20000)};
    const QString limitMessage = str("Az összegnek az alábbi értékhatáron belül kell lennie:\r10000 - 20000");
    struct Case {
        qint64 amount;
        QList<QDateTime> others;
        QString expected;
    };
    // Starts are compared to the second: another row one second later is no duplicate, an
    // identical start is. An empty string means the row may be saved.
    const Case cases[] = {
        {10000, {}, QString()},
        {20000, {start.addSecs(1)}, QString()},
        {9999, {}, limitMessage},
        {20001, {}, limitMessage},
        {15000, {start}, str("A megadott adat már rögzítve lett!")},
    };
    for (const Case &c : cases) {
        TamogatasOsszegSor row;
        row.Kezdete = start;
        row.Osszeg = Currency::fromInt(c.amount);
        EXPECT_EQ(TamogatasOsszegService::Ellenoriz(row, c.others, limits), c.expected) << c.amount;
    }
    TamogatasOsszegSor row;
    row.Osszeg = Currency::fromInt(5);
    // A missing lower limit is not checked and leaves its place in the message empty. Raw currency
    // counts ten-thousandths, so 15000 is 1.5, printed with a decimal comma, and the amount 5
    // exceeds it.
    EXPECT_EQ(TamogatasOsszegService::Ellenoriz(row, {}, {std::nullopt, Currency::fromRaw(15000)}),
              str("Az összegnek az alábbi értékhatáron belül kell lennie:\r - 1,5"));
}

class TamogatasOsszegServiceTest : public CatalogueDbTest {
protected:
    void SetUp() override
    {
        CatalogueDbTest::SetUp();
        // The move and amount tests call routines by name through RoutineRegistry, which finds
        // them only once they are registered.
        registerGyvszocRoutines();
    }
};

TEST_P(TamogatasOsszegServiceTest, PreparesARowForItsMode)
{
    addKedvOsszeg(at(2024, 1, 1), 30000, 1);
    // This minimum starts on the same day as the rows below and must not be used: 40 % of 31000
    // would be 12400, while the expected 12000 is 40 % of the earlier 30000.
    addKedvOsszeg(at(2025, 1, 1), 31000, 1);
    const TamogatasOsszegService s(conn);

    // pension-minimum mode: the minimum valid before the start; a typed fee is discarded
    TamogatasOsszegSor row;
    row.Kezdete = at(2025, 1, 1);
    // A typed amount that the computed one must replace, since a percentage is given.
    row.Osszeg = Currency::fromInt(1);
    row.Szazalek = 40;
    row.TeritesiDij = Currency::fromInt(255);
    row.TeritesiDijSzazalek = 50;
    row.PenznemID = 2;
    row.KepletID = 7;
    EXPECT_EQ(s.Elokeszit(row, TamogatasOsszegMod::Nyugdijminimum), QString());
    EXPECT_EQ(row.Osszeg, Currency::fromInt(12000));
    EXPECT_FALSE(row.TeritesiDij || row.TeritesiDijSzazalek);
    // Currency 2 and formula 7 were set above; preparing a row forces currency 1 and clears the
    // formula.
    EXPECT_EQ(row.PenznemID.toInt(), 1);
    EXPECT_TRUE(row.KepletID.isNull());

    // fee mode: a typed pension-minimum percentage is discarded, the fee percentage shown
    for (const auto &[pct, expected] : {std::pair{50.0, 128}, std::pair{30.0, 76}}) {
        TamogatasOsszegSor fee;
        fee.Kezdete = at(2025, 1, 1);
        // Were this percentage used, the result would be 12000 from the pension minimum instead of
        // 128 or 76 from the fee of 255.
        fee.Szazalek = 40;
        fee.TeritesiDij = Currency::fromInt(255);
        fee.TeritesiDijSzazalek = pct;
        EXPECT_EQ(s.Elokeszit(fee, TamogatasOsszegMod::TeritesiDij), QString());
        EXPECT_EQ(fee.Osszeg, Currency::fromInt(expected)) << pct;
        // Runs after the amount is computed and puts the fee percentage into Szazalek, where the
        // typed 40 had been discarded.
        TamogatasOsszegService::Befejez(fee);
        EXPECT_EQ(fee.Szazalek, pct);
    }

    // no percentage: the typed amount stays
    TamogatasOsszegSor typed;
    typed.Kezdete = at(2025, 1, 1);
    typed.Osszeg = Currency::fromInt(4321);
    EXPECT_EQ(s.Elokeszit(typed, TamogatasOsszegMod::Nyugdijminimum), QString());
    EXPECT_EQ(typed.Osszeg, Currency::fromInt(4321));

    // no minimum before the start: nothing computed, the typed amount kept, the row named
    TamogatasOsszegSor early;
    // The earliest minimum begins on this very day. Only one that began before the row's start
    // counts, so none is found.
    early.Kezdete = at(2024, 1, 1);
    early.Osszeg = Currency::fromInt(777);
    early.Szazalek = 40;
    const QString message = s.Elokeszit(early, TamogatasOsszegMod::Nyugdijminimum);
    EXPECT_TRUE(message.contains(str("Öregségi nyugdíjminimum"))) << message.toStdString();
    EXPECT_EQ(early.Osszeg, Currency::fromInt(777));
}

TEST_P(TamogatasOsszegServiceTest, TheMoveRoutineFillsWritesBackAndCloses)
{
    const int jogcim = addJogcim(5001, str("Alap"));
    const int masik = addJogcim(5001, str("Másik"));
    addJogcimOsszeg(jogcim, at(2024, 1, 1), 1000);
    addJogcimOsszeg(jogcim, at(2025, 1, 1), 2000);
    addJogcimOsszeg(masik, at(2025, 1, 1), 5000);
    const QString temp = str("temp_EllJogcimOsszegTmp_1");
    // The work table needs the temp_ form of name that the routine accepts; the refusals further
    // down show what happens to others.
    runTestSql(conn,
               dialect().createTempTable(
                   temp,
                   str("TempTableID %1, JogcimID INTEGER, Kezdete %2, Osszeg %3, "
                       "KepletID INTEGER, PenznemID INTEGER, Szazalek %4, "
                       "TeritesiDij %3, TeritesiDijSzazalek %4")
                       .arg(dialect().autoIncrementKey(), dialect().columnType(FieldKind::DateTime),
                            dialect().columnType(FieldKind::Currency), dialect().columnType(FieldKind::Float))));
    // Runs the routine for the first title in the given state and returns only its result code, 0
    // for success.
    auto move = [&](const QVariant &table, int state) {
        return RoutineRegistry::instance()
            .call(conn, str("EllTamogatasOsszegMove"),
                  {{str("@SZTABLE"), table}, {str("@NJOGCIMID"), jogcim}, {str("@NSTATE"), state}})
            .code;
    };
    EXPECT_EQ(move(temp, 1), 0);
    // Two of the three stored rows: the other title's row is not loaded.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(temp)).toInt(), 2);

    runTestSql(conn, str("DELETE FROM %1 WHERE Kezdete = ?").arg(temp), {dialect().dateTimeToSql(at(2024, 1, 1))});
    // The new row leaves JogcimID empty. It is still counted for the title after the write-back,
    // so the routine supplies the title from its parameter.
    runTestSql(conn, str("INSERT INTO %1 (Kezdete, Osszeg, PenznemID) VALUES (?, ?, 1)").arg(temp),
               {dialect().dateTimeToSql(at(2026, 1, 1)), dialect().currencyToSql(Currency::fromInt(3000))});
    EXPECT_EQ(move(temp, 2), 0);
    // The 2024 row is gone, 2025 stays and 2026 is new. Writing back replaces the title's rows;
    // merely adding to them would leave more than two.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE JogcimID = ?"), {jogcim}).toInt(), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE JogcimID = ?"), {masik}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE PenznemID <> 1 OR KepletID IS NOT NULL")).toInt(), 0);

    // a name that is no work table of the program is refused and touched nowhere
    EXPECT_NE(move(str("EllJogcimOsszeg"), 3), 0);
    // State 3 drops the table it is given and the name becomes part of the SQL, so the name has to
    // be checked before any statement is built.
    EXPECT_NE(move(str("temp_x; DROP TABLE EllJogcim"), 3), 0);
    // Two rows of the first title and one of the second, so neither refused call removed anything.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllJogcimOsszeg")).toInt(), 3);

    EXPECT_EQ(move(temp, 3), 0);
    QSqlQuery gone(conn);
    // The query must fail, as the table no longer exists.
    EXPECT_FALSE(gone.exec(str("SELECT COUNT(*) FROM %1").arg(temp)));
}

TEST_P(TamogatasOsszegServiceTest, TheAmountOnADateIsTheLatestRowNotAfterIt)
{
    const int jogcim = addJogcim(5001, str("Alap"));
    addJogcimOsszeg(jogcim, at(2024, 1, 1), 1000);
    addJogcimOsszeg(jogcim, at(2025, 1, 1), 2000);
    const TamogatasOsszegService s(conn);
    struct Case {
        QDateTime date;
        std::optional<qint64> expected;
    };
    // A row counts from its own start day: 31 December 2024 still gives 1000 and 1 January 2025
    // already 2000. This differs from the pension minimum, which must have begun before the row's
    // start. Before the first row there is no amount.
    const Case cases[] = {{at(2023, 12, 31), std::nullopt}, {at(2024, 12, 31), 1000}, {at(2025, 1, 1), 2000}};
    for (const Case &c : cases) {
        const auto got = s.GetJogcimAlapOsszeg(jogcim, c.date);
        // The same question through the registered routine, so that the service and callers by
        // name cannot drift apart.
        const RoutineResult r = RoutineRegistry::instance().call(
            conn, str("EllGetTamogatasOsszeg"), {{str("@JOGCIMID"), jogcim}, {str("@DATUM"), c.date.date()}});
        ASSERT_EQ(r.code, 0) << r.message.toStdString();
        if (c.expected) {
            EXPECT_EQ(got, Currency::fromInt(*c.expected));
            EXPECT_EQ(r.rows.value(0, str("VALUE")).value<Currency>(), Currency::fromInt(*c.expected));
            EXPECT_EQ(r.rows.value(0, str("PENZNEMID")).toInt(), 1);
        } else {
            EXPECT_FALSE(got.has_value());
            // A date without an amount is no error: the code is still 0 and VALUE is null.
            EXPECT_TRUE(r.rows.value(0, str("VALUE")).isNull());
        }
    }
}

KALVORA_DB_TEST_SUITE(TamogatasOsszegServiceTest);
