// The payment tables on both engines: the split rows the database makes from an item and the
// deductions of its grant, the paid state, the ceiling of the advances, the constraints, and the
// views with the columns and the selections the payment windows read.

#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "payments/model/splits/PugyBontas.h"
#include "payments/model/splits/PugyKerekites.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "tests/payments/PugyTestDb.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using PugyBontas::UgyfelnekJogcim;

// Writes items, deductions, advances and payments with plain SQL, then reads back what the
// database derived from them. The base fixture supplies the connection, the dialect and the master
// keys, held in members such as m_kiss and m_vizmu. The helpers levonas and tetel enter a
// deduction and an item, and sorok returns an item's split rows as short texts such as "L 6000",
// where U marks the payee's own row. Deductions go in before the items they are to split, so the
// rows are made when the item is inserted. Values that the engines store differently are read back
// through the dialect.
class PugyTablesTest : public PugyDbTest {
protected:
    // TEST_P derives a class from this one for each case, so a protected constructor is enough.
    // GoogleTest also builds a new fixture object for each case, so keys kept in members don't
    // pass from one case to the next.
    PugyTablesTest()
        : PugyDbTest(QStringLiteral("pugy"))
    {
    }
};

// The steps build on one another: later expectations use the 30000 set on the October item, the
// 60000 deduction added for November and the percentage changed to 10. Moving a step changes the
// numbers after it.
TEST_P(PugyTablesTest, SplitRowsFollowTheItemAndTheDeductionsOfItsGrant)
{
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int szept = tetel(QDate(2025, 9, 1), 50000);
    const int aug = tetel(QDate(2025, 8, 1), 50000);
    // The percentage deduction is 12, so 50000 gives 6000. October also has the fixed 4000, which
    // leaves 50000 - 6000 - 4000 = 40000 for the payee. September has just the percentage, and
    // August has no deduction, so its single row carries the whole amount.
    EXPECT_EQ(sorok(okt), (QStringList{"L 6000", "T 4000", "U 40000"}));
    EXPECT_EQ(sorok(szept), (QStringList{"L 6000", "U 44000"}));
    EXPECT_EQ(sorok(aug), (QStringList{"U 50000"}));

    // Target, address, account and transfer type: the deduction's, else its target's, else
    // the item's; the payee row is the item's.
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT CimzettUgyfelID, CimzettJogiSzemelyID, UtalasTipusID, CimzettTelepulesID, "
                                            "CimzettUtcaID, CimzettHazszam, CimzettSzamlaSzam, LevonasID, EsedekesDatum "
                                            "FROM PugyPenzugyBontas WHERE PugyID = ? ORDER BY PugyBontasID"),
                             {okt});
    // Each call moves the shared query one row on, so the three expectations below must stay in
    // row order. Eight columns are compared as text with "-" for NULL; the ninth is a date and
    // goes through the dialect, because its stored form depends on the engine.
    const auto next = [&q, this]() {
        EXPECT_TRUE(q.next());
        QStringList v;
        for (int i = 0; i < 8; ++i)
            v << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        v << d().dateFromSql(q.value(8)).toString(Qt::ISODate);
        return v;
    };
    const QString s = QString::number(m_telepules), u = QString::number(m_utca);
    // Ordered by key, the two deduction rows come before the payee's. This one goes to the legal
    // entity, so the client column is NULL, and it takes the bank transfer type, the entity's
    // address and its account.
    EXPECT_EQ(next(), (QStringList{"-", QString::number(m_vizmu), QString::number(m_banki), s, u, "10.", "10402142-00000000",
                                   QString::number(m_levA), "2025-10-01"}));
    // The second target is a client paid by post: the address is the client's own, and there is no
    // account number.
    EXPECT_EQ(next(), (QStringList{QString::number(m_nagy), "-", QString::number(m_postai), s, u, "3.", "-",
                                   QString::number(m_levB), "2025-10-01"}));
    // The payee's row has no LevonasID, and its address is empty because the payee has none at
    // this point; the account comes from the item.
    EXPECT_EQ(next(), (QStringList{QString::number(m_kiss), "-", QString::number(m_postai), "-", "-", "-",
                                   "11773001-00000001", "-", "2025-10-01"}));

    // Changing the amount is enough to rebuild the rows, with no call from the program. The
    // percentage is taken afresh, 12% of 30000 = 3600, while the fixed 4000 stays, leaving 22400.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(30000), okt});
    EXPECT_EQ(sorok(okt), (QStringList{"L 3600", "T 4000", "U 22400"}));

    // A deduction above the amount is cut to it; the payee keeps a row of 0.
    levonas(m_felv, {m_lakber, QDate(2025, 11, 1), {}, {}, 60000, m_vizmu, {}, {}});
    // The 12% takes 6000 first, so 44000 is left for the new deduction of 60000 and its row is cut
    // to that. The payee's row then has 0 but still exists, so code looking for it by title finds
    // one.
    const int nov = tetel(QDate(2025, 11, 1), 50000);
    EXPECT_EQ(sorok(nov), (QStringList{"L 6000", "L 44000", "U 0"}));

    // A deduction removed or changed rebuilds the unpaid items of its grant.
    runTestSql(conn, QStringLiteral("DELETE FROM PugyLevonas WHERE LevonasID = ?"), {m_levB});
    // October still stands at 30000 from the update above: with the fixed deduction gone, 30000 -
    // 3600 = 26400 is the payee's.
    EXPECT_EQ(sorok(okt), (QStringList{"L 3600", "U 26400"}));
    // The change reaches the September item, 10% of 50000 = 5000, but not August, which this
    // deduction doesn't cover.
    runTestSql(conn, QStringLiteral("UPDATE PugyLevonas SET Szazalek = 10 WHERE LevonasID = ?"), {m_levA});
    EXPECT_EQ(sorok(szept), (QStringList{"L 5000", "U 45000"}));
    EXPECT_EQ(sorok(aug), (QStringList{"U 50000"}));

    // Items of several grants written by one statement get each their own rows.
    const int masik = felvetel(m_nagy);
    // The second grant's payee is the client who was a target before, and its target is the first
    // grant's payee. Rows mixed up between the two grants would therefore show in the amounts and
    // the letters.
    levonas(masik, {m_tartas, QDate(2025, 1, 1), {}, {}, 1000, {}, m_kiss, m_postai});
    // One INSERT ... SELECT adds two items, so a rule that handled a single inserted row per
    // statement would leave one of them without its split.
    runTestSql(conn,
               QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                              "PugyUtalasTipusID, CimzettUgyfelID) SELECT FelvetelID, ?, ?, 'N', 1, ?, UgyfelID FROM "
                              "EllFelvetel WHERE FelvetelID IN (?, ?)"),
               {when(2025, 12, 1), money(20000), m_postai, m_felv, masik});
    // The statement above returns no keys, so the new item is found by its grant and due day,
    // which are unique among the items made here.
    const auto decemberi = [&](int felv) {
        return one(QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE FelvetelID = ? AND EsedekesDatum = ?"),
                   {felv, when(2025, 12, 1)})
            .toInt();
    };
    // The first grant now has 10% and the fixed 60000: 20000 gives 2000, then the remaining 18000,
    // then 0 for the payee. The other grant has its 1000 alone.
    EXPECT_EQ(sorok(decemberi(m_felv)), (QStringList{"L 2000", "L 18000", "U 0"}));
    EXPECT_EQ(sorok(decemberi(masik)), (QStringList{"T 1000", "U 19000"}));

    // The typed call runs the same rule; an unchanged item gets the same amounts.
    PugyBontas::PugyBontasKeszit(conn, szept);
    EXPECT_EQ(sorok(szept), (QStringList{"L 5000", "U 45000"}));
    // Rebuilding the rows of an unpaid item must leave it unpaid.
    EXPECT_EQ(allapot(szept), QStringLiteral("N"));
}

TEST_P(PugyTablesTest, SplitRowsTakeTheTargetsPrimaryAddressBeforeTheFirst)
{
    // Beside the fixture's primary ones: a second site and address of the targets, and two
    // addresses of the payee, the primary one added last.
    const auto telephely = [&](const char *hazszam, bool elsodleges) {
        // The house number and the boolean are written into the SQL text, the latter as the
        // engine's own literal; the keys are bound. The two-argument arg fills both markers in one
        // pass.
        add("JSzTelephely", "TelephelyID", "JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges",
            QStringLiteral("?, 'Telep', ?, ?, '%1', %2").arg(QString::fromLatin1(hazszam), d().boolLiteral(elsodleges)),
            {m_vizmu, m_telepules, m_utca});
    };
    const auto ugyfelCim = [&](int ugyfel, const char *hazszam, bool elsodleges) {
        add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
            QStringLiteral("?, 1, %1, ?, ?, '%2'").arg(d().boolLiteral(elsodleges), QString::fromLatin1(hazszam)),
            {ugyfel, m_telepules, m_utca});
    };
    // The addresses must exist before the item is added, since a split row stores the address
    // found when it is made. The payee's non-primary "7." gets in ahead of the primary "8.", so a
    // rule that took the first address would be caught.
    telephely("20.", false);
    ugyfelCim(m_nagy, "5.", false);
    ugyfelCim(m_kiss, "7.", false);
    ugyfelCim(m_kiss, "8.", true);
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT CimzettHazszam FROM PugyPenzugyBontas WHERE PugyID = ? "
                                            "ORDER BY PugyBontasID"),
                             {okt});
    QStringList hazszamok;
    while (q.next())
        hazszamok << q.value(0).toString();
    // In key order: the entity's primary site, the client target's primary address, then the
    // payee's "8.", which wins over the "7." entered earlier.
    EXPECT_EQ(hazszamok, (QStringList{"10.", "3.", "8."}));
    // The rule run again picks the same.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(40000), okt});
    // The amount change rebuilt the rows, so the addresses were looked up again; the answer has to
    // be the same set.
    q = runTestSql(conn, QStringLiteral("SELECT CimzettHazszam FROM PugyPenzugyBontas WHERE PugyID = ? ORDER BY PugyBontasID"),
                   {okt});
    hazszamok.clear();
    while (q.next())
        hazszamok << q.value(0).toString();
    EXPECT_EQ(hazszamok, (QStringList{"10.", "3.", "8."}));
}

TEST_P(PugyTablesTest, PercentagesRoundToTheWholeForintHalfToEven)
{
    // Exact halves go to the even neighbour: 12.5% of 50004 is 6250.5 and gives 6250, while 12.5%
    // of 50012 is 6251.5 and gives 6252. Likewise 50% of 1 gives 0 and 50% of 3 gives 2. Other
    // fractions round to the nearest: 33.3333% of 99999 is about 33332.97 and gives 33333.
    const struct {
        // Kept as text and parsed to Currency, so that an amount such as 123456.7891 reaches the
        // table without passing through a double.
        const char *osszeg; // the item's amount
        double szazalek;
        const char *levonas; // the deduction's row
    } cases[] = {
        {"50004", 12.5, "6250"},  {"50012", 12.5, "6252"},       {"33333", 10, "3333"},
        {"99999", 33.3333, "33333"}, {"1", 50, "0"},             {"3", 50, "2"},
        {"1000.50", 10, "100"},    {"123456.7891", 0.0001, "0"}, {"10", 100, "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.osszeg);
        // A grant of its own for each case keeps one case's percentage from applying to the next
        // case's item.
        const int felv = felvetel(m_kiss);
        levonas(felv, {m_lakber, QDate(2025, 1, 1), {}, c.szazalek, {}, m_vizmu, {}, {}});
        const Currency osszeg = *Currency::parse(QString::fromLatin1(c.osszeg));
        const int pugy = tetel(felv, QDate(2025, 10, 1), osszeg);
        const QStringList rows = sorok(pugy);
        // A deduction that rounds to 0 still gets its row, so two rows are expected even for 50%
        // of 1. The assertion also guards the index below.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0], QStringLiteral("L ") + QString::fromLatin1(c.levonas));
        // The payee gets the exact difference, with no rounding: 1000.50 less 100 must leave
        // 900.50. That keeps the sum of the rows equal to the item's amount.
        const Currency maradek = osszeg - *Currency::parse(QString::fromLatin1(c.levonas));
        EXPECT_EQ(d().currencyFromSql(one(QStringLiteral("SELECT Osszeg FROM PugyPenzugyBontas WHERE PugyID = ? AND "
                                                         "BontasJogcimID = 12"),
                                          {pugy})),
                  maradek);
    }
}

TEST_P(PugyTablesTest, AdvancesLowerThePayableAmountWithinTheRow)
{
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    // The row keys are noted here so that a rebuild with equal amounts can be told from rows left
    // in place.
    const QList<int> elotte = kulcsok(okt);
    const int ugyfelnek = sor(okt, UgyfelnekJogcim);
    const int e1 = eloleg(ugyfelnek, 10000);
    // The advance is taken off in the view: the row's own amount remains 40000, and 40000 - 10000
    // = 30000 is payable.
    EXPECT_EQ(d().currencyFromSql(one(QStringLiteral("SELECT Kifizetendo FROM PugyTetelekView WHERE PugyBontasID = ?"),
                                      {ugyfelnek})),
              Currency::fromInt(30000));
    // The advance marks its own row and the item as partly paid; the deduction's row beside it
    // stays unpaid.
    EXPECT_EQ(sorAllapot(ugyfelnek), QStringLiteral("R"));
    EXPECT_EQ(sorAllapot(sor(okt, m_lakber)), QStringLiteral("N"));
    EXPECT_EQ(allapot(okt), QStringLiteral("R"));

    // Above what is left: refused with the advances window's message; nothing is added.
    const QSqlError hiba = attempt(
        QStringLiteral("INSERT INTO PugyPenzugyEloleg (PugyBontasID, Eloleg, PenznemID, KifizetesDatum) VALUES (?, ?, 1, ?)"),
        {ugyfelnek, money(30001), when(2025, 10, 4)});
    // The database's message must contain the text that PugyKerekites builds, with the 30000 still
    // left, so the two wordings have to be changed together. The check is for containment because
    // drivers may add text of their own around it.
    EXPECT_TRUE(hiba.databaseText().contains(PugyKerekites::elolegHiba(Currency::fromInt(30000))))
        << hiba.databaseText().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyEloleg")).toInt(), 1);
    // An advance changed may take the whole row; one cent more is refused.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyEloleg SET Eloleg = ? WHERE PugyElolegID = ?"), {money(40000), e1});
    // The ceiling leaves out the old value of the advance being changed. That is why the message
    // names 40000, the whole row, although this same advance already takes all of it.
    const QSqlError tobb = attempt(QStringLiteral("UPDATE PugyPenzugyEloleg SET Eloleg = ? WHERE PugyElolegID = ?"),
                                   {money(Currency::parse(QStringLiteral("40000.01")).value()), e1});
    EXPECT_TRUE(tobb.databaseText().contains(PugyKerekites::elolegHiba(Currency::fromInt(40000))))
        << tobb.databaseText().toStdString();
    // Back to 10000, so the steps below start from a partly advanced row.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyEloleg SET Eloleg = ? WHERE PugyElolegID = ?"), {money(10000), e1});

    // An advanced item keeps its rows when its amount changes.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(30000), okt});
    // The item's amount is now 30000 while its rows still add up to 50000: once money has gone out
    // on a row, the split is frozen.
    EXPECT_EQ(sorok(okt), (QStringList{"L 6000", "T 4000", "U 40000"}));
    EXPECT_EQ(kulcsok(okt), elotte);

    // Without the advance the item is unpaid again and follows its amount.
    runTestSql(conn, QStringLiteral("DELETE FROM PugyPenzugyEloleg WHERE PugyElolegID = ?"), {e1});
    // Deleting the advance resets both states in the database, without a call to
    // PugyAllapotFrissit.
    EXPECT_EQ(sorAllapot(ugyfelnek), QStringLiteral("N"));
    EXPECT_EQ(allapot(okt), QStringLiteral("N"));
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(20000), okt});
    // The split runs again from the new amount: 12% of 20000 = 2400, the fixed 4000, and 13600
    // left.
    EXPECT_EQ(sorok(okt), (QStringList{"L 2400", "T 4000", "U 13600"}));
}

TEST_P(PugyTablesTest, PaidStateClaimedRowsAndTheConstraints)
{
    // The three items take different parts below: October gets paid, September is claimed by a
    // run, and August stays unpaid and unclaimed as the subject of the refused statements.
    levonasok();
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int szept = tetel(QDate(2025, 9, 1), 50000);
    const int aug = tetel(QDate(2025, 8, 1), 50000);
    // The run number 9000000000 doesn't fit in 32 bits, so RunID needs a 64-bit column. The same
    // goes for ProcessID further down.
    const int tr = add("PugyTranzakcio", "TranzakcioID", "RogzitesDatuma, Utalas_Tipus, RunID, Tetelszam, Osszeg",
                       "?, 'Készpénz kifizetés', 9000000000, 1, ?", {when(2025, 10, 5), money(40000)});

    // A paid row makes its item partly paid; all rows paid, the item is paid on the latest day.
    const int ugyfelnek = sor(okt, UgyfelnekJogcim);
    // The transaction and the payout day are set in one statement, as the constraints refuse
    // either of them alone.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyBontas SET TranzakcioID = ?, UtalasDatum = ? WHERE PugyBontasID = ?"),
               {tr, when(2025, 10, 5), ugyfelnek});
    PugyBontas::PugyAllapotFrissit(conn, okt);
    EXPECT_EQ(sorAllapot(ugyfelnek), QStringLiteral("F"));
    EXPECT_EQ(allapot(okt), QStringLiteral("R"));
    // The IS NULL condition spares the payee's row, which keeps its payout day of the 5th. The
    // rows then have two different days, without which the check for the latest one would prove
    // nothing.
    runTestSql(conn,
               QStringLiteral("UPDATE PugyPenzugyBontas SET TranzakcioID = ?, UtalasDatum = ? WHERE PugyID = ? AND "
                              "TranzakcioID IS NULL"),
               {tr, when(2025, 10, 7), okt});
    PugyBontas::PugyAllapotFrissit(conn, okt);
    EXPECT_EQ(allapot(okt), QStringLiteral("F"));
    // The payee's row was paid on the 5th and the deductions' rows on the 7th, so the item takes
    // the 7th.
    EXPECT_EQ(d().dateFromSql(one(QStringLiteral("SELECT UtalasDatum FROM PugyPenzugy WHERE PugyID = ?"), {okt})),
              QDate(2025, 10, 7));

    // A row claimed by a run keeps the item's rows as they are.
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = 9000000001 WHERE PugyID = ?"), {szept});
    runTestSql(conn, QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ? WHERE PugyID = ?"), {money(10000), szept});
    // The amount was cut to 10000, yet the rows still split 50000: a run holding a ProcessID on
    // them must find the amounts it claimed.
    EXPECT_EQ(sorok(szept), (QStringList{"L 6000", "U 44000"}));

    // Refused with the engine's constraint code: a second payee row, a transaction without a
    // payout day, a paid state without a transaction, a negative amount, deleting a paid item.
    const struct {
        // Each statement is meant to break one rule. The inserted rows have an amount of 0, which
        // is allowed, so the refusal comes from the duplicate alone.
        const char *what;
        QString sql;
        QVariantList binds;
        // UniqueKey is expected for the two duplicates. ForeignKey is the code for the rest, so it
        // covers the value checks and the refused deletions as well as true foreign keys.
        int code;
    } refused[] = {
        {"second payee row",
         QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, Osszeg) VALUES (?, 12, 0)"),
         {aug},
         DbError::UniqueKey},
        {"second row of a deduction",
         QStringLiteral("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, LevonasID, Osszeg) VALUES (?, ?, ?, 0)"),
         {szept, m_lakber, m_levA},
         DbError::UniqueKey},
        {"transaction without a day",
         QStringLiteral("UPDATE PugyPenzugyBontas SET TranzakcioID = ? WHERE PugyID = ?"),
         {tr, aug},
         DbError::ForeignKey},
        {"day without a transaction",
         QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = ? WHERE PugyID = ?"),
         {when(2025, 8, 5), aug},
         DbError::ForeignKey},
        {"paid without a transaction",
         QStringLiteral("UPDATE PugyPenzugyBontas SET Fizetve = 'F' WHERE PugyID = ?"),
         {aug},
         DbError::ForeignKey},
        {"negative amount",
         QStringLiteral("UPDATE PugyPenzugyBontas SET Osszeg = ? WHERE PugyID = ?"),
         {money(-1), aug},
         DbError::ForeignKey},
        {"deleting a paid item", QStringLiteral("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {okt}, DbError::ForeignKey},
        {"deleting a claimed item", QStringLiteral("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {szept}, DbError::ForeignKey},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        const QSqlError e = attempt(r.sql, r.binds);
        EXPECT_EQ(d().errorCode(e), r.code) << e.text().toStdString();
    }
    // None of the refused statements may leave a trace: the paid item still has its rows, and
    // August has neither a second payee row nor a changed amount.
    EXPECT_EQ(sorok(okt), (QStringList{"L 6000", "T 4000", "U 40000"}));
    EXPECT_EQ(sorok(aug), (QStringList{"U 50000"}));

    // An unpaid item goes with its rows.
    runTestSql(conn, QStringLiteral("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {aug});
    // This deletion comes last because the refused statements above need the August item and its
    // row.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE PugyID = ?"), {aug}).toInt(), 0);
}

TEST_P(PugyTablesTest, PayableAmountRoundedForCashAndCountedInNotesAndCoins)
{
    // The payable amount goes to the nearest multiple of 5, so 38768 becomes 38770 and 38762
    // becomes 38760. The counts take the largest piece first: 38770 is one each of 20000, 10000,
    // 5000, 2000, 1000, 500 and 200, which leaves 70 for a 50 and a 20.
    const struct {
        qint64 osszeg;
        qint64 kerek;
        // The counts of 2 and 1 are 0 in every case, since a multiple of 5 needs neither.
        QList<int> cimletek; // 20000 down to 1
    } cases[] = {
        {38765, 38765, {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {38768, 38770, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0}},
        {38762, 38760, {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The order has to match that of the expected counts above, as the two lists are compared by
    // position.
    const char *nevek[] = {"C20000", "C10000", "C5000", "C2000", "C1000", "C500", "C200",
                           "C100",   "C50",    "C20",   "C10",   "C5",    "C2",   "C1"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.osszeg);
        // The new grant has no deductions, so the item has a single split row and reading the
        // view's first row is enough.
        const int pugy = tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(c.osszeg));
        QSqlQuery q = runTestSql(conn, QStringLiteral("SELECT * FROM PugyTetelekView WHERE PugyID = ?"), {pugy});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(d().currencyFromSql(q.value(QStringLiteral("KifizetendoKerek"))), Currency::fromInt(c.kerek));
        QList<int> cimletek;
        for (const char *n : nevek)
            cimletek << q.value(QString::fromLatin1(n)).toInt();
        EXPECT_EQ(cimletek, c.cimletek);
    }
}

TEST_P(PugyTablesTest, ViewsHaveTheColumnsThePaymentWindowsRead)
{
    const struct {
        const char *view;
        // The names are split at single spaces, so each literal that is continued on the next line
        // must end with one; otherwise two names run together and are reported missing.
        const char *columns;
    } views[] = {
        {"PugyTetelekView",
         "PugyID pPugyID PugyBontasID BontasJogcimID CimzettUgyfelNev CimzettNev UgyfelNev Kifizetendo KifizetendoKerek "
         "CimzettUgyfelID CimzettJogiSzemelyID CimzettID SzulIdo SzulHely CimzettTelepulesID CimzettUtcaID CimzettHazszam "
         "CimzettSzamlaSzam UtalasTipusID TelepulesNev IrSzam UtcaNev UtalasCim EllForma EllFormaID Jogcim JogcimID UgyfelID "
         "Folyositas Fizetve UtalasOsszeg Penznem PenznemID Adoszam EsedekesDatum UtalasDatum FelvUgyiratSzam Kiegeszites "
         "Kiegeszitesosszege Kozlemeny1 Kozlemeny2 Kozlemeny3 Levonas C20000 C10000 C5000 C2000 C1000 C500 C200 C100 C50 "
         "C20 C10 C5 C2 C1"},
        {"PugyBontasView",
         "PugyBontasID PugyID Osszeg BontasJogcimID BontasJogcim PenznemID Penznem TovabbUtal Megjegyzes CimzettNev "
         "CimzettUgyfelID CimzettJogiSzemelyID CimzettTelepulesID CimzettUtcaID CimzettHazszam CimzettSzamlaszam UtalasDatum "
         "EsedekesDatum TranzakcioID EllForma UgyfelNev UtalasCim Jogcim Folyositas FelvUgyiratSzam"},
        {"PugyPenzugyView",
         "PugyID FelvetelID CimzettNev CimzettUgyfelID CimzettJogiSzemelyID CimzettTelepulesID CimzettUtcaID CimzettHazszam "
         "CimzettSzamlaSzam UtalasOsszeg EsedekesDatum PugyUtalasTipusID Kozlemeny1 Kozlemeny2 Kozlemeny3 Fizetve Megjegyzes "
         "TelepulesNev IrSzam UtcaNev UtalasCim EllForma EllFormaID Jogcim UgyfelNev UgyfelID FelvUgyiratSzam SzulIdo DBTipus"},
        {"PugyEllatasokView",
         "FelvetelID FelvetelDatuma FelvUgyiratSzam Jogcim EllForma UgyfelNev SzulIdo FolyositasDatum MegszunesDatuma Megszunt "
         "Szunetel Folyositas DBTipus"},
        {"PugyKiegeszitesView", "PugyID EsedekesDatum Kiegeszitesosszege Penznem EllForma Jogcim"},
        {"PugyEllFormaView", "EllForma EllFormaID DBTipus EsedekesDatum"},
        {"PugyJogcimView", "Jogcim JogcimID EllFormaID DBTipus EsedekesDatum"},
        {"CimUtalasView", "JogiSzemelyID SzeUgyfelID Nev TorzsSzam IrSzam Telepules Utca Hazszam Aktiv"},
        {"SzeUgyfelTartozkodasiCimView", "SzeUgyfelID TeljesCim"},
    };
    for (const auto &v : views) {
        SCOPED_TRACE(v.view);
        // The condition 1 = 0 returns no rows, but the engine still has to resolve the whole view,
        // and the result's record carries its column names. This works on empty tables too.
        QSqlQuery q = runTestSql(conn, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(v.view)));
        QSet<QString> has;
        const QSqlRecord rec = q.record();
        // Names are compared in lower case because the selections write them in varying case, such
        // as P.Ellforma and P.adoszam. Extra columns in a view pass; just the missing ones fail.
        for (int i = 0; i < rec.count(); ++i)
            has << rec.fieldName(i).toLower();
        for (const QString &c : QString::fromLatin1(v.columns).split(QLatin1Char(' ')))
            EXPECT_TRUE(has.contains(c.toLower())) << c.toStdString();
    }
}

TEST_P(PugyTablesTest, GrantsSuspendedTodayAndTheAddressViews)
{
    // The view measures suspensions against today. An open one from 2020 still holds on whatever
    // day the test runs, and one that ended in 2021 is over, so no clock needs to be set.
    const int szunetel = felvetel(m_nagy);
    add("EllSzunet", "SzunetID", "FelvetelID, Kezdete", "?, ?", {szunetel, when(2020, 1, 1)});
    add("EllSzunet", "SzunetID", "FelvetelID, Kezdete, Vege", "?, ?, ?", {m_felv, when(2020, 1, 1), when(2021, 1, 1)});
    EXPECT_EQ(one(QStringLiteral("SELECT Szunetel FROM PugyEllatasokView WHERE FelvetelID = ?"), {szunetel}).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT Szunetel FROM PugyEllatasokView WHERE FelvetelID = ?"), {m_felv}).toInt(), 0);

    // The view returns an address of type 2 even when it isn't primary, and a client without one
    // gets no row at all, as the check on the payee shows.
    add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
        QStringLiteral("?, 2, %1, ?, ?, '5.'").arg(d().boolLiteral(false)), {m_nagy, m_telepules, m_utca});
    EXPECT_EQ(one(QStringLiteral("SELECT TeljesCim FROM SzeUgyfelTartozkodasiCimView WHERE SzeUgyfelID = ?"), {m_nagy})
                  .toString(),
              QStringLiteral("6720 Szeged, Kárász utca 5."));
    EXPECT_TRUE(one(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelTartozkodasiCimView WHERE SzeUgyfelID = ?"), {m_kiss})
                    .toInt()
                == 0);
    // The address view lists clients and legal entities together, each under its own key column.
    // The client appears once, with the primary "3.", although "5." was added above.
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT Nev, IrSzam, Telepules, Utca, Hazszam FROM CimUtalasView WHERE "
                                            "SzeUgyfelID = ? OR JogiSzemelyID = ? ORDER BY Nev"),
                             {m_nagy, m_vizmu});
    QStringList cimek;
    while (q.next())
        cimek << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString()}
                     .join(QLatin1Char('|'));
    EXPECT_EQ(cimek, (QStringList{"Nagy Anna|6720|Szeged|Kárász utca|3.", "Vízmű Zrt.|6720|Szeged|Kárász utca|10."}));
}

TEST_P(PugyTablesTest, ThePaymentWindowsSelectionsRunOnBothEngines)
{
    levonasok();
    tetel(QDate(2025, 10, 1), 50000);
    // A second October item of the same payee, on another grant and without deductions. The
    // November item after it lies outside the period, so none of the selections by date may return
    // its rows.
    tetel(felvetel(m_kiss), QDate(2025, 10, 1), Currency::fromInt(12345));
    tetel(QDate(2025, 11, 1), 50000);
    // Two fee bands that meet without a gap for whole amounts: 300 up to 9999 and 600 from 10000.
    add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "0, ?, ?", {money(9999), money(300)});
    add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
        {money(10000), money(1000000), money(600)});
    const QVariant tol = when(2025, 10, 1), ig = when(2025, 10, 31);

    // The single-item run: every split row of October in its fee band, the deduction filter.
    const QString egyszeru =
        QStringLiteral("SELECT P.PugyID, P.PugyID as pPugyID, P.PugyBontasID, P.CimzettUgyfelNev, P.CimzettNev, P.UgyfelNev, "
                       "P.Kifizetendo, P.KifizetendoKerek, P.CimzettUgyfelID, P.CimzettJogiSzemelyID, P.SzulIdo, P.SzulHely, "
                       "P.CimzettTelepulesID, P.CimzettUtcaID, P.CimzettHazszam, P.CimzettSzamlaSzam, "
                       "P.EsedekesDatum,P.EsedekesDatum as EsedekesNap,P.UtalasTipusID, "
                       "P.Kozlemeny1, P.Kozlemeny2, P.Kozlemeny3, "
                       "P.TelepulesNev, P.IrSzam, P.UtcaNev, P.UtalasCim, P.EllForma, P.EllFormaID, P.Jogcim, "
                       "P.Folyositas, P.JogcimID, P.UgyfelID, P.Fizetve, P.UtalasOsszeg, "
                       "P.FelvUgyiratSzam, P.Penznem, P.CimzettID, P.adoszam, "
                       "P.C20000, P.C10000, P.C5000, P.C2000, P.C1000, P.C500, P.C200, P.C100, P.C50, P.C20, P.C10, P.C5, "
                       "0 C2, 0 C1, U.AlsoHatar,U.FelsoHatar,U.UtalvanyDij,P.Levonas, p.Kiegeszitesosszege, "
                       "PU.Kiegeszites, P.Kifizetendo-%1 normativ "
                       "FROM PugyTetelekView P JOIN PugyPenzugy PU ON P.PugyID=PU.PugyID%3 "
                       "Where (P.UtalasDatum is null) and (P.EsedekesDatum>=?) "
                       "and (P.EsedekesDatum<=?)%2 "
                       "Order by P.Ellforma, P.CimzettNev, P.UgyfelNev")
            .arg(d().isnull(QStringLiteral("PU.Kiegeszites"), QStringLiteral("0")), QStringLiteral("%1"),
                 PugyUtalvanyDij::SavJoin(QStringLiteral("P.Kifizetendo")));
    // The selection keeps a %1 for the condition filled in here. Its own arg call put that marker
    // in as the value of %2; this works because the three-argument arg replaces everything in one
    // pass, whereas chained calls would have overwritten it.
    const auto nevek = [&](const QString &feltetel) {
        QSqlQuery q = runTestSql(conn, egyszeru.arg(feltetel), {tol, ig});
        QStringList out;
        while (q.next())
            out << q.value(4).toString() + QLatin1Char(' ') + d().currencyFromSql(q.value(6)).toPlainString(0, QLatin1Char('.'))
                    + QLatin1Char(' ')
                    + d().currencyFromSql(q.value(QStringLiteral("UtalvanyDij"))).toPlainString(0, QLatin1Char('.'));
        out.sort(); // the payee's two items share every ordering key
        return out;
    };
    // The 50000 item gives 40000, 4000 and 6000, and the other item gives 12345 whole. The 4000
    // and 6000 fall in the 300 band, the other two in the 600 band.
    EXPECT_EQ(nevek(QString()), (QStringList{"Kiss Béla 12345 600", "Kiss Béla 40000 600", "Nagy Anna 4000 300",
                                            "Vízmű Zrt. 6000 300"}));
    // The added condition keeps rows payable below their item's amount whose item has a deduction
    // of this title. The 12345 item fails both parts, while all three rows of the 50000 item
    // remain, not just the deduction's own.
    EXPECT_EQ(nevek(QStringLiteral(" AND P.Kifizetendo<P.UtalasOsszeg AND (P.pPugyID in (select pugyid from "
                                   "PugyPenzugyBontas where bontasjogcimid=%1))")
                        .arg(m_tartas)),
              (QStringList{"Kiss Béla 40000 600", "Nagy Anna 4000 300", "Vízmű Zrt. 6000 300"}));

    // The payee-summed run, by payee, title and month, the payees' own rows only. The fee band of
    // a line is looked up by its unrounded sum over the grouped lines (SQLite reads no aggregate
    // of an outer query inside a subquery).
    const QString egesz = QStringLiteral("CAST((%1) / %2 AS INTEGER)");
    // Dividing by the engine's literal for 1 turns the stored amount into a plain number, and the
    // cast makes it an integer, which the remainders below need.
    const QString kerek = egesz.arg(QStringLiteral("pugykerekit5(Sum(P.Kifizetendo),%1)").arg(d().today()),
                                    d().currencyLiteral(Currency::fromInt(1)));
    QStringList cimletek;
    const int ertekek[] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    QString maradek;
    // Each piece is counted from what the larger ones leave: the third column becomes amount %
    // 20000 % 10000 / 5000. The operators have equal precedence and run from left to right, so no
    // brackets are needed. The space after each percent sign matters: without it, arg would read
    // the sign and the digits as a marker.
    for (int e : ertekek) {
        cimletek << QStringLiteral("%1%2 / %3 as C%3").arg(kerek, maradek).arg(e);
        maradek += QStringLiteral(" % %1").arg(e);
    }
    // KifizetendoKerek adds up the rounded rows, whereas the note counts use the rounded sum, and
    // the two can differ: two rows of 12342 give 24680 one way and 24685 the other.
    const QString osszevont =
        QStringLiteral("SELECT P.Jogcim,FirstDayOfMonth(P.EsedekesDatum) as EsedekesDatum, "
                       "P.CimzettNev, Sum(P.Kifizetendo) as Kifizetendo, "
                       "Sum(pugykerekit5(P.Kifizetendo,%1)) as KifizetendoKerek, "
                       "P.SzulIdo,P.SzulHely, P.CimzettTelepulesID,P.CimzettUtcaID,P.CimzettHazszam,P.CimzettSzamlaSzam, "
                       "P.UtalasTipusID,P.TelepulesNev, '' Kozlemeny1,'' Kozlemeny2,'' Kozlemeny3, "
                       "P.IrSzam,P.UtcaNev,P.UtalasCim,P.EllForma,P.Folyositas, Sum(P.UtalasOsszeg) as UtalasOsszeg, "
                       "P.Penznem,P.CimzettID,P.Adoszam, %2 "
                       "FROM PugyTetelekView as P "
                       "WHERE (P.UtalasDatum is null) and P.EsedekesDatum between ? and ? AND (P.BontasJogcimID in (12)) "
                       "GROUP BY P.Jogcim,FirstDayOfMonth(P.EsedekesDatum), "
                       "P.CimzettID,P.cimzettUgyfelID,P.CimzettNev,P.SzulIdo,P.SzulHely,P.CimzettTelepulesID,P.CimzettUtcaID, "
                       "P.CimzettHazszam,P.CimzettSzamlaSzam,P.UtalasTipusID, "
                       "P.TelepulesNev,P.IrSzam,P.UtcaNev,P.UtalasCim,P.EllForma,P.Folyositas,P.Fizetve, "
                       "P.Penznem,P.Adoszam")
            .arg(d().today(), cimletek.join(QStringLiteral(", ")));
    // The grouped selection sits in a derived table, so the band join can use its sum as an
    // ordinary column. G.* puts the band's three columns after the 39 grouped ones, at 39 to 41.
    const QString osszevontSavval =
        QStringLiteral("SELECT G.*, U.AlsoHatar, U.FelsoHatar, U.UtalvanyDij "
                       "FROM (%1) G%2 ORDER BY G.Ellforma,G.CimzettNev")
            .arg(osszevont,
                 PugyUtalvanyDij::SavJoin(QStringLiteral("G.Kifizetendo"), QStringLiteral("U"),
                                          PugyUtalvanyDij::RowsWithoutBand::Keep));
    QSqlQuery s = runTestSql(conn, osszevontSavval, {tol, ig});
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(2).toString(), QStringLiteral("Kiss Béla"));
    EXPECT_EQ(d().dateFromSql(s.value(1)), QDate(2025, 10, 1));
    // The payee's own rows of both October items fall into one line, 40000 + 12345 = 52345. The
    // deduction rows are left out by the title filter.
    EXPECT_EQ(d().currencyFromSql(s.value(3)), Currency::fromInt(52345));
    // The payee key carries a letter before the number, here U for a client.
    EXPECT_EQ(s.value(23).toString(), QStringLiteral("U%1").arg(m_kiss));
    QList<int> darab;
    for (int i = 25; i < 39; ++i)
        darab << s.value(i).toInt();
    // 52345 is two of 20000, one each of 10000, 2000, 200 and 100, two of 20 and one of 5. The
    // columns start at index 25, so adding or removing one earlier in the selection shifts this
    // loop and the fixed indexes around it.
    EXPECT_EQ(darab, (QList<int>{2, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0, 1, 0, 0}));
    EXPECT_EQ(d().currencyFromSql(s.value(41)), Currency::fromInt(600));
    EXPECT_FALSE(s.next());

    // The selection frame: transfer types of the unpaid rows, benefit kinds and titles.
    QSqlQuery t = runTestSql(conn,
                             QStringLiteral("SELECT distinct P.UtalasTipusID PugyUtalasTipusID,U.PugyUtalasTipus from "
                                            "PugyPenzugyBontas P inner join PugyPenzugy Q on (Q.PugyID = P.PugyID) "
                                            "inner join EllFelvetel R on (R.FelvetelID = Q.FelvetelID) "
                                            "inner join EllJogcim Y on (Y.JogcimID = R.JogcimID) "
                                            "inner join PugyUtalasTipus U on (P.UtalasTipusID=U.PugyUtalasTipusID) "
                                            "Where (P.UtalasDatum is null) and (U.PugyUtalasTipusID>-1) "
                                            "and (P.EsedekesDatum between ? and ?) "
                                            "and ((Y.DBTipus = 2) or (? = 0) or (Y.DBTipus = ?)) Order by PugyUtalasTipus"),
                             {tol, ig, 0, 0});
    QStringList tipusok;
    while (t.next())
        tipusok << t.value(1).toString();
    // Three of the four October rows go by post, yet DISTINCT lists that type once. The two zeros
    // bound last switch off the DBTipus condition.
    EXPECT_EQ(tipusok, (QStringList{"Banki", "Postai"}));

    const auto lista = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery q = runTestSql(conn, sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QString formak = QStringLiteral("select distinct EllForma, EllFormaID from PugyEllFormaView where "
                                          "((DBTipus = 2) or (? = 0) or (DBTipus = ?)) AND "
                                          "((1=?) or (EsedekesDatum between ? and ?)) order by EllForma");
    const QString forma = one(QStringLiteral("SELECT EllForma FROM EllForma WHERE EllFormaID = 2223")).toString();
    // The first two values open the DBTipus condition. The third decides about the period: 0
    // applies the dates, so October yields the one benefit kind its items have, and January 2024
    // yields none.
    EXPECT_EQ(lista(formak, {0, 0, 0, tol, ig}), QStringList{forma});
    EXPECT_EQ(lista(formak, {0, 0, 0, when(2024, 1, 1), when(2024, 1, 31)}), QStringList{});
    // With 1 the dates no longer count, and the same empty month returns several benefit kinds.
    EXPECT_GT(lista(formak, {0, 0, 1, when(2024, 1, 1), when(2024, 1, 31)}).size(), 1);
    // This selection has no such switch, so its dates always apply. Both October items share a
    // title, which must come back once.
    EXPECT_EQ(lista(QStringLiteral("select distinct Jogcim, JogcimID, EllFormaID from PugyJogcimView where "
                                   "((DBTipus = 2) or (? = 0) or (DBTipus = ?)) AND "
                                   "EsedekesDatum between ? and ? order by 1"),
                    {0, 0, tol, ig}),
              QStringList{QStringLiteral("Rendszeres")});
}

// GoogleTest runs TEST_P cases only for suites instantiated with parameters, so the name given
// here must be that of the class above.
KALVORA_DB_TEST_SUITE(PugyTablesTest);
