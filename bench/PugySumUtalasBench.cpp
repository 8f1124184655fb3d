// The summed run's selection over 50,000 unpaid split rows of 20,000 payees (October 2025, one
// fee band), read to the end through the statement the summed window runs with its conditions
// bound, against a hand-written GROUP BY of the same rows with the same lines (sums,
// denominations, fee band, order) in the same run. On
// SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_PUGYSUM_ROWS changes the
// number of rows (the payees are two fifths of them).

#include "bench/BenchTable.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "payments/model/runs/PugyLevalogatas.h"
#include "payments/model/runs/PugyUtalasLista.h"
#include "platform/data/NamedStatement.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace pugysum_bench {

// The order of these three constants counts: kCimzettek is worked out from kSorok while the
// program starts, so kSorok has to stay above it.
const int kSorok = benchEnvCount("KALVORA_BENCH_PUGYSUM_ROWS", 50000);
// Multiplied before it is divided, so 7 rows still give 14 / 5 = 2 payees where 7 * (2 / 5) would
// give none. Both sides compare their line count with this number.
const int kCimzettek = kSorok * 2 / 5;
const QDate kHonap(2025, 10, 1);

// The schema update runs on each call, but the rows are written only when the check against kSorok
// fails. A change of the month, the amount or the fee band below therefore does not reach a
// database that was filled before; it has to be emptied first.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyPenzugyBontas"), kSorok))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString nap = benchLiteral(d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0))));
    // The bands are emptied as well, so that the one inserted below is the only one a sum can
    // meet. The last step reads EllFelvetel and has to come after the steps that put its rows in
    // place.
    QStringList steps = {QStringLiteral("DELETE FROM PugyPenzugyBontas"), QStringLiteral("DELETE FROM PugyUtalvanyDij")};
    steps << benchListGrantSteps(d, nap, kCimzettek, kSorok);
    // The amount of 18,501 is no multiple of five, which gives the rounding for cash something to
    // change. A sum stays inside the band up to 54 such rows (999,054); 55 rows would make
    // 1,017,555, above the upper limit.
    steps << QStringLiteral("INSERT INTO PugyUtalvanyDij (AlsoHatar, FelsoHatar, UtalvanyDij) VALUES (%1, %2, %3)")
                 .arg(d.currencyLiteral(Currency::fromInt(0)), d.currencyLiteral(Currency::fromInt(1000000)),
                      d.currencyLiteral(Currency::fromInt(300)))
          << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, CimzettUgyfelID, "
                            "UtalasPenznemID, PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'N', UgyfelID, 1, "
                            "UtalasTipusID FROM EllFelvetel")
                 .arg(nap, d.currencyLiteral(Currency::fromInt(18501)));
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"),
                          QStringLiteral("PugyPenzugyBontas"), QStringLiteral("PugyUtalvanyDij")},
                         error);
}

// Both benchmarks come through here, so they read the same rows of the same database.
bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_pugysum")), fill, db);
}

// The filter keeps one transfer type and one legal title. A line per payee comes out only if the
// filled rows share them, which is why the ids are read back from the data and not written here as
// constants.
PugyRun::UtalasFeltetelek feltetelek(QSqlDatabase &db)
{
    PugyRun::UtalasFeltetelek f;
    f.tol = kHonap;
    // The last day is included here. The hand-written side turns it into an upper limit of 1
    // November.
    f.ig = QDate(2025, 10, 31);
    f.levalogatas.bontasJogcimek = {PugyRun::UgyfelnekBontas};
    QSqlQuery q(db);
    // MAX without GROUP BY gives one row even on an empty table; its NULL values then become the
    // ids 0.
    q.exec(QStringLiteral("SELECT MAX(UtalasTipusID), MAX(JogcimID) FROM EllFelvetel"));
    q.next();
    f.levalogatas.utalasTipusok = {q.value(0).toInt()};
    f.levalogatas.jogcimek = {q.value(1).toInt()};
    f.runId = 1;
    return f;
}

// The summed window's statement, per legal title and month.
void utvonal(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const PugyRun::UtalasFeltetelek f = feltetelek(db);
    ListQuery q(d, PugyRun::OsszevontUtalasSql(d, PugyRun::OsszevonasMerteke::JogcimHonap, true));
    q.setFilter(PugyRun::UtalasSzuro(f));
    q.setOrder(PugyRun::OsszevontRendezes(d));
    // Text and values are taken after the filter and the order are set, and only once, so building
    // the statement stays outside the measured loop. The values of ListQuery and those of the
    // conditions go into one list because the statement is run with a single one.
    const QString sql = q.finalSql();
    const QList<Param> ertekek = q.params() + PugyRun::UtalasParameterek(f, d);
    const auto egyszer = [&]() -> bool {
        QSqlQuery r = runNamedStatement(db, sql, ertekek);
        int n = 0;
        // Counting reads the result to its end, so the cost of fetching the lines is measured
        // along with that of running the statement.
        while (r.next())
            ++n;
        return n == kCimzettek;
    };
    // The first run is not measured and warms the caches. After a failure the && skips the
    // remaining runs, and the error set below marks their empty times as void.
    bool ok = egyszer();
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError("the summed selection has not one line per payee");
}

// The same rows grouped by hand as the window groups them (payee, address, account, transfer
// type, kind), with the same sums, the denominations of the sum rounded for cash, the fee band of
// the sum through the band view, and the same order.
void kezi(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const PugyRun::UtalasFeltetelek f = feltetelek(db);
    // The same expression stands in the select list and in GROUP BY; both have to stay the same
    // text, or the month would not count as a grouped column.
    const QString honap = d.monthStart(QStringLiteral("P.EsedekesDatum"));
    QString cimletek;
    QString maradek = QStringLiteral("K.Forint");
    // Each denomination divides what the larger ones left. 46,250 gives 2 of 20000 (6,250 left),
    // none of 10000, 1 of 5000 (1,250 left), 1 of 1000, 1 of 200 and 1 of 50. The list has to run
    // downwards, and / and % bind equally from the left, so no brackets are needed.
    for (const int c : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}) {
        cimletek += QStringLiteral(", %1 / %2 AS C%2").arg(maradek).arg(c);
        // The space after the percent sign matters: without it the next arg() would take the
        // remainder for a place marker.
        maradek += QStringLiteral(" % ") + QString::number(c);
    }
    // Three levels, since a select list cannot use its own aliases: S sums the rows, K rounds the
    // sum to whole forints, the outer one takes the denominations from it. The cast to INTEGER
    // makes those divisions whole. A band ends below KovAlsoHatar, and where that is NULL its
    // FelsoHatar still belongs to it. LEFT JOIN keeps a payee whose sum meets no band.
    const QString sql =
        QStringLiteral("SELECT K.*%2, U.AlsoHatar, U.FelsoHatar, U.UtalvanyDij FROM (SELECT S.*, "
                       "CAST(pugykerekit5(S.Kifizetendo, %3) / %4 AS INTEGER) AS Forint FROM ("
                       "SELECT P.Jogcim, %1 AS EsedekesDatum, P.CimzettID, MAX(P.CimzettUgyfelID) AS CimzettUgyfelID, "
                       "MAX(P.CimzettNev) AS CimzettNev, SUM(P.Kifizetendo) AS Kifizetendo, "
                       "SUM(P.KifizetendoKerek) AS KifizetendoKerek, MAX(P.SzulIdo) AS SzulIdo, "
                       "MAX(P.SzulHely) AS SzulHely, P.CimzettTelepulesID, P.CimzettUtcaID, P.CimzettHazszam, "
                       "P.CimzettSzamlaSzam, P.UtalasTipusID, MAX(P.TelepulesNev) AS TelepulesNev, "
                       "MAX(P.Kozlemeny1) AS Kozlemeny1, MAX(P.Kozlemeny2) AS Kozlemeny2, "
                       "MAX(P.Kozlemeny3) AS Kozlemeny3, MAX(P.IrSzam) AS IrSzam, MAX(P.UtcaNev) AS UtcaNev, "
                       "MAX(P.UtalasCim) AS UtalasCim, P.EllForma, P.Folyositas, SUM(P.UtalasOsszeg) AS UtalasOsszeg, "
                       "P.Penznem, MAX(P.Adoszam) AS Adoszam, COUNT(*) AS Tetelszam, "
                       "COUNT(P.CimzettUgyfelID) AS szama "
                       "FROM PugyTetelekView P WHERE P.UtalasDatum IS NULL AND P.TranzakcioID IS NULL "
                       "AND P.EsedekesDatum >= ? AND P.EsedekesDatum < ? AND P.BontasJogcimID = 12 "
                       "AND P.UtalasTipusID = ? AND P.JogcimID = ? AND P.Kifizetendo > 0 AND P.ProcessID IS NULL "
                       "GROUP BY P.Jogcim, %1, P.CimzettID, P.CimzettTelepulesID, P.CimzettUtcaID, P.CimzettHazszam, "
                       "P.CimzettSzamlaSzam, P.UtalasTipusID, P.EllForma, P.Folyositas, P.Fizetve, P.Penznem) S) K "
                       "LEFT JOIN PugyUtalvanyDijSav U ON K.Kifizetendo >= U.AlsoHatar AND (K.Kifizetendo < "
                       "U.KovAlsoHatar OR (U.KovAlsoHatar IS NULL AND K.Kifizetendo <= U.FelsoHatar)) "
                       "ORDER BY %5, %6, K.CimzettID, K.EsedekesDatum, %7")
            .arg(honap, cimletek, d.today(), d.currencyLiteral(Currency::fromInt(1)),
                 d.collateHu(QStringLiteral("K.EllForma")), d.collateHu(QStringLiteral("K.CimzettNev")),
                 d.collateHu(QStringLiteral("K.Jogcim")));
    const auto egyszer = [&]() -> bool {
        QSqlQuery r(db);
        r.setForwardOnly(true);
        r.prepare(sql);
        // The values follow the question marks of the text: from, to, transfer type, legal title.
        // The day after the last one is bound with "<", so any time on 31 October still counts.
        r.addBindValue(d.dateTimeToSql(QDateTime(f.tol, QTime(0, 0))));
        r.addBindValue(d.dateTimeToSql(QDateTime(f.ig.addDays(1), QTime(0, 0))));
        r.addBindValue(f.levalogatas.utalasTipusok.value(0));
        r.addBindValue(f.levalogatas.jogcimek.value(0));
        if (!r.exec())
            return false;
        int n = 0;
        while (r.next())
            ++n;
        return n == kCimzettek;
    };
    bool ok = egyszer();
    for (auto _ : state)
        ok = ok && egyszer();
    if (!ok)
        state.SkipWithError("the hand-written grouping has not one line per payee");
}

// The initialiser does the registering while the program starts, before main runs the benchmarks.
const bool registered = registerOnBenchEngines(QStringLiteral("bench_pugysum"), QStringLiteral("kalvora_bench_pugysum.db"),
                                               "PugySumUtalas", benchmark::kMillisecond, 3, utvonal, kezi);

} // namespace pugysum_bench
