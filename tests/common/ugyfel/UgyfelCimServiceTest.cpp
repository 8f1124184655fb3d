// The address rules without the page: the house-number composition, the move routine between
// SzeUgyfelCim and a window's temporary table (load, write back, refused names, two windows
// apart) and the counts the checks use, on both engines.

#include "UgyfelCimTestSupport.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"

using namespace ugyfelcimtest;

// Needs no database. The parts are joined by single spaces in the order number, building,
// staircase, floor, door, and an empty part leaves no gap. Door "3" becomes "3 ajtó", while "3.
// ajtó" already holds the mark and is kept. The mark counts without its dot ("c ép"), at the front
// ("Ép. 2") and in capitals ("2.LPH"); "fsz" holds none, so it becomes "fsz em.".
TEST(ComposeHazszamTest, PartsGetTheirSuffixUnlessTheyHoldTheMark)
{
    struct Case {
        const char *hazSz, *epulet, *lepcsoHaz, *emelet, *ajto, *expected;
    };
    const Case cases[] = {
        {"15", "", "B", "", "3. ajtó", "15 B lph. 3. ajtó"},
        {"15", "A", "B", "2", "3", "15 A ép. B lph. 2 em. 3 ajtó"},
        {"7", "c ép", "", "", "", "7 c ép"},
        {"7", "Ép. 2", "", "", "", "7 Ép. 2"},
        {"7", "", "", "fsz", "", "7 fsz em."},
        {"7", "", "", "1. em", "", "7 1. em"},
        {"7", "", "2.LPH", "", "", "7 2.LPH"},
        {"7", "", "", "", "", "7"},
        {"", "", "", "", "", ""},
    };
    // The parts are written after a failure because the loop sets no trace that would name the
    // case.
    for (const Case &c : cases)
        EXPECT_EQ(ComposeHazszam(QString::fromUtf8(c.hazSz), QString::fromUtf8(c.epulet),
                                 QString::fromUtf8(c.lepcsoHaz), QString::fromUtf8(c.emelet),
                                 QString::fromUtf8(c.ajto)),
                  QString::fromUtf8(c.expected))
            << c.hazSz << "|" << c.epulet << "|" << c.lepcsoHaz << "|" << c.emelet << "|" << c.ajto;
}

class UgyfelCimServiceTest : public UgyfelCimTest {
protected:
    // Gives the caller a service that plays one window: the fresh number makes its table name its
    // own, and the table already exists on return, so Move can follow at once.
    std::unique_ptr<UgyfelCimService> window(const QString &hashName = QStringLiteral("#SzeUgyfelCim"))
    {
        auto s = std::make_unique<UgyfelCimService>(
            TDataModule1::adbOmniraName,
            UgyfelCimService::TempTableName(hashName + QLatin1Char('_') + QString::number(Dialect::newTempNumber())));
        s->CreateTable();
        return s;
    }
    // Calls the routine by its registered name instead of through the service, so a test can hand
    // it any table name, client or state. State 1 loads the stored addresses into the table, state
    // 2 writes them back; code 0 means success.
    RoutineResult move(const QString &table, const QVariant &ugyfelID, int state)
    {
        return RoutineRegistry::instance().call(conn(), SzeUgyfelCimMoveName,
                                                {{QStringLiteral("@UgyfelID"), ugyfelID},
                                                 {QStringLiteral("@NSTATE"), state},
                                                 {QStringLiteral("@TablaNev"), table},
                                                 {QStringLiteral("@ERROR"), 0}});
    }
};

using UgyfelCimServiceOnBothEnginesTest = UgyfelCimServiceTest;

TEST_P(UgyfelCimServiceOnBothEnginesTest, LoadReplacesTheTableAndWriteBackMakesTheStoredRowsEqual)
{
    // Thirty digits fit no 64-bit integer, so a lot number that was converted or cut on its way in
    // either direction would come back different.
    const QString hrsz = QString(30, QLatin1Char('9'));
    addCim(ugyfel, CimTipusLakohely, true, QStringLiteral("1"));
    addCim(ugyfel, CimTipusTartozkodasiHely, false, QStringLiteral("2"), hrsz);
    addCim(masik, CimTipusLakohely, true, QStringLiteral("9"));

    auto s = window();
    ASSERT_EQ(s->Move(ugyfel, 1), 0);
    // The other client's row would show up here as a further "1:9:1" if the load did not filter by
    // client.
    EXPECT_EQ(rows(s->tableName()), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:0")}));
    EXPECT_EQ(value(QStringLiteral("SELECT Helyrajziszam FROM %1 WHERE CimTipusID = 2").arg(s->tableName())).toString(),
              hrsz);
    // A second load replaces, never adds.
    ASSERT_EQ(s->Move(ugyfel, 1), 0);
    EXPECT_EQ(s->ListedCount(), 2);

    // One deletion, one change and one new row, so the write back has to handle all three. The
    // update needs no WHERE because only the type 2 row is left after the delete; the insert has
    // to follow it, or the new row would get house number 22 as well.
    exec(QStringLiteral("DELETE FROM %1 WHERE CimTipusID = 1").arg(s->tableName()));
    exec(QStringLiteral("UPDATE %1 SET Elsodleges = 1, Hazszam = '22'").arg(s->tableName()));
    exec(QStringLiteral("INSERT INTO %1 (CimTipusID, TelepulesID, Hazszam, Elsodleges) VALUES (4, ?, '5', 0)")
             .arg(s->tableName()),
         {szeged});
    ASSERT_EQ(s->Move(ugyfel, 2), 0);
    EXPECT_EQ(rows(QStringLiteral("SzeUgyfelCim"), ugyfel),
              (QStringList{QStringLiteral("2:22:1"), QStringLiteral("4:5:0")}));
    // The edits did not touch the lot number, so it must survive the round trip through the
    // working copy.
    EXPECT_EQ(
        value(QStringLiteral("SELECT Helyrajziszam FROM SzeUgyfelCim WHERE UgyfelID = ? AND CimTipusID = 2"), {ugyfel})
            .toString(),
        hrsz);
    // The other client's address is untouched; a new client (0) loads nothing.
    EXPECT_EQ(rows(QStringLiteral("SzeUgyfelCim"), masik), QStringList{QStringLiteral("1:9:1")});
    ASSERT_EQ(s->Move(0, 1), 0);
    EXPECT_EQ(s->ListedCount(), 0);
    // A null client is accepted for loading just like 0, with no error.
    ASSERT_EQ(s->Move(QVariant(), 1), 0);
}

TEST_P(UgyfelCimServiceOnBothEnginesTest, TwoWindowsKeepTheirOwnWorkingCopies)
{
    addCim(ugyfel, CimTipusLakohely, true);
    auto ugyfelAblak = window();
    auto valaszto = window();
    ASSERT_NE(ugyfelAblak->tableName(), valaszto->tableName());
    ASSERT_EQ(ugyfelAblak->Move(ugyfel, 1), 0);
    ASSERT_EQ(valaszto->Move(ugyfel, 1), 0);
    // Emptied directly in the table, behind the back of the service: if the two shared any rows,
    // the second count would fall to 0 as well.
    exec(QStringLiteral("DELETE FROM %1").arg(ugyfelAblak->tableName()));
    EXPECT_EQ(ugyfelAblak->ListedCount(), 0);
    EXPECT_EQ(valaszto->ListedCount(), 1);
    // Dropping one table must leave the other one readable, as when one of two windows closes.
    ugyfelAblak->DropTable();
    EXPECT_EQ(valaszto->ListedCount(), 1);
}

TEST_P(UgyfelCimServiceOnBothEnginesTest, TheRoutineAcceptsOnlyATemporaryTableOfOurs)
{
    addCim(ugyfel, CimTipusLakohely, true);
    auto s = window();
    // A stored table, two names that go on after a valid beginning, and an empty name. Two of them
    // start with temp_, so looking at the prefix alone would not be enough to refuse them. Each is
    // tried for loading and for writing back.
    for (const QString &name : {QStringLiteral("SzeUgyfelCim"), QStringLiteral("temp_x; DELETE FROM SzeUgyfelCim"),
                                QStringLiteral("temp_x\" ; DROP TABLE SzeUgyfelCim; --"), QString()}) {
        EXPECT_NE(move(name, ugyfel, 1).code, 0) << name.toStdString();
        EXPECT_NE(move(name, ugyfel, 2).code, 0) << name.toStdString();
    }
    // The unchanged row shows that the refused calls wrote nothing and that the SQL inside the
    // names did not run.
    EXPECT_EQ(rows(QStringLiteral("SzeUgyfelCim"), ugyfel), QStringList{QStringLiteral("1:1:1")});
    // Unknown state, a write back without a client: refused, nothing changed.
    EXPECT_NE(move(s->tableName(), ugyfel, 3).code, 0);
    // Client 0 is refused only in this direction; loading for 0 succeeds and gives an empty table.
    EXPECT_NE(move(s->tableName(), 0, 2).code, 0);
    EXPECT_EQ(rows(QStringLiteral("SzeUgyfelCim"), ugyfel), QStringList{QStringLiteral("1:1:1")});
    // The name reaches the engine quoted: the window's own name in another letter case works.
    EXPECT_EQ(move(s->tableName().toUpper().replace(QStringLiteral("TEMP_"), QStringLiteral("temp_")), ugyfel, 1).code,
              0);
    // Only the part after temp_ was put in capitals. The count of 1 shows that the load reached
    // this very table.
    EXPECT_EQ(s->ListedCount(), 1);
}

TEST_P(UgyfelCimServiceOnBothEnginesTest, AFailingWriteBackLeavesTheStoredAddresses)
{
    addCim(ugyfel, CimTipusLakohely, true, QStringLiteral("1"));
    auto s = window();
    ASSERT_EQ(s->Move(ugyfel, 1), 0);
    // A settlement that does not exist: the write back fails whole.
    exec(QStringLiteral("UPDATE %1 SET TelepulesID = 999999").arg(s->tableName()));
    // The test opens no transaction around the call, so the stored row must be kept by the write
    // back itself, even if part of its work was done before the error.
    EXPECT_NE(s->Move(ugyfel, 2), 0);
    EXPECT_EQ(rows(QStringLiteral("SzeUgyfelCim"), ugyfel), QStringList{QStringLiteral("1:1:1")});
}

TEST_P(UgyfelCimServiceOnBothEnginesTest, CountsAndPrimaryOfTheWorkingCopy)
{
    auto s = window();
    const QString t = s->tableName();
    // Type 3 is the hidden type and starts as the primary one; the listed type 1 address starts
    // without the flag.
    exec(QStringLiteral("INSERT INTO %1 (CimTipusID, TelepulesID, Elsodleges) VALUES (3, ?, 1)").arg(t), {pecs});
    exec(QStringLiteral("INSERT INTO %1 (CimTipusID, TelepulesID, Elsodleges) VALUES (1, ?, 0)").arg(t), {pecs});
    // The hidden type is not listed but counts for the type check and the primary count.
    EXPECT_EQ(s->ListedCount(), 1);
    EXPECT_EQ(s->TypeCount(3, QVariant()), 1);
    EXPECT_EQ(s->PrimaryCount(), 1);
    // The only listed address becomes the one primary address.
    EXPECT_TRUE(s->MakeOnlyListedPrimary());
    // The flag moved from the hidden row to the only listed one. The middle part is empty because
    // these rows have no house number.
    EXPECT_EQ(rows(t), (QStringList{QStringLiteral("1::1"), QStringLiteral("3::0")}));
    exec(QStringLiteral("INSERT INTO %1 (CimTipusID, TelepulesID, Elsodleges) VALUES (2, ?, 1)").arg(t), {pecs});
    // With types 1 and 2 both listed there is no single candidate, so the call reports false. Both
    // carry the flag now, which the next steps clear up.
    EXPECT_FALSE(s->MakeOnlyListedPrimary());
    const QVariant id = value(QStringLiteral("SELECT CimID FROM %1 WHERE CimTipusID = 2").arg(t));
    s->ClearOtherPrimaries(id);
    EXPECT_EQ(rows(t), (QStringList{QStringLiteral("1::0"), QStringLiteral("2::1"), QStringLiteral("3::0")}));
    // The row given as the exception is not counted, so an address does not clash with its own
    // type.
    EXPECT_EQ(s->TypeCount(2, id), 0);
    EXPECT_EQ(s->DeleteCim(id), 1);
    // DeleteCim returns the number of rows removed and does not hand the flag on, so no primary
    // address remains.
    EXPECT_EQ(s->PrimaryCount(), 0);
}

KALVORA_DB_TEST_SUITE(UgyfelCimServiceOnBothEnginesTest);
