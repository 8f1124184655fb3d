// The conversion to the institutional registry on a registry database of each engine: what it
// changes, in one transaction with one audit row and no change-log rows; what stops it and
// leaves everything as it was.

#include "platform/data/Dataset.h"
#include "registry/model/shell/IntezmenyiKonverzio.h"
#include "tests/iktato/IktatoTestDb.h"
#include "tests/support/TestText.h"

#include <QStringList>

// Seeds a registry with rows in the tables the conversion rewrites or empties, then compares the
// database before and after as text. SetUp builds the rows in order of dependence, and allapot()
// turns the tables into a list of strings with fixed positions. The success test compares that
// list with a literal one. The refusal test takes snapshots and expects the same list after each
// failed run. A new query in allapot() therefore needs a new entry at the same position in the
// expected list.
class IntezmenyiKonverzioTest : public IktatoDbTest {
protected:
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The expected text names units by key: 1 and 2 are renamed and 3 keeps its name. That
        // holds only if the base fixture's unit has key 1 and the two added below follow it.
        ASSERT_EQ(szerv, 1);
        runTestSql(conn, str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Pénzügy')"));
        runTestSql(conn, str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Műszaki')"));
        runTestSql(conn, str("INSERT INTO CimTipus (Megnevezes, Egyeb, Modul) VALUES ('Egyéb', 1, 1)"));
        // Two templates share a name and differ in module. After the conversion that name is left
        // under 14 alone, while the differently named template of module 12 stays, so both name
        // and module matter.
        for (const auto &[nev, modul] :
             {std::pair{"Gyűjtős előadó ív", 12}, std::pair{"Gyűjtős előadó ív", 14}, std::pair{"Előadói ív", 12}})
            runTestSql(conn,
                       str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES (?, 'x.rtf', ?)"),
                       {str(nev), modul});
        runTestSql(conn, str("INSERT INTO IktKikuldo (Megnevezes) VALUES ('Polgármester')"));
        runTestSql(conn, str("INSERT INTO IktCimzett (Megnevezes) VALUES ('Jegyző')"));
        // beszur gives back the new row's key, read from the column named in its second argument;
        // the rows below use it as their reference.
        const qint64 kCsoport = beszur(
            str("INSERT INTO IKTKozpontiAgazatCsoport (AcBetu, ACNev, Ev) VALUES ('A', 'Központi', 2026)"),
            str("AgazatCsoportID"));
        runTestSql(conn, str("INSERT INTO IKTKozpontiAgazatok (AgazatCsoportID, AGnev) VALUES (?, 'Központi ágazat')"),
                   {kCsoport});
        // From here each row needs the key of the one before: group, branch, case type, archive
        // item. The order of these inserts cannot be changed.
        const qint64 csoport = beszur(
            str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"),
            str("AgazatCsoportID"));
        const qint64 agazat = beszur(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) VALUES (?, "
                                         "'A1', 'Szervezet', 2026)"),
                                     str("IktAgazatID"), {csoport});
        const qint64 tipus = beszur(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Alapítás', ?)"),
                                    str("ID"), {agazat});
        tetel = beszur(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID, ugytipusid, IFLogolas) "
                           "VALUES ('A1', 'Tétel', 2026, ?, ?, 1)"),
                       str("ID"), {agazat, tipus});
        // Now the case type names the archive item and the item names the case type. The
        // conversion has to empty both tables in spite of this circle.
        runTestSql(conn, str("UPDATE IktUgyTipus SET IktIratariID = ?"), {tetel});
        runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Irattár')"));
        // The template refers to both the case type and the archive item, and the sub-number
        // template below refers to it, which adds two more levels to what must be deleted.
        const qint64 sablon = beszur(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFUgyTipus, IFIrattariJel) "
                                         "VALUES ('Kérelem', ?, ?)"),
                                     str("IktSablonFoszamID"), {tipus, tetel});
        runTestSql(conn,
                   str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, IktSablonFoszamID) "
                       "VALUES ('Válasz', 'Válasz', ?, ?)"),
                   {elintIdo, sablon});
    }

    // What the conversion reads and writes, as text.
    QStringList allapot()
    {
        QStringList result;
        // Turns one query into one string: columns joined by a bar, rows by a semicolon. NULL is
        // written as a word so that it differs from an empty text. A query without rows still adds
        // an empty string, which keeps later entries in their positions.
        const auto lista = [&](const QString &sql) {
            QSqlQuery q = runTestSql(conn, sql);
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.value(i).isNull() ? str("NULL") : q.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
            result << rows.join(QStringLiteral("; "));
        };
        // Each query that can return several rows has an ORDER BY; without it the engines could
        // return the same rows in different orders and the comparison would fail.
        lista(str("SELECT Megnevezes, Modul FROM CimTipus ORDER BY Megnevezes"));
        lista(str("SELECT SzervID, SzervNev FROM IktSzervEgyseg ORDER BY SzervID"));
        lista(str("SELECT IratmintaNev, ModulID FROM Iratminta ORDER BY IratmintaNev, ModulID"));
        lista(str("SELECT Megnevezes FROM IktKikuldo ORDER BY ID"));
        lista(str("SELECT Megnevezes FROM IktCimzett ORDER BY ID"));
        // For these tables the row count is enough. arg() replaces both %1 marks, so the table
        // name is also the label, as in "IktUgyTipus|0".
        for (const char *table : {"IktIrattariJel", "IktUgyTipus", "IktAgazatok", "IktAgazatCsoport",
                                  "IKTKozpontiAgazatok", "IKTKozpontiAgazatCsoport", "IktSablonFoszam",
                                  "IktSablonAlszam", "IktUgyiratHelye", "IktIrattariJelNaplo"})
            lista(str("SELECT '%1', COUNT(*) FROM %1").arg(str(table)));
        lista(str("SELECT KOD_TABLANEV, KOD_DISCRIPTION FROM KodTabla WHERE KOD_TABLANEV IN ('IktKikuldo', "
                  "'IktBekuldo') ORDER BY KOD_TABLANEV"));
        // A missing parameter gives an empty string and a stored zero gives "0", so the snapshot
        // tells the two apart.
        lista(str("SELECT ParamInt FROM DBParams WHERE ParamName = 'IntezmenyiIktato'"));
        lista(str("SELECT UserID, EventTypeID, EventStr, ModulID FROM AdmLog ORDER BY LogID"));
        return result;
    }

    // Key of the seeded archive item, kept because the refusal test points a case and then a book
    // at it.
    qint64 tetel = 0;
};

TEST_P(IntezmenyiKonverzioTest, ConvertsTheDatabaseInOneTransactionWithOneAuditRow)
{
    // Emptied so that the last expected entry can hold the conversion's audit row and nothing
    // else.
    runTestSql(conn, str("DELETE FROM AdmLog"));
    // The set-up's own change-log rows.
    runTestSql(conn, str("DELETE FROM IktIrattariJelNaplo"));
    // Asked first, so that an obstacle in the seed data is reported here and not as an exception
    // from the run.
    ASSERT_TRUE(IntezmenyiKonverzio::Akadaly(conn).isEmpty());
    // The service user is no account: its row names no user.
    ASSERT_NO_THROW(IntezmenyiKonverzio::Futtat(conn, -1000));
    // One entry for each query of allapot(), in the same order. In the first, the seeded "Egyéb"
    // goes from 1 to 2049. In the fourth and fifth, the seeded "Polgármester" and "Jegyző" are
    // gone and the new names stand in key order.
    const QStringList expected = {
        str("Egyéb|2049; Lakóhely|30752; Tartózkodási hely|30752; Település szintű lakcím|30720; "
            "Tényleges tartózkodási hely|28672; Utalási cím|28672"),
        str("1|Család és gyermekjóléti szolgálat; 2|Család és gyermekjóléti központ; 3|Műszaki"),
        // The shipped sample decision letters are welfare templates already.
        str("Előadói ív|12; Gyűjtős előadó ív|14; Megállapító határozat (minta, RTF)|14; "
            "Megállapító határozat (minta, Word)|14"),
        str("családsegítő; esetmenedzser; magasabb vezető; szociális asszisztens; tanácsadó; szociális segítő"),
        str("Intézmény vezető; Esetmenedzser; Tanácsadó; Szociális segítő; Szociális asszisztens; Családsegítő"),
        str("IktIrattariJel|0"),
        str("IktUgyTipus|0"),
        str("IktAgazatok|0"),
        str("IktAgazatCsoport|0"),
        str("IKTKozpontiAgazatok|0"),
        str("IKTKozpontiAgazatCsoport|0"),
        str("IktSablonFoszam|0"),
        str("IktSablonAlszam|0"),
        str("IktUgyiratHelye|0"),
        // The change log is off for the conversion.
        str("IktIrattariJelNaplo|0"),
        str("IktBekuldo|Küldő; IktKikuldo|Feladó"),
        str("1"),
        str("NULL|13|Intézményi iktató aktiválás: lefutott.|12"),
    };
    EXPECT_EQ(allapot(), expected);
    // The connection logs changes again.
    EXPECT_EQ(one(str("SELECT kv_logging()")).toInt(), 1);
}

TEST_P(IntezmenyiKonverzioTest, ACaseReferringToAnArchiveItemOrAReferenceStopsItAndNothingChanges)
{
    // Stores the setting as 0 before the first snapshot, so a failed run that left it at 1 would
    // show as a difference.
    runTestSql(conn, str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('IntezmenyiIktato', 0)"));
    const QStringList before = allapot();

    // A registered case with its archive item: refused before anything runs.
    runTestSql(conn,
               str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                   "IFIrattariJel) VALUES (301, 2026, ?, ?, ?, 'Kérelem', ?)"),
               {konyv, sav1, szerv, tetel});
    // Taken after the case is inserted, so anything that insert changes is not put down to the
    // conversion. The case table itself is not part of the snapshot.
    const QStringList withCase = allapot();
    // ADD_FAILURE is reached only if Futtat returns normally. The catch then checks the whole
    // message, which is fixed for this obstacle.
    try {
        IntezmenyiKonverzio::Futtat(conn, -1000);
        ADD_FAILURE() << "the conversion ran";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(),
                  str("Az adatbázis nem alakítható intézményi iktatóvá: van olyan iktatott ügyirat, amely "
                      "irattári tételre hivatkozik. Az adatbázis nem változott."));
    }
    EXPECT_EQ(allapot(), withCase);
    // Removes the first obstacle so that the second is tested alone; the ASSERT below makes sure
    // the starting state is really back.
    runTestSql(conn, str("DELETE FROM IktFoszam"));
    ASSERT_EQ(allapot(), before);

    // A book naming an archive item: the deletion fails late; everything done before goes back.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IFIrattariJel = ?"), {tetel});
    try {
        IntezmenyiKonverzio::Futtat(conn, -1000);
        ADD_FAILURE() << "the conversion ran";
    } catch (const DatasetError &e) {
        // Just the beginning is compared, which leaves the rest of the message free to vary.
        EXPECT_TRUE(e.message().startsWith(str("Az adatbázis nem alakítható intézményi iktatóvá: a törlendő "
                                               "törzsadatokra")))
            << e.message().toStdString();
    }
    // Equality here means that the emptied tables have their rows again, the setting is still 0
    // and no audit row was left behind.
    EXPECT_EQ(allapot(), before);
    // A transaction left open would take in whatever the caller did next on this connection, so
    // the failed run must have ended it.
    EXPECT_FALSE(d().inTransaction(conn));
    // The conversion works with change logging off, so a failed run must switch it on again just
    // as a successful one does.
    EXPECT_EQ(one(str("SELECT kv_logging()")).toInt(), 1);
}

// Registers the tests for the database engines; a TEST_P suite without such a line has no
// parameters to run with.
KALVORA_DB_TEST_SUITE(IntezmenyiKonverzioTest);
