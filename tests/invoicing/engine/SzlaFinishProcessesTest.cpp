// Workstations finishing invoices at the same moment: eight processes finish 250 invoices each
// of one supplier, a ninth fails each of its finishes half-way (an item whose id an issued item
// already has). The serials are 1 to 2000, each once, and the failures used up none.
//
// The processes are this test program started again on the worker test alone, which finds its
// work in KALVORA_SZLA_WORKER.

#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/data/ConnectionString.h"
#include "tests/invoicing/engine/SzlaEngineTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <memory>
#include <vector>

using namespace szlatest;

namespace {

// The task travels in this variable as four lines: connection string, first invoice id, last
// invoice id and the word "fail" or "finish". The parent test joins them and the worker test
// splits them again, so the order and the count of four must change on both sides together.
const char *const WorkerVariable = "KALVORA_SZLA_WORKER";

} // namespace

// The work of one process: finishes the working invoices first to last in turn; with "fail" each
// finish must fail, otherwise each must succeed.
TEST(SzlaFinishWorker, FinishesItsInvoices)
{
    // In an ordinary run the variable is unset, the split of an empty text gives one entry instead
    // of four, and the test skips itself. Only a child started with the variable does any work.
    const QStringList work = qEnvironmentVariable(WorkerVariable).split(QLatin1Char('\n'));
    if (work.size() != 4)
        GTEST_SKIP() << "a worker of SzlaFinishProcesses";
    const bool fail = work.at(3) == QLatin1String("fail");
    // The inner block makes the database handle go out of scope before removeDatabase is called.
    // Qt warns that a connection is still in use if a handle to it is alive at that point.
    const QString name = QStringLiteral("szlaworker");
    {
        QString error;
        ASSERT_TRUE(ConnectionString::parse(work.at(0)).open(name, &error)) << error.toStdString();
        QSqlDatabase db = QSqlDatabase::database(name, false);
        int unexpected = 0;
        for (int id = work.at(1).toInt(); id <= work.at(2).toInt(); ++id) {
            const RoutineResult r = Szla::SzlaFinish(db, id);
            // The comparison is true when the outcome is the opposite of the one wanted: a success
            // in the failing worker or a failure in a finishing one. Each mismatch is counted, but
            // only the first three are reported in detail, so a broken run does not print 250
            // messages.
            if (r.ok() == fail && unexpected++ < 3)
                ADD_FAILURE() << "invoice " << id << ": " << r.code << " " << r.message.toStdString();
        }
        EXPECT_EQ(unexpected, 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class SzlaFinishProcesses : public SchemaDbTest {
protected:
    SzlaFinishProcesses()
        : SchemaDbTest(QStringLiteral("szlaprocesses"))
    {
    }
};

TEST_P(SzlaFinishProcesses, EightProcessesFinishTwoThousandInvoicesWithoutGap)
{
    constexpr int processes = 8, each = 250, failing = 25;
    addSzallito(conn, 3);
    addSzallito(conn, 4);
    addSorszamozas(conn, 3, 2026, 1, str("ABC"));
    addSorszamozas(conn, 4, 2026, 1, QVariant());
    // Issued items whose ids the failing invoices' second items take.
    QList<Tetel> sok;
    // All 25 items go on one invoice of supplier 4, so issuing them yields 25 taken item ids while
    // the numbering row of supplier 3, the one under test, stays at 1.
    for (int i = 0; i < failing; ++i)
        sok << Tetel{"10", "1", "0", "27"};
    const int masik = addMunkaSzamla(conn, 4, QDate(2026, 3, 1), QDate(2026, 3, 1), sok);
    ASSERT_EQ(Szla::SzlaFinish(conn, masik).code, 0);
    QList<qint64> foglalt;
    for (QSqlQuery q = runTestSql(conn, str("SELECT TetelID FROM SzlaKimentSzamlaTetel ORDER BY TetelID")); q.next();)
        foglalt << q.value(0).toLongLong();

    const QList<Tetel> harom{{"1500", "3", "200", "27"}, {"99.99", "1.5", "0", "5"}, {"12000", "1", "0", "0"}};
    std::vector<std::pair<int, int>> ranges;
    // The workers connect on their own and see only committed rows, so all the invoices are
    // created in this transaction and committed before the first process starts.
    ASSERT_TRUE(conn.transaction());
    for (int p = 0; p < processes; ++p) {
        int first = 0, last = 0;
        for (int n = 0; n < each; ++n) {
            last = addMunkaSzamla(conn, 3, QDate(2026, 3, 2), QDate(2026, 3, 2), harom);
            if (n == 0)
                first = last;
        }
        // A worker gets just the first and last id and counts through them, which works only if
        // the ids are consecutive: 250 invoices must span 249.
        ASSERT_EQ(last - first, each - 1);
        ranges.emplace_back(first, last);
    }
    int first = 0, last = 0;
    for (int n = 0; n < failing; ++n) {
        last = addMunkaSzamla(conn, 3, QDate(2026, 3, 2), QDate(2026, 3, 2), {{"10", "1", "0", "27"}});
        // The first item has a fresh id and this second one an id that is already issued, so the
        // clash comes from the second item of an otherwise ordinary invoice.
        runTestSql(conn,
                   str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, EgysegAr, AfaTartalom, Mennyiseg) "
                       "VALUES (?, ?, 1, 1, 1)"),
                   {foglalt.at(n), last});
        if (n == 0)
            first = last;
    }
    ranges.emplace_back(first, last);
    ASSERT_TRUE(conn.commit());

    std::vector<std::unique_ptr<QProcess>> workers;
    for (size_t i = 0; i < ranges.size(); ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A child that inherited the sharding variables might find its single test assigned to
        // another shard and run nothing.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        // The failing range was added last, so the last index alone gets "fail".
        env.insert(QString::fromLatin1(WorkerVariable),
                   QStringList{db->connectionString(), QString::number(ranges[i].first),
                               QString::number(ranges[i].second),
                               i == ranges.size() - 1 ? QStringLiteral("fail") : QStringLiteral("finish")}
                       .join(QLatin1Char('\n')));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SzlaFinishWorker.*")});
        workers.push_back(std::move(p));
    }
    // All nine processes are started before the first wait, which is what makes them compete for
    // the numbering row.
    for (auto &p : workers) {
        ASSERT_TRUE(p->waitForFinished(-1));
        const QByteArray out = p->readAll();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        // Exit code 0 is also what a skipped worker or a filter without a match gives, so the
        // count of passed tests shows that the work was really done.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }

    // A count of 2000, 2000 distinct serials, a minimum of 1 and a maximum of 2000 together leave
    // no room for a gap or a duplicate. Had a failed finish used up one serial, the maximum would
    // be 2001.
    QSqlQuery q = runTestSql(conn,
                             str("SELECT COUNT(*), COUNT(DISTINCT SzamlaSorszam), MIN(SzamlaSorszam), "
                                 "MAX(SzamlaSorszam), COUNT(DISTINCT Szamlaszam) FROM SzlaKimentSzamlaFej "
                                 "WHERE SzallitoID = 3 AND SzamlaEv = 2026"));
    ASSERT_TRUE(q.next());
    const int total = processes * each;
    EXPECT_EQ(q.value(0).toInt(), total);
    EXPECT_EQ(q.value(1).toInt(), total);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), total);
    EXPECT_EQ(q.value(4).toInt(), total);
    EXPECT_EQ(
        one(str("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = 3 AND Ev = 2026")).toInt(),
        total + 1);
    EXPECT_EQ(one(str("SELECT Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzallitoID = 3 AND SzamlaSorszam = ?"), {total})
                  .toString(),
              str("ABC-2000/2026"));
    // Every item issued with its amounts; the failed invoices stay working, whole.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel T JOIN SzlaKimentSzamlaFej F "
                      "ON F.SzamlaID = T.SzamlaID WHERE F.SzallitoID = 3 AND T.Brutto IS NOT NULL"))
                  .toInt(),
              3 * total);
    // Each of the 25 failed invoices must still have its header and both items, hence 25 and 50
    // rows. The 2000 finished ones and the invoice of supplier 4 have left the working tables.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaSzamlaFej")).toInt(), failing);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaSzamlaTetel")).toInt(), 2 * failing);
}

KALVORA_DB_TEST_SUITE(SzlaFinishProcesses);
