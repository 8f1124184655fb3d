// The monthly generation (EllTamUgyfGeneralasAll) for October 2025 over 5,000 running grants with
// three prescriptions each and 400,000 earlier items, against the set-based floor (one DELETE and
// one INSERT ... SELECT in one transaction); and the payment items list of that month (5,000 items) against
// the bare query. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.
// KALVORA_BENCH_GENERALAS_GRANTS changes the number of grants, KALVORA_BENCH_GENERALAS_MONTHS the
// number of earlier monthly items each (80).

#include "bench/BenchTable.h"
#include "common/model/base/EventTable.h"
#include "database/Schema.h"
#include "welfare/model/payments/GeneralasService.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/payments/KifizetesService.h"
#include "platform/data/Dataset.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace generalas_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_GENERALAS_GRANTS", 5000);
// With the default 80, the earlier items run from January 2019 to August 2025, so October 2025 is
// empty for the generation and July 2025 is filled for the payment list. At least 79 months are
// needed to reach July, and at most 81 keep October free.
const int kKorabbiHonapok = benchEnvCount("KALVORA_BENCH_GENERALAS_MONTHS", 80);
const QDate kKezdet(2019, 1, 1);
const QDate kHonap(2025, 10, 1);

// Builds the data once. The schema comes first because the item count that decides whether to
// refill needs its table. With the defaults that count is 5,000 * 80 = 400,000.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kFelvetelek * kKorabbiHonapok))
        return true;
    const Dialect &d = Dialect::of(db);
    const auto nap = [&](const QDate &day) { return benchLiteral(d.dateTimeToSql(QDateTime(day, QTime(0, 0)))); };
    QStringList steps = benchListGrantSteps(d, nap(kKezdet), 1000, kFelvetelek);
    // Prepended so that the old prescriptions go before the grant steps run, as they refer to
    // grants by FelvetelID.
    steps.prepend(QStringLiteral("DELETE FROM EllEloiras"));
    // The floor takes the payee of each new item from PFelvUgyfelID, so it has to be filled here.
    steps << QStringLiteral("UPDATE EllFelvetel SET PFelvUgyfelID = UgyfelID");
    // Prescriptions start on 1 January of 2019, 2021 and 2023 with 20000, 21000 and 22000. For
    // October 2025 the latest one gives 22000, so a query that took another prescription would
    // write a different amount.
    for (int i = 0; i < 3; ++i)
        steps << QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) "
                                "SELECT FelvetelID, %1, %2, 1 FROM EllFelvetel")
                     .arg(nap(kKezdet.addYears(i * 2)), d.currencyLiteral(Currency::fromInt(20000 + 1000 * i)));
    // The earlier items are marked 'F', which keeps them out of the floor's DELETE, as that takes
    // only 'N' items.
    for (int m = 0; m < kKorabbiHonapok; ++m)
        steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, "
                                "CimzettUgyfelID, UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'F', "
                                "UgyfelID, 1, UtalasTipusID FROM EllFelvetel")
                     .arg(nap(kKezdet.addMonths(m)), d.currencyLiteral(Currency::fromInt(20000)));
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("EllEloiras"), QStringLiteral("PugyPenzugy")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_generalas")), fill, db);
}

// Times the generation through the service. Routine registration stays outside the loop, while
// creating and dropping the event table is part of every measured round.
void generalasPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    for (auto _ : state) {
        CreateEventTable(db);
        const RoutineResult r = Generalas::Futtatas(db, 1, {kHonap, 0, 0, 14});
        // Dropped before the result is checked, so a failed run does not leave the event table
        // behind on the connection.
        DropEventTable(db);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            return;
        }
    }
}

// The floor an engineer would write: the month's unpaid items of the running grants deleted and
// the items written by one INSERT ... SELECT, the amount from the latest prescription and the
// supplements covering the month, in one transaction.
void generalasFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    // The month is the half-open range from elso, 1 October 2025, up to but not including kov, 1
    // November 2025.
    const QVariant elso = d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0)));
    const QVariant kov = d.dateTimeToSql(QDateTime(kHonap.addMonths(1), QTime(0, 0)));
    // A grant is running if it started before the month's end and has no end date or one on or
    // after the 1st. One ended on 30 September is out, one ended on 1 October is in. The two
    // placeholders take kov, then elso.
    const QString futo = QStringLiteral(
        " FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID WHERE F.ModulID = 14 AND J.DBTipus = 0"
        " AND F.FolyositasDatum < ? AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= ?)");
    for (auto _ : state) {
        db.transaction();
        QSqlQuery torles(db);
        // Removes the unpaid items the previous round inserted, so each round has the same rows to
        // write.
        torles.prepare(QStringLiteral("DELETE FROM PugyPenzugy WHERE Fizetve = 'N' AND EsedekesDatum >= ? AND "
                                      "EsedekesDatum < ? AND FelvetelID IN (SELECT F.FelvetelID")
                       + futo + QStringLiteral(")"));
        // The first pair bounds the item's due date, the second fills the placeholders of futo,
        // whose order is end first.
        for (const QVariant &v : {elso, kov, kov, elso})
            torles.addBindValue(v);
        if (!execOrSkip(state, torles))
            return;
        QSqlQuery beszuras(db);
        // Only the WHERE part of futo is reused, since this statement has its own joins. The join
        // to the latest prescription leaves out grants that have none before the month's end.
        // COALESCE turns a missing supplement sum into 0; without it the whole amount would be
        // NULL. NOT EXISTS skips grants that still have an item in the month, such as a paid one.
        beszuras.prepare(
            QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                           "UtalasPenznemID, PugyUtalasTipusID) SELECT F.FelvetelID, ?, E.PenzOsszeg + COALESCE((SELECT "
                           "SUM(K.PenzOsszeg) FROM EllKiegeszites K WHERE K.FelvetelID = F.FelvetelID AND "
                           "K.KiegeszitesKezdete < ? AND (K.KiegeszitesVege IS NULL OR K.KiegeszitesVege >= ?)), 0), 'N', "
                           "F.PFelvUgyfelID, E.PenznemID, F.UtalasTipusID FROM EllFelvetel F JOIN EllJogcim J ON "
                           "J.JogcimID = F.JogcimID JOIN EllEloiras E ON E.FelvetelID = F.FelvetelID AND E.EloirasDatum "
                           "= (SELECT MAX(E2.EloirasDatum) FROM EllEloiras E2 WHERE E2.FelvetelID = F.FelvetelID AND "
                           "E2.EloirasDatum < ?)")
            + futo.mid(futo.indexOf(QStringLiteral(" WHERE ")))
            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PugyPenzugy P WHERE P.FelvetelID = F.FelvetelID AND "
                             "P.EsedekesDatum >= ? AND P.EsedekesDatum < ?)"));
        // In placeholder order: the due date, the supplement's start and end limits, the
        // prescription limit, the two of futo, then the month range of NOT EXISTS. Moving a
        // condition in the SQL means moving its value here.
        for (const QVariant &v : {elso, kov, elso, kov, kov, elso, elso, kov})
            beszuras.addBindValue(v);
        if (!execOrSkip(state, beszuras))
            return;
        // Committing inside the loop makes the cost of the commit part of the measured time.
        db.commit();
    }
}

// One dataset serves all rounds, but its query is set up, opened and closed again in each. The
// month is July 2025, three months before kHonap, where the stored items are.
void kifizetesPath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    Dataset q;
    q.setConnectionName(db.connectionName());
    for (auto _ : state) {
        Kifizetes::Lekerdezes(q, {kHonap.addMonths(-3), 14, 0, 0});
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}

void kifizetesFloor(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QDate honap = kHonap.addMonths(-3);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The left joins keep items whose currency or representative is missing. The
        // representative's name comes from SzeUgyfel first, then from JogiSzemely. PugyID settles
        // the order of clients with equal names.
        q.prepare(QStringLiteral("SELECT P.PugyID, U.UgyfelNev, U.szulido, U.anyjaneve, P.UtalasOsszeg, N.RovidNev, "
                                 "P.Fizetve, P.EsedekesDatum, COALESCE(KU.UgyfelNev, KJ.Nev), F.EllFormaID, F.JogcimID FROM "
                                 "PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID JOIN EllJogcim J ON "
                                 "J.JogcimID = F.JogcimID JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID LEFT JOIN "
                                 "Penznem N ON N.PenzNemID = P.UtalasPenznemID LEFT JOIN SzeUgyfel KU ON KU.UgyfelID = "
                                 "F.KepviseloID LEFT JOIN JogiSzemely KJ ON KJ.JogiSzemelyID = F.JogiKepviseloID "
                                 "WHERE F.ModulID = 14 AND J.DBTipus IN (0, 2) AND P.EsedekesDatum >= ? AND "
                                 "P.EsedekesDatum < ? ORDER BY %1, P.PugyID")
                      .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))));
        q.addBindValue(d.dateTimeToSql(QDateTime(honap, QTime(0, 0))));
        q.addBindValue(d.dateTimeToSql(QDateTime(honap.addMonths(1), QTime(0, 0))));
        if (!execOrSkip(state, q))
            return;
        int n = 0;
        while (q.next()) {
            // 11 is the number of columns in the select list above and has to change with it.
            readBenchColumns(q, 11);
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

// Initialising this constant is what registers the benchmark, before main runs.
const bool registeredGeneralas = registerOnBenchEngines(
    QStringLiteral("bench_generalas"), QStringLiteral("kalvora_bench_generalas.db"), "Generalas_Honap",
    benchmark::kMillisecond, 1, generalasPath, generalasFloor);
// Names the same SQLite file as the generation, so one filled data set serves both. The
// generation's floor touches only October, which leaves the July items read here unchanged.
const bool registeredKifizetes = registerOnBenchEngines(
    QStringLiteral("bench_kifizetes"), QStringLiteral("kalvora_bench_generalas.db"), "Kifizetes_Honap",
    benchmark::kMillisecond, 3, kifizetesPath, kifizetesFloor);

} // namespace generalas_bench
