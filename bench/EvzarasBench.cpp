// Year closing and a year's deletion on a year of KALVORA_BENCH_EVZARAS_CASES cases (50,000 by
// default) with three documents each and one recipient per case:
//   - closing 2025 with its books as the window does it (IktatoEvzarasService: the year's row and
//     its audit line in one transaction, the books and theirs in another), against the same
//     INSERT and UPDATE run bare;
//   - Delete_Iktato of 2025 through the routine registry, against its UPDATE and DELETE
//     statements run bare in one transaction with change logging off, as the routine runs them.
// The year is filled again before every deletion, outside the measured time. On SQLite (a file
// in /tmp) and, when KALVORA_TEST_PG holds a connection string, on PostgreSQL.

#include "bench/BenchTable.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "iktato/IktatoLogRoutines.h"
#include "platform/data/SqlRun.h"
#include "programs/tavrin/torzs/IktatoEvzarasService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace evzarasbench {

constexpr int Ev = 2025;

int caseCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KALVORA_BENCH_EVZARAS_CASES", &ok);
    return ok && n > 0 ? n : 50000;
}

// The schema, a unit, two books of the year with a band each and the reference rows.
bool prepare(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    registerIktatoLogRoutines();
    return runBenchSteps(
        db,
        {QStringLiteral("DELETE FROM Iktkapjak"), QStringLiteral("DELETE FROM IktAlszam"),
         QStringLiteral("DELETE FROM IktFoszam"), QStringLiteral("DELETE FROM IktEvzaras"),
         QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Mérés' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Mérés')"),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 0 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) "
                        "SELECT 'Z', 'Évzárás mérés', %1, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 9 WHERE NOT "
                        "EXISTS (SELECT 1 FROM IktIktatoKonyv WHERE IKNev = 'Évzárás mérés')")
             .arg(Ev),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 10, 10, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                        "'Évzárás mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                        "K.IktatoKonyvID)")},
        {}, error);
}

// The year's cases, documents and recipients, written without change-log rows.
bool fill(QSqlDatabase &db, QString *error)
{
    const int n = caseCount();
    const Dialect &d = Dialect::of(db);
    d.setChangeLogging(db, false);
    const bool ok = runBenchSteps(
        db,
        {QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                        "IktAllapotID) WITH RECURSIVE s(n) AS (SELECT 10 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                        "SELECT n, %2, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy', 1 FROM s, IktSavok B JOIN "
                        "IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Évzárás mérés'")
             .arg(n + 9)
             .arg(Ev),
         QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                        "WITH RECURSIVE a(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM a WHERE k < 3) "
                        "SELECT F.IktFoszamID * 3 + a.k, F.IktFoszamID, a.k, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                        "(SELECT MIN(ID) FROM IktElintezesiIdo) FROM IktFoszam F, a WHERE F.IFEv = %1")
             .arg(Ev),
         QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID) "
                        "SELECT F.IktFoszamID * 3 + 1, 1, F.IFSzervEgysegID FROM IktFoszam F WHERE F.IFEv = %1")
             .arg(Ev),
         QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar + %1").arg(n)},
        {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam"), QStringLiteral("Iktkapjak")}, error);
    d.setChangeLogging(db, true);
    return ok;
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    QString error;
    if (!openBenchDatabase(engine, prepare, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    db = QSqlDatabase::database(engine.connection, false);
    return true;
}

// The closed year's row and the books opened again.
void reopen(QSqlDatabase &db)
{
    runStatement(db, QStringLiteral("DELETE FROM IktEvzaras"));
    runStatement(db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = 0"));
}

void closing(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const IktatoEvzarasService service(db);
    for (auto _ : state) {
        state.PauseTiming();
        reopen(db);
        state.ResumeTiming();
        service.EvLezarasa(Ev, -1000, QDate(2026, 3, 12), QStringLiteral("Évzárás"));
        service.KonyvekLezarasa(Ev, -1000, QStringLiteral("Évzárás"));
    }
}

void closingBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const QVariant datum = Dialect::of(db).dateTimeToSql(QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    for (auto _ : state) {
        state.PauseTiming();
        reopen(db);
        state.ResumeTiming();
        runInTransaction(db, [&] {
            runStatement(db,
                         QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv, RogzitoID, RogzitesDatuma) "
                                        "VALUES (?, ?, ?)"),
                         {Ev, -1000, datum});
        });
        runInTransaction(db, [&] {
            runStatement(db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = ? WHERE IKEv = ?"), {1, Ev});
        });
    }
}

void deletion(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fill(db, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        const RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("Delete_Iktato"),
                                                                 {{QStringLiteral("Ev"), Ev}});
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            return;
        }
    }
    state.counters["cases"] = caseCount();
}

void deletionBare(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QString cases = QStringLiteral("SELECT IktFoszamID FROM IktFoszam WHERE IFEv = ?");
    const QString documents = QStringLiteral("SELECT IktAlszamID FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases);
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!fill(db, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        d.setChangeLogging(db, false);
        runInTransaction(db, [&] {
            runStatement(db, QStringLiteral("DELETE FROM Iktkapjak WHERE IktAlszamID IN (%1)").arg(documents), {Ev});
            runStatement(db, QStringLiteral("DELETE FROM IktAlszam WHERE IktFoszamID IN (%1)").arg(cases), {Ev});
            runStatement(db, QStringLiteral("DELETE FROM IktFoszam WHERE IFEv = ?"), {Ev});
            runStatement(db,
                         QStringLiteral("UPDATE IktSavok SET SavKovetkezo = SavAlsohatar WHERE SavIktatoKonyv IN "
                                        "(SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKEv = ?)"),
                         {Ev});
            runStatement(db, QStringLiteral("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 1 WHERE IKEv = ?"), {Ev});
        });
        d.setChangeLogging(db, true);
    }
    state.counters["cases"] = caseCount();
}

const bool registered = [] {
    static const std::vector<BenchEngine> engines = benchEngines(QStringLiteral("bench_evzaras"),
                                                                 QStringLiteral("kalvora_bench_evzaras.db"));
    for (const BenchEngine &e : engines) {
        const std::string closeName = std::string("Evzaras_YearAndBooks/") + e.name;
        benchmark::RegisterBenchmark(closeName.c_str(), closing, e)->Unit(benchmark::kMillisecond)->Iterations(50);
        benchmark::RegisterBenchmark((closeName + "/floor").c_str(), closingBare, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50);
        const std::string deleteName = std::string("Evzaras_DeleteIktato/") + e.name;
        benchmark::RegisterBenchmark(deleteName.c_str(), deletion, e)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((deleteName + "/floor").c_str(), deletionBare, e)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return true;
}();

} // namespace evzarasbench
