/*
 * Sets up one paid and one unpaid item, writes a split row by hand for each, and runs
 * Schema::update. The split rows are then read back as text lines and compared whole, which covers
 * their keys, amounts, recipients and number. The statements after that test the rules now in
 * force: a wide ProcessID is kept, an unknown recipient is refused, and items with split rows
 * can't be deleted. Last, an item added after the update must already have a split row that the
 * test did not write.
 */
#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

// A database with a paid item and an unpaid one whose split rows the payments program wrote,
// taken through the step that completes the split rows: the rows keep their keys and values, a
// run token no longer fits nowhere, the recipient's reference holds, and the paid item stays.
class PugyBontasUpgrade : public StepUpgradeDbTest {
protected:
    PugyBontasUpgrade()
        : StepUpgradeDbTest("payments", "bontas")
    {
    }
    // Midnight of the day in the form the engine under test stores, so that the same inserts work
    // whichever dialect d() returns.
    QVariant nap(int y, int m, int day) const { return d().dateTimeToSql(QDateTime(QDate(y, m, day), QTime(0, 0))); }
};

TEST_P(PugyBontasUpgrade, SplitRowsKeepTheirValuesAndGainTheRules)
{
    const qint64 ugyfel = beszur(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"), "UgyfelID", "SzeUgyfel");
    const qint64 tipus = beszur(str("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Postai')"),
                                "PugyUtalasTipusID", "PugyUtalasTipus");
    const qint64 mod = beszur(str("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"), "SzamolasModID",
                              "EllSzamolasMod");
    const qint64 jogcim = beszur(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES "
                                     "('Havi', 2103, ?, 'R')"),
                                 "JogcimID", "EllJogcim", {mod});
    const qint64 dolgozo = beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ügyintéző', 1)"), "DolgozoID",
                                  "Dolgozo");
    // Ties together the keys returned by the inserts above, so those must run first. Both items
    // made below hang on this one record.
    const qint64 felv = beszur(str("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, "
                                   "EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, ModulID) VALUES (?, ?, ?, 'H-1', "
                                   "2103, ?, ?, ?, 14)"),
                               "FelvetelID", "EllFelvetel", {ugyfel, nap(2025, 1, 1), nap(2025, 1, 1), jogcim, dolgozo, tipus});
    // Makes an item of 30000 due on the first of the given month; the day in honap is ignored. It
    // writes to PugyPenzugy alone, which the last check of the test depends on.
    const auto tetel = [&](const QDate &honap, const char *fizetve) {
        return beszur(str("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                          "PugyUtalasTipusID) VALUES (?, ?, ?, ?, 1, ?)"),
                      "PugyID", "PugyPenzugy",
                      {felv, nap(honap.year(), honap.month(), 1), d().currencyToSql(Currency::fromInt(30000)),
                       str(fizetve), tipus});
    };
    const qint64 fizetett = tetel(QDate(2025, 9, 1), "F");
    const qint64 nyitott = tetel(QDate(2025, 10, 1), "N");
    const qint64 tr = beszur(str("INSERT INTO PugyTranzakcio (RogzitesDatuma, Utalas_Tipus) VALUES (?, 'Postai')"),
                             "TranzakcioID", "PugyTranzakcio", {nap(2025, 9, 5)});
    // The settled case: transaction, payment date and paid amount are filled in, and ProcessID is
    // left out.
    const qint64 paid = beszur(str("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, "
                                   "CimzettUgyfelID, UtalasDatum, TranzakcioID, Fizetve, KifizetettOsszeg) VALUES "
                                   "(?, 12, ?, ?, ?, ?, ?, 'F', ?)"),
                               "PugyBontasID", "PugyPenzugyBontas",
                               {fizetett, nap(2025, 9, 1), d().currencyToSql(Currency::fromInt(30000)), ugyfel,
                                nap(2025, 9, 5), tr, d().currencyToSql(Currency::fromInt(30000))});
    // The opposite case: it carries a ProcessID but no transaction, and leaves Fizetve to the
    // table's default, which is read back as N.
    const qint64 claimed = beszur(str("INSERT INTO PugyPenzugyBontas (PugyID, BontasJogcimID, EsedekesDatum, Osszeg, "
                                      "CimzettUgyfelID, ProcessID) VALUES (?, 12, ?, ?, ?, 4711)"),
                                  "PugyBontasID", "PugyPenzugyBontas",
                                  {nyitott, nap(2025, 10, 1), d().currencyToSql(Currency::fromInt(30000)), ugyfel});

    QString error;
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    // The key order puts the paid row first, since it was inserted first, and the expected list
    // relies on that.
    QSqlQuery q = runTestSql(conn, str("SELECT PugyBontasID, PugyID, Osszeg, CimzettUgyfelID, TranzakcioID, Fizetve, "
                                       "ProcessID FROM PugyPenzugyBontas ORDER BY PugyBontasID"));
    QStringList sorok;
    while (q.next())
        sorok << str("%1 %2 %3 %4 %5 %6 %7")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toLongLong())
                     .arg(d().currencyFromSql(q.value(2)).truncated())
                     .arg(q.value(3).toLongLong())
                     .arg(q.value(4).toLongLong())
                     .arg(q.value(5).toString())
                     .arg(q.value(6).toLongLong());
    // A NULL turns into 0 through toLongLong, so the paid row ends in 0 for its missing ProcessID
    // and the claimed row shows 0 for its missing transaction. Comparing whole lists also proves
    // that the update neither added nor removed a split row.
    EXPECT_EQ(sorok, (QStringList{str("%1 %2 30000 %3 %4 F 0").arg(paid).arg(fizetett).arg(ugyfel).arg(tr),
                                  str("%1 %2 30000 %3 0 N 4711").arg(claimed).arg(nyitott).arg(ugyfel)}));

    // A run token of 64 bits; the recipient must exist; a paid item and a claimed one stay.
    EXPECT_EQ(code(str("UPDATE PugyPenzugyBontas SET ProcessID = 9000000000 WHERE PugyBontasID = ?"), {claimed}), 0);
    // Read back because a successful UPDATE alone would not show a shortened value: 9000000000 is
    // above 4294967295, the most that 32 bits can hold.
    EXPECT_EQ(one(str("SELECT ProcessID FROM PugyPenzugyBontas WHERE PugyBontasID = ?"), {claimed}).toLongLong(),
              9000000000LL);
    EXPECT_EQ(code(str("UPDATE PugyPenzugyBontas SET CimzettUgyfelID = 999999 WHERE PugyBontasID = ?"), {claimed}),
              DbError::ForeignKey);
    // The split row still names this item, so the delete must be refused and not take the row
    // along.
    EXPECT_EQ(code(str("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {fizetett}), DbError::ForeignKey);
    // Being unpaid makes no difference: this item has a split row too, and that is enough to hold
    // it.
    EXPECT_EQ(code(str("DELETE FROM PugyPenzugy WHERE PugyID = ?"), {nyitott}), DbError::ForeignKey);
    // A new item gets its payee row from the database.
    const qint64 uj = tetel(QDate(2025, 11, 1), "N");
    // The lambda inserted only the item, so the one row counted here was written by the database
    // itself. A count of 2 would mean it was written twice.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE PugyID = ? AND BontasJogcimID = 12"), {uj}).toInt(), 1);
}

KALVORA_DB_TEST_SUITE(PugyBontasUpgrade);
