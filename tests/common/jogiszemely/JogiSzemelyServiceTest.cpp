// The legal persons register without its window: tax and account numbers stored as digits and
// shown grouped, the e-mail parts of a site, the move routines (loading, writing back with the
// stored keys kept and new ones from the table, refused buffer names, two connections at
// once), the transfer type applied to the deductions not ended, the incoming-post sender.

#include "JogiSzemelyTestSupport.h"

#include "database/Routines.h"
#include "platform/data/SqlRun.h"

using namespace jogitest;

// Tax numbers are grouped 8-1-2, and a group appears once its first digit is there: nine digits
// give 12345678-1, ten give 12345678-1-1. Twelve digits show the same as eleven, the twelfth is
// left out. Seven or eight digits have nothing to separate, and thirteen come back as they are.
TEST(JogiSzemelySzamok, TaxAndAccountNumbersAreStoredAsDigitsAndShownGrouped)
{
    // Whatever is not a digit is dropped wherever it stands, so the grouped form goes back to the
    // stored one: the dashes of 12345678-1-12 vanish and 12345678112 is left.
    EXPECT_EQ(CsakSzamjegyek(QStringLiteral("12345678-1-12")), QStringLiteral("12345678112"));
    EXPECT_EQ(CsakSzamjegyek(QStringLiteral(" 1a2-3 ")), QStringLiteral("123"));
    const std::pair<const char *, const char *> adoszamok[] = {
        {"", ""},
        {"1234567", "1234567"},
        {"12345678", "12345678"},
        {"123456781", "12345678-1"},
        {"1234567811", "12345678-1-1"},
        {"12345678112", "12345678-1-12"},
        {"123456781123", "12345678-1-12"},
        {"1234567811234", "1234567811234"},
    };
    // The stored text is streamed after the check because the line of the failure is the same for
    // each pair; it tells which one broke.
    for (const auto &[stored, shown] : adoszamok)
        EXPECT_EQ(AdoszamMegjelenites(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
    // Account numbers are cut into groups of eight and the last group may be short: 17 digits end
    // in a group of one, 12345678-12345678-1. Eight digits get no dash at the end.
    const std::pair<const char *, const char *> szamlak[] = {
        {"12345678", "12345678"},
        {"123456781234", "12345678-1234"},
        {"1234567812345678", "12345678-12345678"},
        {"12345678123456781", "12345678-12345678-1"},
        {"123456781234567812345678", "12345678-12345678-12345678"},
    };
    for (const auto &[stored, shown] : szamlak)
        EXPECT_EQ(SzamlaszamMegjelenites(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
}

TEST(JogiSzemelyEmail, EveryPartOfTheTextIsCheckedAndTheFirstWrongOneNamed)
{
    const std::pair<const char *, int> cases[] = {
        {"", -1},
        {"kiss@pelda.hu", -1},
        {"kiss@pelda.hu;nagy@pelda.hu", -1},
        {"kiss@pelda.hu;nagy.pelda.hu", 1},
        {"rossz;kiss@pelda.hu", 0},
    };
    for (const auto &[text, wrong] : cases) {
        // A new recorder for each text, so the count below covers this call alone: one box for a
        // wrong text, no box for a right one.
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(HibasEmailResz(QString::fromLatin1(text), true), wrong) << text;
        EXPECT_EQ(boxes.shown().size(), wrong >= 0 ? 1 : 0) << text;
    }
}

// Adds a pair of buffers, one for sites and one for accounts, to the register fixture. They live
// on the fixture's own connection, and the tests fill them by statement and move their rows with
// Move, so no window is needed.
class JogiSzemelyServiceTest : public JogiSzemelyTest {
protected:
    void SetUp() override
    {
        JogiSzemelyTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the buffers would be created without the base fixture being
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // One number serves both buffers, as their names already differ in the part before it. A
        // new number for each test keeps the names of two tests apart.
        m_n = Dialect::newTempNumber();
        puffer = std::make_unique<JSzPuffer>(JSzPuffer::Telephely, conn().connectionName(),
                                             QStringLiteral("#JSzTelephely_%1").arg(m_n));
        bszla = std::make_unique<JSzPuffer>(JSzPuffer::Bankszamla, conn().connectionName(),
                                            QStringLiteral("#JSzBszla_%1").arg(m_n));
        // A throw here is a fatal failure: the test body is then not run, but TearDown still is.
        ASSERT_NO_THROW(puffer->CreateTable());
        ASSERT_NO_THROW(bszla->CreateTable());
    }
    void TearDown() override
    {
        // The pointer is null when SetUp returned early, hence the check. The buffers work through
        // the fixture's connection, so the tables are dropped and the objects released before the
        // base TearDown; left to the destructor they would outlive it.
        if (puffer)
            puffer->DropTable();
        if (bszla)
            bszla->DropTable();
        puffer.reset();
        bszla.reset();
        JogiSzemelyTest::TearDown();
    }
    // A site row straight into a buffer.
    void pufferbe(const JSzPuffer &p, qint64 id, const QString &hazszam, bool szekhely)
    {
        // A table name cannot be bound as a value, so it is put into the text, while the row's
        // values are bound. Each row gets the name 'T', mode 0 and no billing flag, which leaves
        // the house number and the seat flag to tell the rows apart.
        runStatement(p.database(),
                     QStringLiteral("INSERT INTO %1 (TelephelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                                    "CimBeallitas, Elsodleges, SzamlazasiCim) VALUES (?, 'T', ?, ?, ?, 0, ?, 0)")
                         .arg(p.tableName()),
                     {id, m_telepules, m_utca, hazszam, szekhely ? 1 : 0});
    }
    // Gives "key|house number" for each row in the order of the keys, so rows with a negative,
    // provisional key come before the stored ones.
    QStringList pufferSorok(const JSzPuffer &p)
    {
        QSqlQuery q = runStatement(
            p.database(),
            QStringLiteral("SELECT TelephelyID, Hazszam FROM %1 ORDER BY TelephelyID").arg(p.tableName()));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1|%2").arg(q.value(0).toString(), q.value(1).toString());
        return out;
    }

    // The number at the end of both buffer names, taken anew in SetUp.
    qint64 m_n = 0;
    std::unique_ptr<JSzPuffer> puffer;
    std::unique_ptr<JSzPuffer> bszla;
};

using JogiSzemelyServiceOnBothEnginesTest = JogiSzemelyServiceTest;

// Direction 1 of Move goes from the stored tables to the buffer. The expected result is the chosen
// person's rows alone, whatever the buffer held before.
TEST_P(JogiSzemelyServiceOnBothEnginesTest, LoadingReplacesTheBufferWithTheLegalPersonsRows)
{
    const int a = addJogiSzemely(QStringLiteral("Alfa Kft."));
    const int b = addJogiSzemely(QStringLiteral("Béta Bt."));
    const int s1 = addTelephely(a, {m_utca, QStringLiteral("1"), true, true});
    const int s2 = addTelephely(a, {m_utca, QStringLiteral("2")});
    addTelephely(b, {m_utca, QStringLiteral("9"), true, true});
    addSzamla(a, JoSzamla16, true);
    // This leftover has to disappear on loading; if Move only added rows, the list below would
    // have a third entry with the key -1.
    pufferbe(*puffer, -1, QStringLiteral("régi"), false);

    EXPECT_EQ(puffer->Move(a, 1), 0);
    // The keys in the buffer are the stored ones, which the write back needs later to find the
    // rows again. The other person's site, house number 9, must not be among them.
    EXPECT_EQ(pufferSorok(*puffer), (QStringList{QStringLiteral("%1|1").arg(s1), QStringLiteral("%1|2").arg(s2)}));
    EXPECT_EQ(puffer->FlagCount(QStringLiteral("Elsodleges")), 1);
    EXPECT_EQ(bszla->Move(a, 1), 0);
    EXPECT_EQ(bszla->RowCount(), 1);
    // A new legal person: nothing.
    EXPECT_EQ(puffer->Move(0, 1), 0);
    EXPECT_EQ(puffer->RowCount(), 0);
    // A null key is treated like 0: it is no error, it loads nothing and the buffer stays empty.
    EXPECT_EQ(puffer->Move(QVariant(), 1), 0);
    EXPECT_EQ(puffer->RowCount(), 0);
}

// Direction 2 makes the stored sites equal to the buffer: a row whose key belongs to this person
// is updated, a stored row missing from the buffer is deleted, and the remaining rows are inserted
// with new keys.
TEST_P(JogiSzemelyServiceOnBothEnginesTest, WritingBackKeepsStoredKeysAndGivesNewRowsKeysOfTheTable)
{
    const int a = addJogiSzemely(QStringLiteral("Alfa Kft."));
    const int b = addJogiSzemely(QStringLiteral("Béta Bt."));
    const int marad = addTelephely(a, {m_utca, QStringLiteral("1"), true, true});
    addTelephely(a, {m_utca, QStringLiteral("2")});
    const int masik = addTelephely(b, {m_utca, QStringLiteral("9"), true, true});
    // The load comes first because the write back deletes what the buffer lacks; started from an
    // empty buffer, the site to be kept would be lost too.
    ASSERT_EQ(puffer->Move(a, 1), 0);
    // The first kept and changed, the second gone, two new ones; a key of another legal
    // person's site is a new row, never that site.
    runStatement(conn(), QStringLiteral("UPDATE %1 SET Hazszam = '1/A' WHERE TelephelyID = ?").arg(puffer->tableName()),
                 {marad});
    runStatement(conn(), QStringLiteral("DELETE FROM %1 WHERE Hazszam = '2'").arg(puffer->tableName()));
    // The provisional key is worked out from the rows present, one below the lowest negative key:
    // -1 while there is none, then -2 once -1 has been inserted. Asking twice without an insert
    // between would give the same key again.
    EXPECT_EQ(puffer->UjIdeiglenesID(), -1);
    pufferbe(*puffer, -1, QStringLiteral("3"), false);
    EXPECT_EQ(puffer->UjIdeiglenesID(), -2);
    pufferbe(*puffer, -2, QStringLiteral("4"), false);
    // The key of the other person's site, placed here on purpose: looking a row up by its key
    // alone would overwrite or take over that site.
    pufferbe(*puffer, masik, QStringLiteral("5"), false);

    // The new rows get their keys in falling order of the buffer key: the positive stray key, then
    // -1, then -2. Read back by stored key, the house numbers are therefore 5, 3, 4 after the kept
    // 1/A.
    ASSERT_EQ(puffer->Move(a, 2), 0);
    // The stray key first, then the new rows as they were added.
    EXPECT_EQ(telephelyek(a),
              (QStringList{QStringLiteral("1/A|1|1|"), QStringLiteral("5|0|0|"), QStringLiteral("3|0|0|"),
                           QStringLiteral("4|0|0|")}));
    // The changed house number has to be found under the old key; a delete followed by an insert
    // would show the same list above but fail here.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM JSzTelephely WHERE TelephelyID = ? AND Hazszam = '1/A'"), {marad}),
        1);
    EXPECT_EQ(telephelyek(b), QStringList{QStringLiteral("9|1|1|")});
    // Provisional keys are for the buffer only and must not reach the table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JSzTelephely WHERE TelephelyID <= 0")), 0);

    // Accounts the same way; an empty buffer empties the stored accounts.
    addSzamla(a, JoSzamla16, true);
    // The account is loaded and then deleted from the buffer, so the write back finds a stored row
    // without its pair. An empty buffer means "no accounts", not "nothing to do".
    ASSERT_EQ(bszla->Move(a, 1), 0);
    runStatement(conn(), QStringLiteral("DELETE FROM %1").arg(bszla->tableName()));
    ASSERT_EQ(bszla->Move(a, 2), 0);
    EXPECT_TRUE(szamlak(a).isEmpty());
}

TEST_P(JogiSzemelyServiceOnBothEnginesTest, TheRoutinesRefuseAnyNameButTheirOwnKindOfBufferAndChangeNothing)
{
    const int a = addJogiSzemely(QStringLiteral("Alfa Kft."));
    addTelephely(a, {m_utca, QStringLiteral("1"), true, true});
    // One call that has to be refused: the routine's name and the buffer name handed to it.
    struct Case {
        const char *routine;
        QString name;
    };
    // The names come close to a good one in different ways: a stored table, the buffer of the
    // other kind, a real buffer name with a statement added, the prefix without a number, and a
    // numbered name with more text after it.
    const Case cases[] = {
        {"JSzTelephelyMOVE", QStringLiteral("JSzTelephely")},
        {"JSzTelephelyMOVE", QStringLiteral("JSzBszla")},
        {"JSzTelephelyMOVE", bszla->tableName()},
        {"JSzTelephelyMOVE", puffer->tableName() + QStringLiteral("; DELETE FROM JSzTelephely")},
        {"JSzTelephelyMOVE", QStringLiteral("temp_jsztelephely_")},
        {"JSzBankSzamlaMOVE", puffer->tableName()},
        {"JSzBankSzamlaMOVE", QStringLiteral("temp_jszbszla_1 x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        for (int irany : {1, 2}) {
            // The registry is called directly because Move takes only the key and the direction;
            // here the name has to be given as a parameter of its own.
            const RoutineResult r = RoutineRegistry::instance().call(conn(), QString::fromLatin1(c.routine),
                                                                     {{QStringLiteral("@JogiSzemelyID"), a},
                                                                      {QStringLiteral("@Irany"), irany},
                                                                      {QStringLiteral("@TablaNev"), c.name},
                                                                      {QStringLiteral("@ERROR"), 0}});
            // Both directions must answer with the same code, so the name is checked for loading
            // as well as for writing.
            EXPECT_EQ(r.code, JSzHibasTablaNev);
        }
    }
    // The site added at the start is still there unchanged, so the refused write backs did not
    // treat the missing rows as deleted.
    EXPECT_EQ(telephelyek(a), QStringList{QStringLiteral("1|1|1|")});
    // Writing back needs a stored legal person; a direction is 1 or 2.
    EXPECT_EQ(puffer->Move(0, 2), JSzNincsJogiSzemely);
    // Direction 3 is refused with its own code, though the legal person and the buffer are both
    // good; the check after it shows that the stored site is untouched.
    EXPECT_EQ(puffer->Move(a, 3), JSzHibasIrany);
    EXPECT_EQ(telephelyek(a), QStringList{QStringLiteral("1|1|1|")});
}

// The steps of the two connections are interleaved: both load, both add a site, then both write
// back. Each site has to get a key from the table and not from the provisional one they share.
TEST_P(JogiSzemelyServiceOnBothEnginesTest, TwoConnectionsAddingSitesAtOnceGetDistinctKeys)
{
    const int a = addJogiSzemely(QStringLiteral("Alfa Kft."));
    const int b = addJogiSzemely(QStringLiteral("Béta Bt."));
    QString error;
    ASSERT_TRUE(db->open(QStringLiteral("jogi_masodik"), &error)) << error.toStdString();
    {
        // The false asks only for the handle of the connection opened above, without opening it
        // again. The block ends the life of the handle and of the second buffer early, as Qt wants
        // no handle in use when a connection is removed.
        QSqlDatabase masodik = QSqlDatabase::database(QStringLiteral("jogi_masodik"), false);
        Dialect::of(masodik).setProgramType(masodik, 14);
        JSzPuffer masik(JSzPuffer::Telephely, masodik.connectionName(),
                        QStringLiteral("#JSzTelephely_%1").arg(Dialect::newTempNumber()));
        ASSERT_NO_THROW(masik.CreateTable());
        // Both windows give their new site the same provisional key.
        ASSERT_EQ(puffer->Move(a, 1), 0);
        ASSERT_EQ(masik.Move(b, 1), 0);
        // Both buffers are empty after loading, so each one answers -1 here: the keys are counted
        // per buffer and know nothing of each other.
        pufferbe(*puffer, puffer->UjIdeiglenesID(), QStringLiteral("1"), true);
        pufferbe(masik, masik.UjIdeiglenesID(), QStringLiteral("2"), true);
        ASSERT_EQ(puffer->Move(a, 2), 0);
        ASSERT_EQ(masik.Move(b, 2), 0);
        masik.DropTable();
    }
    const QVariant ka = value(QStringLiteral("SELECT TelephelyID FROM JSzTelephely WHERE JogiSzemelyID = ?"), {a});
    const QVariant kb = value(QStringLiteral("SELECT TelephelyID FROM JSzTelephely WHERE JogiSzemelyID = ?"), {b});
    EXPECT_GT(ka.toInt(), 0);
    EXPECT_GT(kb.toInt(), 0);
    // Had the provisional or a precomputed key been stored, the two rows would clash or one would
    // replace the other.
    EXPECT_NE(ka.toInt(), kb.toInt());
    // Each loads its own back.
    ASSERT_EQ(puffer->Move(a, 1), 0);
    EXPECT_EQ(pufferSorok(*puffer), QStringList{QStringLiteral("%1|1").arg(ka.toInt())});
}

TEST_P(JogiSzemelyServiceOnBothEnginesTest, FlagsDuplicatesAndProvisionalKeysOfABuffer)
{
    pufferbe(*puffer, 5, QStringLiteral("1"), true);
    pufferbe(*puffer, -3, QStringLiteral("2"), true);
    // Only negative keys count: the lowest is -3, so -4 is next, and the stored key 5 plays no
    // part.
    EXPECT_EQ(puffer->UjIdeiglenesID(), -4);
    EXPECT_EQ(puffer->FlagCount(QStringLiteral("Elsodleges")), 2);
    // Clears the flag in the rows other than -3. Two rows had it, 5 and -3, and one is left; this
    // is how a new seat takes over from the old one.
    puffer->ClearOtherFlags(QStringLiteral("Elsodleges"), -3);
    EXPECT_EQ(puffer->FlagCount(QStringLiteral("Elsodleges")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TelephelyID FROM %1 WHERE Elsodleges = 1").arg(puffer->tableName())).toInt(),
              -3);
    // The same name, settlement, street and house number; the row itself does not count.
    EXPECT_TRUE(puffer->TelephelyMarVan(QStringLiteral("T"), m_telepules, m_utca, QStringLiteral("1"), QVariant()));
    // The last argument names the row being edited. Row 5 is the only match for house number 1, so
    // leaving it out finds no duplicate; without this a row could not be saved again unchanged.
    EXPECT_FALSE(puffer->TelephelyMarVan(QStringLiteral("T"), m_telepules, m_utca, QStringLiteral("1"), 5));
    EXPECT_FALSE(puffer->TelephelyMarVan(QStringLiteral("T"), m_telepules, m_utca, QStringLiteral("3"), QVariant()));
    // Empty values match empty values.
    runStatement(conn(),
                 QStringLiteral("INSERT INTO %1 (TelephelyID, TelephelyNev, TelepulesID, CimBeallitas, Hrsz) "
                                "VALUES (7, 'T', ?, 1, '12/3')")
                     .arg(puffer->tableName()),
                 {m_telepules});
    // Row 7 has neither street nor house number. In SQL, NULL = NULL is not true, so a plain
    // comparison would miss this pair. The parcel number is not among the arguments.
    EXPECT_TRUE(puffer->TelephelyMarVan(QStringLiteral("T"), m_telepules, QVariant(), QString(), QVariant()));
    runStatement(conn(),
                 QStringLiteral("INSERT INTO %1 (SzamlaszamID, SzamlaSzam) VALUES (-1, ?)").arg(bszla->tableName()),
                 {JoSzamla16});
    EXPECT_TRUE(bszla->SzamlaMarVan(JoSzamla16, QVariant()));
    // The account's only match is the row -1 itself, which is left out.
    EXPECT_FALSE(bszla->SzamlaMarVan(JoSzamla16, -1));
    EXPECT_EQ(bszla->UjIdeiglenesID(), -2);
}

// Four deductions start with the old transfer type and the new one is applied for one creditor.
// What decides is whether the deduction belongs to that creditor and whether its end is missing or
// still ahead.
TEST_P(JogiSzemelyServiceOnBothEnginesTest, TheTransferTypeReachesOnlyTheCreditorsDeductionsNotEnded)
{
    const int a = addJogiSzemely(QStringLiteral("Alfa Kft."));
    const int b = addJogiSzemely(QStringLiteral("Béta Bt."));
    const int regi = addUtalasTipus(QStringLiteral("Postai"));
    const int uj = addUtalasTipus(QStringLiteral("Átutalás"));
    // A grant to hang the deductions on.
    const Dialect &d = Dialect::of(conn());
    // From here each insert supplies a key that a later one needs, up to the grant; the order
    // therefore cannot be changed freely.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
    const int officer = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    const int mod = insert(QStringLiteral("EllSzamolasMod"), {QStringLiteral("SzamolasMod")}, {QStringLiteral("Fix")},
                           QStringLiteral("SzamolasModID"));
    const int forma = value(QStringLiteral("SELECT MIN(EllFormaID) FROM EllForma")).toInt();
    const int jogcim = insert(QStringLiteral("EllJogcim"),
                              {QStringLiteral("Jogcim"), QStringLiteral("EllFormaID"), QStringLiteral("SzamolasModID"),
                               QStringLiteral("Folyositas")},
                              {QStringLiteral("Jogcím"), forma, mod, QStringLiteral("R")}, QStringLiteral("JogcimID"));
    const int ugyfel = insert(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelNev")}, {QStringLiteral("Kiss Béla")},
                              QStringLiteral("UgyfelID"));
    const int felvetel = insert(QStringLiteral("EllFelvetel"),
                                {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"),
                                 QStringLiteral("FolyositasDatum"), QStringLiteral("FelvUgyiratszam"),
                                 QStringLiteral("EllFormaID"), QStringLiteral("JogcimID"),
                                 QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID")},
                                {ugyfel, d.dateToSql(QDate(2024, 1, 1)), d.dateToSql(QDate(2024, 1, 1)),
                                 QStringLiteral("H-1"), forma, jogcim, officer, regi},
                                QStringLiteral("FelvetelID"));
    // The deductions' title 1.
    const int csoport = insert(QStringLiteral("LevonasCsoport"), {QStringLiteral("LevonasCsoport")},
                               {QStringLiteral("Közüzemi")}, QStringLiteral("LevonasCsoportID"));
    // The deductions below use the title key 1 as a literal, so the test stops here if the table
    // gave another one.
    ASSERT_EQ(insert(QStringLiteral("LevonasJogcim"),
                     {QStringLiteral("LevonasJogcim"), QStringLiteral("LevonasCsoportID")},
                     {QStringLiteral("Víz"), csoport}, QStringLiteral("LevonasJogcimID")),
              1);
    // Read once, so that tomorrow and yesterday are measured from the same moment.
    const QDateTime most = QDateTime::currentDateTime();
    struct Case {
        const char *what;
        int celJogiSzemely;
        QVariant vege;
        bool changes;
    };
    // "ends tomorrow" has an end date and still has to change: an end in the future does not count
    // as ended.
    const Case cases[] = {
        {"open", a, QVariant(), true},
        {"ends tomorrow", a, d.dateTimeToSql(most.addDays(1)), true},
        {"ended yesterday", a, d.dateTimeToSql(most.addDays(-1)), false},
        {"another creditor", b, QVariant(), false},
    };
    QList<int> ids;
    // The keys are collected in the order of the cases, as the check at the end pairs them by
    // index. An open end is bound as a null with a type instead of an invalid variant.
    for (const Case &c : cases)
        ids << insert(QStringLiteral("PugyLevonas"),
                      {QStringLiteral("FelvetelID"), QStringLiteral("LevonasJogcimID"),
                       QStringLiteral("LevonasKezdete"), QStringLiteral("LevonasVege"),
                       QStringLiteral("CelJogiSzemelyID"), QStringLiteral("PugyUtalasTipusID")},
                      {felvetel, 1, d.dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime())),
                       c.vege.isValid() ? c.vege : QVariant(QMetaType::fromType<QString>()), c.celJogiSzemely, regi},
                      QStringLiteral("LevonasID"));
    // The result is the number of deductions changed: two of the four, the open one and the one
    // ending tomorrow.
    EXPECT_EQ(JogiSzemelyService::UtalasTipusAlkalmaz(conn(), a, uj), 2);
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(
            value(QStringLiteral("SELECT PugyUtalasTipusID FROM PugyLevonas WHERE LevonasID = ?"), {ids[i]}).toInt(),
            cases[i].changes ? uj : regi)
            << cases[i].what;
}

TEST_P(JogiSzemelyServiceOnBothEnginesTest, TheSenderOfAnIncomingConsignmentIsItsPartysName)
{
    // The table has no such consignment yet; the answer is an empty name and not an error.
    EXPECT_EQ(JogiSzemelyService::PostazoUgyfelNev(conn(), 1), QString());
    const int gamma = addJogiSzemely(QStringLiteral("Gamma Zrt."));
    // A sender who is a legal person is stored with its key in PJogiszemelyID and the negative of
    // it in KozosID.
    exec(QStringLiteral("INSERT INTO IktPostazo (PostazoID, PEv, PDatum, PLeiras, KozosID, PJogiszemelyID) "
                        "VALUES (7, 2026, ?, 'Kérelem', ?, ?)"),
         {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), -gamma, gamma});
    exec(QStringLiteral("INSERT INTO IktPostazo (PostazoID, PEv, PDatum, PLeiras, KozosID, PUgyfelID) "
                        "VALUES (8, 2026, ?, 'Kérelem', 0, -1)"),
         {QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
    EXPECT_EQ(JogiSzemelyService::PostazoUgyfelNev(conn(), 7), QStringLiteral("Gamma Zrt."));
    EXPECT_EQ(JogiSzemelyService::PostazoUgyfelNev(conn(), 8), QString()); // the unknown sender
    EXPECT_EQ(JogiSzemelyService::PostazoUgyfelNev(conn(), 9), QString());
}

// Tests written with TEST_P need a suite set up with their parameters. The name has to be the one
// used in the tests above, which is the alias and not the class.
KALVORA_DB_TEST_SUITE(JogiSzemelyServiceOnBothEnginesTest);
