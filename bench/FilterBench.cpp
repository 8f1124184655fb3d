// A client-sized register (1,000,000 rows) filtered as a list window filters it: what the
// user typed becomes a ListFilter, ListQuery makes the list's statement with bound values,
// and the list's Dataset opens it and reads the first 500 rows (the window's row limit);
// against the same query written by hand with bound parameters on a bare forward-only
// query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.
//
// Indexes of such a list: the key, and the columns a register looks rows up by (here the
// postcode). A begins-with text filter compares without regard to case through kv_fold(),
// which no plain index serves, so it scans until it has its 500 rows; a whole-number filter
// is compared as it is and uses the column's index.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>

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
            const QString fill
                = QStringLiteral("INSERT INTO BenchRegiszter (Nev, Irsz, Telepules) WITH RECURSIVE s(n) AS "
                                 "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                 "SELECT substr('KovácsNagyKisSzabóTóthHorváthVargaMolnárNémethFarkas', 1 + (n % 40), "
                                 "6) || ' ' || n, "
                                 "1000 + (n % 9000), 'Település ' || (n % 3000) FROM s")
                      .arg(kFilterRows);
            return QStringList{create, fill,
                               QStringLiteral("CREATE INDEX BenchRegiszter_Irsz ON BenchRegiszter (Irsz)")};
        },
        error);
}

const QString kTemplate = QStringLiteral("SELECT /*MindenTetel*/ UgyfelID, Nev, Irsz, Telepules\nFROM BenchRegiszter");
// The list's declared fields, as a window declares them.
constexpr int kWindowFetchChunk = 50;

struct Filter {
    const char *name;
    const char *field;
    FieldKind kind;
    QString typed;
    // The hand-written condition ("?" for the value) and the value bound to it.
    std::function<QString(const Dialect &)> hand;
    std::function<QVariant(const Dialect &)> bound;
};

void viaList(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    QString error;
    if (!prepareFilterTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QString field = QString::fromLatin1(filter.field);
    Dataset ds;
    ds.setConnectionName(engine.connection);
    ds.setFetchChunk(kWindowFetchChunk);
    ds.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setOrigin(QStringLiteral("UgyfelID"));
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 50).setOrigin(QStringLiteral("Nev"));
    ds.addField(QStringLiteral("Irsz"), FieldKind::Integer).setOrigin(QStringLiteral("Irsz"));
    ds.addField(QStringLiteral("Telepules"), FieldKind::String, 40).setOrigin(QStringLiteral("Telepules"));
    ds.setKeyFields({QStringLiteral("UgyfelID")});
    qint64 checksum = 0;
    for (auto _ : state) {
        ListFilter f;
        f.addTyped(filter.kind, field, field, filter.typed);
        ListQuery query(ds.dialect(), kTemplate);
        query.setFilter(f);
        query.setRowLimit(kFilterReadRows);
        query.applyTo(ds);
        if (readBenchList(state, ds, QStringLiteral("UgyfelID"), QStringLiteral("Nev"), kFilterReadRows, checksum) < 0)
            return;
    }
    benchmark::DoNotOptimize(checksum);
}

void bare(benchmark::State &state, const BenchEngine &engine, const Filter &filter)
{
    QString error;
    if (!prepareFilterTable(engine.connection, engine.connectionString, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    const QString sql = d.limit(kSelect + filter.hand(d), kFilterReadRows);
    const QVariant value = filter.bound(d);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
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

const bool registeredFilter = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_filter"),
                                                                 QStringLiteral("kalvora_bench_filter_1m.db"));
    static const std::vector<Filter> filters{
        {"BeginsWith", "Nev", FieldKind::String, QStringLiteral("kis"),
         [](const Dialect &d) { return d.likeCIPrefixBound(QStringLiteral("Nev"), QStringLiteral("?")); },
         [](const Dialect &) { return QVariant(QStringLiteral("kis%")); }},
        {"Number", "Irsz", FieldKind::Integer, QStringLiteral("4321"),
         [](const Dialect &) { return QStringLiteral("Irsz = ?"); }, [](const Dialect &) { return QVariant(4321); }},
    };
    for (const BenchEngine &e : engines) {
        for (const Filter &f : filters) {
            const std::string base = std::string("Filter1M_") + f.name + "_First500/" + e.name;
            registerWithFloor(base, benchmark::kMicrosecond, 200, viaList, bare, e, f);
        }
    }
    return true;
}();

} // namespace
