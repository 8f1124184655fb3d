// The listings window's snapshot of a year of KALVORA_BENCH_KIMUTATAS_CASES cases (40,000 by
// default) with 150,000 documents at that default (four to three cases in four, three to the
// fourth): filled and refilled, as on opening and on a year change, through KimutatasService,
// against the same DELETE and INSERT … SELECT statements run bare, prepared once, in the same
// transactions. On SQLite (a file in /tmp) and, when KALVORA_TEST_PG holds a connection string,
// on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "platform/data/SqlRun.h"
#include "registry/model/listings/KimutatasService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace kimutatasbench {

constexpr int Ev = 2025;
constexpr qint64 Munkamenet = 424242LL * 1000000LL + 1;

int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_KIMUTATAS_CASES", 40000);
}

// The schema, a unit, a book with a band and the year's cases and documents.
bool prepare(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const int n = caseCount();
    const Dialect &d = Dialect::of(db);
    d.setChangeLogging(db, false);
    const bool ok = runBenchSteps(
        db,
        {QStringLiteral("DELETE FROM IkTAlszamkimutatas"), QStringLiteral("DELETE FROM IkTfoszamkimutatas"),
         QStringLiteral("DELETE FROM Iktkapjak"), QStringLiteral("DELETE FROM IktAlszam"),
         QStringLiteral("DELETE FROM IktFoszam"),
         QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Mérés' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Mérés')"),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 0 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'K', 'Kimutatás mérés', %1, "
                        "(SELECT MAX(SzervID) FROM IktSzervEgyseg) WHERE NOT EXISTS (SELECT 1 FROM IktIktatoKonyv "
                        "WHERE IKNev = 'Kimutatás mérés')")
             .arg(Ev),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                        "'Kimutatás mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                        "K.IktatoKonyvID)"),
         QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                        "SELECT n, %2, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy' FROM s, IktSavok B JOIN "
                        "IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Kimutatás mérés'")
             .arg(n)
             .arg(Ev),
         QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                        "WITH RECURSIVE a(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM a WHERE k < 4) "
                        "SELECT F.IktFoszamID * 4 + a.k, F.IktFoszamID, a.k, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                        "(SELECT MIN(ID) FROM IktElintezesiIdo) FROM IktFoszam F, a WHERE F.IFEv = %1 AND "
                        "(a.k < 4 OR F.IFFoszam % 4 <> 0)")
             .arg(Ev)},
        {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam")}, error);
    d.setChangeLogging(db, true);
    return ok;
}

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
