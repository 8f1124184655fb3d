// The invoicing program's natural-person customers over the registry client benchmark's 100,000
// clients with their addresses. The list as the window builds it: its statement (the shared
// client list with the registry number), an accent-free family-name prefix ("kovacs" finds
// "Kovács") as a ListFilter, the window's order by name and its row limit of 1000 through
// ListQuery, the list's Dataset opened and its rows read; against the same query written by
// hand with bound values on a bare forward-only query. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL.

#include "bench/UgyfelBenchTable.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "platform/data/Dataset.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace ugyfelszamlazo_bench {

const QString kTyped = QStringLiteral("kovacs");

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, ugyfelikt_bench::prepare))
        return;
    Dataset ds;
    benchUgyfelListaDataset(ds, engine.connection, UgyfelSzamlazoService::ListSql());
    const QString sqlTemplate = ds.sql();
    const QString order = UgyfelSzamlazoService::NevSzerintiRendezes(QSqlDatabase::database(engine.connection, false));
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaOlvasas(state, ds, sqlTemplate, kTyped, order, checksum,
                                     UgyfelSzamlazoService::ListaSorok))
            return;
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, ugyfelikt_bench::prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const QString sql = benchUgyfelListaBareSql(Dialect::of(db), UgyfelSzamlazoService::NevSzerintiRendezes(db),
                                                UgyfelSzamlazoService::ListaSorok, UgyfelSzamlazoService::ListSql());
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaBareOlvasas(state, db, sql, kTyped, checksum, UgyfelSzamlazoService::ListaSorok))
            return;
    benchmark::DoNotOptimize(checksum);
}

const bool registeredUgyfelSzamlazo = registerOnBenchEngines(
    QStringLiteral("bench_ugyfelszamlazo"), QStringLiteral("kalvora_bench_ugyfelikt.db"),
    "UgyfelSzamlazo100k_VezNevAI_Top1000", benchmark::kMillisecond, 40, listViaWindow, listBare);

} // namespace ugyfelszamlazo_bench
