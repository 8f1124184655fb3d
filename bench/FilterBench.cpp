// A client-sized register (1,000,000 rows) filtered as a list window filters it: what the
// user typed becomes a ListFilter, ListQuery makes the list's statement with bound values,
// and the list's Dataset opens it and reads the first 500 rows (the window's row limit);
// against the same statement written by hand with bound parameters on a bare forward-only
// query ("/floor"), and against what an engineer writes for the search by hand ("/expert"):
// the range over the folded name on its index, the postcode on its own. And a rare beginning
// of a name, of a few rows, over registers of 10,000, 100,000 and 1,000,000 rows: a search
// that reads its rows through the index takes about as long over each. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL, in a database of the benchmark's own.
//
// Indexes of such a list: the key, the columns a register looks rows up by (here the
// postcode), and the folded name, as the schema gives the names of the registers.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlFunctions.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

// Named: the benchmarks build as one unity file.
namespace filter_bench {

constexpr int kFilterRows = 1000000;
constexpr int kFilterReadRows = 500;
const QString kTable = QStringLiteral("BenchRegiszter");

// The register of rows rows: BenchRegiszter for the million, BenchRegiszter<rows> for the others.
QString tableOf(int rows)
{
    return rows == kFilterRows ? kTable : kTable + QString::number(rows);
}

// Every connection of the benchmark on one database of its own, opened once per engine.
BenchEngine ownEngine(const BenchEngine &engine)
{
    static std::map<std::string, BenchEngine> own;
    auto it = own.find(engine.name);
    if (it == own.end())
        it = own.emplace(engine.name, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_filter"))).first;
    return it->second;
}

bool prepareFilterTable(const BenchEngine &given, int rows, QString *error)
{
    const BenchEngine engine = ownEngine(given);
    const QString table = tableOf(rows);
    const QString connection = engine.connection + QString::number(rows);
    if (!prepareBenchTable(
            connection, engine.connectionString, table, rows,
            [&](const Dialect &d) {
                const QString create
                    = QStringLiteral("CREATE TABLE %1 (UgyfelID %2, Nev %3 NOT NULL, Irsz %4, Telepules %5)")
                          .arg(table, d.autoIncrementKey(), d.columnType(FieldKind::String, 50),
                               d.columnType(FieldKind::Integer), d.columnType(FieldKind::String, 40));
                // Names spread over the alphabet; postcodes 1000..9999.
                const QString fill
                    = QStringLiteral("INSERT INTO %1 (Nev, Irsz, Telepules) WITH RECURSIVE s(n) AS "
                                     "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %2) "
                                     "SELECT substr('KovácsNagyKisSzabóTóthHorváthVargaMolnárNémethFarkas', "
                                     "1 + (n % 40), 6) || ' ' || n, "
                                     "1000 + (n % 9000), 'Település ' || (n % 3000) FROM s")
                          .arg(table)
                          .arg(rows);
                return QStringList{create, fill,
                                   QStringLiteral("CREATE INDEX %1_Irsz ON %1 (Irsz)").arg(table)};
            },
            error))
        return false;
    // The folded name's index, also on a register an earlier run built without it.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    if (!q.exec(d.foldedIndex(table + QStringLiteral("_kvNev"), table, d.foldedText(QStringLiteral("Nev"))))) {
        *error = q.lastError().text();
        return false;
    }
    q.exec(QStringLiteral("ANALYZE ") + table);
    return true;
}

QSqlDatabase filterDatabase(const BenchEngine &engine, int rows)
{
    return QSqlDatabase::database(ownEngine(engine).connection + QString::number(rows), false);
}

QString listTemplate(int rows)
{
    return QStringLiteral("SELECT /*MindenTetel*/ UgyfelID, Nev, Irsz, Telepules\nFROM ") + tableOf(rows);
}

QString bareSelect(int rows)
{
    return QStringLiteral("SELECT UgyfelID, Nev, Irsz, Telepules FROM %1 WHERE ").arg(tableOf(rows));
}
// The list's declared fields, as a window declares them.
constexpr int kWindowFetchChunk = 50;

struct Filter {
    const char *name;
    const char *field;
    FieldKind kind;
    QString typed;
    int rows; // of the register
    // The statement's condition written by hand ("?" for the values) and the values bound to it,
    // in their order: the list's own condition, and what an engineer writes for the search.
    std::function<QString(const Dialect &)> hand;
    std::function<QString(const Dialect &)> expert;
    std::function<QVariantList(const Dialect &)> bound;
};

void viaList(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    QString error;
    if (!prepareFilterTable(engine, filter.rows, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QString field = QString::fromLatin1(filter.field);
    Dataset ds;
    ds.setConnectionName(filterDatabase(engine, filter.rows).connectionName());
    ds.setFetchChunk(kWindowFetchChunk);
    ds.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setOrigin(QStringLiteral("UgyfelID"));
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 50).setOrigin(QStringLiteral("Nev"));
    ds.addField(QStringLiteral("Irsz"), FieldKind::Integer).setOrigin(QStringLiteral("Irsz"));
    ds.addField(QStringLiteral("Telepules"), FieldKind::String, 40).setOrigin(QStringLiteral("Telepules"));
    ds.setKeyFields({QStringLiteral("UgyfelID")});
    const QString sqlTemplate = listTemplate(filter.rows);
    qint64 checksum = 0;
    for (auto _ : state) {
        ListFilter f;
        f.addTyped(filter.kind, field, field, filter.typed);
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setFilter(f);
        query.setRowLimit(kFilterReadRows);
        query.applyTo(ds);
        if (readBenchList(state, ds, QStringLiteral("UgyfelID"), QStringLiteral("Nev"), kFilterReadRows, checksum) < 0)
            return;
    }
    benchmark::DoNotOptimize(checksum);
}

void byHand(benchmark::State &state, const BenchEngine &engine, const Filter &filter, bool expert)
{
    QString error;
    if (!prepareFilterTable(engine, filter.rows, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlDatabase db = filterDatabase(engine, filter.rows);
    const Dialect &d = Dialect::of(db);
    const QString sql = d.limit(bareSelect(filter.rows) + (expert ? filter.expert(d) : filter.hand(d)), kFilterReadRows);
    const QVariantList values = filter.bound(d);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &value : values)
            q.addBindValue(value);
        if (!execOrSkip(state, q))
            return;
        // Every column the statement returns is read, as the list reads them.
        for (int i = 0; i < kFilterReadRows && q.next(); ++i)
            checksum += q.value(0).toInt() + int(q.value(1).toString().size()) + q.value(2).toInt()
                        + int(q.value(3).toString().size());
    }
    benchmark::DoNotOptimize(checksum);
}

void bare(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    byHand(state, engine, filter, false);
}

void expertFloor(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    byHand(state, engine, filter, true);
}

// A begins-with search on the name: the list's range over the folded name, and the same range
// as an engineer writes it for the index on the folded name.
Filter beginsWith(const char *name, const QString &typed, int rows)
{
    return {name,
            "Nev",
            FieldKind::String,
            typed,
            rows,
            [](const Dialect &d) {
                return d.foldedPrefixRange(d.foldedText(QStringLiteral("Nev")), QStringLiteral("?"),
                                           QStringLiteral("?"));
            },
            [](const Dialect &d) {
                return d.isSQLite() ? QStringLiteral("kv_fold(Nev) >= ? AND kv_fold(Nev) < ?")
                                    : QStringLiteral("kv_fold(Nev) COLLATE \"C\" >= CAST(? AS text) "
                                                     "AND kv_fold(Nev) COLLATE \"C\" < CAST(? AS text)");
            },
            [typed](const Dialect &) {
                const QString low = SqlFunctions::fold(typed);
                return QVariantList{low, Dialect::prefixEnd(low)};
            }};
}

const bool registeredFilter = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_filter"),
                                                                 QStringLiteral("kalvora_bench_filter_1m.db"));
    static const std::vector<Filter> filters{
        beginsWith("Filter1M_BeginsWith_First500", QStringLiteral("kis"), kFilterRows),
        {"Filter1M_Number_First500", "Irsz", FieldKind::Integer, QStringLiteral("4321"), kFilterRows,
         [](const Dialect &) { return QStringLiteral("Irsz = ?"); },
         [](const Dialect &) { return QStringLiteral("Irsz = ?"); },
         [](const Dialect &) { return QVariantList{4321}; }},
        // One, two and five rows begin so in the three registers.
        beginsWith("FilterRare_BeginsWith_10k", QStringLiteral("kovács 9960"), 10000),
        beginsWith("FilterRare_BeginsWith_100k", QStringLiteral("kovács 9960"), 100000),
        beginsWith("FilterRare_BeginsWith_1M", QStringLiteral("kovács 9960"), kFilterRows),
    };
    for (const BenchEngine &e : engines) {
        for (const Filter &f : filters) {
            const std::string base = std::string(f.name) + "/" + e.name;
            registerWithFloor(base, benchmark::kMicrosecond, 200, viaList, bare, e, f);
            benchmark::RegisterBenchmark((base + "/expert").c_str(), expertFloor, e, f)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(200);
        }
    }
    return true;
}();

} // namespace filter_bench
