// The SQL script runner: batches, one transaction, the messages, routine calls from "exec"
// lines and the audit rows, on both engines.

#include "database/Routines.h"
#include "registry/model/base/ScriptRunner.h"
#include "tests/programs/tavrin/base/IktTestSupport.h"
#include "tests/support/TestText.h"

#include <QCryptographicHash>
#include <QFile>

// Tests the script runner on two levels. The first two tests need no database: they check how a
// script is cut into batches and how an "exec" line is parsed into a routine name and values. The
// others run whole scripts through a ScriptRunner and compare three things with each other: the
// outcome returned, the messages sent through onMessage, and what the database holds afterwards,
// audit rows included. Line numbers in batches and outcomes count from 0, batch numbers from 1.
TEST(ScriptRunnerText, BatchesEndAtLinesThatTrimToGo)
{
    struct Case {
        const char *script;
        QStringList texts;
    };
    // Text after the last GO line belongs to no batch, so the first script yields none and "c" is
    // lost from the second. The match is case-sensitive: "Go" stays in the text, and "go" or "GO;"
    // ends nothing. Line ends come out as CR LF whatever the script used, and a GO with nothing
    // before it still gives an empty batch.
    const Case cases[] = {
        {"SELECT 1 GO\nSELECT 2\n", {}},
        {"a\nGo\nb\n  GO  \nc\n", {str("a\r\nGo\r\nb\r\n")}},
        {"a\r\nGO\r\nb\r\nc\r\nGO\r\nd", {str("a\r\n"), str("b\r\nc\r\n")}},
        {"GO\n\tGO\t\n", {QString(), QString()}},
        {"go\nGO;\n", {}},
    };
    for (const Case &c : cases) {
        QStringList texts;
        for (const ScriptBatch &b : ScriptRunner::batches(str(c.script)))
            texts << b.text;
        EXPECT_EQ(texts, c.texts) << c.script;
    }
    const QList<ScriptBatch> b = ScriptRunner::batches(str("a\r\nGO\r\nb\r\nc\r\nGO\r\n"));
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.at(1).number, 2);
    // The lines are a, GO, b, c, GO, so b stands at index 2.
    EXPECT_EQ(b.at(1).firstLine, 2);
    EXPECT_EQ(b.at(1).lineCount, 2);
    // Each line break becomes one space, making 4 + 200 = 204 characters, which are then cut to
    // 128.
    EXPECT_EQ(ScriptRunner::quoted(str("a\r\nb\r\n") + QString(200, QLatin1Char('x'))).size(), 128);
    EXPECT_EQ(ScriptRunner::quoted(str("a\r\nb\r\n")), str("a b "));
}

TEST(ScriptRunnerText, RoutineCallsTakeLiteralValuesOnly)
{
    struct Case {
        const char *statement;
        bool ok;
        const char *routine;
        QVariantList values;
    };
    // A whole number becomes a qlonglong, but a decimal stays text, so no digits are lost to
    // floating point. NULL becomes an invalid QVariant, and a doubled quote inside a literal
    // becomes one. Whatever stands between the quotes is a single value, even when it looks like
    // SQL. A missing or dangling comma, an open quote, an expression and a named parameter are all
    // refused.
    const Case cases[] = {
        {"exec P 1,'a''b',NULL, -2.50", true, "P", {qlonglong(1), str("a'b"), QVariant(), str("-2.50")}},
        {"EXECUTE dbo.P", true, "dbo.P", {}},
        {"exec P 'x''); DROP TABLE IktEvek; --'", true, "P", {str("x'); DROP TABLE IktEvek; --")}},
        {"exec P N'\xc3\x81rv\xc3\xadz', 'k\r\nsor'", true, "P", {str("Árvíz"), str("k\r\nsor")}},
        {"exec P 1 2", false, "", {}},
        {"exec P 1,", false, "", {}},
        {"exec P 'open", false, "", {}},
        {"exec P (SELECT 1)", false, "", {}},
        {"exec P @x = 1", false, "", {}},
    };
    for (const Case &c : cases) {
        ScriptRoutineCall call;
        QString error;
        EXPECT_EQ(ScriptRunner::parseRoutineCall(str(c.statement), &call, &error), c.ok) << c.statement;
        if (!c.ok) {
            EXPECT_TRUE(error.startsWith(str("Hibás eljáráshívás: "))) << error.toStdString();
            // For a refused line only the error text is checked, not what the call structure
            // holds.
            continue;
        }
        EXPECT_EQ(call.routine, str(c.routine));
        EXPECT_EQ(call.values, c.values) << c.statement;
    }
}

// Gives each test an empty ScriptProba table and a user of its own, and runs scripts on the data
// module's connection while collecting the messages.
class ScriptRunnerTest : public IktDataModuleTest {
protected:
    void SetUp() override
    {
        IktDataModuleTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        runTestSql(conn, str("CREATE TABLE ScriptProba (ID INTEGER PRIMARY KEY, Nev VARCHAR(40))"));
        // The audit rows are looked up by this user's id, which keeps rows written for others out
        // of the comparison.
        runTestSql(conn,
                   str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                       "VALUES ('proba', 'x', 'Próba Péter', 2, '2099-01-01 00:00:00')"));
        user = lastId(str("AdmUser"), str("UserID"));
    }

    ScriptRunner::Outcome run(const QString &script, const QString &file = str("proba.sql"))
    {
        // Cleared for each run, so message indexes in the tests refer to the latest run only.
        messages.clear();
        ScriptRunner runner(m_dm->adbOmnira(), user, programIdentity().ProgramType);
        runner.onMessage = [this](const QString &line) { messages << line; };
        return runner.run(script, file);
    }
    int rows(const char *where = "1 = 1")
    {
        return one(str("SELECT COUNT(*) FROM ScriptProba WHERE ") + str(where)).toInt();
    }
    QStringList audit()
    {
        QStringList out;
        // Sorted by LogID because the tests compare the rows in the order they were written.
        QSqlQuery q = runTestSql(conn,
                                 str("SELECT EventStr FROM AdmLog WHERE EventTypeID = 10 AND UserID = ? "
                                     "AND ModulID = 12 ORDER BY LogID"),
                                 {user});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The hash covers the UTF-8 bytes of the exact text passed to run, line ends included.
    static QString sha(const QString &script)
    {
        return QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
    }

    QStringList messages;
    int user = 0;
};

TEST_P(ScriptRunnerTest, AFailingBatchStopsTheRunAndRollsBackEverything)
{
    const QString script = str(
        "INSERT INTO ScriptProba VALUES (1, 'a')\r\nGO\r\n"
        "INSERT INTO ScriptProba VALUES (2, 'b');\r\nINSERT INTO ScriptProba VALUES (3, 'c')\r\nGO\r\n"
        "INSERT INTO NincsIlyen\r\n  VALUES (1)\r\nGO\r\n"
        "INSERT INTO ScriptProba VALUES (4, 'd')\r\nGO\r\n");
    const ScriptRunner::Outcome r = run(script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.batchCount, 4);
    EXPECT_EQ(r.failedBatch, 3);
    EXPECT_EQ(r.firstLine, 5);
    EXPECT_EQ(r.lineCount, 2);
    // The first two batches had already inserted three rows; none may remain.
    EXPECT_EQ(rows(), 0);
    // Six texts, each followed by an empty line: the start, three batch lines, the exception and
    // the stop. The fourth batch has no line because it never ran.
    ASSERT_EQ(messages.size(), 12) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.mid(0, 8),
              (QStringList{str("Folyamat indítása..."), QString(), str("[1/4] 1 sor módosult."), QString(),
                           str("[2/4] 2 sor módosult."), QString(),
                           str("[3/4] Hibás parancs: \"INSERT INTO NincsIlyen   VALUES (1) ...\"!"), QString()}));
    // Only the prefix is compared; what follows it is left open.
    EXPECT_TRUE(messages.at(8).startsWith(str("Kivétel üzenete: "))) << messages.at(8).toStdString();
    EXPECT_EQ(messages.mid(9), (QStringList{QString(), str("Folyamat leállítva."), QString()}));
    // The audit row is there although the script's own inserts were rolled back.
    EXPECT_EQ(audit(),
              QStringList{str("SQL script futtatás sikertelen: proba.sql, hibás blokk: 3/4, SHA-256: ") + sha(script)});
}

TEST_P(ScriptRunnerTest, OnlyWholeGoLinesEndBatchesAndTheRestIsNotRun)
{
    // No batch: the only GO stands inside a line.
    ScriptRunner::Outcome r = run(str("INSERT INTO ScriptProba VALUES (1, 'a') GO\r\n"));
    EXPECT_TRUE(r.ok);
    // A script without batches counts as a success and is still audited, with 0 blocks, as the
    // first audit row below shows.
    EXPECT_EQ(r.batchCount, 0);
    EXPECT_EQ(messages, (QStringList{str("Folyamat indítása..."), QString(), str("Folyamat vége."), QString()}));
    EXPECT_EQ(rows(), 0);
    // "Go" inside the text is no end; "  GO" is; the statement after it is not run.
    const QString script = str("INSERT INTO ScriptProba VALUES (1, 'x\r\nGo\r\ny')\r\n  GO\r\nINSERT INTO ScriptProba "
                               "VALUES (2, 'after')\r\n");
    r = run(script, str("/tmp/egy.sql"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.batchCount, 1);
    EXPECT_EQ(rows("ID = 1"), 1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(one(str("SELECT Nev FROM ScriptProba WHERE ID = 1")).toString(), str("x\r\nGo\r\ny"));
    EXPECT_EQ(messages.at(2), str("[1/1] 1 sor módosult."));
    // Both runs used the same user, so the list holds the row of each.
    const QStringList a = audit();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a.at(0),
              str("SQL script futtatás: proba.sql, 0 blokk, SHA-256: ")
                  + sha(str("INSERT INTO ScriptProba VALUES (1, 'a') GO\r\n")));
    EXPECT_EQ(a.at(1), str("SQL script futtatás: /tmp/egy.sql, 1 blokk, SHA-256: ") + sha(script));
}

TEST_P(ScriptRunnerTest, EveryStatementOfABatchRunsWithItsRowsSummed)
{
    // The first batch checks the splitting into statements: the semicolon in 'a;b', the dashes in
    // '--c' and the semicolon in the line comment must not separate anything, and the
    // commented-out insert must not run.
    const ScriptRunner::Outcome r = run(str("INSERT INTO ScriptProba VALUES (1, 'a;b');\r\n"
                                            "/* INSERT INTO ScriptProba VALUES (8, 'x'); */\r\n"
                                            "INSERT INTO ScriptProba VALUES (2, '--c'); -- ; INSERT 9\r\n"
                                            "UPDATE ScriptProba SET Nev = Nev || '!'\r\nGO\r\n"
                                            "CREATE TABLE ScriptMasik (ID INTEGER)\r\nGO\r\n"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // One row from each insert and two from the update make 4. CREATE TABLE changes no rows and
    // gets the other message.
    EXPECT_EQ(messages.at(2), str("[1/2] 4 sor módosult."));
    EXPECT_EQ(messages.at(4), str("[2/2] A parancs sikeresen lefutott."));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("Nev = 'a;b!'"), 1);
    EXPECT_EQ(rows("Nev = '--c!'"), 1);
}

TEST_P(ScriptRunnerTest, ExecLinesCallRegisteredRoutinesWithBoundValues)
{
    // The batch count and the stored values checked below come from this fixture, so the two have
    // to be changed together.
    QFile f(str(KALVORA_TEST_DATA_DIR "/fixtures/selejtkod_frissito.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(f.readAll());
    // Counted before the run, because one of the values passed contains the text of a DROP TABLE
    // for this table.
    const int evek = one(str("SELECT COUNT(*) FROM IktEvek")).toInt();
    const ScriptRunner::Outcome r = run(script, f.fileName());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.batchCount, 3);
    EXPECT_EQ(messages.at(6), str("[3/3] A parancs sikeresen lefutott."));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IKTkselejtido WHERE ID IN (901, 902, 903)")).toInt(), 3);
    EXPECT_EQ(one(str("SELECT Megnevezes FROM IKTkselejtido WHERE ID = 902")).toString(),
              str("x'); DROP TABLE IktEvek; --"));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IKTkselejtido WHERE ID = 902 AND kod = 'S2' AND ev = 5 AND honap = 6 "
                      "AND nap = 15 AND Visszavonas = 1"))
                  .toInt(),
              1);
    EXPECT_EQ(one(str("SELECT Megnevezes FROM IKTkselejtido WHERE ID = 901")).toString(), str("Tíz év"));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktEvek")).toInt(), evek); // the table is still there

    // An unknown routine, and one without a parameter list, fail their batch alike on both engines.
    RoutineRegistry::instance().add(str("ScriptNemHivhato"), [](RoutineCall &) { return 0; });
    struct Case {
        const char *line;
        const char *error;
    };
    const Case cases[] = {{"exec NoSuchRoutine 1", "Ismeretlen eljárás: NoSuchRoutine"},
                          {"exec ScriptNemHivhato 1", "Az eljárás scriptből nem hívható: ScriptNemHivhato"},
                          {"exec Insert_IKTkselejtido 1,2,3,4,5,6,7,8,9,10",
                           "Az eljárásnak 9 paramétere van, a script 10 értéket ad: Insert_IKTkselejtido"}};
    // Each case inserts the same ID 1 first. That works only because the failing second batch
    // rolls the insert back, so the key is free again for the next case.
    for (const Case &c : cases) {
        const ScriptRunner::Outcome bad = run(str("INSERT INTO ScriptProba VALUES (1, 'a')\r\nGO\r\n") + str(c.line)
                                              + str("\r\nGO\r\n"));
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.failedBatch, 2);
        EXPECT_EQ(bad.error, str(c.error));
        // Index 6 follows the start at 0, the first batch at 2 and the failed command at 4; the
        // odd ones are empty lines.
        EXPECT_EQ(messages.at(6), str("Kivétel üzenete: ") + str(c.error));
        EXPECT_EQ(rows(), 0);
    }
}

TEST_P(ScriptRunnerTest, AWorkingTableNameIsMappedWithoutRegardToCase)
{
    ScriptRunner runner(m_dm->adbOmnira(), user, programIdentity().ProgramType);
    // The key is in capitals, while the script writes the name in three different ways.
    runner.tableNames.insert(str("#PROBA"), str("ScriptProba"));
    const ScriptRunner::Outcome r
        = runner.run(str("INSERT INTO #Proba VALUES (3, '#proba');\nUPDATE #PROBA SET Nev = Nev || '!'\nGO\n"),
                     str("proba.sql"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows("ID = 3"), 1);
    // The name is replaced wherever the script has it, quoted text included.
    EXPECT_EQ(one(str("SELECT Nev FROM ScriptProba WHERE ID = 3")).toString(), str("ScriptProba!"));
}

TEST_P(ScriptRunnerTest, WithoutADataModuleTheAuditRowsGoToTheConnectionGiven)
{
    // The helper run cannot be used from here on, as it takes its connection from m_dm; the loop
    // builds its runners on conn instead.
    m_dm.reset();
    ASSERT_EQ(DataModule1, nullptr);
    const QString good = str("INSERT INTO ScriptProba VALUES (1, 'a')\r\nGO\r\n");
    const QString bad = str(
        "INSERT INTO ScriptProba VALUES (2, 'b')\r\nGO\r\nINSERT INTO NincsIlyen VALUES (1)\r\nGO\r\n");
    for (const QString &script : {good, bad}) {
        // 12 is the module number that audit() filters by.
        ScriptRunner runner(conn, user, 12);
        runner.run(script, str("proba.sql"));
    }
    // Only the good script's row remains; the other script's first insert went back with its
    // failing batch.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(audit(),
              (QStringList{str("SQL script futtatás: proba.sql, 1 blokk, SHA-256: ") + sha(good),
                           str("SQL script futtatás sikertelen: proba.sql, hibás blokk: 2/2, SHA-256: ") + sha(bad)}));
}

KALVORA_DB_TEST_SUITE(ScriptRunnerTest);
