// Opening a list over 1,000,000 rows and reading its first 500 rows: a Dataset against a
// bare forward-only QSqlQuery doing the same, on a connection that has opened the list
// before and on a fresh one, on SQLite (a file in /tmp, built once) and, when
// KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOpenRows = 1000000;
constexpr int kOpenReadRows = 500;
const QString kSql = QStringLiteral("SELECT UgyfelID, Nev, Osszeg, Datum FROM BenchUgyfel ORDER BY UgyfelID");

// The table, built when it is not there yet.
bool prepareOpenTable(const QString &connection, const QString &connectionString, QString *error)
{
    return prepareBenchTable(
        connection, connectionString, QStringLiteral("BenchUgyfel"), kOpenRows,
        [](const Dialect &d) {
            const QString create = QStringLiteral(
                                       "CREATE TABLE BenchUgyfel (UgyfelID %1, Nev %2 NOT NULL, Osszeg %3, Datum %4)")
                                       .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50),
                                            d.columnType(FieldKind::Currency), d.columnType(FieldKind::Date));
            // Written once for both engines: money and dates through the dialect.
            const QString fill
                = QStringLiteral("INSERT INTO BenchUgyfel (Nev, Osszeg, Datum) WITH RECURSIVE s(n) AS "
                                 "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT %2, n * %3, %4 FROM s")
                      .arg(QString::number(kOpenRows),
                           d.concat({d.quote(QStringLiteral("Ügyfél ")), QStringLiteral("n")}),
                           d.currencyLiteral(Currency::fromRaw(12500)),
                           d.addDays(d.dateLiteral(QDate(2020, 1, 1)), QStringLiteral("n % 1000")));
            return QStringList{create, fill};
        },
        error);
}

// What a list leaves behind when it closes before its end: on PostgreSQL the server is
// told to stop, so the rest is not read over the wire (the Dataset does the same).
void releaseQuery(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &q)
{
    Dialect::of(db).endUnfinished(db, q);
}

// A Dataset opened over the list and its first 500 rows read row by row, as a grid or a
// loop sees them; no step past the 500th row, which would read the next chunk.
qint64 openAndRead(Dataset &ds, const QString &connection)
{
    ds.setConnectionName(connection);
    ds.setSql(kSql);
    ds.setFetchChunk(kOpenReadRows);
    ds.open();
    Field *id = ds.field(0);
    Field *nev = ds.field(1);
    Field *osszeg = ds.field(2);
    Field *datum = ds.field(3);
    qint64 checksum = 0;
    for (int i = 0; i < kOpenReadRows && !ds.eof(); ++i) {
        if (i > 0)
            ds.next();
        checksum += id->asInteger() + nev->asString().size() + osszeg->asCurrency().raw() + datum->asDate().day();
    }
    return checksum;
}

// The same with a bare forward-only query.
qint64 rawRead(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &q)
{
    const Dialect &d = Dialect::of(db);
    q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    q->exec(kSql);
    qint64 checksum = 0;
    for (int i = 0; i < kOpenReadRows && q->next(); ++i)
        checksum += q->value(0).toInt() + q->value(1).toString().size() + d.currencyFromSql(q->value(2)).raw()
            + d.dateFromSql(q->value(3)).day();
    return checksum;
}

void datasetOpen(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!prepareOpenTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    qint64 checksum = 0;
    for (auto _ : state) {
        Dataset ds;
        checksum += openAndRead(ds, engine.connection);
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

void rawOpen(benchmark::State &state, const BenchEngine &engine)
{
    QString error;
    if (!prepareOpenTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    qint64 checksum = 0;
    for (auto _ : state) {
        std::unique_ptr<QSqlQuery> q;
        checksum += rawRead(db, q);
        state.PauseTiming();
        releaseQuery(db, q);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

// The first open of the table on a fresh connection: the connection is made and prepared
// outside the measured time, so what is measured is the open with what it learns of the
// table (the catalogue, on PostgreSQL) against the bare query on an equally fresh connection.
void freshOpen(benchmark::State &state, const BenchEngine &engine, bool bare)
{
    QString error;
    if (!prepareOpenTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    qint64 checksum = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new name each time: nothing kept for a connection of the same name is met.
        const QString name = engine.connection + QStringLiteral("_fresh%1").arg(++round);
        if (!openBenchConnection(engine.connectionString, name, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            state.ResumeTiming();
            if (bare) {
                std::unique_ptr<QSqlQuery> q;
                checksum += rawRead(db, q);
                state.PauseTiming();
                releaseQuery(db, q);
            } else {
                Dataset ds;
                checksum += openAndRead(ds, name);
                state.PauseTiming();
                ds.close();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredOpen = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench"),
                                                                 QStringLiteral("kalvora_bench_1m.db"));
    for (const BenchEngine &e : engines) {
        const std::string base = std::string("DatasetOpen1M_First500/") + e.name;
        // A fixed number of rounds: closing a list that was not read to its end costs a
        // cancel on PostgreSQL, outside the measured time but not outside the run's.
        registerWithFloor(base, benchmark::kMicrosecond, 300, datasetOpen, rawOpen, e);
        const std::string fresh = std::string("DatasetOpenFresh_First500/") + e.name;
        benchmark::RegisterBenchmark(fresh.c_str(), freshOpen, e, false)->Unit(benchmark::kMicrosecond)->Iterations(40);
        benchmark::RegisterBenchmark((fresh + "/floor").c_str(), freshOpen, e, true)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(40);
    }
    return true;
}();

} // namespace
