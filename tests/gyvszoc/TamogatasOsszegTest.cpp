// The dated-amounts frame over a title: the rows of the title in its temporary table, the
// amount computed on saving in both modes, a second row of one start and an amount outside the
// title's limits refused, and the rows written back with currency 1 and no formula.

#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/catalogue/TamogatasOsszeg.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestText.h"

#include "platform/core/Currency.h"

// Drives the dated-amounts frame as a user would, on a title held by a host dataset. SetUp stores
// a pension minimum and one amount, opens the frame on the host and loads the title's rows with
// RefreshTable(1). The tests add rows through the frame's own table, so its save handlers compute
// and check them, and RefreshTable(2) then writes the rows to EllJogcimOsszeg. Until that call
// stored() cannot see an added row.
class TamogatasOsszegTest : public admintest::AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
        exec(str("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Alap')"));
        // Kind 5001 makes the frame start in pension-minimum mode. The calculation mode is taken
        // by MAX because its ID was generated by the insert just before.
        exec(str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                 "SELECT 'Alap', 5001, MAX(SzamolasModID), 'R' FROM EllSzamolasMod"));
        m_jogcim = value(str("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
        const Dialect &d = Dialect::of(conn());
        // The base of the percentages: 30000 valid from 1 January 2024, so 40 % gives 12000 for a
        // row starting in 2025, and a row starting in 2023 has no base.
        exec(str("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, 1)"),
             {d.dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), d.currencyToSql(Currency::fromInt(30000))});
        // Already stored when the frame loads, so that a duplicate start can also be tried against
        // a loaded row.
        exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
             {m_jogcim, d.dateTimeToSql(QDateTime(QDate(2024, 6, 1), QTime(0, 0))),
              d.currencyToSql(Currency::fromInt(5000))});

        // The host: the title list, standing on the title.
        m_host = std::make_unique<Dataset>();
        m_host->addField(str("JogcimID"), FieldKind::Integer);
        m_host->addField(str("MinOsszeg"), FieldKind::Currency);
        m_host->addField(str("MaxOsszeg"), FieldKind::Currency);
        m_host->createDataSet();
        // Both limits are null, so amounts are unrestricted until a test sets them.
        TDataModule1::InsClientDataSet(*m_host, {m_jogcim, QVariant(), QVariant()});
        m_host->first();
        // The host stays in edit state, which lets a test write the limits straight into its
        // fields without posting.
        m_host->edit();

        m_frame = std::make_unique<TframeTamogatasOsszeg>();
        // The frame keeps working with the host given here as a plain pointer, so the host must
        // outlive it. Opening comes before the load in state 1.
        m_frame->Open(m_admin, m_host.get());
        ASSERT_EQ(m_frame->RefreshTable(1, true), 0);
    }
    void TearDown() override
    {
        // The frame is closed and destroyed before the host it refers to, and both before the base
        // class takes the database down. The pointer is null when SetUp returned early.
        if (m_frame)
            m_frame->Close();
        m_frame.reset();
        m_host.reset();
        AdministratorDbTest::TearDown();
    }

    // Appends a row, sets the fields and saves it; the messages shown.
    QStringList addRow(const QDate &start, const QVariantMap &values)
    {
        ScriptedMessageBoxes boxes;
        Dataset *t = m_frame->tbFrTable;
        t->append();
        t->fieldByName(str("Kezdete"))->setAsDateTime(QDateTime(start, QTime(0, 0)));
        // The map hands out its fields in alphabetical order, not in the order a test lists them,
        // so the result must not depend on which field is set first.
        for (auto it = values.begin(); it != values.end(); ++it)
            t->fieldByName(it.key())->setValue(it.value());
        try {
            t->post();
        } catch (const EAbort &) {
            // A refused save raises EAbort and leaves the new row pending. Cancelling drops it, so
            // the next append starts clean and the row never reaches the write-back.
            t->cancel();
        }
        return admintest::shownTexts(boxes);
    }
    // Reads the amount from the permanent table by title and exact start, midnight of the given
    // day.
    Currency stored(const QDate &start)
    {
        const Dialect &d = Dialect::of(conn());
        return d.currencyFromSql(value(str("SELECT Osszeg FROM EllJogcimOsszeg WHERE JogcimID = ? AND Kezdete = ?"),
                                       {m_jogcim, d.dateTimeToSql(QDateTime(start, QTime(0, 0)))}));
    }

    int m_jogcim = 0;
    std::unique_ptr<Dataset> m_host;
    std::unique_ptr<TframeTamogatasOsszeg> m_frame;
};

TEST_P(TamogatasOsszegTest, ComputesChecksAndWritesBackTheRows)
{
    EXPECT_EQ(m_frame->tbFrTable->recordCount(), 1);
    // The mode comes from the title's kind; nothing has switched it yet.
    EXPECT_EQ(m_frame->Mod(), TamogatasOsszegMod::Nyugdijminimum);

    // 40 % of the pension minimum; a typed fee, currency and formula are discarded
    EXPECT_EQ(addRow(QDate(2025, 1, 1),
                     {{str("Szazalek"), 40.0},
                      {str("TeritesiDij"), QVariant::fromValue(Currency::fromInt(255))},
                      {str("TeritesiDijSzazalek"), 50.0},
                      {str("PenznemID"), 2},
                      {str("KepletID"), 9}}),
              QStringList());
    // a second row of one start, also against a row loaded from the table
    EXPECT_EQ(addRow(QDate(2025, 1, 1), {{str("Osszeg"), QVariant::fromValue(Currency::fromInt(1))}}),
              QStringList{str("A megadott adat már rögzítve lett!")});
    // This start belongs to the row SetUp stored, not to one added in the frame.
    EXPECT_EQ(addRow(QDate(2024, 6, 1), {{str("Osszeg"), QVariant::fromValue(Currency::fromInt(1))}}),
              QStringList{str("A megadott adat már rögzítve lett!")});
    // the title's limits
    m_host->fieldByName(str("MinOsszeg"))->setAsCurrency(Currency::fromInt(10000));
    // The limits are read from the host when a row is saved. The loaded row of 5000 is now below
    // the minimum, yet it is still among the two rows written back, so existing rows are not
    // checked again.
    m_host->fieldByName(str("MaxOsszeg"))->setAsCurrency(Currency::fromInt(20000));
    EXPECT_EQ(addRow(QDate(2025, 2, 1), {{str("Osszeg"), QVariant::fromValue(Currency::fromInt(20001))}}),
              QStringList{str("Az összegnek az alábbi értékhatáron belül kell lennie:\r10000 - 20000")});
    // no pension minimum before the start: nothing computed, the row to fill in named
    const QStringList missing = addRow(QDate(2023, 1, 1), {{str("Szazalek"), 50.0}});
    // Exactly one message, and the check keeps missing[0] from being read on an empty list.
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing[0].contains(str("Öregségi nyugdíjminimum"))) << missing[0].toStdString();

    ASSERT_EQ(m_frame->RefreshTable(2, true), 0);
    // The stored 2024 row and the accepted one of 1 January 2025; the four refused rows left
    // nothing behind.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE JogcimID = ?"), {m_jogcim}).toInt(), 2);
    EXPECT_EQ(stored(QDate(2025, 1, 1)), Currency::fromInt(12000));
    // Covers the whole table. TeritesiDij is included because the first row was saved with a typed
    // fee of 255, which this mode must drop.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE PenznemID <> 1 OR KepletID IS NOT NULL "
                        "OR TeritesiDij IS NOT NULL"))
                  .toInt(),
              0);
}

TEST_P(TamogatasOsszegTest, FeeModeComputesFromTheFeeAndShowsItsPercentage)
{
    // Switches the frame to the fee although the title's kind, 5001, would choose the pension
    // minimum.
    m_frame->setTerDijCalcVisible();
    // Different days, since a second row of one start would be refused. The typed 40 % is a decoy
    // that would give 12000; the fee of 255 gives 127.5, rounded to 128, and 76.5, rounded to 76.
    for (const auto &[day, pct, expected] : {std::tuple{1, 50.0, 128}, std::tuple{2, 30.0, 76}})
        EXPECT_EQ(addRow(QDate(2025, 1, day),
                         {{str("Szazalek"), 40.0},
                          {str("TeritesiDij"), QVariant::fromValue(Currency::fromInt(255))},
                          {str("TeritesiDijSzazalek"), pct}}),
                  QStringList());
    ASSERT_EQ(m_frame->RefreshTable(2, true), 0);
    EXPECT_EQ(stored(QDate(2025, 1, 1)), Currency::fromInt(128));
    EXPECT_EQ(stored(QDate(2025, 1, 2)), Currency::fromInt(76));
    // The row is found by its amount, 76. Its stored percentage is the fee's 30, not the typed 40.
    EXPECT_DOUBLE_EQ(value(str("SELECT Szazalek FROM EllJogcimOsszeg WHERE JogcimID = ? AND Osszeg = ?"),
                           {m_jogcim, Dialect::of(conn()).currencyToSql(Currency::fromInt(76))})
                         .toDouble(),
                     30.0);
}

KALVORA_DB_TEST_SUITE(TamogatasOsszegTest);
