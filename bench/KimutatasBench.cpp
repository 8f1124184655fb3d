// The listings window's snapshot of a year of KALVORA_BENCH_KIMUTATAS_CASES cases (40,000 by
// default) with 150,000 documents at that default (four to three cases in four, three to the
// fourth): filled and refilled, as on opening and on a year change, through KimutatasService,
// against the same DELETE and INSERT … SELECT statements run bare, prepared once, in the same
// transactions. On SQLite (a file in /tmp) and, when KALVORA_TEST_PG holds a connection string,
// on PostgreSQL.

#include "bench/BenchTable.h"
#include "bench/KimutatasBenchFixture.h"
#include "database/Schema.h"
#include "platform/data/SqlRun.h"
#include "registry/model/listings/KimutatasService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace kimutatasbench {

constexpr qint64 Munkamenet = 424242LL * 1000000LL + 1;
using kimutatasfixture::caseCount;
using kimutatasfixture::Ev;
using kimutatasfixture::prepare;

void snapshot(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    const Kimutatas::KimutatasService service(db);
    try {
        for (auto _ : state) {
            service.Feltoltes(Munkamenet, Ev);
            service.Feltoltes(Munkamenet, Ev);
        }
        service.Torles(Munkamenet);
    } catch (const DatasetError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

void snapshotBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!openBenchOrSkip(state, engine, prepare, db))
        return;
    try {
        QSqlQuery foTorles = benchPrepared(db, QStringLiteral("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"));
        QSqlQuery alTorles = benchPrepared(db, QStringLiteral("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"));
        QSqlQuery fo = benchPrepared(db, QStringLiteral("INSERT INTO IkTfoszamkimutatas SELECT ?, V.* FROM "
                                                        "IktFoszamKimutatasView V WHERE V.IFEv = ?"));
        QSqlQuery al = benchPrepared(db, QStringLiteral("INSERT INTO IkTAlszamkimutatas SELECT ?, V.* FROM "
                                                        "IktAlszamKimutatasView V WHERE V.AlszamIktFoszamID IN (SELECT "
                                                        "IktFoszamID FROM IkTfoszamkimutatas WHERE Munkamenet = ? AND "
                                                        "IFEv = ?)"));
        const auto egyszer = [&] {
            runInTransaction(db, [&] {
                benchRun(foTorles, {Munkamenet});
                benchRun(alTorles, {Munkamenet});
                benchRun(fo, {Munkamenet, Ev});
                benchRun(al, {Munkamenet, Munkamenet, Ev});
            });
        };
        for (auto _ : state) {
            egyszer();
            egyszer();
        }
        runStatement(db, QStringLiteral("DELETE FROM IkTAlszamkimutatas WHERE Munkamenet = ?"), {Munkamenet});
        runStatement(db, QStringLiteral("DELETE FROM IkTfoszamkimutatas WHERE Munkamenet = ?"), {Munkamenet});
    } catch (const DatasetError &e) {
        db.rollback();
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    state.counters["cases"] = caseCount();
}

const bool registered = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_kimutatas"),
                                                                 QStringLiteral("kalvora_bench_kimutatas.db"));
    for (const BenchEngine &e : engines) {
        const std::string name = std::string("Kimutatas_SnapshotFillAndRefill/") + e.name;
        registerWithFloor(name, benchmark::kMillisecond, 3, snapshot, snapshotBare, e);
    }
    return true;
}();

} // namespace kimutatasbench
