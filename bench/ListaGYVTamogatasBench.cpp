// The child-protection listing's grant frame: "Ellátást kap" with its payment items (unpaid
// ones of one month) and the state "Szüneteltetve" in the same month, over 30,000 grants of the
// program and 600,000 payment items, every row read; against the same statement written by hand
// with joins on bare forward-only queries. On SQLite and, when KALVORA_TEST_PG is set, on
// PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "welfare/model/lists/FrameListaTamogatasService.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace lista_gyv_tamogatas_bench {

constexpr int kUgyfelek = 3000;
constexpr int kFelvetelek = 30000;
constexpr int kHonapok = 20;
constexpr int kTetelek = kFelvetelek * kHonapok;
const QDate kElso(2025, 1, 1);
const QDate kHonap(2026, 2, 1);

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 13, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kTetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(kElso, QTime(0, 0))));
    const QString szunet = benchLiteral(d.dateTimeToSql(QDateTime(kHonap.addDays(9), QTime(0, 0))));
    const QString szunetVege = benchLiteral(d.dateTimeToSql(QDateTime(kHonap.addDays(19), QTime(0, 0))));
    const QStringList steps = QStringList{QStringLiteral("DELETE FROM EllSzunet")}
        + benchListGrantSteps(d, datum, kUgyfelek, kFelvetelek)
        + QStringList{
            QStringLiteral("UPDATE EllFelvetel SET ModulID = 13"),
            QStringLiteral("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Kórházi ápolás')"),
            // Every tenth grant suspended in the month, every third item of a month unpaid.
            QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, Vege, SzunetOkaID) SELECT FelvetelID, %1, %2, "
                           "(SELECT MAX(SzunetOkaID) FROM EllSzunetOka) FROM EllFelvetel WHERE FelvetelID % 10 = 0")
                .arg(szunet, szunetVege),
            QStringLiteral(
                "INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID, "
                "PugyUtalasTipusID) ")
                + benchSequence(kHonapok)
                + QStringLiteral("SELECT F.FelvetelID, %1, %2, CASE WHEN (F.FelvetelID + s.n) % 3 = 0 THEN 'N' "
                                 "ELSE 'F' END, 1, (SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus) "
                                 "FROM EllFelvetel F, s")
                      .arg(d.addMonths(datum, QStringLiteral("s.n - 1")), d.currencyLiteral(Currency::fromInt(1250))),
        };
    return runBenchSteps(db, steps,
                         {QStringLiteral("SzeUgyfel"), QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("EllSzunet")},
                         error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_lista_gyv"), fill, TDataModule1::adbOmniraName,
                                error);
}

// The frame's choices: the month's unpaid items, suspensions starting in the month.
FrameListaTamogatas::Feltetel feltetel()
{
    FrameListaTamogatas::Feltetel f;
    f.EllatastKap = true;
    f.KapTol = kHonap;
    f.KapIg = kHonap.addMonths(1).addDays(-1);
    f.Penzugy = true;
    f.OsszegAllapot = 3;
    f.Allapot = true;
    f.AllapotIndex = 1;
    f.AllapotTol = f.KapTol;
    f.AllapotIg = f.KapIg;
    return f;
}

// As the listing assembles it from the frame's pieces.
QString statement(const Dialect &d)
{
    const FrameListaTamogatas::Feltetel f = feltetel();
    const QString from = QStringLiteral("EllFelvetel F");
    return QStringLiteral("SELECT F.FelvetelID, P.UtalasOsszeg FROM %1,%2 WHERE F.ModulID=13 AND %3")
        .arg(from, FrameListaTamogatas::fromStr(f, from), FrameListaTamogatas::whereStr(d, f));
}

// Runs a statement once untimed, so both sides meet the same warm page cache.
void warmUp(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(sql))
        while (q.next()) { }
}

// The same rows by hand.
QString byHand(const Dialect &d)
{
    const FrameListaTamogatas::Feltetel f = feltetel();
    return QStringLiteral("SELECT F.FelvetelID, P.UtalasOsszeg FROM EllFelvetel F "
                          "JOIN PugyPenzugy P ON P.FelvetelID = F.FelvetelID "
                          "JOIN EllSzunet V ON V.FelvetelID = F.FelvetelID "
                          "WHERE F.ModulID = 13 AND P.EsedekesDatum >= %1 AND P.EsedekesDatum < %2 "
                          "AND P.Fizetve = 'N' AND V.Kezdete >= %1 AND V.Kezdete < %2")
        .arg(d.dateLiteral(f.KapTol), d.dateLiteral(f.KapIg.addDays(1)));
}

void frame(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    warmUp(db, statement(Dialect::of(db)));
    qint64 checksum = 0;
    for (auto _ : state) {
        const QString sql = statement(Dialect::of(db));
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        ds.setSql(sql);
        try {
            ds.open();
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            break;
        }
        ds.fetchAll();
        if (ds.recordCount() == 0) {
            state.SkipWithError("the statement returned no row");
            break;
        }
        checksum += ds.recordCount();
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

void floor(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const QString sql = byHand(Dialect::of(db));
    warmUp(db, sql);
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execOrSkip(state, q, sql))
            break;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            benchmark::DoNotOptimize(q.value(1));
            ++checksum;
        }
        state.PauseTiming();
        q.finish();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredListaGYV = registerOnBenchEngines(
    QStringLiteral("bench_lista_gyv"), QStringLiteral("kalvora_bench_lista_gyv_600k.db"),
    "ListaGYVTamogatas600k_SzunetelFizetetlen", benchmark::kMillisecond, 10, frame, floor);

} // namespace lista_gyv_tamogatas_bench
