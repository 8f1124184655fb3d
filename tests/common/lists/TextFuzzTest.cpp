// Generated text through the three ways outside text reaches the database: the filter row of a
// list, a stored query's check and run, and a CSV import. Whatever the text holds (quotes of
// every kind, backslashes, dollar quotes, wildcards, control characters, 4-byte UTF-8), the
// statement that runs is the intended one: a canary table keeps its rows, a filter selects
// exactly the rows its text begins, and every stored text reads back as it was written.

#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "common/model/lists/PrintSQLService.h"
#include "common/model/output/ImportRun.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlFunctions.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CsvReader.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <random>

namespace {

constexpr quint32 kSeed = 20261216;
constexpr int kTexts = 10000;

// Texts of 1 to 12 pieces drawn from what breaks quoting, with letters in between; never the
// filter row's "!" alone (it means "blank").
QStringList generatedTexts(quint32 seed, int count)
{
    QStringList pieces{
        str("'"),  str("''"), str("\""), str("`"),   str("\\"), str("\\'"), str("\\\\"), str("$$"), str("$a$"),
        str("$1"), str("%"),  str("_"),  str("*"),   str("?"),  str("!"),   str(";"),    str("--"), str("/*"),
        str("*/"), str("E'"), str(":p"), str("[a]"), str("^"),  str("a"),   str("Z"),    str("0"),  str(" "),
        str("ő"),  str("Ű"),  str("á"),  str("É"),   str("ß"),  str("😀"),  str("𝄞"),   str("x' OR '1'='1"),
        str("'; DELETE FROM Kanari; --"),
        str("\\'; DELETE FROM Kanari; --"),
        str("$$; DELETE FROM Kanari; $$"),
        str("\"; DROP TABLE Kanari; --"),
        str("') OR 1=1 --"),
    };
    for (char16_t c = 1; c < 32; ++c)
        pieces << QString(QChar(c));
    pieces << QString(QChar(char16_t(127)));
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    QStringList out;
    out.reserve(count);
    while (out.size() < count) {
        QString t;
        for (int n = length(gen); n > 0; --n)
            t += pieces.at(piece(gen));
        if (t != QLatin1String("!"))
            out << t;
    }
    return out;
}

const QStringList &texts()
{
    static const QStringList all = generatedTexts(kSeed, kTexts);
    return all;
}

// Where a text went wrong: its number and its characters' codes.
std::string describe(int i, const QString &t)
{
    std::string s = "seed " + std::to_string(kSeed) + ", text " + std::to_string(i) + ":";
    for (const char32_t c : t.toUcs4())
        s += " " + std::to_string(quint32(c));
    return s;
}

} // namespace

class TextFuzzDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("textfuzz"), &error)) << error.toStdString();
        conn = QSqlDatabase::database(QStringLiteral("textfuzz"), false);
        d = &Dialect::of(conn);
        runTestSql(conn, QStringLiteral("CREATE TABLE Kanari (ID %1 PRIMARY KEY, Nev %2)")
                             .arg(d->columnType(FieldKind::Integer), d->columnType(FieldKind::String, 40)));
        runTestSql(conn, QStringLiteral("INSERT INTO Kanari (ID, Nev) VALUES (1, 'egy'), (2, 'ketto'), (3, 'harom')"));
        runTestSql(conn, QStringLiteral("CREATE TABLE Szovegek (ID %1, Szoveg %2)")
                             .arg(d->autoIncrementKey(), d->columnType(FieldKind::Memo)));
    }
    void TearDown() override
    {
        if (!IsSkipped() && conn.isValid()) {
            EXPECT_EQ(canary(), str("1 egy|2 ketto|3 harom"));
        }
        conn = QSqlDatabase();
        DbTest::TearDown();
    }
    QString canary()
    {
        QStringList rows;
        QSqlQuery q(conn);
        if (!q.exec(QStringLiteral("SELECT ID, Nev FROM Kanari ORDER BY ID")))
            return q.lastError().text();
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return rows.join(QLatin1Char('|'));
    }
    // The stored texts in the order they were written.
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Szoveg FROM Szovegek ORDER BY ID"))) << q.lastError().text().toStdString();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // A list of the stored texts, as a window's list reads them.
    std::unique_ptr<Dataset> list()
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(conn.connectionName());
        ds->setSql(QStringLiteral("SELECT ID, Szoveg FROM Szovegek ORDER BY ID"));
        ds->setUpdateTable(QStringLiteral("Szovegek"), {QStringLiteral("ID")});
        ds->addField(QStringLiteral("ID"));
        ds->addField(QStringLiteral("Szoveg"));
        ds->open();
        return ds;
    }
    // The texts appended through a list, in one transaction.
    void storeThroughAList(const QStringList &batch)
    {
        auto ds = list();
        runInTransaction(conn, [&] {
            for (const QString &t : batch) {
                ds->append();
                ds->fieldByName(QStringLiteral("Szoveg"))->setValue(t);
                ds->post();
            }
        });
    }
    // The stored texts are the batch, in order; first is the number of the batch's first text.
    void expectStoredAsWritten(const QStringList &batch, int first = 0)
    {
        const QStringList back = stored();
        ASSERT_EQ(back.size(), batch.size());
        int wrong = 0;
        for (int i = 0; i < back.size() && wrong < 5; ++i) {
            if (back.at(i) != batch.at(i)) {
                ++wrong;
                ADD_FAILURE() << describe(first + i, batch.at(i)) << " read back as " << describe(first + i, back.at(i));
            }
        }
    }

    QSqlDatabase conn;
    const Dialect *d = nullptr;
};

// Each text typed into the filter row selects exactly the rows whose text begins with it (as the
// list folds letters), its own among them.
TEST_P(TextFuzzDb, TheFilterRowTakesEveryTextAsText)
{
    for (int first = 0; first < texts().size(); first += 500) {
        const QStringList part = texts().mid(first, 500);
        QVariantList bound;
        for (const QString &t : part)
            bound << t;
        runTestSql(conn,
                   QStringLiteral("INSERT INTO Szovegek (Szoveg) VALUES ")
                       + QStringList(part.size(), QStringLiteral("(?)")).join(QLatin1Char(',')),
                   bound);
    }
    expectStoredAsWritten(texts());
    QList<int> ids;
    QSqlQuery idq(conn);
    ASSERT_TRUE(idq.exec(QStringLiteral("SELECT ID FROM Szovegek ORDER BY ID")));
    while (idq.next())
        ids << idq.value(0).toInt();
    ASSERT_EQ(ids.size(), texts().size());
    QStringList folded;
    for (const QString &t : texts())
        folded << SqlFunctions::fold(t);

    // The filters of a group of texts read as one list, each over the group's rows: its
    // conditions and values as the filter row makes them, under a number of its own.
    constexpr int kGroup = 25;
    static const QRegularExpression param(QStringLiteral(":(kvSzuro\\d+)\\b"));
    int wrong = 0;
    for (int g = 0; g < texts().size() && wrong < 5; g += kGroup) {
        const int end = std::min<int>(g + kGroup, texts().size());
        QStringList parts;
        QList<Param> values;
        for (int i = g; i < end; ++i) {
            ListFilter f;
            f.addTyped(FieldKind::String, QStringLiteral("Szoveg"), str("Szöveg"), texts().at(i));
            ListQuery q(*d, QStringLiteral("SELECT ID FROM Szovegek"));
            q.setFilter(f);
            QString where = q.where();
            ASSERT_FALSE(where.isEmpty()) << describe(i, texts().at(i));
            where.replace(param, QStringLiteral(":t%1_\\1").arg(i));
            parts << QStringLiteral("SELECT %1 AS N, ID FROM Szovegek WHERE ID BETWEEN %2 AND %3 AND (%4)")
                         .arg(i)
                         .arg(ids.at(g))
                         .arg(ids.at(end - 1))
                         .arg(where);
            for (const Param &p : q.params())
                values << Param{QStringLiteral("t%1_%2").arg(i).arg(p.name), p.value};
        }
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 1, 2"));
        for (const Param &p : values)
            ds.setParam(p.name, p.value);
        QMap<int, QList<int>> got;
        try {
            ds.open();
            ds.fetchAll();
            for (ds.first(); !ds.eof(); ds.next())
                got[ds.fieldByName(QStringLiteral("N"))->asInteger()] << ds.fieldByName(QStringLiteral("ID"))->asInteger();
        } catch (const DatasetError &e) {
            ++wrong;
            ADD_FAILURE() << describe(g, texts().at(g)) << " and the next ones: " << e.message().toStdString();
            continue;
        }
        for (int i = g; i < end && wrong < 5; ++i) {
            QList<int> expected;
            for (int j = g; j < end; ++j)
                if (folded.at(j).startsWith(folded.at(i)))
                    expected << ids.at(j);
            if (got.value(i) != expected) {
                ++wrong;
                ADD_FAILURE() << describe(i, texts().at(i)) << ": " << got.value(i).size() << " rows instead of "
                              << expected.size();
            }
        }
    }
}

// Each text as a stored query, alone and after a quote it may close: the checks of the save and
// of the run parse without running, what they let through runs only as a reading, and the texts
// are stored as written.
TEST_P(TextFuzzDb, StoredQueriesRunNothingButOneReading)
{
    const QString head = QStringLiteral("SELECT Nev FROM Kanari WHERE Nev = '");
    int accepted = 0;
    for (int i = 0; i < texts().size(); ++i) {
        const QString &t = texts().at(i);
        for (const QString &sql : {t, head + t}) {
            const QString save = PrintSQLService::CheckSave(conn, true, false, sql, QVariant(), true, QVariant());
            EXPECT_TRUE(save.isEmpty() || save == PrintSQLService::MultiStatementMessage
                        || save == PrintSQLService::OnlyQueryMessage)
                << describe(i, t) << ": " << save.toStdString();
            Dataset ds;
            ds.setConnectionName(conn.connectionName());
            QString error;
            if (PrintSQLService::RunReadOnlyQuery(ds, sql, &error))
                ++accepted;
            ASSERT_FALSE(d->inTransaction(conn)) << describe(i, t);
        }
    }
    // Some texts close the quote and end the statement cleanly: those ran, and only read.
    EXPECT_GT(accepted, 0);
    storeThroughAList(texts());
    expectStoredAsWritten(texts());
}

// The texts as the values of a CSV file in UTF-8: imported, they read back as written.
TEST_P(TextFuzzDb, CsvImportStoresEveryTextAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("szovegek.csv"));
    {
        QByteArray bytes("\xEF\xBB\xBFSzoveg\r\n");
        for (QString t : texts()) {
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            bytes += '"' + t.toUtf8() + "\"\r\n";
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    CsvReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorString().toStdString();
    auto ds = list();
    TImportRunner runner(*ds, reader, {{QStringLiteral("Szoveg"), str("Szöveg"), QStringLiteral("Szoveg"), 0}});
    QString error;
    ASSERT_TRUE(runner.Run(&error)) << error.toStdString();
    EXPECT_EQ(runner.PostedRows(), kTexts);
    expectStoredAsWritten(texts());
}

KALVORA_TEXT_TEST_SUITE(TextFuzzDb);
