// The benefits per representative: the representatives of the children born in 2017, as the
// child search lists them, over 100,000 clients and 40,000 child-protection grants, every row
// read; against the same statement written by hand with literals on a bare forward-only query.
// On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "childprotection/model/representatives/KepvTamGyvService.h"
#include "common/model/base/DataModule.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace kepv_tam_gyv_bench {

constexpr int kUgyfelek = 100000;
constexpr int kFelvetelek = 40000;
// Clients from this offset on represent the children (two or so each).
constexpr int kKepviselok = 20000;
const QDate kElso(2025, 1, 1);

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 13, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("EllFelvetel"), kFelvetelek)
        && benchTableHolds(db, QStringLiteral("SzeUgyfel"), kUgyfelek))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString datum = benchLiteral(d.dateTimeToSql(QDateTime(kElso, QTime(0, 0))));
    const QString szul = benchLiteral(d.dateToSql(QDate(2008, 1, 15)));
    const QStringList steps = benchListGrantSteps(d, datum, kUgyfelek, kFelvetelek)
        + QStringList{
            // The children are born a month apart over eighteen years; their representatives are
            // clients of the upper half.
            QStringLiteral("UPDATE SzeUgyfel SET szulido = %1 WHERE UgyfelID IN (SELECT UgyfelID FROM EllFelvetel)")
                .arg(d.addMonths(szul, QStringLiteral("UgyfelID % 216"))),
            QStringLiteral("UPDATE EllFelvetel SET ModulID = 13, KepviseloID = (SELECT MIN(UgyfelID) FROM SzeUgyfel) + "
                           "%1 + UgyfelID % %2")
                .arg(kUgyfelek / 2)
                .arg(kKepviselok),
        };
    return runBenchSteps(db, steps, {QStringLiteral("SzeUgyfel"), QStringLiteral("EllFelvetel")}, error);
}

bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_kepv_tam_gyv"), fill, TDataModule1::adbOmniraName,
                                error);
}

// Runs a statement once untimed, so both sides meet the same warm page cache.
void warmUp(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(sql))
        while (q.next()) { }
}

// The same statement by hand: the birth year as literal days.
QString byHand(const Dialect &d)
{
    return QStringLiteral(
               "SELECT U.UgyfelID, U.UgyfelNev, U.szulido, U.anyjaneve, T.IrSzam, T.TelepulesNev,"
               " COALESCE(A.UtcaNev, '') || ' ' || COALESCE(C.Hazszam, '') || COALESCE(' ' || C.Helyrajziszam, ''),"
               " U.aktiv, U.tajszam, S.TelepulesNev, U.RogzitesDatuma FROM SzeUgyfel U"
               " LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
               " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID"
               " AND C2.Elsodleges = 1)"
               " LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
               " LEFT JOIN CimUtca A ON A.UtcaID = C.UtcaID"
               " LEFT JOIN CimTelepules S ON S.TelepulesID = U.szulhely"
               " WHERE EXISTS (SELECT 1 FROM EllFelvetel Q JOIN EllJogcim J ON J.JogcimID = Q.JogcimID"
               " WHERE Q.KepviseloID = U.UgyfelID)"
               " AND U.UgyfelID IN (SELECT Q.KepviseloID FROM EllFelvetel Q JOIN SzeUgyfel UQ"
               " ON UQ.UgyfelID = Q.UgyfelID WHERE UQ.szulido >= %1 AND UQ.szulido < %2)")
        .arg(d.dateLiteral(QDate(2017, 1, 1)), d.dateLiteral(QDate(2018, 1, 1)));
}

void kereses(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    const QSqlDatabase db = TDataModule1::programConnection();
    const Dialect &d = Dialect::of(db);
    warmUp(db, byHand(d));
    qint64 checksum = 0;
    for (auto _ : state) {
        Dataset ds;
        ds.setConnectionName(TDataModule1::adbOmniraName);
        const KepvTamGyvService::Kereses kereses{QString(), QStringLiteral("2017")};
        ds.setSql(KepvTamGyvService::KepviseloListaSql(d, kereses));
        for (const auto &[nev, ertek] : KepvTamGyvService::KeresesParameterek(d, kereses))
            ds.setParam(nev, ertek);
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
            for (int i = 0; i < 11; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++checksum;
        }
        state.PauseTiming();
        q.finish();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredKepvTamGyv = registerOnBenchEngines(
    QStringLiteral("bench_kepv_tam_gyv"), QStringLiteral("kalvora_bench_kepv_tam_gyv_100k.db"),
    "KepvTamGyv100k_Szuletesiev", benchmark::kMillisecond, 10, kereses, floor);

} // namespace kepv_tam_gyv_bench
