// The payment items frame's move routine (EllPenzugyMove) over 4,000 grants with 180 monthly items
// each: moving through 100 grants loads their items without and with "Utolsó 1 év", and a store
// after three items of each changed, against the same statements written by hand on bare prepared
// statements. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL. The two sides run in turn
// in the same process; each prints the median ratio of wall and processor time ("ratio ...").
// KALVORA_BENCH_PUGY_GRANTS changes the number of grants, KALVORA_BENCH_PUGY_REPS (7) the
// repetitions and KALVORA_BENCH_PUGY_ROUNDS (3) the rounds through the grants in each.

#include "bench/BenchCompare.h"
#include "bench/BenchTable.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/payments/PenzugyRoutines.h"

#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

// Named: the benchmarks build as one unity file.
namespace penzugy_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_PUGY_GRANTS", 4000);
constexpr int kHonapok = 180;
constexpr int kMozgatas = 100;
const QDate kKezdet(2011, 1, 1);
const QDate kMa(2025, 12, 15);

// The grants, each with an item every month from kKezdet: paid ones, the last twelve unpaid.
bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("PugyPenzugy"), kFelvetelek * kHonapok))
        return true;
    const Dialect &d = Dialect::of(db);
    QStringList steps = benchListGrantSteps(d, benchLiteral(d.dateTimeToSql(QDateTime(kKezdet, QTime(0, 0)))), 500,
                                            kFelvetelek);
    steps.prepend(QStringLiteral("DELETE FROM PugyPenzugyBontas"));
    for (int m = 0; m < kHonapok; ++m) {
        const QDate nap = kKezdet.addMonths(m);
        const bool fizetve = m < kHonapok - 12;
        steps << QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasDatum, "
                                "UtalasPenznemID, PugyUtalasTipusID, Kozlemeny1) SELECT FelvetelID, %1, %2, %3, %4, 1, "
                                "UtalasTipusID, 'Havi ellátás' FROM EllFelvetel")
                     .arg(benchLiteral(d.dateTimeToSql(QDateTime(nap, QTime(0, 0)))),
                          d.currencyLiteral(Currency::fromInt(31250)),
                          fizetve ? QStringLiteral("'F'") : QStringLiteral("'N'"),
                          fizetve ? benchLiteral(d.dateTimeToSql(QDateTime(nap.addDays(4), QTime(0, 0))))
                                  : QStringLiteral("NULL"));
    }
    return runBenchSteps(db, steps, {QStringLiteral("EllFelvetel"), QStringLiteral("PugyPenzugy")}, error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_penzugy")), fill, db);
}

// The 100 grants moved through, spread over the table.
QList<int> mozgatott(const QSqlDatabase &db)
{
    QList<int> out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT FelvetelID FROM EllFelvetel ORDER BY FelvetelID"));
    QList<int> mind;
    while (q.next())
        mind << q.value(0).toInt();
    for (int i = 0; i < kMozgatas && !mind.isEmpty(); ++i)
        out << mind[(i * mind.size()) / kMozgatas];
    return out;
}

// The frame's table as the frame creates it; the bare statements keep the loaded keys beside it
// (the routine makes a table of its own for them).
QString tabla(QSqlDatabase &db, bool kulcsTabla)
{
    const Dialect &d = Dialect::of(db);
    const QString name = d.tempTableName(QStringLiteral("#PenzugyTmp"), Dialect::newTempNumber());
    const QString i = d.columnType(FieldKind::Integer), m = d.columnType(FieldKind::Currency),
                  t = d.columnType(FieldKind::DateTime), b = d.columnType(FieldKind::Boolean);
    QSqlQuery q(db);
    q.exec(d.createTempTable(
        name, QStringLiteral("TempID %1, PugyID %2, EsedekesDatum %3 NOT NULL, UtalasOsszeg %4 NOT NULL, "
                             "Fizetve VARCHAR(1), CimzettUgyfelID %2, CimzettJogiSzemelyID %2, CimzettTelepulesID %2, "
                             "CimzettUtcaID %2, CimzettSzamlaSzam VARCHAR(26), CimzettHazszam VARCHAR(20), FelvetelID %2, "
                             "UtalasPenznemID %2 NOT NULL, PugyUtalasTipusID %2 NOT NULL, Kozlemeny1 VARCHAR(70), "
                             "Kozlemeny2 VARCHAR(70), Kozlemeny3 VARCHAR(70), Megjegyzes VARCHAR(500), Torolve %5, "
                             "EgyediOsszeg %5, visszafizetendo %2, Kiegeszites %2, Kiegeszitesosszege %4")
                  .arg(d.autoIncrementKey(), i, t, m, b)));
    if (kulcsTabla)
        q.exec(d.createTempTable(name + QStringLiteral("_B"), QStringLiteral("PugyID INTEGER NOT NULL")));
    return name;
}

enum class Munka { Betoltes, BetoltesUtolsoEv, Tarolas };

// Three unpaid items of the loaded grant get a new amount.
const QString kValtoztatas = QStringLiteral("UPDATE %1 SET UtalasOsszeg = UtalasOsszeg + 1, EgyediOsszeg = 1 WHERE "
                                            "TempID IN (SELECT TempID FROM %1 WHERE Fizetve = 'N' ORDER BY TempID DESC "
                                            "LIMIT 3)");

// One side of the comparison: a round moves through the grants once.
using Kor = BenchRound;

// The routine's side: its own work table, the frame's calls.
Kor routineSide(QSqlDatabase &db, const QList<int> &lista, Munka munka, qint64 &checksum)
{
    const QString t = tabla(db, false);
    auto valtoztat = std::make_shared<QSqlQuery>(db);
    valtoztat->prepare(kValtoztatas.arg(t));
    auto p = std::make_shared<QVariantMap>(QVariantMap{
        {QStringLiteral("SZTABLE"), t}, {QStringLiteral("LASTYEAR"), munka == Munka::BetoltesUtolsoEv ? 1 : 0}});
    return [&db, lista, munka, valtoztat, p, &checksum](benchmark::State &state) {
        for (int felv : lista) {
            (*p)[QStringLiteral("NFELVETELID")] = felv;
            (*p)[QStringLiteral("NSTATE")] = 1;
            RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("EllPenzugyMove"), *p);
            if (munka == Munka::Tarolas && r.code == 0) {
                valtoztat->exec();
                (*p)[QStringLiteral("NSTATE")] = 2;
                r = RoutineRegistry::instance().call(db, QStringLiteral("EllPenzugyMove"), *p);
            }
            if (r.code != 0) {
                state.SkipWithError(r.message.toStdString().c_str());
                return false;
            }
            checksum += r.rows.rows.size();
        }
        return true;
    };
}

// The same work on bare statements prepared once: the load's emptying (the dialect's, as the
// routine's) and copy, and a store that writes the three changed items by key.
Kor bareSide(QSqlDatabase &db, const QList<int> &lista, Munka munka, qint64 &checksum)
{
    const Dialect &d = Dialect::of(db);
    const QString t = tabla(db, true);
    const QStringList cols = QStringList{QStringLiteral("PugyID"), QStringLiteral("FelvetelID")}
                             + PenzugyMove::BetoltottOszlopok() + PenzugyMove::MozgatottOszlopok();
    const QString lista_ = cols.join(QStringLiteral(", "));
    struct Stmts {
        explicit Stmts(const QSqlDatabase &db_)
            : betolt(db_),
              kulcsok(db_),
              valtoztat(db_),
              olvas(db_),
              ir(db_)
        {
        }
        QSqlQuery betolt, kulcsok, valtoztat, olvas, ir;
    };
    auto s = std::make_shared<Stmts>(db);
    const bool utolsoEv = munka == Munka::BetoltesUtolsoEv;
    s->betolt.prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM PugyPenzugy WHERE FelvetelID = ?%3 ORDER BY "
                                     "EsedekesDatum")
                          .arg(t, lista_, utolsoEv ? QStringLiteral(" AND EsedekesDatum >= ?") : QString()));
    s->kulcsok.prepare(QStringLiteral("INSERT INTO %1_B (PugyID) SELECT PugyID FROM %1 WHERE PugyID IS NOT NULL").arg(t));
    s->valtoztat.prepare(kValtoztatas.arg(t));
    s->olvas.prepare(QStringLiteral("SELECT PugyID, UtalasOsszeg, EgyediOsszeg FROM %1 WHERE EgyediOsszeg = 1").arg(t));
    s->ir.prepare(QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ?, EgyediOsszeg = ? WHERE PugyID = ? AND "
                                 "Fizetve = 'N'"));
    const QVariant hatar = d.dateTimeToSql(QDateTime(PenzugyMove::UtolsoEvKezdete(kMa), QTime(0, 0)));
    return [&db, t, lista, munka, utolsoEv, s, hatar, &checksum](benchmark::State &state) {
        for (int felv : lista) {
            db.transaction();
            try {
                Dialect::of(db).emptySmallTable(db, t);
                Dialect::of(db).emptySmallTable(db, t + QStringLiteral("_B"));
            } catch (const DatasetError &e) {
                db.rollback();
                state.SkipWithError(e.message().toStdString().c_str());
                return false;
            }
            s->betolt.addBindValue(felv);
            if (utolsoEv)
                s->betolt.addBindValue(hatar);
            if (!execOrSkip(state, s->betolt))
                return false;
            s->kulcsok.exec();
            db.commit();
            if (munka != Munka::Tarolas)
                continue;
            s->valtoztat.exec();
            db.transaction();
            s->olvas.exec();
            QList<QVariantList> sorok;
            while (s->olvas.next())
                sorok << QVariantList{s->olvas.value(1), s->olvas.value(2), s->olvas.value(0)};
            for (const QVariantList &sor : sorok) {
                for (const QVariant &v : sor)
                    s->ir.addBindValue(v);
                s->ir.exec();
                checksum += s->ir.numRowsAffected();
            }
            db.commit();
        }
        return true;
    };
}

const int kIsmetles = benchEnvCount("KALVORA_BENCH_PUGY_REPS", 7);
const int kKorok = benchEnvCount("KALVORA_BENCH_PUGY_ROUNDS", 3);

// Both sides on one connection, measured in turn (which goes first alternates) so a change of
// the machine's load hits both: KALVORA_BENCH_PUGY_REPS repetitions of KALVORA_BENCH_PUGY_ROUNDS
// rounds each. The time shown is the routine's median per round; the counters hold the medians
// of both sides (ms per round, wall and processor) and the medians of the repetitions' ratios.
void osszevetes(benchmark::State &state, const BenchEngine &engine, Munka munka, const std::string &nev)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    PenzugyMove::Ma = [] { return kMa; };
    const QList<int> lista = mozgatott(db);
    qint64 checksum = 0;
    const Kor routineKor = routineSide(db, lista, munka, checksum);
    const Kor bareKor = bareSide(db, lista, munka, checksum);
    std::vector<double> rFal, rCpu, bFal, bCpu, falArany, cpuArany;
    for (auto _ : state) {
        // One round each first: statements prepared, pages read.
        BenchMeasure r, b;
        if (!benchMeasure(state, routineKor, 1, r) || !benchMeasure(state, bareKor, 1, b))
            break;
        for (int i = 0; i < kIsmetles; ++i) {
            const bool routineFirst = i % 2 == 0;
            if (!benchMeasure(state, routineFirst ? routineKor : bareKor, kKorok, routineFirst ? r : b)
                || !benchMeasure(state, routineFirst ? bareKor : routineKor, kKorok, routineFirst ? b : r))
                break;
            rFal.push_back(r.fal);
            rCpu.push_back(r.cpu);
            bFal.push_back(b.fal);
            bCpu.push_back(b.cpu);
            falArany.push_back(r.fal / b.fal);
            cpuArany.push_back(r.cpu / b.cpu);
        }
        state.SetIterationTime(benchMedian(rFal));
    }
    PenzugyMove::Ma = nullptr;
    benchmark::DoNotOptimize(checksum);
    if (falArany.size() != size_t(kIsmetles))
        return;
    state.counters["ms"] = benchMedian(rFal) * 1e3;
    state.counters["floor_ms"] = benchMedian(bFal) * 1e3;
    state.counters["cpu_ms"] = benchMedian(rCpu) * 1e3;
    state.counters["floor_cpu_ms"] = benchMedian(bCpu) * 1e3;
    state.counters["wall_x"] = benchMedian(falArany);
    state.counters["cpu_x"] = benchMedian(cpuArany);
    std::cout << "ratio " << nev << " / floor: wall " << QString::number(benchMedian(falArany), 'f', 2).toStdString()
              << ", CPU " << QString::number(benchMedian(cpuArany), 'f', 2).toStdString() << " (min "
              << QString::number(*std::min_element(falArany.begin(), falArany.end()), 'f', 2).toStdString() << ", max "
              << QString::number(*std::max_element(falArany.begin(), falArany.end()), 'f', 2).toStdString() << "; "
              << kIsmetles << " x " << kKorok << " rounds)" << std::endl;
}

template <Munka M>
void osszevet(benchmark::State &state, const BenchEngine &engine, const std::string &nev)
{
    osszevetes(state, engine, M, nev);
}

const bool registeredPenzugy = [] {
    const QString prefix = QStringLiteral("bench_penzugy");
    const QString file = QStringLiteral("kalvora_bench_penzugy_4k.db");
    const std::pair<const char *, void (*)(benchmark::State &, const BenchEngine &, const std::string &)> munkak[] = {
        {"PenzugyMove4k_Betoltes100", osszevet<Munka::Betoltes>},
        {"PenzugyMove4k_BetoltesUtolsoEv100", osszevet<Munka::BetoltesUtolsoEv>},
        {"PenzugyMove4k_Tarolas100", osszevet<Munka::Tarolas>},
    };
    for (const auto &[nev, f] : munkak)
        for (const BenchEngine &e : benchEngines(prefix, file)) {
            const std::string teljes = std::string(nev) + "/" + e.name;
            benchmark::RegisterBenchmark(teljes.c_str(), f, e, teljes)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
        }
    return true;
}();

} // namespace penzugy_bench
