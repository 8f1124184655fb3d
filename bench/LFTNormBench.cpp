// The normative housing-support list: LFTStatHavi steps 1 and 2, the summary, the nine class
// titles and the 54 band queries of the cell list, then step 3, for a month with 5,000 grants
// of a classified title and 15,000 deductions; against one hand-written set-based INSERT per
// work table and the same selects on bare prepared statements. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_LFT_GRANTS changes the number of grants.

#include "bench/BenchTable.h"
#include "database/Schema.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/statistics/LFTNormService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace lftnorm_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_LFT_GRANTS", 5000);
constexpr int kLevonasok = 3; // per grant
const QDate kHonap(2025, 3, 1);
constexpr qint64 kSession = 4242;

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyLevonas"), kFelvetelek * kLevonasok))
        return true;
    const Dialect &d = Dialect::of(db);
    const QString kezdet = benchLiteral(d.dateTimeToSql(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    const QString esedekes = benchLiteral(d.dateTimeToSql(QDateTime(kHonap.addDays(4), QTime(0, 0))));
    QStringList steps{QStringLiteral("DELETE FROM PugyLevonas"), QStringLiteral("DELETE FROM EllJogcimBesorolas"),
                      QStringLiteral("DELETE FROM LevonasJogcim"), QStringLiteral("DELETE FROM LevonasCsoport"),
                      QStringLiteral("DELETE FROM EllBesorolas")};
    steps << benchListGrantSteps(d, kezdet, kFelvetelek / 2, kFelvetelek);
    steps << QStringLiteral("INSERT INTO EllBesorolas (BesorolasID, Besorolas) VALUES (%1, 'Normatív')")
                 .arg(LFTNormBesorolasID)
          << QStringLiteral("INSERT INTO EllJogcimBesorolas (BesorolasID, EllFormaID, JogcimID) "
                            "SELECT %1, 2103, MAX(JogcimID) FROM EllJogcim")
                 .arg(LFTNormBesorolasID)
          << QStringLiteral("INSERT INTO LevonasCsoport (LevonasCsoport) VALUES ('Lakás')")
          << QStringLiteral("INSERT INTO LevonasJogcim (LevonasJogcim, LevonasCsoportID, KshStatID) ")
                 + benchSequence(9)
                 + QStringLiteral("SELECT 'Levonás ' || n, (SELECT MAX(LevonasCsoportID) FROM LevonasCsoport), n + 3 "
                                  "FROM s");
    QStringList osszegek;
    for (int i = 0; i < 4; ++i)
        osszegek << QStringLiteral("WHEN %1 THEN %2").arg(i).arg(d.currencyLiteral(Currency::fromInt(9000 + 7333 * i)));
    steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID, "
                            "PugyUtalasTipusID) SELECT FelvetelID, %1, CASE FelvetelID % 4 %2 END, 1, UtalasTipusID "
                            "FROM EllFelvetel")
                 .arg(esedekes, osszegek.join(u' '));
    for (int i = 0; i < kLevonasok; ++i)
        steps << QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, "
                                "Szazalek) SELECT FelvetelID, (SELECT MIN(LevonasJogcimID) FROM LevonasJogcim) + "
                                "(FelvetelID + %1) % 9, %2, CASE WHEN FelvetelID % 2 = %3 THEN %4 END, "
                                "CASE WHEN FelvetelID % 2 = %3 THEN NULL ELSE %5 END FROM EllFelvetel")
                     .arg(i * 4)
                     .arg(kezdet)
                     .arg(i % 2)
                     .arg(d.currencyLiteral(Currency::fromInt(1500 + 700 * i)))
                     .arg(10 + 7 * i);
    return runBenchSteps(db, steps,
                         {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy"), QStringLiteral("PugyLevonas"),
                          QStringLiteral("LevonasJogcim"), QStringLiteral("EllJogcimBesorolas")},
                         error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_lftnorm")), fill, db);
}

void routinePath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    const LFTNormService s(db);
    qsizetype lines = 0;
    for (auto _ : state) {
        try {
            s.Lepes(1, kHonap, kSession);
            s.Lepes(2, kHonap, kSession);
            lines += s.CellaLista(kSession).Count();
            s.Lepes(3, QDate(1900, 1, 1), kSession);
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
    benchmark::DoNotOptimize(lines);
    state.counters["lines"] = double(lines) / double(state.iterations());
}

// One INSERT ... SELECT per work table (the engine's rounding), the summary, title and band
// selects on prepared statements, one DELETE per table.
void barePath(benchmark::State &state, const BenchEngine &engine)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QString forint = d.currencyLiteral(Currency::fromInt(1));
    QStringList oszlopok, osszegek, osszesites;
    for (int k = 4; k <= 12; ++k) {
        oszlopok << QStringLiteral("KSH%1").arg(k);
        osszegek << QStringLiteral("SUM(CASE WHEN J.KshStatID = %1 THEN COALESCE(L.Osszeg, ROUND(P.UtalasOsszeg * "
                                   "L.Szazalek / 100.0 / %2) * %2) END)")
                        .arg(k)
                        .arg(forint);
        osszesites << QStringLiteral("SELECT %4, %1, 'B', COUNT(KSH%2) * %3 FROM STAT_LFTJogosultsag WHERE SessionID "
                                     "= %4 UNION ALL SELECT %4, %1, 'C', SUM(KSH%2) FROM STAT_LFTJogosultsag WHERE "
                                     "SessionID = %4")
                          .arg(k - 2)
                          .arg(k)
                          .arg(forint)
                          .arg(kSession);
    }
    const QVariant tol = d.dateTimeToSql(QDateTime(kHonap, QTime(0, 0)));
    const QVariant ig = d.dateTimeToSql(QDateTime(kHonap.addMonths(1), QTime(0, 0)));
    QSqlQuery jog(db), stat(db), sum(db), cim(db), sav(db), del1(db), del2(db);
    jog.prepare(QStringLiteral("INSERT INTO STAT_LFTJogosultsag (SessionID, UgyfelID, %1) SELECT :s, F.UgyfelID, %2 "
                               "FROM PugyPenzugy P JOIN EllFelvetel F ON F.FelvetelID = P.FelvetelID "
                               "JOIN PugyLevonas L ON L.FelvetelID = P.FelvetelID "
                               "JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID "
                               "JOIN EllJogcimBesorolas B ON B.JogcimID = F.JogcimID AND B.BesorolasID = 6 "
                               "WHERE P.EsedekesDatum >= :tol AND P.EsedekesDatum < :ig AND P.Torolve = 0 "
                               "AND J.KshStatID BETWEEN 4 AND 12 AND L.LevonasKezdete < :ig "
                               "AND (L.LevonasVege IS NULL OR L.LevonasVege >= :tol) GROUP BY F.UgyfelID")
                    .arg(oszlopok.join(QStringLiteral(", ")), osszegek.join(QStringLiteral(", "))));
    stat.prepare(QStringLiteral("INSERT INTO LFTStat (UserID, sor, oszlop, ertek) ")
                 + osszesites.join(QStringLiteral(" UNION ALL ")));
    sum.prepare(QStringLiteral("SELECT sor, oszlop, ertek FROM LFTStat WHERE UserID = ? ORDER BY sor, oszlop"));
    cim.prepare(d.limit(QStringLiteral("SELECT LevonasJogcim FROM LevonasJogcim WHERE KshStatID = ? "
                                       "ORDER BY LevonasJogcimID"),
                        1));
    del1.prepare(QStringLiteral("DELETE FROM LFTStat WHERE UserID = ?"));
    del2.prepare(QStringLiteral("DELETE FROM STAT_LFTJogosultsag WHERE SessionID = ?"));
    QList<QSqlQuery> savok;
    for (int k = 4; k <= 12; ++k) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT U.UgyfelNev, U.SzulIdo, U.AnyjaNeve, S.KSH%1 FROM STAT_LFTJogosultsag S "
                                 "JOIN SzeUgyfel U ON U.UgyfelID = S.UgyfelID WHERE S.SessionID = ? AND S.KSH%1 >= ? "
                                 "AND S.KSH%1 < ? ORDER BY %2, U.SzulIdo")
                      .arg(k)
                      .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))));
        savok << q;
    }
    qint64 checksum = 0;
    for (auto _ : state) {
        db.transaction();
        jog.bindValue(QStringLiteral(":s"), kSession);
        jog.bindValue(QStringLiteral(":tol"), tol);
        jog.bindValue(QStringLiteral(":ig"), ig);
        if (!execOrSkip(state, jog) || !execOrSkip(state, stat))
            return;
        db.commit();
        sum.addBindValue(kSession);
        if (!execOrSkip(state, sum))
            return;
        while (sum.next())
            checksum += d.currencyFromSql(sum.value(2)).raw();
        for (int k = 4; k <= 12; ++k) {
            cim.addBindValue(k);
            if (!execOrSkip(state, cim))
                return;
            checksum += cim.next() ? cim.value(0).toString().size() : 0;
        }
        for (int b = 0; b < 6; ++b)
            for (QSqlQuery &q : savok) {
                q.addBindValue(kSession);
                q.addBindValue(d.currencyToSql(Currency::fromInt(LFTNormSavok[b].Also)));
                q.addBindValue(d.currencyToSql(Currency::fromInt(b == 5 ? LFTNormSavok[b].Felso + 1
                                                                         : LFTNormSavok[b + 1].Also)));
                if (!execOrSkip(state, q))
                    return;
                while (q.next())
                    checksum += q.value(0).toString().size() + d.dateFromSql(q.value(1)).day()
                        + q.value(2).toString().size() + d.currencyFromSql(q.value(3)).raw();
            }
        db.transaction();
        del1.addBindValue(kSession);
        del2.addBindValue(kSession);
        if (!execOrSkip(state, del1) || !execOrSkip(state, del2))
            return;
        db.commit();
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredLFTNorm =
    registerOnBenchEngines(QStringLiteral("bench_lftnorm"), QStringLiteral("kalvora_bench_lftnorm.db"),
                           "LFTNorm5k_Honap", benchmark::kMillisecond, 3, routinePath, barePath);

} // namespace lftnorm_bench
