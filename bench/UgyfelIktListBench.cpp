// The registry's client register over 100,000 clients with 180,000 addresses (counts from
// KALVORA_BENCH_UGYFELIKT_CLIENTS and KALVORA_BENCH_UGYFELIKT_ADDRESSES), in the schema's own
// tables with their indexes. The list as the window builds it: its statement, an accent-free
// family-name prefix ("kovacs" finds "Kovács") as a ListFilter on the accent-insensitive
// column, the window's order by the name without title and its row limit of 500 through
// ListQuery, the list's Dataset opened and its 500 rows read; against the same query written by
// hand with bound values on a bare forward-only query. On SQLite and, when KALVORA_TEST_PG is
// set, on PostgreSQL.

#include "bench/UgyfelBenchTable.h"
#include "database/Schema.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "registry/model/registers/UgyfelIktService.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace ugyfelikt_bench {

constexpr int kTelepulesek = 300;
constexpr int kUtcak = 3000;
const QString kTyped = QStringLiteral("kovacs");

// Every client has a primary home address; the rest of the addresses are places of stay of
// the first clients.
int ugyfelek()
{
    return benchEnvCount("KALVORA_BENCH_UGYFELIKT_CLIENTS", 100000);
}

int cimek()
{
    return std::max(ugyfelek(), std::min(benchEnvCount("KALVORA_BENCH_UGYFELIKT_ADDRESSES", 180000), 2 * ugyfelek()));
}

// The schema, and the clients with their addresses unless the tables hold them already.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM SzeUgyfel), (SELECT COUNT(*) FROM SzeUgyfelCim)"))
        && q.next() && q.value(0).toInt() == ugyfelek() && q.value(1).toInt() == cimek())
        return true;
    q.finish();
    // Twenty family names, accents included; 1 in 20 is "Kovács", in three spellings.
    const QString vezNev = QStringLiteral(
        "CASE n % 20 WHEN 0 THEN CASE n % 3 WHEN 0 THEN 'Kovács' WHEN 1 THEN 'KOVÁCS' ELSE 'kovacs' END "
        "WHEN 1 THEN 'Nagy' WHEN 2 THEN 'Kis' WHEN 3 THEN 'Szabó' WHEN 4 THEN 'Tóth' "
        "WHEN 5 THEN 'Horváth' WHEN 6 THEN 'Varga' WHEN 7 THEN 'Molnár' WHEN 8 THEN 'Németh' WHEN 9 THEN 'Farkas' "
        "WHEN 10 THEN 'Balogh' WHEN 11 THEN 'Papp' WHEN 12 THEN 'Takács' WHEN 13 THEN 'Juhász' "
        "WHEN 14 THEN 'Lakatos' WHEN 15 THEN 'Mészáros' WHEN 16 THEN 'Oláh' WHEN 17 THEN 'Simon' "
        "WHEN 18 THEN 'Rácz' ELSE 'Fekete' END");
    const QString utoNev = QStringLiteral("'Ügyfél' || n");
    QStringList steps = benchUgyfelekTorolve();
    steps << QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, neme, szulhely, anyjaneve, aktiv, "
                            "TipusID, rogzitesdatuma) ")
            + benchSequence(ugyfelek())
            + QStringLiteral("SELECT %1 || ' ' || %2, %1, %2, CASE WHEN n % 2 = 0 THEN '1' ELSE '2' END, "
                             "%3 - n % %4, 'Anya ' || n, CASE WHEN n % 10 = 7 THEN 0 ELSE 1 END, 'J', "
                             "CURRENT_TIMESTAMP FROM s")
                  .arg(vezNev, utoNev, benchUtolso("TelepulesID", "CimTelepules"), QString::number(kTelepulesek))
          << benchUgyfelCimek(1, QStringLiteral("U.UgyfelID"), kUtcak, 200)
          << benchUgyfelCimek(2, QStringLiteral("(U.UgyfelID * 7)"), kUtcak, 50,
                              QStringLiteral("U.UgyfelID <= (SELECT MIN(UgyfelID) FROM SzeUgyfel) + %1")
                                  .arg(cimek() - ugyfelek() - 1));
    // Settlements and streets once (street names are unique).
    return benchUgyfelLepesek(db, steps, kTelepulesek, kUtcak, error);
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fill, error);
}

void listViaWindow(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    Dataset ds;
    benchUgyfelListaDataset(ds, engine.connection);
    const QString sqlTemplate = ds.sql();
    const QString order = UgyfelIktService::NevSzerintiRendezes(QSqlDatabase::database(engine.connection, false));
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaOlvasas(state, ds, sqlTemplate, kTyped, order, checksum))
            return;
    benchmark::DoNotOptimize(checksum);
}

void listBare(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const QString sql = benchUgyfelListaBareSql(Dialect::of(db), UgyfelIktService::NevSzerintiRendezes(db));
    qint64 checksum = 0;
    for (auto _ : state)
        if (!benchUgyfelListaBareOlvasas(state, db, sql, kTyped, checksum))
            return;
    benchmark::DoNotOptimize(checksum);
}

const bool registeredUgyfelIkt = registerOnBenchEngines(
    QStringLiteral("bench_ugyfelikt"), QStringLiteral("kalvora_bench_ugyfelikt.db"), "UgyfelIkt100k_VezNevAI_Top500",
    benchmark::kMillisecond, 40, listViaWindow, listBare);

} // namespace ugyfelikt_bench
