// Group operations on grants (EllCsopMuvelet) over 5,000 running grants of one kind: code 1 (a
// prescription for May 2026 for each) and code 2 (termination on 2026-04-30 of the grants ended
// on 2026-03-31, each with an unpaid April item to delete), against the same statements by hand
// in one transaction. Each iteration starts from the same rows (restored outside the timing).
// On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.
// KALVORA_BENCH_CSOPMUVELET_GRANTS changes the number of grants.

#include "bench/BenchTable.h"
#include "common/model/base/EventTable.h"
#include "common/model/base/UserIds.h"
#include "database/Schema.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/grants/CsopMuveletService.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace csopmuvelet_bench {

const int kFelvetelek = benchEnvCount("KALVORA_BENCH_CSOPMUVELET_GRANTS", 5000);
const QDate kKezdet(2026, 1, 1);
const QDate kVege(2026, 3, 31);
const QDate kHonap(2026, 5, 1);
const QDate kMegszunes(2026, 4, 30);

QVariant nap(const Dialect &d, const QDate &day)
{
    return d.dateTimeToSql(QDateTime(day, QTime(0, 0)));
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    if (benchTableHolds(db, QStringLiteral("EllFelvetel"), kFelvetelek))
        return true;
    const Dialect &d = Dialect::of(db);
    QStringList steps = benchListGrantSteps(d, benchLiteral(nap(d, kKezdet)), 1000, kFelvetelek);
    steps.prepend(QStringLiteral("DELETE FROM EllEloiras"));
    steps << QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = %1").arg(benchLiteral(nap(d, kVege)))
          << QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka) VALUES ('Lejárt')");
    return runBenchSteps(db, steps, {QStringLiteral("EllFelvetel")}, error);
}

bool open(benchmark::State &state, const BenchEngine &engine, QSqlDatabase &db)
{
    return openBenchOrSkip(state, ownBenchDatabase(engine, QStringLiteral("kalvora_bench_csopmuvelet")), fill, db);
}

// The rows every iteration starts from: no May prescription, every grant running with one
// unpaid April item.
bool alaphelyzet(benchmark::State &state, QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    for (const QString &sql :
         {QStringLiteral("DELETE FROM EllEloiras"), QStringLiteral("DELETE FROM PugyPenzugy"),
          QStringLiteral("UPDATE EllFelvetel SET Megszunt = 0, MegszOkaID = NULL, MegszUgyiratszam = NULL,"
                         " Megsz_HatKelte = NULL, MegszunesDatuma = %1")
              .arg(benchLiteral(nap(d, kVege))),
          QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                         " PugyUtalasTipusID) SELECT FelvetelID, %1, %2, 'N', 1, UtalasTipusID FROM EllFelvetel")
              .arg(benchLiteral(nap(d, QDate(2026, 4, 1))), d.currencyLiteral(Currency::fromInt(20000)))})
        if (!execOrSkip(state, q, sql))
            return false;
    return true;
}

CsopMuvelet::Adatok adatok(const QSqlDatabase &db)
{
    CsopMuvelet::Adatok a;
    a.EloirasDatum = kHonap;
    a.PenzOsszeg = QVariant::fromValue(Currency::fromInt(35000));
    a.PenznemID = 1;
    a.MegszunesDatuma = kMegszunes;
    a.MegszUgyiratszam = QStringLiteral("M-1");
    a.MegszOkaID = runScalar(db, QStringLiteral("SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka"));
    return a;
}

void csopMuveletPath(benchmark::State &state, const BenchEngine &engine, int kod)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    registerGyvszocRoutines();
    CsopMuvelet::registerCsopMuveletRoutines();
    CsopMuvelet::BufferLetrehozas(db);
    CsopMuvelet::BufferIras(db, adatok(db));
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db))
            return;
        CreateEventTable(db);
        state.ResumeTiming();
        const RoutineResult r = CsopMuvelet::Futtatas(db, ServiceUserID, 2103, 0, kod);
        state.PauseTiming();
        DropEventTable(db);
        state.ResumeTiming();
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            return;
        }
    }
    CsopMuvelet::BufferTorles(db);
}

// By hand, the same rows the routine writes: the running grants of the kind with the client's
// name (and, for code 1, the prescription already on the month's first day), then per grant the
// prescription written (code 1) or the termination and the unpaid items after the end deleted
// (code 2), one event per grant, the heading and the count line, in one transaction.
void csopMuveletFloor(benchmark::State &state, const BenchEngine &engine, int kod)
{
    QSqlDatabase db;
    if (!open(state, engine, db))
        return;
    const Dialect &d = Dialect::of(db);
    const CsopMuvelet::Adatok a = adatok(db);
    const bool eloiras = kod == CsopMuvelet::Eloiras;
    for (auto _ : state) {
        state.PauseTiming();
        if (!alaphelyzet(state, db))
            return;
        CreateEventTable(db);
        state.ResumeTiming();
        db.transaction();
        QSqlQuery esemeny(db);
        esemeny.prepare(QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev()));
        const auto naplo = [&](const QString &text, int tipus) {
            esemeny.bindValue(0, d.dateTimeToSql(QDateTime::currentDateTime()));
            esemeny.bindValue(1, text.left(255));
            esemeny.bindValue(2, tipus);
            return esemeny.exec();
        };
        if (!naplo(eloiras ? QStringLiteral("Csoportos előírás felvitel") : QStringLiteral("Csoportos megszüntetés"), 1)) {
            state.SkipWithError(esemeny.lastError().text().toStdString().c_str());
            return;
        }
        QSqlQuery felv(db);
        felv.setForwardOnly(true);
        felv.prepare(QStringLiteral("SELECT F.FelvetelID, U.UgyfelNev, F.FelvUgyiratszam, F.FolyositasDatum,"
                                    " F.MegszunesDatuma")
                     + (eloiras ? QStringLiteral(", (SELECT MIN(E.EloirasID) FROM EllEloiras E WHERE E.FelvetelID ="
                                                 " F.FelvetelID AND E.EloirasDatum >= ? AND E.EloirasDatum < ?)")
                                : QString())
                     + QStringLiteral(" FROM EllFelvetel F JOIN EllJogcim J ON J.JogcimID = F.JogcimID LEFT JOIN SzeUgyfel"
                                      " U ON U.UgyfelID = F.UgyfelID WHERE F.EllFormaID = 2103 AND J.DBTipus IN (0, 2)"
                                      " AND F.Megszunt = 0")
                     + (eloiras ? QString()
                                : QStringLiteral(" AND F.MegszunesDatuma IS NOT NULL AND F.MegszunesDatuma < ?"))
                     + QStringLiteral(" ORDER BY F.FelvetelID"));
        if (eloiras) {
            felv.addBindValue(nap(d, kHonap));
            felv.addBindValue(nap(d, kHonap.addDays(1)));
        } else {
            felv.addBindValue(nap(d, kMegszunes));
        }
        if (!execOrSkip(state, felv))
            return;
        QList<QVariantList> sorok;
        while (felv.next())
            sorok << QVariantList{felv.value(0), felv.value(1), felv.value(2), felv.value(3), felv.value(4),
                                  eloiras ? felv.value(5) : QVariant()};
        QSqlQuery iras(db);
        QSqlQuery torles(db);
        if (eloiras) {
            iras.prepare(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID)"
                                        " VALUES (?, ?, ?, ?)"));
        } else {
            iras.prepare(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ?, MegszOkaID = ?,"
                                        " MegszUgyiratszam = ?, Megsz_HatKelte = ? WHERE FelvetelID = ?"));
            torles.prepare(QStringLiteral("DELETE FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N'"
                                          " AND EsedekesDatum > ?"));
        }
        const QVariant osszeg = d.currencyToSql(a.PenzOsszeg.value<Currency>());
        const QString osszegSzoveg = a.PenzOsszeg.value<Currency>().format();
        const QVariant honap = nap(d, kHonap);
        const QVariant ma = nap(d, QDate::currentDate());
        const QDate kovetkezo = kHonap.addMonths(1);
        const QString honapSzoveg = kHonap.toString(QStringLiteral("yyyy.MM.dd"));
        int valtozott = 0;
        int kimaradt = 0;
        for (const QVariantList &s : sorok) {
            const QString nev = QStringLiteral("%1 (%2)").arg(s.at(1).toString(), s.at(2).toString());
            QString szoveg;
            int tipus = 0;
            if (eloiras) {
                if (d.dateFromSql(s.at(3)) >= kovetkezo) {
                    szoveg = QStringLiteral("%1: a folyósítás később kezdődik (%2), kimaradt.")
                                 .arg(nev, d.dateFromSql(s.at(3)).toString(QStringLiteral("yyyy.MM.dd")));
                    tipus = 2;
                    ++kimaradt;
                } else if (!s.at(5).isNull()) {
                    szoveg = QStringLiteral("%1: a hónapra már van előírás, nem változott.").arg(nev);
                    ++kimaradt;
                } else {
                    iras.bindValue(0, s.at(0));
                    iras.bindValue(1, honap);
                    iras.bindValue(2, osszeg);
                    iras.bindValue(3, a.PenznemID);
                    if (!execOrSkip(state, iras))
                        return;
                    szoveg = QStringLiteral("%1: új előírás %2, %3.").arg(nev, honapSzoveg, osszegSzoveg);
                    ++valtozott;
                }
            } else {
                iras.bindValue(0, s.at(4));
                iras.bindValue(1, a.MegszOkaID);
                iras.bindValue(2, a.MegszUgyiratszam);
                iras.bindValue(3, ma);
                iras.bindValue(4, s.at(0));
                if (!execOrSkip(state, iras))
                    return;
                torles.bindValue(0, s.at(0));
                torles.bindValue(1, s.at(4));
                if (!execOrSkip(state, torles))
                    return;
                const int torolt = qMax(0, torles.numRowsAffected());
                szoveg = QStringLiteral("%1: megszüntetve %2 dátummal%3.")
                             .arg(nev, d.dateFromSql(s.at(4)).toString(QStringLiteral("yyyy.MM.dd")),
                                  torolt > 0 ? QStringLiteral(", %1 ki nem fizetett tétel törölve").arg(torolt)
                                             : QString());
                ++valtozott;
            }
            if (!naplo(szoveg, tipus)) {
                state.SkipWithError(esemeny.lastError().text().toStdString().c_str());
                return;
            }
        }
        naplo(QStringLiteral("Módosított ellátások száma: %1, kihagyott ellátások száma: %2").arg(valtozott).arg(kimaradt),
              0);
        db.commit();
        state.PauseTiming();
        DropEventTable(db);
        state.ResumeTiming();
    }
}

void eloirasPath(benchmark::State &state, const BenchEngine &engine)
{
    csopMuveletPath(state, engine, CsopMuvelet::Eloiras);
}
void eloirasFloor(benchmark::State &state, const BenchEngine &engine)
{
    csopMuveletFloor(state, engine, CsopMuvelet::Eloiras);
}
void megszuntetesPath(benchmark::State &state, const BenchEngine &engine)
{
    csopMuveletPath(state, engine, CsopMuvelet::Megszuntetes);
}
void megszuntetesFloor(benchmark::State &state, const BenchEngine &engine)
{
    csopMuveletFloor(state, engine, CsopMuvelet::Megszuntetes);
}

const bool registeredEloiras = registerOnBenchEngines(
    QStringLiteral("bench_csopmuvelet"), QStringLiteral("kalvora_bench_csopmuvelet.db"), "CsopMuvelet_Eloiras",
    benchmark::kMillisecond, 3, eloirasPath, eloirasFloor);
const bool registeredMegszuntetes = registerOnBenchEngines(
    QStringLiteral("bench_csopmuvelet"), QStringLiteral("kalvora_bench_csopmuvelet.db"), "CsopMuvelet_Megszuntetes",
    benchmark::kMillisecond, 3, megszuntetesPath, megszuntetesFloor);

} // namespace csopmuvelet_bench
