// The list frames' own SQL without a window: the whole-key replace of a grid frame's rows and
// a frame's temporary table; on both engines.

#include "common/model/lists/ListTables.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

#include <QSqlError>

namespace {

const QString Connection = QStringLiteral("listtables");

} // namespace

class ListTablesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(Connection, &error)) << error.toStdString();
        runTestSql(conn(), QStringLiteral("CREATE TABLE Tetel (SzuloID INTEGER NOT NULL, Nev VARCHAR(40) NOT NULL)"));
        for (const auto &[szulo, nev] : {std::pair{1, "egy-a"}, std::pair{1, "egy-b"}, std::pair{2, "ketto"}})
            runTestSql(conn(), QStringLiteral("INSERT INTO Tetel (SzuloID, Nev) VALUES (?, ?)"),
                       {szulo, QString::fromLatin1(nev)});
    }

    static QSqlDatabase conn() { return QSqlDatabase::database(Connection, false); }

    static QStringList names(int szulo)
    {
        QSqlQuery q = runTestSql(conn(), QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = ? ORDER BY Nev"),
                                 {szulo});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    static QList<QVariantList> rows(int szulo, int count, int nullAt = -1)
    {
        QList<QVariantList> out;
        for (int i = 0; i < count; ++i)
            out << QVariantList{
                szulo, i == nullAt ? QVariant() : QVariant(QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')))};
        return out;
    }
};

// The rows of one key are replaced as a whole, over several statements, and rows of other keys
// stay; a failing row (in a later statement) leaves the stored rows as they were, in a
// transaction of its own or in the caller's.
TEST_P(ListTablesTest, ReplacesTheRowsOfOneKeyAsAWhole)
{
    const ListTables tables(Connection);
    const QStringList columns{QStringLiteral("SzuloID"), QStringLiteral("Nev")};
    const int perStatement = ListTables::rowsPerInsert(int(columns.size()));
    ASSERT_EQ(perStatement, 499);

    ListTables::Result r = tables.replaceKeyRows(QStringLiteral("Tetel"), QStringLiteral("SzuloID"), 1, columns,
                                                 rows(1, 1200));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(names(1).size(), 1200);
    EXPECT_EQ(names(1).first(), QStringLiteral("n0000"));
    EXPECT_EQ(names(2), QStringList{QStringLiteral("ketto")});

    // The last statement's rows hold a Null name the table refuses.
    r = tables.replaceKeyRows(QStringLiteral("Tetel"), QStringLiteral("SzuloID"), 2, columns, rows(2, 1200, 1100));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.lastInsert.startsWith(QStringLiteral("INSERT INTO Tetel (SzuloID,Nev)")));
    EXPECT_EQ(names(2), QStringList{QStringLiteral("ketto")}) << "rolled back";
    EXPECT_FALSE(Dialect::of(conn()).inTransaction(conn()));

    // Inside the caller's transaction the statements join it: the caller's rollback undoes them.
    QSqlDatabase c = conn();
    ASSERT_TRUE(Dialect::of(c).beginTransaction(c, false));
    r = tables.replaceKeyRows(QStringLiteral("Tetel"), QStringLiteral("SzuloID"), 2, columns, {});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(Dialect::of(c).inTransaction(c)) << "the caller's transaction stays open";
    EXPECT_TRUE(names(2).isEmpty());
    ASSERT_TRUE(c.rollback());
    EXPECT_EQ(names(2), QStringList{QStringLiteral("ketto")});

    // Values are bound, never written into the statement.
    r = tables.replaceKeyRows(QStringLiteral("Tetel"), QStringLiteral("SzuloID"), 2, columns,
                              {QVariantList{2, QStringLiteral("x'); DELETE FROM Tetel; --")}});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(names(2), QStringList{QStringLiteral("x'); DELETE FROM Tetel; --")});
    EXPECT_EQ(names(1).size(), 1200);
}

// A frame's temporary table: a column per data field, the identity field as its key; a second
// one of the same name is refused with the engine's message; dropping it twice is harmless.
TEST_P(ListTablesTest, CreatesAndDropsAFramesTemporaryTable)
{
    const ListTables tables(Connection);
    Dataset ds;
    ds.addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 30);
    ds.addField(QStringLiteral("Osszeg"), FieldKind::Currency);
    ds.addCalcField(QStringLiteral("Kiiras"), FieldKind::String, 30);
    const QString name = Dialect::of(conn()).tempTableName(QStringLiteral("#ListaProba"), Dialect::newTempNumber());

    EXPECT_EQ(tables.createTempTable(name, ds.fields()), QStringList{QStringLiteral("ID")});
    runTestSql(conn(), QStringLiteral("INSERT INTO %1 (Nev, Osszeg) VALUES (?, ?)").arg(name),
               {QStringLiteral("Első"), 12});
    QSqlQuery q = runTestSql(conn(), QStringLiteral("SELECT ID, Nev FROM %1").arg(name));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).isNull()) << "the identity key is filled";
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Első"));
    q = QSqlQuery();

    try {
        tables.createTempTable(name, ds.fields());
        ADD_FAILURE() << "a second table of the same name";
    } catch (const DatasetError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    tables.dropTable(name);
    tables.dropTable(name);
    QSqlQuery gone(conn());
    EXPECT_FALSE(gone.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)));
}

KALVORA_DB_TEST_SUITE(ListTablesTest);
