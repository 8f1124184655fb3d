/*
 * Runs the registry's stored routines against a test database and checks both what they return and
 * what they leave in the tables. A caller and a routine exchange rows through a temporary table:
 * the test fills it, passes its name with a mode or state number, then reads the permanent table
 * behind it. The fixture first creates a case and one document, because recipients and remedies
 * hang on a document. Routines are called with hiv, their output parameters are read with ki, and
 * single values are fetched with one.
 */
#include "registry/model/numbering/IktRutinok.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "tests/iktato/IktatoTestDb.h"

class IktRutinokTest : public IktatoDbTest {
protected:
    // The document can only be inserted once its case exists, so the order here matters: the key
    // of the first call is the owner given to the second.
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would still run on a connection that may not be usable.
        if (IsSkipped() || HasFatalFailure())
            return;
        ugyID = IktSzamozas(conn).insertCase(2026, sav1, ugy()).id;
        alszamID = IktSzamozas(conn).insertDocument(ugyID, irat()).id;
        // A failed insert would leave no positive key, and every later check would then fail for
        // the wrong reason.
        ASSERT_GT(alszamID, 0);
    }

    // The window's recipient table, as the registration window makes it.
    QString kapjakTabla()
    {
        // The fresh number keeps the name apart from other tables made from the same base name.
        // The dialect builds the real name, so the tests pass on the returned string and never the
        // "#" form.
        const QString name = d().tempTableName(str("#Iktkapjaktmp"), Dialect::newTempNumber());
        // The Boolean type differs between databases. QString::arg replaces every %1 in the column
        // list, so this one value serves all four flag columns.
        const QString b = d().columnType(FieldKind::Boolean);
        runTestSql(
            conn,
            d().createTempTable(name,
                                str("IktKapjaID INTEGER, IktAlszamID INTEGER, IKPSorszam INTEGER, IKPUgyfelID INTEGER, "
                                    "IKPJogiSzemelyID INTEGER, IKPFeladva %1 DEFAULT 0, IKPev INTEGER, "
                                    "IktPeloadoID INTEGER, IKPSzervezetiID INTEGER, IKPFeladoKonyvbe %1 DEFAULT 0, "
                                    "IKPAtveve %1 DEFAULT 0, IKPkijelol %1 DEFAULT 0, IKPAllapotID INTEGER DEFAULT 1, "
                                    "Nev VARCHAR(50), Irszam VARCHAR(6), TelepulesNev VARCHAR(50), "
                                    "UtcaNev VARCHAR(50), Hazszam VARCHAR(20), Allapot VARCHAR(20), "
                                    "Muvelet INTEGER DEFAULT 0")
                                    .arg(b)));
        return name;
    }

    // Calls the recipient routine: mode 1 loads the document's recipients into the table, mode 2
    // saves the table's marked rows. An alszam of 0 stands for the fixture's own document, so a
    // test cannot pass 0 as a document key through here.
    RoutineResult kapjak(const QString &tabla, int mode, qint64 alszam = 0)
    {
        // The two max parameters go in as 0 and come back filled; callers read them from the
        // result without the "@".
        return hiv(str("IktkapjaktempCreate"),
                   {{str("@AlszamID"), alszam ? alszam : alszamID},
                    {str("@mode"), mode},
                    {str("@RogzitoID"), 7},
                    {str("@maxsorszam"), 0},
                    {str("@maxKapjakID"), 0},
                    {str("@TablaNev"), tabla}});
    }

    // Returns the key the database gave the new officer, which recipients store as IktPeloadoID
    // and committee members as IktTagID.
    qint64 dolgozo(const QString &nev)
    {
        return beszur(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES (?, 1)"), str("DolgozoID"), {nev});
    }

    // "position:officer name" of the document's recipients in position order.
    QStringList cimzettek()
    {
        QStringList out;
        // The inner join leaves out a recipient without an officer, so such a row would show up
        // here as a missing entry.
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT k.IKPSorszam, d.DolgozoNev FROM Iktkapjak k "
                                     "JOIN Dolgozo d ON d.DolgozoID = k.IktPeloadoID "
                                     "WHERE k.IktAlszamID = ? ORDER BY k.IKPSorszam"),
                                 {alszamID});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out;
    }

    qint64 ugyID = 0;
    qint64 alszamID = 0;
};

// Follows one table through load, insert, mixed changes and a refused save. Each step builds on
// the rows the previous one left. Muvelet tells the save what to do with a row: 0 nothing, 1
// insert, 2 update, 3 delete.
TEST_P(IktRutinokTest, RecipientsLoadAndSaveThroughTheWindowsTable)
{
    const qint64 anna = dolgozo(str("Kiss Anna")), bela = dolgozo(str("Nagy Béla")), cecil = dolgozo(str("Tóth Cecil"));
    const QString tabla = kapjakTabla();

    // Empty at first.
    RoutineResult r = kapjak(tabla, 1);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(ki(r, str("maxsorszam")).toInt(), 0);
    EXPECT_EQ(ki(r, str("maxKapjakID")).toInt(), 0);

    // Three new rows with the window's provisional keys, saved: real keys, positions 1..3.
    int pos = 0;
    // A braced list is evaluated from left to right, so ++pos runs before pos is read again: the
    // first row gets key 1 and position 1, the last key 3 and position 3.
    for (qint64 officer : {anna, bela, cecil})
        runTestSql(conn,
                   str("INSERT INTO %1 (IktKapjaID, IktAlszamID, IKPSorszam, IktPeloadoID, IKPev, Muvelet) "
                       "VALUES (?, ?, ?, ?, 2026, 1)")
                       .arg(tabla),
                   {++pos, alszamID, pos, officer});
    r = kapjak(tabla, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(cimzettek(), (QStringList{str("1:Kiss Anna"), str("2:Nagy Béla"), str("3:Tóth Cecil")}));
    // The 7 is the @RogzitoID that kapjak passes, so the save must take the recorder from its
    // parameter; the window's rows do not carry one.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM Iktkapjak WHERE RogzitoID = 7")).toInt(), 3);
    // The table holds the real rows again, unchanged, with their names.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1 k JOIN Iktkapjak r ON r.IktKapjaID = k.IktKapjaID "
                      "WHERE k.Muvelet = 0 AND k.Nev IS NOT NULL")
                      .arg(tabla))
                  .toInt(),
              3);

    // Load: the largest position and key.
    r = kapjak(tabla, 1);
    EXPECT_EQ(ki(r, str("maxsorszam")).toInt(), 3);
    // The key is compared with the table's own maximum, since the database chooses it and it need
    // not be 3.
    EXPECT_EQ(ki(r, str("maxKapjakID")).toLongLong(), one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong());

    // The second is deleted, the third moved to officer Béla's place... by a new row for Béla
    // after it: positions close up without a gap.
    runTestSql(conn, str("UPDATE %1 SET Muvelet = 3 WHERE IktPeloadoID = ?").arg(tabla), {bela});
    // Cecil moves from position 3 to 2 while Béla's old row still holds 2 in the table, so the
    // save has to cope with both in one call.
    runTestSql(conn, str("UPDATE %1 SET IKPSorszam = 2, Muvelet = 2, IKPkijelol = 1 WHERE IktPeloadoID = ?").arg(tabla),
               {cecil});
    // Key 1000 is provisional again. Béla is deleted and added in the same save, so the result
    // must hold his new row and not the old one.
    runTestSql(conn,
               str("INSERT INTO %1 (IktKapjaID, IktAlszamID, IKPSorszam, IktPeloadoID, Muvelet) "
                   "VALUES (1000, ?, 3, ?, 1)")
                   .arg(tabla),
               {alszamID, bela});
    r = kapjak(tabla, 2);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(cimzettek(), (QStringList{str("1:Kiss Anna"), str("2:Tóth Cecil"), str("3:Nagy Béla")}));
    // The flag was changed together with the position, which shows that an update carries over
    // more than the order.
    EXPECT_EQ(one(str("SELECT IKPkijelol FROM Iktkapjak WHERE IktPeloadoID = ?"), {cecil}).toInt(), 1);
    EXPECT_EQ(ki(r, str("maxsorszam")).toInt(), 3);

    // A save the database refuses (a row naming no recipient) changes nothing.
    runTestSql(conn,
               str("INSERT INTO %1 (IktKapjaID, IktAlszamID, IKPSorszam, Muvelet) VALUES (2000, ?, 4, 1)").arg(tabla),
               {alszamID});
    // Anna's deletion is valid by itself. It is paired with the bad row so that a save applied
    // only in part would be noticed: she would be gone from the list below.
    runTestSql(conn, str("UPDATE %1 SET Muvelet = 3 WHERE IktPeloadoID = ?").arg(tabla), {anna});
    EXPECT_EQ(kapjak(tabla, 2).code, DbError::ForeignKey);
    EXPECT_EQ(cimzettek(), (QStringList{str("1:Kiss Anna"), str("2:Tóth Cecil"), str("3:Nagy Béla")}));
}

// The table name ends up in SQL text, so the routine must check it before use, and a bad name must
// be refused even when the mode is a known one.
TEST_P(IktRutinokTest, RecipientsRefuseATableNotTheConnectionsOwnAndUnknownModes)
{
    const QString tabla = kapjakTabla();
    // In turn: a permanent table, a name with a second statement attached, a well-formed temporary
    // name that this test never created, and the real table's name with an alias after it.
    for (const QString &bad : {str("Iktkapjak"), str("temp_Iktkapjaktmp_1; DELETE FROM Iktkapjak"),
                               str("temp_Iktkapjaktmp_999999999"), tabla + str(" t")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(kapjak(bad, 1).code, IktRutinHiba::HibasTabla);
    }
    EXPECT_EQ(kapjak(tabla, 5).code, IktRutinHiba::HibasMod);
    // Table and mode are both valid here, so the refusal can only come from the document key,
    // which matches no row.
    EXPECT_EQ(kapjak(tabla, 2, 999999).code, IktRutinHiba::NincsSor);
}

// A document has one remedy row: the first save inserts it and the next one updates it. Values of
// 0 and -1 mean "none chosen" and must be stored as null.
TEST_P(IktRutinokTest, RemediesAreInsertedThenUpdatedWithNothingBelowOneStored)
{
    // Sends a full set of parameters with only the two given columns varying; the nine others stay
    // 0, so nothing but these two can carry a code.
    auto ment = [&](const QVariant &elsofok, const QVariant &fellebbezes) {
        QVariantMap p{{str("@IktAlszamID"), alszamID}, {str("@RogzitoID"), 5}};
        for (const char *col :
             {"IAJogBiroi", "IAJogFelugyeleti", "IAJogUgyeszi", "IAJogFellebbezesOk", "IAJogBiroiOk",
              "IAJogFelugyeletiOk", "IAJogUgyesziOk", "IAJogVegrehajtIntezkedes", "IAJogVegrehajtKifogas"})
            p.insert(str("@") + str(col), 0);
        p.insert(str("@IAJogElsofokuHatosag"), elsofok);
        p.insert(str("@IAJogFellebbezes"), fellebbezes);
        return hiv(str("IktJogorvoslatMent"), p);
    };
    // The code rows the remedies name.
    runTestSql(conn, str("INSERT INTO IktElsofokuHatosag (ID, Kod, MEGNEVEZES) VALUES (3, '3', 'Jegyző')"));
    runTestSql(conn, str("INSERT INTO IktJogFellebbezes (ID, Megnevezes) VALUES (3, 'Helybenhagyva')"));
    RoutineResult r = ment(3, -1);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(
        one(str("SELECT IAJogElsofokuHatosag FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {alszamID}).toInt(), 3);
    EXPECT_TRUE(
        one(str("SELECT IAJogFellebbezes FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {alszamID}).isNull());
    // The first save stored 3 and null; this one swaps them. The old 3 must be cleared to null,
    // not kept because the new value is 0.
    r = ment(0, 3);
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    // Still one row, so the second call found the first one's row by document.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszamJogorvoslat")).toInt(), 1);
    EXPECT_TRUE(one(str("SELECT IAJogElsofokuHatosag FROM IktAlszamJogorvoslat")).isNull());
    EXPECT_EQ(one(str("SELECT IAJogFellebbezes FROM IktAlszamJogorvoslat")).toInt(), 3);
    EXPECT_EQ(one(str("SELECT RogzitoID FROM IktAlszamJogorvoslat")).toInt(), 5);
    // Only the document key is passed, and an unknown one is reported as a missing row.
    EXPECT_EQ(hiv(str("IktJogorvoslatMent"), {{str("@IktAlszamID"), 999999}}).code, IktRutinHiba::NincsSor);
}

// State 1 copies a book's members into the temporary table, 2 writes the table back as the members
// of the given book, and 3 empties the table.
TEST_P(IktRutinokTest, CommitteeMembersMoveThroughTheFramesTable)
{
    const qint64 anna = dolgozo(str("Kiss Anna")), bela = dolgozo(str("Nagy Béla"));
    const qint64 munkakor = beszur(str("INSERT INTO DolgozoMunkakor (Megnevezes) VALUES ('Jegyző')"), str("ID"));
    // Inserts a book with Anna as its inspector and returns its key. Two are needed to show that
    // one book's members never mix with another's.
    auto selejtKonyv = [&] {
        return beszur(str("INSERT INTO IktSelejtkonyv (IKtSelejtezeseve, Iktmunkakezdet, IktSelejtEllenorzoID, "
                          "engiktatoszam, IFSzervEgysegID) VALUES (2026, ?, ?, '1/2026', ?)"),
                      str("IktselejtID"), {d().dateTimeToSql(QDateTime(QDate(2026, 3, 1), QTime(8, 0))), anna, szerv});
    };
    const qint64 elso = selejtKonyv(), masodik = selejtKonyv();
    runTestSql(conn, str("INSERT INTO IktSelejttagok (IktselejtID, IktTagID, MunkakorID) VALUES (?, ?, ?)"),
               {elso, anna, munkakor});
    const QString tabla = d().tempTableName(str("#Iktselejtagok"), Dialect::newTempNumber());
    runTestSql(conn, d().createTempTable(tabla, str("IktselejtID INTEGER, IktTagID INTEGER, MunkakorID INTEGER")));
    // Takes the table name as a parameter so that a refused name can be tried too, and returns
    // only the code, as this routine's results are all in the tables.
    auto mozgat = [&](const QString &t, const QVariant &id, int state) {
        return hiv(str("Iktselejtagoktemp"), {{str("@SZTABLE"), t}, {str("@IktselejtID"), id}, {str("@NSTATE"), state}})
            .code;
    };
    // 1 loads the book's members (and nothing of another book).
    runTestSql(conn, str("INSERT INTO %1 (IktselejtID, IktTagID, MunkakorID) VALUES (?, ?, ?)").arg(tabla),
               {masodik, bela, munkakor});
    // The table held a row of the second book with Béla. One row with Anna afterwards means the
    // load cleared the table first.
    ASSERT_EQ(mozgat(tabla, elso, 1), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), 1);
    EXPECT_EQ(one(str("SELECT IktTagID FROM %1").arg(tabla)).toLongLong(), anna);
    // 2 replaces them with the table's rows, also for a new book.
    runTestSql(conn, str("INSERT INTO %1 (IktTagID, MunkakorID) VALUES (?, ?)").arg(tabla), {bela, munkakor});
    // The table now has Anna's row marked with the first book and Béla's with no book at all. Both
    // must land in the second, so the book comes from the parameter and not from the rows.
    ASSERT_EQ(mozgat(tabla, masodik, 2), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSelejttagok WHERE IktselejtID = ?"), {masodik}).toInt(), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSelejttagok WHERE IktselejtID = ?"), {elso}).toInt(), 1);
    // 3 empties the table; a book of 0 is not written; unknown states and tables are refused.
    ASSERT_EQ(mozgat(tabla, masodik, 3), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), 0);
    EXPECT_EQ(mozgat(tabla, 0, 2), IktRutinHiba::NincsSor);
    EXPECT_EQ(mozgat(tabla, elso, 4), IktRutinHiba::HibasMod);
    EXPECT_EQ(mozgat(str("IktSelejttagok"), elso, 1), IktRutinHiba::HibasTabla);
    // One member in the first book and two in the second: emptying the table and the three refused
    // calls left the permanent rows alone.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktSelejttagok")).toInt(), 3);
}

KALVORA_DB_TEST_SUITE(IktRutinokTest);
