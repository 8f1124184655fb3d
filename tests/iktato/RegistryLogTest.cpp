// The registry's change log on both engines: which writes are logged, with the connection's
// user; the log views; the new case's entry; a year's deletion without log rows; the "#" work
// tables.

#include "RegistryViewsTestSupport.h"

#include "database/Routines.h"

// The fixture stands on year 2026 with one book of code "PH" and one band from 301. User 7 is set
// on the connection, so a log row written during a test should carry 7 in MuveletvegzoID unless
// the test sets another user.
class RegistryLog : public RegistryDbTest {
protected:
    void SetUp() override
    {
        RegistryDbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here; without the check the builders below would run on a connection that may not be
        // there.
        if (IsSkipped() || HasFatalFailure())
            return;
        addYear(2026);
        // Lower bound 301 gives a band whose next number is 301 and a collective limit of 300. The
        // year-deletion test relies on 301 as the value the counter goes back to.
        band = addBookWithBand(2026, QStringLiteral("PH"), 301, &book);
        QString error;
        ASSERT_TRUE(dialect().setSessionUser(conn, 7, &error)) << error.toStdString();
    }
    // Counts over the whole log table and not for one record, so the expected numbers grow through
    // a test. The tests use kind 1 for an insert, 2 for an update and 3 for a deletion. The table
    // name is spliced in because a placeholder cannot stand for an identifier.
    int count(const QString &table, int kind)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MuveletID = ?").arg(table), {kind}).toInt();
    }
    // Finds the routine by name in the shared registry, which the base SetUp filled. The tests
    // read code 0 as success and other codes as refusals.
    RoutineResult call(const QString &name, const QVariantMap &params)
    {
        return RoutineRegistry::instance().call(conn, name, params);
    }
    int book = 0;
    int band = 0;
};

TEST_P(RegistryLog, LogsFlaggedUpdatesInsertsAndDeletesWithTheUser)
{
    const int ugy = addCase(2026, band, 301);
    EXPECT_EQ(count(QStringLiteral("IktFoszamNaplo"), 1), 0); // a case's insert is the routine's

    // IFLogolas 1 logs the row as written, 0 does not.
    struct Update {
        // The flag goes into IFLogolas in the same UPDATE as the subject; logged is the running
        // total of kind 2 rows after that step, not the step's own gain.
        int flag;
        const char *targy;
        int logged;
    } updates[] = {{0, "Nem naplózott", 0}, {1, "Naplózott", 1}, {0, "Megint nem", 1}, {1, "Megint", 2}};
    // The totals run 0, 1, 1, 2. Step two turns the flag from 0 to 1 and is logged, step three
    // turns it from 1 to 0 and is not, so the value being written decides and not the one stored
    // before.
    for (const Update &u : updates) {
        runTestSql(conn, QStringLiteral("UPDATE IktFoszam SET IFTargy = ?, IFLogolas = ? WHERE IktFoszamID = ?"),
                   {QString::fromUtf8(u.targy), u.flag, ugy});
        EXPECT_EQ(count(QStringLiteral("IktFoszamNaplo"), 2), u.logged) << u.targy;
    }
    EXPECT_EQ(one(QStringLiteral("SELECT IFTargy FROM IktFoszamNaplo WHERE MuveletID = 2 ORDER BY ID DESC")).toString(),
              QStringLiteral("Megint"));
    // MIN and MAX are both 7, so no other user id stands in the rows logged so far.
    EXPECT_EQ(one(QStringLiteral("SELECT MIN(MuveletvegzoID) FROM IktFoszamNaplo")).toInt(), 7);
    EXPECT_EQ(one(QStringLiteral("SELECT MAX(MuveletvegzoID) FROM IktFoszamNaplo")).toInt(), 7);

    // Documents: inserts always, updates when flagged, deletes.
    const int doc = addDocument(ugy, 1);
    // One row is there without a routine call, unlike the case above, whose insert left the log
    // empty.
    EXPECT_EQ(count(QStringLiteral("IktAlszamNaplo"), 1), 1);
    runTestSql(conn, QStringLiteral("UPDATE IktAlszam SET IATargy = 'x', IALogolas = 0 WHERE IktAlszamID = ?"), {doc});
    EXPECT_EQ(count(QStringLiteral("IktAlszamNaplo"), 2), 0);
    runTestSql(conn, QStringLiteral("UPDATE IktAlszam SET IATargy = 'y', IALogolas = 1 WHERE IktAlszamID = ?"), {doc});
    EXPECT_EQ(count(QStringLiteral("IktAlszamNaplo"), 2), 1);

    // Recipients likewise, by their own flag.
    runTestSql(conn, QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Pénzügy')"));
    const int unit = lastId(QStringLiteral("IktSzervEgyseg"), QStringLiteral("SzervID"));
    // The insert does not name IKPLogolas, and a kind 1 row is still expected.
    runTestSql(conn,
               QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) VALUES (?, 1, ?)"),
               {doc, unit});
    EXPECT_EQ(count(QStringLiteral("IktKapjakNaplo"), 1), 1);
    runTestSql(conn, QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = 1, IKPLogolas = 0 WHERE IktAlszamID = ?"),
               {doc});
    EXPECT_EQ(count(QStringLiteral("IktKapjakNaplo"), 2), 0);
    runTestSql(conn, QStringLiteral("UPDATE Iktkapjak SET IKPAllapotID = 1, IKPLogolas = 1 WHERE IktAlszamID = ?"),
               {doc});
    EXPECT_EQ(count(QStringLiteral("IktKapjakNaplo"), 2), 1);

    // Children go before their parents: recipient, document, case. Each statement then removes
    // exactly one row, which is why each kind 3 count below is 1.
    runTestSql(conn, QStringLiteral("DELETE FROM Iktkapjak WHERE IktAlszamID = ?"), {doc});
    runTestSql(conn, QStringLiteral("DELETE FROM IktAlszam WHERE IktAlszamID = ?"), {doc});
    runTestSql(conn, QStringLiteral("DELETE FROM IktFoszam WHERE IktFoszamID = ?"), {ugy});
    EXPECT_EQ(count(QStringLiteral("IktKapjakNaplo"), 3), 1);
    EXPECT_EQ(count(QStringLiteral("IktAlszamNaplo"), 3), 1);
    EXPECT_EQ(count(QStringLiteral("IktFoszamNaplo"), 3), 1);
    // The deletion's log row holds the record as it last stood, here with the subject of the
    // fourth update.
    EXPECT_EQ(one(QStringLiteral("SELECT IFTargy FROM IktFoszamNaplo WHERE MuveletID = 3")).toString(),
              QStringLiteral("Megint"));

    // Another user, and none.
    ASSERT_TRUE(dialect().setSessionUser(conn, -1000));
    // The direct insert of a case is not logged, so the update is the only log row of this case
    // and the query below needs no filter on the kind.
    const int masik = addCase(2026, band, 302);
    runTestSql(conn, QStringLiteral("UPDATE IktFoszam SET IFLogolas = 1 WHERE IktFoszamID = ?"), {masik});
    EXPECT_EQ(one(QStringLiteral("SELECT MuveletvegzoID FROM IktFoszamNaplo WHERE IktFoszamID = ?"), {masik}).toInt(),
              -1000);
    // User 0 stands for no user: the log row gets NULL and not 0. The kind filter below is needed
    // because this case already has an update row with user -1000.
    ASSERT_TRUE(dialect().setSessionUser(conn, 0));
    runTestSql(conn, QStringLiteral("DELETE FROM IktFoszam WHERE IktFoszamID = ?"), {masik});
    EXPECT_TRUE(one(QStringLiteral("SELECT MuveletvegzoID FROM IktFoszamNaplo WHERE IktFoszamID = ? AND MuveletID = 3"),
                    {masik})
                    .isNull());
}

TEST_P(RegistryLog, ANewCaseIsLoggedByItsRoutine)
{
    // addCase writes the row straight into the table and leaves no log row. The routine is then
    // called with the id of the finished case and writes the kind 1 row from it.
    const int ugy = addCase(2026, band, 301);
    const RoutineResult r = call(QStringLiteral("InsertIKtfoszam"), {{QStringLiteral("@IktFoszamID"), ugy}});
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktFoszamNaplo WHERE IktFoszamID = ? AND MuveletID = 1 "
                                 "AND MuveletvegzoID = 7 AND IFFoszam = 301"),
                  {ugy})
                  .toInt(),
              1);
    // No case has this id, as only one was inserted. The routine answers 1 and the total below
    // stays at 1, so a refused call leaves no row behind.
    EXPECT_EQ(call(QStringLiteral("InsertIKtfoszam"), {{QStringLiteral("@IktFoszamID"), ugy + 100}}).code, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktFoszamNaplo")).toInt(), 1);

    // The log views name the kind and the user.
    runTestSql(conn, QStringLiteral("INSERT INTO AdmCsoport (CsoportNev) VALUES ('Iktatók')"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                              "VALUES ('kata', 'x', 'Kiss Kata', (SELECT MAX(CsoportID) FROM AdmCsoport), ?)"),
               {dateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0)))});
    const int user = lastId(QStringLiteral("AdmUser"), QStringLiteral("UserID"));
    // Only the first log row is there at this point, so it alone gets the real user. The
    // collective logged next still carries 7, for which this test adds no AdmUser row.
    runTestSql(conn, QStringLiteral("UPDATE IktFoszamNaplo SET MuveletvegzoID = ?"), {user});
    // Main number 0 with collective number 3 makes a collective, which has NULL for its main
    // number and its band.
    const int gyujto = addCase(2026, band, 0, 3);
    ASSERT_EQ(call(QStringLiteral("InsertIKtfoszam"), {{QStringLiteral("@IktFoszamID"), gyujto}}).code, 0);
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT muvelet, Felhasznalo, Tipe, Savmegnevezes, IFFoszam, IFFoGyujto "
                                            "FROM IKTFoszamlogView ORDER BY ID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Felvitel"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kiss Kata"));
    // The view's type is "F" for a case with a main number and "G" for a collective.
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("F"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Sáv"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("G"));
    // User 7 has no name to show, yet the row must still appear: the view may not drop log rows
    // whose user it cannot find.
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_FALSE(q.next());

    // The insert is logged by itself and the flagged update adds a second row, so in ID order the
    // view gives the insert first and then the change. The collective number is NULL because the
    // parent case has main number 301.
    const int doc = addDocument(ugy, 1);
    runTestSql(conn, QStringLiteral("UPDATE IktAlszam SET IALogolas = 1, IATargy = 'Új' WHERE IktAlszamID = ?"), {doc});
    q = runTestSql(conn, QStringLiteral("SELECT muvelet, Foszam, Gyujto, IAAlszam FROM IktAlszamLogview ORDER BY ID"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Felvitel"));
    EXPECT_EQ(q.value(1).toInt(), 301);
    EXPECT_TRUE(q.value(2).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("Módosítás"));
}

TEST_P(RegistryLog, DeletingAYearLeavesOtherYearsAndWritesNoLogRows)
{
    addYear(2025);
    int oldBook = 0;
    // Last year gets a book and band of its own, with one case and one document, so that a
    // deletion reaching too far would show.
    const int oldBand = addBookWithBand(2025, QStringLiteral("R"), 1, &oldBook);
    const int old = addCase(2025, oldBand, 1);
    const int oldDoc = addDocument(old, 1);
    const int a = addCase(2026, band, 301);
    const int b = addCase(2026, band, 302);
    addCase(2026, band, 0, 1);
    // The builders insert numbers directly and do not move the counters. They are set by hand to
    // the values after 301, 302 and collective 1, that is 303 and 2, so that the reset has
    // something to undo.
    runTestSql(conn, QStringLiteral("UPDATE IktSavok SET SavKovetkezo = 303 WHERE SavID = ?"), {band});
    runTestSql(conn, QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 2 WHERE IktatoKonyvID = ?"), {book});
    const int doc = addDocument(a, 1);
    addDocument(a, 2);
    addDocument(b, 1);
    runTestSql(conn, QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Pénzügy')"));
    runTestSql(conn,
               QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) VALUES (?, 1, ?)"),
               {doc, lastId(QStringLiteral("IktSzervEgyseg"), QStringLiteral("SzervID"))});
    // Data sheets go with their documents; the other year's stays.
    for (int sheetOf : {doc, oldDoc})
        runTestSql(conn, QStringLiteral("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'A')"), {sheetOf});
    // The document and recipient inserts above have already been logged, so the totals before and
    // after the deletion are compared instead of expecting an empty log.
    const int logRows = one(QStringLiteral("SELECT (SELECT COUNT(*) FROM IktFoszamNaplo) + (SELECT COUNT(*) FROM "
                                           "IktAlszamNaplo) + (SELECT COUNT(*) FROM IktKapjakNaplo)"))
                            .toInt();

    const RoutineResult r = call(QStringLiteral("Delete_Iktato"), {{QStringLiteral("@Ev"), 2026}});
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = 2026")).toInt(), 0);
    // The count has no year filter: one document left in all, and the next line shows that it is
    // last year's.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktAlszam")).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT IktAlszamID FROM IktAlszam")).toInt(), oldDoc);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM Iktkapjak")).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT IktAlszamID FROM IktAdatlap")).toInt(), oldDoc);
    // The deleted year's band goes back to its lower bound, from 303 to 301, and the book's
    // collective counter from 2 to 1. Last year's band keeps its 1.
    EXPECT_EQ(one(QStringLiteral("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {band}).toInt(), 301);
    EXPECT_EQ(one(QStringLiteral("SELECT SavKovetkezo FROM IktSavok WHERE SavID = ?"), {oldBand}).toInt(), 1);
    EXPECT_EQ(
        one(QStringLiteral("SELECT IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {book}).toInt(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM IktFoszamNaplo) + (SELECT COUNT(*) FROM "
                                 "IktAlszamNaplo) + (SELECT COUNT(*) FROM IktKapjakNaplo)"))
                  .toInt(),
              logRows);
    // One summary entry replaces the row-by-row log. Its counts are cases 301 and 302, one
    // collective, two documents on the first case plus one on the second, and one recipient.
    EXPECT_EQ(one(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 4")).toString(),
              QString::fromUtf8("A(z) 2026 év iktatási adatai törölve lettek: 2 főszám, 1 gyűjtőszám, 3 alszám, "
                                "1 címzett."));

    // Logging is on again afterwards.
    runTestSql(conn, QStringLiteral("UPDATE IktFoszam SET IFLogolas = 1 WHERE IktFoszamID = ?"), {old});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktFoszamNaplo WHERE IktFoszamID = ? AND MuveletID = 2"), {old})
                  .toInt(),
              1);
}

TEST_P(RegistryLog, ArchiveItemsAreLoggedWhenFlaggedAndDeleted)
{
    // Neither this insert nor the update with flag 0 may leave a row, as the loop below expects
    // just two: the flagged update and the deletion.
    runTestSql(conn, QStringLiteral("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('A1', 'Tétel', 2026)"));
    const int jel = lastId(QStringLiteral("IktIrattariJel"), QStringLiteral("ID"));
    runTestSql(conn, QStringLiteral("UPDATE IktIrattariJel SET Megnevezes = 'Nem', IFLogolas = 0 WHERE ID = ?"), {jel});
    runTestSql(conn, QStringLiteral("UPDATE IktIrattariJel SET Megnevezes = 'Igen', IFLogolas = 1 WHERE ID = ?"),
               {jel});
    runTestSql(conn, QStringLiteral("DELETE FROM IktIrattariJel WHERE ID = ?"), {jel});
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT JelID, Megnevezes, muvelet, MuveletvegzoID "
                                            "FROM IktIrattariJelNaploview ORDER BY ID"));
    // Both rows show the text of the flagged update, since the deletion logs the item as it last
    // stood. Ordering by ID puts the change before the deletion.
    for (const char *kind : {"Módosítás", "Törlés"}) {
        ASSERT_TRUE(q.next()) << kind;
        EXPECT_EQ(q.value(0).toInt(), jel);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Igen"));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(kind));
        EXPECT_EQ(q.value(3).toInt(), 7);
    }
    EXPECT_FALSE(q.next());
}

TEST_P(RegistryLog, DisposalItemsAreTheYearsDueLiveCasesOnce)
{
    // Makes a case due for disposal on 1 May of the given year, in the given state. Only 301 meets
    // both conditions for 2030: 302 is in state 10 and 303 falls due in 2031.
    auto due = [&](int foszam, int year, int state) {
        const int id = addCase(2026, band, foszam);
        runTestSql(
            conn, QStringLiteral("UPDATE IktFoszam SET IFSelejtezesdatuma = ?, IktAllapotID = ? WHERE IktFoszamID = ?"),
            {date(year, 5, 1), state, id});
        return id;
    };
    const int a = due(301, 2030, 1);
    due(302, 2030, 10); // deleted
    due(303, 2031, 1); // another year
    runTestSql(conn,
               QStringLiteral(
                   "INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ellenőr', (SELECT MIN(ID) FROM DolgozoTipus))"));
    // The examiner is the employee inserted just above, taken as the highest id, so that insert
    // has to come first. The unit is the one made together with the fixture's book.
    auto addBook = [&]() {
        runTestSql(
            conn,
            QStringLiteral("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, "
                           "engiktatoszam, IFSzervEgysegID) VALUES (2030, ?, (SELECT MAX(DolgozoID) FROM Dolgozo), "
                           "'1/2030', (SELECT MIN(SzervID) FROM IktSzervEgyseg))"),
            {dateTime(QDateTime(QDate(2030, 6, 1), QTime(8, 0)))});
        return lastId(QStringLiteral("IktSelejtkonyv"), QStringLiteral("IktselejtID"));
    };
    const int book1 = addBook();
    const int book2 = addBook();
    // The same routine does several jobs, chosen by @NSTATE: 1 fills an empty book, 2 fills it
    // again, 3 carries the disposal out. Only the result code is returned.
    auto run = [&](int bookId, int state, const QString &table = QStringLiteral("IktSelejttetelek")) {
        return call(QStringLiteral("iktselejtezendo"),
                    {{QStringLiteral("@selectev"), 2030},
                     {QStringLiteral("@SZTABLE"), table},
                     {QStringLiteral("@IktTablaID"), bookId},
                     {QStringLiteral("@NSTATE"), state},
                     {QStringLiteral("@parameter"), 1}})
            .code;
    };
    auto items = [&](int bookId) {
        return one(QStringLiteral("SELECT COUNT(*) FROM IktSelejttetelek WHERE IktselejtID = ?"), {bookId}).toInt();
    };
    // The table name arrives as a parameter, so an existing table that is not an item table must
    // be refused with code 1.
    EXPECT_EQ(run(book1, 1, QStringLiteral("IktSzervEgyseg")), 1); // a table not of the kind
    ASSERT_EQ(run(book1, 1), 0);
    EXPECT_EQ(items(book1), 1);
    EXPECT_EQ(
        one(QStringLiteral("SELECT IktIktatoszam FROM IktSelejttetelek WHERE IktselejtID = ?"), {book1}).toString(),
        QStringLiteral("301/2026.PH."));
    EXPECT_EQ(run(book1, 1), 2); // not empty
    // Filling succeeds with code 0 although nothing is added: the only due case already stands in
    // the first book, and a case may be held once.
    ASSERT_EQ(run(book2, 1), 0);
    EXPECT_EQ(items(book2), 0); // another book of the kind holds the case

    // Carrying out moves the book to the next state; a run that carries out nothing leaves it.
    runTestSql(conn,
               QStringLiteral("INSERT INTO IktSelejtezesallapot (IktselejtezesallapotID, Megnevezes) VALUES "
                              "(1, 'Nyitott'), (4, 'Selejtezett')"));
    runTestSql(conn, QStringLiteral("UPDATE IktSelejtkonyv SET IktselejtezesallapotID = 1"));
    auto bookState = [&](int bookId) {
        return one(QStringLiteral("SELECT IktselejtezesallapotID FROM IktSelejtkonyv WHERE IktselejtID = ?"), {bookId})
            .toInt();
    };
    // The second book has no items, so the run succeeds but its state stays 1. The first has one
    // and goes from 1 to 4, its case to state 8 and its item to Selejtezve 1.
    ASSERT_EQ(run(book2, 3), 0);
    EXPECT_EQ(bookState(book2), 1);
    ASSERT_EQ(run(book1, 3), 0);
    EXPECT_EQ(bookState(book1), 4);
    EXPECT_EQ(one(QStringLiteral("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {a}).toInt(), 8);
    EXPECT_EQ(one(QStringLiteral("SELECT Selejtezve FROM IktSelejttetelek WHERE IktFoszamID = ?"), {a}).toInt(), 1);
    // This case is made only after the carrying out, so it can come in only through the refill.
    // The book then holds two items, 301 carried out and 304 new.
    const int d = due(304, 2030, 1);
    ASSERT_EQ(run(book1, 2), 0); // refilled: the carried-out item stays, the new due case comes
    EXPECT_EQ(items(book1), 2);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IktSelejttetelek WHERE IktFoszamID = ?"), {d}).toInt(), 1);
}

KALVORA_DB_TEST_SUITE(RegistryLog);
