// The monthly amount due (EllGetHaviOsszeg's reader, kept as the prescriptions frame's
// OsszegSzamolas keeps it) for 24 months of each of 2,000 grants with five stored prescriptions and two
// supplements, against one hand-written query per grant and month on a bare prepared statement.
// On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_HAVI_GRANTS changes
// the number of grants.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/model/base/GyvszocRoutines.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace haviosszeg_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_HAVI_GRANTS", 2000);
constexpr int kHonapok = 24;
const QDate kKezdet(2024, 1, 1);

// Grants of kind 2223 from kKezdet, each with prescriptions every fifth month and two
// supplements, unless they are there.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("EllEloiras"), kFelvetelek * 5))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString kezdet = benchLiteral(d.dateTimeToSql(QDateTime(kKezdet, QTime(0, 0))));
    QStringList steps = benchListGrantSteps(d, kezdet, 500, kFelvetelek);
    steps.prepend(QStringLiteral("DELETE FROM EllKiegeszites"));
    steps.prepend(QStringLiteral("DELETE FROM EllEloiras"));
    steps << QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = %1 WHERE FelvetelID % 4 = 0")
                 .arg(benchLiteral(d.dateTimeToSql(QDateTime(QDate(2025, 6, 30), QTime(0, 0)))));
    for (int i = 0; i < 5; ++i) {
        const QDate nap = kKezdet.addMonths(i * 5).addDays(i % 2 ? 14 : 0);
        steps << QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, kiegeszites) "
                                "SELECT FelvetelID, %1, %2, 1, %3 FROM EllFelvetel")
                     .arg(benchLiteral(d.dateTimeToSql(QDateTime(nap, QTime(0, 0)))),
                          d.currencyLiteral(Currency::fromInt(30000 + 1000 * i)),
                          i == 2 ? d.currencyLiteral(Currency::fromInt(500)) : QStringLiteral("NULL"));
    }
    for (const auto &[tol, ig] : {std::pair{QDate(2024, 3, 1), QDate(2024, 3, 31)}, std::pair{QDate(2025, 1, 1), QDate()}})
        steps << QStringLiteral("INSERT INTO EllKiegeszites (FelvetelID, KiegeszitesKezdete, KiegeszitesVege, "
                                "PenzOsszeg, PenznemID) SELECT FelvetelID, %1, %2, %3, 1 FROM EllFelvetel")
                     .arg(benchLiteral(d.dateTimeToSql(QDateTime(tol, QTime(0, 0)))),
                          ig.isValid() ? benchLiteral(d.dateTimeToSql(QDateTime(ig, QTime(0, 0))))
                                       : QStringLiteral("NULL"),
                          d.currencyLiteral(Currency::fromInt(5000)));
    return runBenchSteps(db, steps, {QStringLiteral("EllFelvetel"), QStringLiteral("EllEloiras"),
                                     QStringLiteral("EllKiegeszites")},
                         error);
}

struct Felvetel {
    int id;
    QDate kezdete, vege;
};

QList<Felvetel> felvetelek(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    QList<Felvetel> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT FelvetelID, FolyositasDatum, MegszunesDatuma FROM EllFelvetel ORDER BY FelvetelID"));
    while (q.next())
        out << Felvetel{q.value(0).toInt(), d.dateFromSql(q.value(1)),
                        q.value(2).isNull() ? QDate() : d.dateFromSql(q.value(2))};
    return out;
}

// The bench keeps a database of its own on PostgreSQL: its grants replace what is there.
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_haviosszeg")), fill, db);
}

void routinePath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    const QList<Felvetel> lista = felvetelek(db);
    qint64 checksum = 0;
    // As the prescriptions frame keeps it: one reader, prepared once.
    HaviOsszegOlvaso olvaso(db, QString(), QString());
    for (auto _ : state) {
        for (const Felvetel &f : lista)
            for (int m = 0; m < kHonapok; ++m) {
                HaviOsszegKeres k;
                k.FelvetelID = f.id;
                k.Datum = kKezdet.addMonths(m);
                k.FolyositasDatum = f.kezdete;
                k.MegszunesDatuma = f.vege;
                k.EllFormaID = 2103;
                const HaviOsszeg h = olvaso.Olvas(k);
                checksum += h.PenzOsszeg.raw() + h.Kieg;
            }
    }
    benchmark::DoNotOptimize(checksum);
}

// One statement per grant and month: the prescription in force and the supplements covering the
// month, the period rules in C++.
void barePath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QList<Felvetel> lista = felvetelek(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT (SELECT E.PenzOsszeg FROM EllEloiras E WHERE E.FelvetelID = ? AND E.EloirasDatum < ? "
                             "ORDER BY E.EloirasDatum DESC LIMIT 1), (SELECT SUM(K.PenzOsszeg) FROM EllKiegeszites K "
                             "WHERE K.FelvetelID = ? AND K.KiegeszitesKezdete < ? AND (K.KiegeszitesVege IS NULL OR "
                             "K.KiegeszitesVege >= ?))"));
    qint64 checksum = 0;
    for (auto _ : state) {
        for (const Felvetel &f : lista)
            for (int m = 0; m < kHonapok; ++m) {
                const QDate honap = kKezdet.addMonths(m);
                if (honap < QDate(f.kezdete.year(), f.kezdete.month(), 1) || (f.vege.isValid() && f.vege < honap))
                    continue;
                const QVariant kov = d.dateTimeToSql(QDateTime(honap.addMonths(1), QTime(0, 0)));
                q.addBindValue(f.id);
                q.addBindValue(kov);
                q.addBindValue(f.id);
                q.addBindValue(kov);
                q.addBindValue(d.dateTimeToSql(QDateTime(honap, QTime(0, 0))));
                if (!execOrSkip(state, q))
                    return;
                if (q.next())
                    checksum += d.currencyFromSql(q.value(0)).raw()
                        + (q.value(1).isNull() ? 0 : d.currencyFromSql(q.value(1)).raw());
                q.finish();
            }
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredHaviOsszeg = registerOnBenchEngines(
    QStringLiteral("bench_haviosszeg"), QStringLiteral("kalvora_bench_haviosszeg_2k.db"), "HaviOsszeg2k_24Honap",
    benchmark::kMillisecond, 1, routinePath, barePath);

} // namespace haviosszeg_bench
