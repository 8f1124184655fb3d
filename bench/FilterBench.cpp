// A client-sized register (1,000,000 rows) filtered as a list window filters it: the
// condition made by the window's query builder (FilterTextCondition) against the same query
// written by hand with bound parameters, reading the first 500 rows (the window's row
// limit), on SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.
//
// Indexes of such a list: the key, and the columns a register looks rows up by (here the
// postcode). A begins-with text filter compares without regard to case through kv_fold(),
// which no plain index serves, so it scans until it has its 500 rows; a whole-number filter
// is compared as it is and uses the column's index.

#include "bench/BenchTable.h"
#include "common/lists/BaseZimra.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFilterRows = 1000000;
constexpr int kFilterReadRows = 500;
const QString kSelect = QStringLiteral("SELECT UgyfelID, Nev, Irsz, Telepules FROM BenchRegiszter WHERE ");

bool prepareFilterTable(const QString &connection, const QString &connectionString, QString *error)
{
    return prepareBenchTable(
        connection, connectionString, QStringLiteral("BenchRegiszter"), kFilterRows,
        [](const Dialect &d) {
            const QString create
                = QStringLiteral("CREATE TABLE BenchRegiszter (UgyfelID %1, Nev %2 NOT NULL, Irsz %3, Telepules %4)")
                      .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::Integer),
                           d.columnType(FieldKind::String, 40));
            // Names spread over the alphabet; postcodes 1000..9999.
            const QString fill = d.isSQLite()
                ? QStringLiteral("INSERT INTO BenchRegiszter (Nev, Irsz, Telepules) WITH RECURSIVE s(n) AS "
                                 "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                 "SELECT substr('KovácsNagyKisSzabóTóthHorváthVargaMolnárNémethFarkas', 1 + (n % 40), "
                                 "6) || ' ' || n, "
                                 "1000 + (n % 9000), 'Település ' || (n % 3000) FROM s")
                      .arg(kFilterRows)
                : QStringLiteral(
                      "INSERT INTO BenchRegiszter (Nev, Irsz, Telepules) SELECT "
                      "substr('KovácsNagyKisSzabóTóthHorváthVargaMolnárNémethFarkas', 1 + (n % 40), 6) || ' ' || n, "
                      "1000 + (n % 9000), 'Település ' || (n % 3000) FROM generate_series(1, %1) n")
                      .arg(kFilterRows);
            return QStringList{create, fill,
                               QStringLiteral("CREATE INDEX BenchRegiszter_Irsz ON BenchRegiszter (Irsz)")};
        },
        error);
}

struct Filter {
    const char *name;
    const char *field;
    FieldKind kind;
    QString typed;
    // The hand-written condition and its bound value, per engine.
    QString handSqlite;
    QString handPostgres;
    QVariant bound;
};

int readFirst(QSqlQuery &q)
{
    int checksum = 0;
    for (int i = 0; i < kFilterReadRows && q.next(); ++i)
        checksum += q.value(0).toInt() + int(q.value(1).toString().size());
    return checksum;
}

void viaBuilder(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    QString error;
    if (!prepareFilterTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    Dataset fields;
    Field &field = fields.addField(QString::fromLatin1(filter.field), filter.kind, 50);
    field.setOrigin(QString::fromLatin1(filter.field));
    qint64 checksum = 0;
    for (auto _ : state) {
        const QString sql = d.limit(kSelect + FilterTextCondition(d, field, filter.typed), kFilterReadRows);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            state.SkipWithError(q.lastError().text().toStdString().c_str());
            return;
        }
        checksum += readFirst(q);
    }
    benchmark::DoNotOptimize(checksum);
}

void byHand(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    QString error;
    if (!prepareFilterTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const QString sql = d.limit(kSelect + (d.isSQLite() ? filter.handSqlite : filter.handPostgres), kFilterReadRows);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(filter.bound);
        if (!q.exec()) {
            state.SkipWithError(q.lastError().text().toStdString().c_str());
            return;
        }
        checksum += readFirst(q);
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredFilter = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_filter"),
                                                                 QStringLiteral("kalvora_bench_filter_1m.db"));
    static const std::vector<Filter> filters{
        {"BeginsWith", "Nev", FieldKind::String, QStringLiteral("kis"),
         QStringLiteral("kv_fold(Nev) LIKE kv_fold(?) ESCAPE '\\'"),
         QStringLiteral("kv_fold(CAST(Nev AS text)) LIKE kv_fold(CAST(? AS text)) ESCAPE '\\'"),
         QStringLiteral("kis%")},
        {"Number", "Irsz", FieldKind::Integer, QStringLiteral("4321"), QStringLiteral("Irsz = ?"),
         QStringLiteral("Irsz = ?"), 4321},
    };
    for (const BenchEngine &e : engines) {
        for (const Filter &f : filters) {
            const std::string base = std::string("Filter1M_") + f.name + "_First500/" + e.name;
            benchmark::RegisterBenchmark(base.c_str(), viaBuilder, e, f)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(200);
            benchmark::RegisterBenchmark((base + "/floor").c_str(), byHand, e, f)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(200);
        }
    }
    return true;
}();

} // namespace
