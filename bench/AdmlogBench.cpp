// The registry's event-log viewer over an audit log of 1,000,000 rows, 300,000 of them the
// registry's (program type 12 or none), in the schema's own tables with their indexes. The list
// as the viewer opens it: its statement, newest first as its date column sorts, and with a
// begins-with filter typed into "Leírás", through ListQuery and the list's Dataset, its first
// 500 rows read; against the same queries written by hand on a bare forward-only query.
// KALVORA_BENCH_ADMLOG_ROWS and KALVORA_BENCH_ADMLOG_IKT change the row counts. On SQLite and,
// when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "registry/model/base/IktAdmlogService.h"

#include <QDate>
#include <QSqlRecord>

// Named: the benchmarks build as one unity file.
namespace admlog_bench {

constexpr int kReadRows = 500;
constexpr int kWindowFetchChunk = 50;
const QString kTyped = QStringLiteral("script");

int rowCount()
{
    return benchEnvCount("KALVORA_BENCH_ADMLOG_ROWS", 1000000);
}

int registryCount()
{
    return std::min(benchEnvCount("KALVORA_BENCH_ADMLOG_IKT", 300000), rowCount());
}

// The schema and the log unless it holds the rows already. A row is the registry's when its
// number modulo 1000 falls below the registry's share in thousandths (one in ten of them
// without a program type); one in twenty texts begins with "Script".
bool fillLog(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const int rows = rowCount();
    const int share = static_cast<int>(qint64(registryCount()) * 1000 / rows);
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN ModulID = 12 OR ModulID IS NULL THEN 1 ELSE 0 END) "
                              "FROM AdmLog"))
        && q.next() && q.value(0).toInt() == rows
        && q.value(1).toInt() == rows / 1000 * share + std::min(rows % 1000, share))
        return true;
    q.finish();
    const Dialect &d = Dialect::of(db);
    const QString fill = QStringLiteral(
                             "INSERT INTO AdmLog (EventDate, EventTypeID, EventStr, ModulID) "
                             "WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                             "SELECT %2, CASE n % 6 WHEN 0 THEN 2 WHEN 1 THEN 3 WHEN 2 THEN 4 WHEN 3 THEN 10 "
                             "WHEN 4 THEN 12 ELSE 13 END, "
                             "CASE WHEN n % 20 = 0 THEN 'Script futtatás ' || n ELSE 'Esemény ' || n END, "
                             "CASE WHEN n % 1000 < %3 THEN (CASE WHEN n % 10 = 0 THEN NULL ELSE 12 END) ELSE 14 END "
                             "FROM s")
                             .arg(rows - 1)
                             .arg(d.addDays(QStringLiteral("'2000-01-01 00:00:00'"), QStringLiteral("n / 100")))
                             .arg(share);
    return runBenchSteps(db, {QStringLiteral("DELETE FROM AdmLog"), fill}, {QStringLiteral("AdmLog")}, error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fillLog, error);
}

// The order of the viewer's list: its date-time column, newest first, as the list sorts it.
QString order(const Dialect &d)
{
    return QStringLiteral("ORDER BY ") + d.dateTimeTrim(QStringLiteral("A.EventDate")) + QStringLiteral(" DESC");
}

void viaList(benchmark::State &state, const BenchEngine &engine, bool filtered)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    ds.setConnectionName(engine.connection);
    ds.setFetchChunk(kWindowFetchChunk);
    const QString sqlTemplate = IktAdmlog::listSql().join(QLatin1Char('\n'));
    ds.addField(QStringLiteral("LogID"), FieldKind::Integer).setOrigin(QStringLiteral("A.LogID"));
    ds.addField(QStringLiteral("EventDate"), FieldKind::DateTime).setOrigin(QStringLiteral("A.EventDate"));
    ds.addField(QStringLiteral("EventTypeName"), FieldKind::String, 50).setOrigin(QStringLiteral("T.EventTypeName"));
    ds.addField(QStringLiteral("EventStr"), FieldKind::String, 255).setOrigin(QStringLiteral("A.EventStr"));
    ds.setKeyFields({QStringLiteral("LogID")});
    qint64 checksum = 0;
    for (auto _ : state) {
        ListQuery query(ds.dialect(), sqlTemplate);
        if (filtered) {
            ListFilter f;
            f.addTyped(FieldKind::String, QStringLiteral("A.EventStr"), QStringLiteral("Leírás"), kTyped);
            query.setFilter(f);
        }
        query.setOrder(order(ds.dialect()));
        query.applyTo(ds);
        if (!readWholeBenchList(state, ds, QStringLiteral("LogID"), QStringLiteral("EventStr"), kReadRows, checksum,
                                "the list held too few rows"))
            return;
    }
    benchmark::DoNotOptimize(checksum);
}

void bare(benchmark::State &state, const BenchEngine &engine, bool filtered)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    QStringList lines = IktAdmlog::listSql();
    if (filtered)
        lines.last() = QStringLiteral("WHERE ") + d.likeCIPrefixBound(QStringLiteral("A.EventStr"), QStringLiteral("?"))
            + QStringLiteral(" AND (A.ModulID = 12 OR A.ModulID IS NULL)");
    const QString sql = lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + order(d);
    const QVariant pattern = Dialect::likePrefixPattern(kTyped);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        if (filtered)
            q.addBindValue(pattern);
        if (!execOrSkip(state, q))
            return;
        const int id = q.record().indexOf(QStringLiteral("LogID"));
        const int text = q.record().indexOf(QStringLiteral("EventStr"));
        for (int i = 0; i < kReadRows && q.next(); ++i)
            checksum += q.value(id).toInt() + int(q.value(text).toString().size());
        state.PauseTiming();
        q.finish();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registered = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_admlog"),
                                                                 QStringLiteral("kalvora_bench_admlog.db"));
    for (const BenchEngine &e : engines) {
        for (const bool filtered : {false, true}) {
            const std::string base = std::string("Admlog_") + (filtered ? "FilterLeiras" : "Open") + "_First500/"
                + e.name;
            registerWithFloor(base, benchmark::kMillisecond, 20, viaList, bare, e, filtered);
        }
    }
    return true;
}();

} // namespace admlog_bench
