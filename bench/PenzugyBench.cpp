// The payment items frame's move routine (EllPenzugyMove) over 4,000 grants with 180 monthly items
// each: moving through 100 grants loads their items without and with "Utolsó 1 év", and a store
// after three items of each changed, against the same statements written by hand on bare prepared
// statements. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL. KALVORA_BENCH_PUGY_GRANTS
// changes the number of grants.

#include "bench/BenchTable.h"
#include "database/Routines.h"
#include "database/Schema.h"
#include "gyvszoc/GyvszocRoutines.h"
#include "gyvszoc/PenzugyRoutines.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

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

void routinePath(benchmark::State &state, const BenchEngine &engine, Munka munka)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    PenzugyMove::Ma = [] { return kMa; };
    const QList<int> lista = mozgatott(db);
    const QString t = tabla(db, false);
    QSqlQuery valtoztat(db);
    valtoztat.prepare(kValtoztatas.arg(t));
    QVariantMap p{{QStringLiteral("SZTABLE"), t}, {QStringLiteral("LASTYEAR"), munka == Munka::BetoltesUtolsoEv ? 1 : 0}};
    qint64 checksum = 0;
    for (auto _ : state) {
        for (int felv : lista) {
            p[QStringLiteral("NFELVETELID")] = felv;
            p[QStringLiteral("NSTATE")] = 1;
            RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("EllPenzugyMove"), p);
            if (munka == Munka::Tarolas && r.code == 0) {
                valtoztat.exec();
                p[QStringLiteral("NSTATE")] = 2;
                r = RoutineRegistry::instance().call(db, QStringLiteral("EllPenzugyMove"), p);
            }
            if (r.code != 0) {
                state.SkipWithError(r.message.toStdString().c_str());
                return;
            }
            checksum += r.code;
        }
    }
    PenzugyMove::Ma = nullptr;
    benchmark::DoNotOptimize(checksum);
}

// The same work on bare statements prepared once: the load's delete and copy, and a store that
// writes the three changed items by key.
void barePath(benchmark::State &state, const BenchEngine &engine, Munka munka)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const QList<int> lista = mozgatott(db);
    const QString t = tabla(db, true);
    const QStringList cols = QStringList{QStringLiteral("PugyID"), QStringLiteral("FelvetelID")}
                             + PenzugyMove::BetoltottOszlopok() + PenzugyMove::MozgatottOszlopok();
    const QString lista_ = cols.join(QStringLiteral(", "));
    QSqlQuery torol(db), torolB(db), betolt(db), kulcsok(db), valtoztat(db), olvas(db), ir(db);
    torol.prepare(QStringLiteral("DELETE FROM %1").arg(t));
    torolB.prepare(QStringLiteral("DELETE FROM %1_B").arg(t));
    const bool utolsoEv = munka == Munka::BetoltesUtolsoEv;
    betolt.prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM PugyPenzugy WHERE FelvetelID = ?%3 ORDER BY "
                                  "EsedekesDatum")
                       .arg(t, lista_, utolsoEv ? QStringLiteral(" AND EsedekesDatum >= ?") : QString()));
    kulcsok.prepare(QStringLiteral("INSERT INTO %1_B (PugyID) SELECT PugyID FROM %1 WHERE PugyID IS NOT NULL").arg(t));
    valtoztat.prepare(kValtoztatas.arg(t));
    olvas.prepare(QStringLiteral("SELECT PugyID, UtalasOsszeg, EgyediOsszeg FROM %1 WHERE EgyediOsszeg = 1").arg(t));
    ir.prepare(QStringLiteral("UPDATE PugyPenzugy SET UtalasOsszeg = ?, EgyediOsszeg = ? WHERE PugyID = ? AND "
                              "Fizetve = 'N'"));
    const QVariant hatar = d.dateTimeToSql(QDateTime(PenzugyMove::UtolsoEvKezdete(kMa), QTime(0, 0)));
    qint64 checksum = 0;
    for (auto _ : state) {
        for (int felv : lista) {
            db.transaction();
            torol.exec();
            torolB.exec();
            betolt.addBindValue(felv);
            if (utolsoEv)
                betolt.addBindValue(hatar);
            if (!execOrSkip(state, betolt))
                return;
            kulcsok.exec();
            db.commit();
            if (munka != Munka::Tarolas)
                continue;
            valtoztat.exec();
            db.transaction();
            olvas.exec();
            QList<QVariantList> sorok;
            while (olvas.next())
                sorok << QVariantList{olvas.value(1), olvas.value(2), olvas.value(0)};
            for (const QVariantList &s : sorok) {
                for (const QVariant &v : s)
                    ir.addBindValue(v);
                ir.exec();
                checksum += ir.numRowsAffected();
            }
            db.commit();
        }
    }
    benchmark::DoNotOptimize(checksum);
}

template <Munka M>
void routine(benchmark::State &state, const BenchEngine &engine)
{
    routinePath(state, engine, M);
}

template <Munka M>
void bare(benchmark::State &state, const BenchEngine &engine)
{
    barePath(state, engine, M);
}

const bool registeredPenzugy = [] {
    const QString prefix = QStringLiteral("bench_penzugy");
    const QString file = QStringLiteral("kalvora_bench_penzugy_4k.db");
    registerOnBenchEngines(prefix, file, "PenzugyMove4k_Betoltes100", benchmark::kMillisecond, 1,
                           routine<Munka::Betoltes>, bare<Munka::Betoltes>);
    registerOnBenchEngines(prefix, file, "PenzugyMove4k_BetoltesUtolsoEv100", benchmark::kMillisecond, 1,
                           routine<Munka::BetoltesUtolsoEv>, bare<Munka::BetoltesUtolsoEv>);
    registerOnBenchEngines(prefix, file, "PenzugyMove4k_Tarolas100", benchmark::kMillisecond, 1,
                           routine<Munka::Tarolas>, bare<Munka::Tarolas>);
    return true;
}();

} // namespace penzugy_bench
