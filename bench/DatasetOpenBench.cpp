// Opening a list over 1,000,000 rows and reading its first 500 rows: a Dataset against a
// bare forward-only QSqlQuery doing the same, on SQLite (a file in /tmp, built once) and,
// when KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/NativeHandle.h"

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
            const QString fill = d.isSQLite()
                ? QStringLiteral(
                      "INSERT INTO BenchUgyfel (Nev, Osszeg, Datum) WITH RECURSIVE s(n) AS "
                      "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                      "SELECT 'Ügyfél ' || n, n * 12500, date('2020-01-01', '+' || (n % 1000) || ' days') FROM s")
                      .arg(kOpenRows)
                : QStringLiteral("INSERT INTO BenchUgyfel (Nev, Osszeg, Datum) SELECT 'Ügyfél ' || n, n * 1.25, "
                                 "DATE '2020-01-01' + (n % 1000) FROM generate_series(1, %1) n")
                      .arg(kOpenRows);
            return QStringList{create, fill};
        },
        error);
}

// What a list leaves behind on PostgreSQL when it closes before its end: the server is
// told to stop, so the rest is not read over the wire (the Dataset does the same).
void releaseQuery(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &q)
{
    if (db.driverName() == QLatin1String("QPSQL")) {
        native_handle::cancelPostgresStatement(db);
        q.reset();
        QSqlQuery probe(db);
        probe.exec(QStringLiteral("SELECT 1"));
    }
    q.reset();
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
        ds.setConnectionName(engine.connection);
        ds.setSql(kSql);
        ds.setFetchChunk(kOpenReadRows);
        ds.open();
        Field *id = ds.field(0);
        Field *nev = ds.field(1);
        Field *osszeg = ds.field(2);
        Field *datum = ds.field(3);
        // Row by row as a grid or a loop sees them; no step past the 500th row, which
        // would read the next chunk.
        for (int i = 0; i < kOpenReadRows && !ds.eof(); ++i) {
            if (i > 0)
                ds.next();
            checksum += id->asInteger() + nev->asString().size() + osszeg->asCurrency().raw() + datum->asDate().day();
        }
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
    const Dialect &d = Dialect::of(db);
    qint64 checksum = 0;
    for (auto _ : state) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        q->setNumericalPrecisionPolicy(QSql::HighPrecision);
        q->exec(kSql);
        for (int i = 0; i < kOpenReadRows && q->next(); ++i)
            checksum += q->value(0).toInt() + q->value(1).toString().size() + d.currencyFromSql(q->value(2)).raw()
                + d.dateFromSql(q->value(3)).day();
        state.PauseTiming();
        releaseQuery(db, q);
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
        benchmark::RegisterBenchmark(base.c_str(), datasetOpen, e)->Unit(benchmark::kMicrosecond)->Iterations(300);
        benchmark::RegisterBenchmark((base + "/floor").c_str(), rawOpen, e)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300);
    }
    return true;
}();

} // namespace
